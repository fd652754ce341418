#pragma once

#include <QWidget>

// Places a search dialog at the mob data window's left edge, directly below it, shows it
// modeless and brings it to the front. Reopening moves it again and keeps its contents.
void OpenSearchDialog(QWidget* dialog);
