#pragma once

class QString;
class QWidget;

namespace platform {

// Top-level windows made of a plain QWidget are read as windows (dialog windows as dialogs)
// under their titles; Qt would read them as nameless panes. Once per program.
void ReadTopLevelWidgetsAsWindows();

// Leaves a purely decorative part of a status bar out of what screen readers see of the bar
// (a blank panel, the size grip), so the bar holds only controls with names.
void HideFromScreenReaders(QWidget* decoration);

// Has screen readers speak `text` (a result, such as a count) in `window`: it becomes the
// description of the window's focused control, which a reader speaks when it changes.
void Announce(QWidget* window, const QString& text);

}  // namespace platform
