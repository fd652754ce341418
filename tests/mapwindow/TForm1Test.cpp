/*
 * Drives the map window through its real controls and checks what the user would meet: the
 * picture, size, window flags, recorded boxes and the settings file on disk. Each test starts from
 * a temporary data folder with small tables, bitmaps and mob lists. Files a start should see,
 * tarnwick.ini above all, have to be written before Start(), which builds form1 and form3 from
 * them; closing form1 is what saves the settings. A test that starts twice drops both windows in
 * between, while the folder and the recorded boxes carry over.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

#include "controls/TCButton.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Desktop.h"
#include "reference/ScanReference.h"
#include "support/Fixture.h"
#include "support/ProgramFixture.h"
#include "support/Recorders.h"

namespace {

const QString kBadBitmap = QString::fromUtf8("ビットマップイメージが不正です.");

// A path as a box's secondary text shows it.
QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// A data folder with maps of every kind the map window meets, and a way to start the windows.
class MapWindowTest : public ProgramFixture {
 protected:
  void SetUp() override {
    // The line order fixes the selector indexes the tests use: caveA 0, caveB 1, maze01 2, maze02
    // 3, broken 4. caveB gets no bitmap below, so it stands for a map without a picture.
    dir.Write("DataTable.ini", CrLf({"caveA=North Cave", "caveB=South Cave", "maze01=Maze One",
                                     "maze02=Maze Two", "broken=Broken Picture"}));
    dir.Write("MobTable.ini", CrLf({MobLine("Rat")}));
    dir.Write("ItemTable.ini", CrLf({"Rat\tCheese"}));
    WriteBitmap(dir, "map/caveA.bmp", 600, 400);
    WriteBitmap(dir, "map/maze01.bmp", 300, 300);
    WriteBitmap(dir, "map/maze02.bmp", 300, 300);
    // The file exists and starts with the bitmap signature but has no valid header, so it takes
    // the error path, unlike caveB, whose missing file only leads to the placeholder.
    dir.Write("map/broken.bmp", "BM this is no bitmap");
    // Even the maps without a usable picture get a mob list, so a title that stays unchanged can
    // only come from the picture's failure.
    for (const char* key : {"caveA", "caveB", "maze01", "maze02", "broken"}) {
      dir.Write(std::string("dat/") + key + ".txt", "Rat\r\n");
    }
    UseProgramFolder(dir.Path());
    services.beep = [this] { ++beeps; };
  }
  void Start() { StartProgram(); }
  // The selector's user selection of entry i.
  void Choose(int i) {
    form1->ComboBox1->setCurrentIndex(i);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. It also goes out when entry i is already current, which lets a test load
    // the same map again.
    emit form1->ComboBox1->activated(i);
  }

  TempDir dir;
  // Built from services.boxes, a member of the base fixture, which exists by the time this class's
  // members are initialised.
  BoxRecorders boxes{services.boxes};
  int beeps = 0;
};

TEST_F(MapWindowTest, SelectionLoadsPictureAndMobList) {
  Start();
  Choose(0);
  EXPECT_TRUE(form1->ImageLoaded());
  EXPECT_TRUE(form1->Image1->Stretch());
  EXPECT_EQ(QSize(600, 400), form1->Image1->Bitmap().size());
  EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle());

  Choose(1);  // no picture: the placeholder at the control's size, unstretched
  EXPECT_FALSE(form1->ImageLoaded());
  EXPECT_FALSE(form1->Image1->Stretch());
  EXPECT_EQ(form1->Image1->size(), form1->Image1->Bitmap().size());
  EXPECT_EQ(QStringLiteral("  caveB"), form3->windowTitle());
  // A missing picture is a normal case and opens no box; compare InvalidBitmapEndsTheLoad.
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(MapWindowTest, FitFollowsPictureAndSelectionBar) {
  Start();
  Choose(0);  // 600 x 400
  // The height of 500 is wrong on purpose. At width 300 the 600 x 400 picture needs 300 * 400 /
  // 600 = 200, and the 26 of the status bar make 226.
  form1->resize(300, 500);
  form1->FitToAspect();
  EXPECT_EQ(200 + form1->StatusBar1->height(), form1->height());
  EXPECT_EQ(26, form1->StatusBar1->height());
  EXPECT_EQ(300, form1->width());

  form1->N7->trigger();  // bar hidden, borderless
  EXPECT_FALSE(form1->StatusBar1->isVisible());
  EXPECT_TRUE(form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(200, form1->height());
  form1->N7->trigger();
  EXPECT_TRUE(form1->StatusBar1->isVisible());
  EXPECT_FALSE(form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(226, form1->height());

  form1->N2->trigger();  // keep-aspect off: the height is free
  form1->resize(300, 150);
  EXPECT_EQ(150, form1->height());
  form1->N2->trigger();  // on again: refits at once
  EXPECT_EQ(226, form1->height());
}

TEST_F(MapWindowTest, FitRoundsHalvesToEvenThroughTheWindow) {
  // At width 300 the height is h / 2: 401 gives 200.5 and goes down to 200, 403 gives 201.5 and
  // goes up to 202, 402 gives exactly 201. Rounding halves up would fail the first case,
  // truncating the second.
  const std::pair<int, int> cases[] = {{401, 200}, {403, 202}, {402, 201}};
  Start();
  form1->N7->trigger();  // no bar: the client height is the picture height
  for (const auto& [h, expected] : cases) {
    WriteBitmap(dir, "map/caveA.bmp", 600, h);
    Choose(0);
    form1->resize(300, 300);
    form1->FitToAspect();
    EXPECT_EQ(expected, form1->height()) << "600 x " << h;
  }
}

TEST_F(MapWindowTest, NameSearchMatchesKeysNotNames) {
  Start();
  struct Case {
    const char* typed;
    int selected;  // -1: nothing matched, the system beeped
  };
  // MAZE selects maze01; maze02 is then tested against "Maze One", which no key holds.
  const Case cases[] = {{"MAZE", 2}, {"", -1}, {"North", -1}, {"veB", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Clears the previous case's selection, so that a hit must come from this search. It has to
    // precede setEditText, because changing the index also replaces the edit text.
    form1->ComboBox1->setCurrentIndex(-1);
    form1->ComboBox1->setEditText(QString::fromUtf8(c.typed));
    beeps = 0;
    form1->Button1->click();
    EXPECT_EQ(c.selected < 0 ? 1 : 0, beeps);
    EXPECT_EQ(c.selected, form1->ComboBox1->currentIndex());
    if (c.selected < 0) {
      EXPECT_EQ(QString::fromUtf8(c.typed), form1->ComboBox1->currentText());
    }
  }
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(MapWindowTest, InvalidBitmapEndsTheLoad) {
  Start();
  // A good map comes first so that the values kept after the failure, a loaded picture and the
  // caveA title, differ from those of a window that never loaded anything.
  Choose(0);
  const int height_before = form1->height();
  Choose(4);
  EXPECT_EQ(QStringList{kBadBitmap}, boxes.errors);
  EXPECT_EQ(QStringList{PathText(dir.Path() / "map" / "broken.bmp")}, boxes.details);
  EXPECT_TRUE(form1->ImageLoaded()) << "keeps its previous value";
  EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle()) << "the mob list is not refreshed";
  EXPECT_EQ(height_before, form1->height());
}

TEST_F(MapWindowTest, TypingOtherTextLeavesNoEntrySelected) {
  Start();
  form1->ComboBox1->setCurrentIndex(0);
  // QLineEdit emits textEdited for typing but not for text set by the program, hence the direct
  // emit.
  emit form1->ComboBox1->lineEdit()->textEdited(QStringLiteral("zzz"));
  EXPECT_EQ(-1, form1->ComboBox1->currentIndex());
}

TEST_F(MapWindowTest, CopyAndPasteWholeText) {
  Start();
  form1->ComboBox1->setEditText(QStringLiteral("maze"));
  form1->Copy1->trigger();
  EXPECT_EQ(QStringLiteral("maze"), QGuiApplication::clipboard()->text());
  QGuiApplication::clipboard()->clear();
  form1->Paste1->trigger();
  // Paste replaces the whole text instead of inserting at the cursor, so an empty clipboard
  // empties the selector.
  EXPECT_EQ(QString(), form1->ComboBox1->currentText());
  QGuiApplication::clipboard()->setText(QStringLiteral("cave"));
  form1->Paste1->trigger();
  EXPECT_EQ(QStringLiteral("cave"), form1->ComboBox1->currentText());
}

TEST_F(MapWindowTest, MenuCommandsSetFlagsOnBothWindows) {
  Start();
  form3->show();
  // setChecked changes the check mark without emitting triggered, so N3Click is called directly to
  // apply it. The trigger() further down does both: it flips the mark back on and runs the
  // command.
  form1->N3->setChecked(false);
  form1->N3Click();
  EXPECT_FALSE(form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(form3->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  form1->N3->trigger();
  EXPECT_TRUE(form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form3->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a window when its flags change, so the command has to show both windows again.
  EXPECT_TRUE(form1->isVisible());
  EXPECT_TRUE(form3->isVisible());

  form1->N6->trigger();
  // 196 of 255 is about 0.77; the tolerance absorbs rounding in the stored opacity.
  EXPECT_NEAR(196 / 255.0, form1->windowOpacity(), 0.01);
  form1->N6->trigger();
  EXPECT_NEAR(1.0, form1->windowOpacity(), 0.01);

  form1->Mob1->trigger();
  EXPECT_FALSE(form3->isVisible());
  form1->Mob1->trigger();
  EXPECT_TRUE(form3->isVisible());
}

TEST_F(MapWindowTest, DragMovesWithLeftButtonOnly) {
  Start();
  const QPoint start = form1->frameGeometry().topLeft();
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(form1->Image1, &right);
  EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form1->Image1, &press);
  ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
  EXPECT_EQ(Qt::SizeAllCursor, QGuiApplication::overrideCursor()->shape());
  // The real cursor travels by the same (30, 40) as the event positions, from (10, 10) to (40,
  // 50), so the expected shift is the same by either measure.
  QCursor::setPos(QCursor::pos() + QPoint(30, 40));
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 50), QPointF(40, 50), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form1->Image1, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 50), QPointF(40, 50), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form1->Image1, &release);
  EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
  if (QCursor::pos() != QPoint(0, 0)) {  // the platform moved the cursor
    EXPECT_EQ(start + QPoint(30, 40), form1->frameGeometry().topLeft());
  }
}

TEST_F(MapWindowTest, SettingsRestoredAndWrittenBack) {
  // ALPHA_VALUE=256 is one above the accepted range and is read as 196. The comment line, the
  // foreign section and LEFT standing before TOP are there to show that saving edits the file in
  // place.
  dir.Write("tarnwick.ini",
            "; mine\r\n[OPTION]\r\nLEFT=40\r\nTOP=30\r\nINDEX=2\r\nWIDTH=320\r\n"
            "STAY_TOP=0\r\nALPHABLEND=1\r\nALPHA_VALUE=256\r\nSELLIST_VIEW=0\r\n"
            "[Other]\r\nkeep=1\r\n");
  Start();
  EXPECT_EQ(QPoint(40, 30), form1->frameGeometry().topLeft());
  EXPECT_EQ(2, form1->ComboBox1->currentIndex());
  EXPECT_FALSE(form1->N3->isChecked());
  EXPECT_FALSE(form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form1->N6->isChecked());
  EXPECT_EQ(196, form1->AlphaLevel());
  EXPECT_FALSE(form1->N7->isChecked());
  EXPECT_TRUE(form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(QStringLiteral("Tarnwick Ver") + QStringLiteral(TARNWICK_VERSION),
            form1->windowTitle());
  EXPECT_TRUE(form1->Timer1->isActive());

  form1->close();
  const std::string ini = ReadFileBytes(dir.Path() / "tarnwick.ini");
  EXPECT_NE(std::string::npos, ini.find("; mine\r\n[OPTION]\r\nLEFT=40\r\nTOP=30\r\nINDEX=2\r\n"));
  // The value in use is written back, not the 256 that was read.
  EXPECT_NE(std::string::npos, ini.find("ALPHA_VALUE=196\r\n"));
  EXPECT_NE(std::string::npos, ini.find("[Other]\r\nkeep=1\r\n"));
}

TEST_F(MapWindowTest, FirstStartWithoutSettings) {
  Start();
  EXPECT_EQ(QPoint(0, 0), form1->frameGeometry().topLeft());
  EXPECT_EQ(300, form1->frameGeometry().width());
  EXPECT_EQ(0, form1->ComboBox1->currentIndex());
  EXPECT_TRUE(form1->N3->isChecked());
  EXPECT_FALSE(form1->N6->isChecked());
  EXPECT_TRUE(form1->N7->isChecked());
  form1->close();
  const std::string ini = ReadFileBytes(dir.Path() / "tarnwick.ini");
  // A position of 0 means the new file begins with the section header; without an existing file to
  // follow, TOP comes before LEFT.
  EXPECT_EQ(0u, ini.find("[OPTION]\r\nTOP=0\r\nLEFT=0\r\nINDEX=0\r\nWIDTH=300\r\n"));
}

TEST_F(MapWindowTest, TableErrorLeavesLaidOutWindowAndKeepsSettings) {
  std::filesystem::remove(dir.Path() / "MobTable.ini");
  dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=40\r\n");
  Start();
  EXPECT_EQ(QStringList{QString::fromUtf8("Mobテーブルエラー")}, boxes.messages);
  // The table's message alone: the mob window's first show has no map to load.
  EXPECT_TRUE(boxes.errors.isEmpty());
  EXPECT_EQ(QStringList{PathText(dir.Path() / "MobTable.ini")}, boxes.details)
      << "the folder searched and the table's name";
  // The title without a version, the empty selection and the idle timer show that the start ended
  // at the table error. The five entries are present because DataTable.ini itself is intact.
  EXPECT_EQ(QStringLiteral("Tarnwick"), form1->windowTitle());
  EXPECT_EQ(-1, form1->ComboBox1->currentIndex());
  EXPECT_EQ(5, form1->ComboBox1->count());
  EXPECT_FALSE(form1->N3->isChecked());
  EXPECT_FALSE(form1->Timer1->isActive());
  EXPECT_EQ(QSize(344, 417), form1->frameGeometry().size());
  form1->close();
  // LEFT=40 was not applied to this window, so saving its state here would overwrite the user's
  // stored values with layout defaults.
  EXPECT_EQ("[OPTION]\r\nLEFT=40\r\n", ReadFileBytes(dir.Path() / "tarnwick.ini"));
}

}  // namespace

namespace {

TEST_F(MapWindowTest, SettingsEdgeCases) {
  struct Case {
    const char* ini;
    int index;
    int alpha;
    bool stay_top;
    QPoint pos;
  };
  // With five maps the valid indexes are 0 to 4, and anything else selects 0. Opacity holds from 1
  // to 255 and otherwise becomes 196. STAY_TOP is off only for a value that parses as zero,
  // hexadecimal 0x0 included; 2 and text that is no number leave it on. In the last case 700 + 300
  // passes 800, so left becomes 500 and top rises from -20 to 0.
  const Case cases[] = {
      {"INDEX=5\r\n", 0, 196, true, {0, 0}},  // one past the last map
      {"INDEX=-1\r\n", 0, 196, true, {0, 0}},
      {"INDEX=4\r\nALPHA_VALUE=0\r\n", 4, 196, true, {0, 0}},
      {"ALPHA_VALUE=256\r\n", 0, 196, true, {0, 0}},
      {"ALPHA_VALUE=1\r\n", 0, 1, true, {0, 0}},
      {"ALPHA_VALUE=255\r\n", 0, 255, true, {0, 0}},
      {"ALPHA_VALUE=half\r\n", 0, 196, true, {0, 0}},
      {"STAY_TOP=2\r\n", 0, 196, true, {0, 0}},
      {"STAY_TOP=yes\r\n", 0, 196, true, {0, 0}},
      {"STAY_TOP=0x0\r\n", 0, 196, false, {0, 0}},
      // Partly off the 800 x 800 screen: the work-area rule pulls it back first, and the reset to
      // the origin is not needed then. Judged with the window's real width (WIDTH's default
      // 300) once the map is loaded, not the laid-out 344.
      {"LEFT=700\r\nTOP=-20\r\n", 0, 196, true, {800 - 300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    dir.Write("tarnwick.ini", std::string("[OPTION]\r\n") + c.ini);
    Start();
    EXPECT_EQ(c.index, form1->ComboBox1->currentIndex());
    EXPECT_EQ(c.alpha, form1->AlphaLevel());
    EXPECT_EQ(c.stay_top, form1->N3->isChecked());
    EXPECT_EQ(c.pos, form1->frameGeometry().topLeft());
    // The mob window goes first, since it is created with a pointer to the map window.
    form3.reset();
    form1.reset();
  }
}

TEST_F(MapWindowTest, UnwritableSettingsAreReportedAndKeptWhole) {
  dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=7\r\n");
  // A directory under the temporary file's name makes the save fail before tarnwick.ini is
  // touched, which is why the old content must survive in full.
  std::filesystem::create_directory(dir.Path() / "tarnwick.ini.tmp");
  Start();
  form1->close();
  ASSERT_EQ(1, boxes.errors.size());
  EXPECT_TRUE(boxes.errors[0].endsWith(QString::fromUtf8("tarnwick.ini に書き込めません.")))
      << boxes.errors[0].toStdString();
  EXPECT_EQ(QStringList{PathText(dir.Path() / "tarnwick.ini")}, boxes.details);
  EXPECT_EQ("[OPTION]\r\nLEFT=7\r\n", ReadFileBytes(dir.Path() / "tarnwick.ini"));
}

// A linked settings file keeps its link and the file it leads to gets the settings; a read-only
// one is left as it is, with the write error box naming it, as for a folder that cannot be
// written.
TEST_F(MapWindowTest, LinkedAndReadOnlySettingsFiles) {
  dir.Write("kept/settings.ini", "[OPTION]\r\nLEFT=7\r\n");
  // The target is relative and resolves from the link's own folder. Saving by renaming a new file
  // over tarnwick.ini would replace the link, which the is_symlink check would catch.
  std::filesystem::create_symlink("kept/settings.ini", dir.Path() / "tarnwick.ini");
  Start();
  form1->close();
  EXPECT_TRUE(boxes.errors.isEmpty());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "tarnwick.ini"));
  // INDEX was not in the linked file before, so finding it proves the save reached the target.
  EXPECT_NE(std::string::npos,
            ReadFileBytes(dir.Path() / "kept" / "settings.ini").find("\r\nINDEX=0\r\n"));

  // Removes only the link; kept/settings.ini stays.
  std::filesystem::remove(dir.Path() / "tarnwick.ini");
  const auto settings = dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=7\r\n");
  // The folder itself remains writable, so replacing the file by a rename would still succeed; the
  // test demands that the file's own read-only mode is respected.
  std::filesystem::permissions(settings, std::filesystem::perms(0444));
  form3.reset();
  form1.reset();
  Start();
  form1->close();
  ASSERT_EQ(1, boxes.errors.size());
  EXPECT_TRUE(boxes.errors[0].endsWith(QString::fromUtf8("tarnwick.ini に書き込めません.")));
  EXPECT_EQ(QStringList{PathText(settings)}, boxes.details);
  EXPECT_EQ("[OPTION]\r\nLEFT=7\r\n", ReadFileBytes(settings));
  std::filesystem::permissions(settings, std::filesystem::perms(0644));
}

// A program folder with no table of its own starts on the sample beside it: tables, pictures and
// lists all from sample/, a table missing there named with that folder; the settings stay in
// the program folder.
TEST_F(MapWindowTest, FolderWithoutTablesStartsOnItsSample) {
  // All three tables have to go, as the sample is used only when the program folder has none of
  // its own.
  for (const char* table : {"DataTable.ini", "MobTable.ini", "ItemTable.ini"}) {
    std::filesystem::remove(dir.Path() / table);
  }
  // ItemTable.ini is left out of the sample at first, so the first start must report that table
  // with the sample folder in its path.
  dir.Write("sample/DataTable.ini", CrLf({"tidepool=Sample Tidepool"}));
  dir.Write("sample/MobTable.ini", CrLf({MobLine("Crab")}));
  WriteBitmap(dir, "sample/map/tidepool.bmp", 200, 100);
  dir.Write("sample/dat/tidepool.txt", "Crab\r\n");
  Start();
  EXPECT_EQ(QStringList{QString::fromUtf8("アイテムテーブルエラー")}, boxes.messages);
  ASSERT_FALSE(boxes.details.isEmpty());
  EXPECT_EQ(PathText(dir.Path() / "sample" / "ItemTable.ini"), boxes.details.first());

  dir.Write("sample/ItemTable.ini", CrLf({"Crab\tShell"}));
  // The recorders keep what the first start reported, so they are emptied for the second start to
  // be judged alone.
  boxes.messages.clear();
  boxes.details.clear();
  form3.reset();
  form1.reset();
  Start();
  EXPECT_TRUE(boxes.messages.isEmpty());
  EXPECT_EQ(QStringLiteral("Sample Tidepool"), form1->ComboBox1->currentText());
  Choose(0);
  EXPECT_EQ(QSize(200, 100), form1->Image1->Bitmap().size());
  EXPECT_EQ(QStringLiteral("  tidepool"), form3->windowTitle());
  form1->close();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "tarnwick.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "sample" / "tarnwick.ini"));
}

}  // namespace
