/*
 * Talks to the X server over the connection Qt already holds, and gives up quietly where there is
 * none. The query waits for the server's replies and so costs round trips, while the two requests
 * are sent without learning whether the window manager complies.
 */
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/XServer.h"

namespace platform {

std::optional<QRect> ServerClientRect(const QWidget* w) {
  // Tested before winId(), which would create a native window for a widget that has none.
  if (!w->isVisible() || !w->windowHandle()) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return std::nullopt;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(w->winId());
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
  if (!geometry) return std::nullopt;
  // The geometry reply is relative to the parent, which is the frame once a window manager has
  // reparented the window. Translating the client's own 0,0 gives root coordinates: a client at
  // 4,24 inside a frame at 100,50 comes out as 104,74.
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0),
                                      nullptr),
      &std::free);
  if (!origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

void AskServerFor(const QWidget* w, const Rect& device) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !w->windowHandle()) return;
  // Same order as the mask bits below: x, y, width, height. A negative corner keeps its bit
  // pattern through the cast.
  const uint32_t values[] = {static_cast<uint32_t>(device.left), static_cast<uint32_t>(device.top),
                             static_cast<uint32_t>(device.right - device.left),
                             static_cast<uint32_t>(device.bottom - device.top)};
  xcb_connection_t* c = x11->connection();
  xcb_configure_window(c, static_cast<xcb_window_t>(w->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  // Without the flush the request could sit in xcb's output buffer.
  xcb_flush(c);
}

void AskToStayAbove(const QWidget* w) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !w->windowHandle()) return;
  xcb_connection_t* c = x11->connection();
  // The 0 lets the server create a name it does not know yet; a failed reply gives XCB_ATOM_NONE.
  const auto intern = [c](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(w->winId());
  event.type = intern("_NET_WM_STATE");
  event.data.data32[0] = 1;  // add
  event.data.data32[1] = intern("_NET_WM_STATE_ABOVE");
  event.data.data32[3] = 1;  // from a normal application
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // Sent to the root window with the substructure masks, since the window manager listens there
  // and owns the state of a mapped window.
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

}  // namespace platform
