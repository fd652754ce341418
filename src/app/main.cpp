#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/CheckCommand.h"
#include "app/StartWindows.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/HintDelay.h"
#include "platform/Language.h"
#include "platform/SingleInstance.h"
#include "platform/StartUp.h"
#include "settings/Options.h"
#include "settings/SettingsFile.h"
#include "system/FileAccess.h"

int main(int argc, char** argv) {
  // --help, --version and a missing display are answered before the one-copy claim and before
  // any window: they need neither, and a start that cannot show anything must not take the lock.
  if (const std::optional<int> rc =
          platform::AnswerCommandLine(argc, argv, std::cout, RunDataCheck)) {
    return *rc;
  }
  if (const std::optional<std::string> reason = platform::ChooseDisplay(argc, argv)) {
    std::cerr << *reason << '\n';
    return 1;
  }
  QApplication app(argc, argv);
  // The interface speaks the language chosen in the map window's menu, or by default the
  // system's interface language where the program has it, Japanese otherwise; Qt's own menus
  // and buttons follow it.
  const Options stored = ReadOptions(SettingsFile::Load(platform::SettingsPath()));
  const platform::Translations translations(platform::ChooseLanguage(
      QLocale::system().uiLanguages(), QString::fromStdString(stored.language)));
  // A second start of the same program folder brings the running copy to the front and ends.
  const std::unique_ptr<platform::SingleInstance> instance = platform::SingleInstance::Claim(
      os::PathFromUtf8(QCoreApplication::applicationDirPath().toStdString()));
  if (!instance) return 0;
  platform::SetApplicationTitle(QStringLiteral("Tarnwick"));
  // Our icon on every window, in the sizes title bars and window switchers draw it; the desktop
  // file name lets a Wayland session match the windows to the menu entry, whose icon theme has
  // the larger sizes. Every size given is decoded at start and sent to the X server with each
  // window, which made the two largest cost more than reading the tables at real size.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/tarnwick.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
  // The style is settled before any window exists: changing it later lays out every widget
  // made so far again, the map selector with all its entries among them.
  platform::SetApplicationHintDelay();

  // The data folder is decided here for the whole run, so pictures and lists come from the
  // folder the tables came from.
  const platform::Services services = platform::SystemServices();
  ProgramWindows windows;
  StartWindows(windows, services, WaitForWindowManager);

  QObject::connect(instance.get(), &platform::SingleInstance::AskedToFront, windows.form1.get(),
                   [&windows] {
                     platform::BringToFront(windows.form3.get());
                     platform::BringToFront(windows.form1.get());
                   });

  // The program ends when the map window closes, whatever other windows are open.
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(windows.form1.get(), &TForm1::Closed, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  return app.exec();
}
