#include <QApplication>
#include <QWidget>

#include "data/Tables.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("Tarnwick"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tarnwick"));
  Tables tables;
  std::vector<std::string> names;
  platform::Guarded([&] {
    const LoadOutcome outcome = LoadTables(platform::DataFolder(), tables, names);
    if (!outcome.message.empty()) platform::ShowMessage(outcome.message);
  });
  window.show();
  return app.exec();
}
