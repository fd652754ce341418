#include <QApplication>
#include <QFile>
#include <QIcon>
#include <memory>

#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/WindowFrame.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

int main(int argc, char** argv) {
  // Under Wayland a program cannot place its own windows; where X11 is there too, use it so
  // positions, docking and dragging work.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  // A second start of the same program folder brings the running copy to the front and ends.
  const std::unique_ptr<platform::SingleInstance> instance = platform::SingleInstance::Claim(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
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
  SetApplicationHintDelay();

  // Each window sets its global reference before its creation step; a window created later
  // does not exist yet while an earlier one is created.
  auto* form1 = new TForm1;
  form1->show();
  // One window at a time: the window manager settles each before the next asks for a place
  // next to it.
  platform::WaitUntilSettled(form1, 1500);
  // Its show event loads the selected map and fits the map window; once, so a failing load is
  // reported once.
  auto* form3 = new TForm3(form1->MapTables());
  form3->show();
  platform::WaitUntilSettled(form3, 1500);
  auto* form2 = new TForm2(form1->MapTables());
  auto* form4 = new TForm4(form1->MapTables());

  QObject::connect(instance.get(), &platform::SingleInstance::AskedToFront, form1, [form1, form3] {
    platform::BringToFront(form3);
    platform::BringToFront(form1);
  });

  // The program ends when the map window closes, whatever other windows are open.
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(form1, &TForm1::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
  const int rc = app.exec();
  delete form4;
  delete form2;
  delete form3;
  delete form1;
  return rc;
}
