#pragma once

#include <QRect>
#include <optional>

#include "geometry/Geometry.h"

class QWidget;

// What a window's place asks of the X server itself, past Qt. Built with xcb (XServerXcb.cpp)
// each call acts where the program runs on X11 and does nothing elsewhere; built without it
// (XServerNone.cpp) no call does anything.
namespace platform {

// The client rectangle in root coordinates as the X server has it; none where the program does
// not run on X11 or the window is not shown.
std::optional<QRect> ServerClientRect(const QWidget* w);

// Asks the X server for the client rectangle `device` (root coordinates, device pixels)
// directly. Qt sends nothing for a geometry it believes the window has, and a request it sent
// while the window manager was taking on a re-created window can be lost with Qt none the wiser.
void AskServerFor(const QWidget* w, const Rect& device);

// Asks an EWMH window manager to keep the window above others (_NET_WM_STATE add ABOVE).
void AskToStayAbove(const QWidget* w);

}  // namespace platform
