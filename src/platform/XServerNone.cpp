/*
 * With no server rectangle ever returned, WindowFrame works from Qt's own geometry.
 */
#include "platform/XServer.h"

namespace platform {

std::optional<QRect> ServerClientRect(const QWidget*) { return std::nullopt; }

void AskServerFor(const QWidget*, const Rect&) {}

void AskToStayAbove(const QWidget*) {}

}  // namespace platform
