#pragma once

class QWidget;

namespace platform {

// Focus marks show only while the focus was moved by the keyboard. Qt marks a window whose
// focus moved by Tab or a shortcut but never unmarks it; from the call on, a mouse press in a
// window unmarks it again, so a click puts the plain look back. Once per program.
void HideFocusMarksAfterClicks();

// The focus of `widget` came by the keyboard (Tab, Backtab or a shortcut) and is to be shown.
bool KeyboardFocusShown(const QWidget* widget);

}  // namespace platform
