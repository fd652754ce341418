#include "app/CheckCommand.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include "check/CheckReport.h"
#include "check/DataCheck.h"
#include "platform/Desktop.h"
#include "platform/MapPicture.h"

int RunDataCheck(char* program, const std::optional<std::filesystem::path>& folder,
                 std::ostream& out) {
  // A core application, which needs no display, tells where the program lies; only the
  // program's name is passed, so no argument is taken as Qt's.
  int argc = 1;
  char* argv[] = {program, nullptr};
  const QCoreApplication app(argc, argv);
  // The report says why a picture is refused; Qt's own warning about it would say it again.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.warning=false"));
  const CheckReport report =
      CheckDataFolder(folder ? *folder : platform::DataFolder(), platform::MapPictureProblem);
  out << FormatReport(report) << std::flush;
  return CheckExitStatus(report);
}
