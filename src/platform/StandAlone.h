#pragma once

class QWidget;

namespace platform {

// Keeps a tool window (out of the taskbar, a small title bar) shown while another program is
// active. On X11 Qt makes every tool window a transient of the program's group; KDE's window
// manager hides such utility windows whenever the program is not the active one, which is exactly
// while the game beside it has the focus. Standing in a group of its own and transient for no
// window, it stays shown there, and other window managers treat it as before. Applied again
// whenever the native window is re-created or shown; nothing happens off X11.
void KeepShownBesideOtherPrograms(QWidget* tool_window);

}  // namespace platform
