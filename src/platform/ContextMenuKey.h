#pragma once

namespace platform {

// Makes Shift+F10 open the context menu of the widget with the keyboard focus, as the Menu key
// does: on X11 Qt turns only the Menu key into a context menu request. A menu opened from the
// keyboard starts on its first item. Once per application; further calls change nothing.
void OpenContextMenusOnShiftF10();

}  // namespace platform
