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

// Has screen readers speak `text` (a result, such as a count) once the event at hand is handled,
// wherever the focus is, together with what else was announced meanwhile: a
// notification of `window`'s that is never drawn is reported as shown, named `text`.
void Announce(QWidget* window, const QString& text);

}  // namespace platform
