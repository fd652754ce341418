#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Desktop.h"
#include "reference/ScanReference.h"
#include "support/Fixture.h"
#include "support/ProgramFixture.h"
#include "support/Recorders.h"

namespace {

// The map and mob windows started as the program starts them.
class WindowPlacement : public ProgramFixture {
 protected:
  void SetUp() override {
    dir.Write("DataTable.ini", CrLf({"caveA=North Cave"}));
    dir.Write("MobTable.ini", CrLf({MobLine("Rat")}));
    dir.Write("ItemTable.ini", CrLf({"Rat\tCheese"}));
    WriteBitmap(dir, "map/caveA.bmp", 600, 400);
    dir.Write("dat/caveA.txt", "Rat\r\n");
    UseProgramFolder(dir.Path());
  }
  void Start() {
    StartProgram();
    Settle();
  }

  TempDir dir;
  BoxRecorders boxes{services.boxes};
};

// A start and a close with no user action change no setting, also for a mob window saved
// against the bottom edge of the (800 x 800) screen.
TEST_F(WindowPlacement, SavedPlaceAtTheScreensEdgeHolds) {
  const std::string ini =
      CrLf({"[OPTION]", "TOP=0", "LEFT=0", "INDEX=0", "WIDTH=300", "D_LEFT=30", "D_TOP=600",
            "D_WIDTH=770", "D_HEIGHT=200", "STAY_TOP=1", "VIEW_STYLE=1", "ALPHABLEND=0",
            "ALPHA_VALUE=196", "SELLIST_VIEW=1", "LANGUAGE=auto"});
  dir.Write("tarnwick.ini", ini);
  Start();
  EXPECT_EQ(QRect(30, 600, 770, 200), form3->frameGeometry());
  form1->close();
  EXPECT_EQ(ini, ReadFileBytes(dir.Path() / "tarnwick.ini"));
  EXPECT_TRUE(boxes.errors.isEmpty());
}

// Where the platform can neither place windows nor tell their places (native Wayland): the menu
// greys stay on top and translucency with the reason, reached by Shift+F10 as a keyboard user
// would, and a close keeps the stored places whatever Qt believes the places are.
TEST_F(WindowPlacement, APlatformThatCannotPlaceWindowsKeepsTheStoredPlaces) {
  services.can_place_windows = false;
  const std::string ini =
      CrLf({"[OPTION]", "TOP=100", "LEFT=120", "INDEX=0", "WIDTH=300", "D_LEFT=420", "D_TOP=100",
            "D_WIDTH=770", "D_HEIGHT=200", "STAY_TOP=1", "VIEW_STYLE=1", "ALPHABLEND=0",
            "ALPHA_VALUE=196", "SELLIST_VIEW=1", "LANGUAGE=auto"});
  dir.Write("tarnwick.ini", ini);
  Start();
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
  form1->Image1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(static_cast<QWidget*>(form1->PopupMenu1), QApplication::activePopupWidget());
  EXPECT_FALSE(form1->N3->isEnabled());
  EXPECT_FALSE(form1->N6->isEnabled());
  EXPECT_FALSE(form1->N3->toolTip().isEmpty());
  EXPECT_FALSE(form1->N6->toolTip().isEmpty());
  EXPECT_TRUE(form1->N7->isEnabled());
  // While a menu is open the keys go to it.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());

  // The places Qt makes up for windows the compositor placed.
  form1->move(350, 250);
  form3->move(600, 223);
  Settle();
  form1->close();
  EXPECT_EQ(ini, ReadFileBytes(dir.Path() / "tarnwick.ini"));
}

// Sizes from a damaged or foreign settings file on the 800 x 800 screen: none at or below 0 and
// none beyond the screen, so both title bars start on it; in-range sizes stay as saved.
TEST_F(WindowPlacement, DamagedSizesAreMadeToFitTheScreen) {
  struct Case {
    const char* what;
    const char* width;     // WIDTH, the map window's
    const char* d_height;  // D_HEIGHT, the mob window's
    int map_width;
    int mob_height;
  };
  const Case cases[] = {
      {"in range", "WIDTH=420", "D_HEIGHT=260", 420, 260},
      {"zero", "WIDTH=0", "D_HEIGHT=0", 300, 200},
      {"below zero", "WIDTH=-5", "D_HEIGHT=-5", 300, 200},
      {"taller and wider than the screen", "WIDTH=1300", "D_HEIGHT=1300", 800, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("tarnwick.ini",
              CrLf({"[OPTION]", "TOP=0", "LEFT=0", c.width, "D_LEFT=0", "D_TOP=100", c.d_height}));
    Start();
    EXPECT_EQ(c.map_width, form1->frameGeometry().width());
    EXPECT_EQ(c.mob_height, form3->frameGeometry().height());
    for (const QWidget* window :
         {static_cast<QWidget*>(form1.get()), static_cast<QWidget*>(form3.get())}) {
      EXPECT_GE(window->frameGeometry().top(), 0);
      EXPECT_LE(window->frameGeometry().bottom(), 799);
    }
    form3.reset();
    form1.reset();
  }
}

// Two screens side by side (QT_QPA_PLATFORM=offscreen:configfile=two_screens.json): each keeps
// the windows put on it. Skipped on one screen.
class TwoScreens : public WindowPlacement {
 protected:
  void SetUp() override {
    if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs a second screen";
    WindowPlacement::SetUp();
  }
};

TEST_F(TwoScreens, SavedPlacesAndMovesOnTheSecondScreenStay) {
  const QRect second = QGuiApplication::screens().at(1)->geometry();
  ASSERT_EQ(QRect(1280, 0, 1280, 1024), second);
  dir.Write("tarnwick.ini",
            CrLf({"[OPTION]", "TOP=100", "LEFT=1400", "WIDTH=300", "D_LEFT=1700", "D_TOP=100"}));
  Start();
  EXPECT_EQ(QPoint(1400, 100), form1->frameGeometry().topLeft());
  EXPECT_EQ(QPoint(1700, 100), form3->frameGeometry().topLeft());

  struct Case {
    const char* what;
    QPoint moved_to;
    QPoint expected;
  };
  const Case cases[] = {
      {"onto the second screen", QPoint(1300, 700), QPoint(1300, 700)},
      {"past the second screen's right edge", QPoint(2000, 500), QPoint(2560 - 770, 500)},
      {"mostly on the first screen: its right edge", QPoint(800, 500), QPoint(1280 - 770, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moved from outside, as the window manager moves it: the window corrects what it is given.
    form3->windowHandle()->setFramePosition(c.moved_to);
    Settle();
    EXPECT_EQ(c.expected, form3->frameGeometry().topLeft());
  }
  form1->windowHandle()->setFramePosition(QPoint(2400, 300));
  Settle();
  EXPECT_EQ(QPoint(2560 - 300, 300), form1->frameGeometry().topLeft());

  form1->close();
  const std::string saved = ReadFileBytes(dir.Path() / "tarnwick.ini");
  EXPECT_NE(std::string::npos, saved.find("TOP=300\r\nLEFT=2260\r\n")) << saved;
  EXPECT_NE(std::string::npos, saved.find("D_LEFT=510\r\nD_TOP=500\r\n")) << saved;
}

}  // namespace
