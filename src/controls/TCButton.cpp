#include "controls/TCButton.h"

TCButton::TCButton(QWidget* parent) : QPushButton(parent) {}

void TCButton::SetButtonStyle(TButtonStyle style) { m_props.button_style = style; }
void TCButton::SetFocusline(bool on) { m_props.focusline = on; }
