#include "search/SearchDialog.h"

void OpenSearchDialog(QWidget* dialog) {
  dialog->show();
  dialog->raise();
}
