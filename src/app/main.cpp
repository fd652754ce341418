#include <QApplication>

#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Dialogs.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("Tarnwick"));

  auto* form1 = new TForm1;
  form1->show();
  auto* form3 = new TForm3(form1->MapTables());
  form3->show();
  platform::Guarded([] { Form1->LoadSelectedMap(); });
  new TForm2(form1->MapTables());
  new TForm4(form1->MapTables());
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  const int rc = app.exec();
  return rc;
}
