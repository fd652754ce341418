#include "platform/StandAlone.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef TARNWICK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

#ifdef TARNWICK_HAVE_XCB
constexpr uint32_t kWindowGroupHint = 1u << 6;  // WM_HINTS flag: window_group is set
constexpr int kHintsFields = 9;                 // flags .. window_group, 32 bits each
constexpr int kGroupField = 8;

void Apply(QWidget* window, bool shown) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  // The window's own group: read the hints Qt wrote and change only the group.
  uint32_t hints[kHintsFields] = {};
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsFields),
          nullptr),
      &std::free);
  if (reply && reply->format == 32) {
    const int n = std::min(xcb_get_property_value_length(reply.get()) / 4, kHintsFields);
    std::memcpy(hints, xcb_get_property_value(reply.get()), static_cast<std::size_t>(n) * 4);
  }
  if (!(hints[0] & kWindowGroupHint) || hints[kGroupField] != id) {
    hints[0] |= kWindowGroupHint;
    hints[kGroupField] = id;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kHintsFields, hints);
  }
  // Qt names a transient parent at every show; once the window is mapped it can go.
  if (shown) xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
  xcb_flush(c);
}
#else
void Apply(QWidget*, bool) {}
#endif

class StandAloneKeeper : public QObject {
 public:
  explicit StandAloneKeeper(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
    if (window->internalWinId()) Apply(window, window->isVisible());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange && m_window->internalWinId()) {
      Apply(m_window, false);
    } else if (event->type() == QEvent::Show) {
      // The show event comes before the window is mapped: after it, once the loop runs.
      QTimer::singleShot(0, this, [this] {
        if (m_window->isVisible()) Apply(m_window, true);
      });
    }
    return false;
  }

 private:
  QWidget* m_window;
};

}  // namespace

void KeepShownBesideOtherPrograms(QWidget* tool_window) { new StandAloneKeeper(tool_window); }

}  // namespace platform
