// Bad input through the real windows: each case shows its designed message (or none) and the
// program carries on, with every box recorded instead of shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <filesystem>
#include <memory>
#include <random>

#include "controls/TCButton.h"
#include "data/Lines.h"
#include "data/TextFile.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "reference/ScanReference.h"
#include "search/ResultList.h"
#include "search/SearchFixture.h"  // PrintTo for QString
#include "search/TForm2.h"
#include "search/TForm4.h"
#include "support/Fixture.h"
#include "support/ProgramFixture.h"
#include "support/Recorders.h"
#include "support/RefusingFiles.h"

namespace fs = std::filesystem;

namespace {

const QString kBadBitmap = QString::fromUtf8("ビットマップイメージが不正です.");
const QString kNotice = QString::fromUtf8("マップ対応データがありません");

// ASCII texts as the list of strings a window shows.
QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts)
    list << QString::fromUtf8(text);
  return list;
}

QString CannotOpen(const fs::path& path) {
  return QString::fromUtf8("ファイル ") + QString::fromStdString(path.string()) +
         QString::fromUtf8(" は開けません.");
}

QString NotAnInteger(const std::string& text) {
  return QStringLiteral("'") + platform::FromCp932(text) +
         QStringLiteral("' is not a valid integer value.");
}

// Bytes from a fixed seed, NUL left out: a NUL ends a text file, and would leave only the first
// few hundred bytes to read.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(byte(gen));
  return bytes;
}

// Two maps with pictures and mob lists, two mobs and their drops; then the windows made in the
// order of start-up, the mob window's first show loading the selected map.
class BadInputTest : public ProgramFixture {
 protected:
  void SetUp() override {
    WriteData();
    UseProgramFolder(dir.Path());
  }
  void TearDown() override { Stop(); }

  // Opening `file` fails from now on, as it does for a file another program holds locked.
  void Refuse(const fs::path& file) {
    refused = RefusingFiles([file](const fs::path& p) { return p == file; });
    services.files = &refused;
  }
  RefusingFiles refused{[](const fs::path&) { return false; }};

  // (Re)writes the good data, replacing a folder left where a file belongs.
  void WriteData() {
    Put("DataTable.ini", CrLf({"caveA=North Cave", "caveB=South Cave"}));
    Put("MobTable.ini", CrLf({MobLine("Rat"), MobLine("Bat")}));
    Put("ItemTable.ini", CrLf({"Rat\tCheese", "Bat\tWing"}));
    Put("dat/caveA.txt", CrLf({"Rat", "Bat"}));
    Put("dat/caveB.txt", CrLf({"Bat"}));
    fs::remove_all(dir.Path() / "map/caveB.bmp");
    WriteBitmap(dir, "map/caveA.bmp", 60, 40);
    WriteBitmap(dir, "map/caveB.bmp", 30, 30);
  }
  void Put(const std::string& relative, std::string_view bytes) {
    fs::remove_all(dir.Path() / relative);
    dir.Write(relative, bytes);
  }
  // The path of a data file as the program names it in messages.
  fs::path Data(const std::string& relative) const { return dir.Path() / relative; }

  void Start() { StartProgram(); }
  void Stop() { EndWindows(); }
  // The selector's user selection of entry i.
  void Choose(int i) {
    form1->ComboBox1->setCurrentIndex(i);
    emit form1->ComboBox1->activated(i);
  }
  QStringList RowCaptions() const {
    QStringList captions;
    const QAbstractItemModel* rows = form3->ListView1->model();
    for (int i = 0; i < rows->rowCount(); ++i)
      captions << rows->index(i, 0).data().toString();
    return captions;
  }
  static QStringList Results(const SearchDialog* dialog) {
    QStringList keys;
    for (int i = 0; i < dialog->ListBox1->Count(); ++i)
      keys << dialog->ListBox1->Text(i);
    return keys;
  }
  // The mob search for a whole mob name.
  void SearchMobName(const char* name) {
    form4->MobCheck->setChecked(true);
    form4->ItemCheck->setChecked(false);
    form4->Edit1->setText(QString::fromUtf8(name));
    form4->Button1->click();
  }
  // The map search for maps whose mobs are all of one race, bosses and plants left out.
  void SearchOneRace() {
    form2->SyuzokuCheck->setChecked(true);
    form2->Button1->click();
  }

  TempDir dir;
};

TEST_F(BadInputTest, EachTableFileMissingUnreadableOrAFolder) {
  const char* const files[] = {"DataTable.ini", "MobTable.ini", "ItemTable.ini"};
  const QString messages[] = {QString::fromUtf8("マップテーブルエラー"),
                              QString::fromUtf8("Mobテーブルエラー"),
                              QString::fromUtf8("アイテムテーブルエラー")};
  enum Kind { kMissing, kUnreadable, kFolder };
  for (int t = 0; t < 3; ++t) {
    for (const Kind kind : {kMissing, kUnreadable, kFolder}) {
      SCOPED_TRACE(std::string(files[t]) + " kind " + std::to_string(kind));
      WriteData();
      const fs::path path = Data(files[t]);
      if (kind != kUnreadable) fs::remove(path);
      if (kind == kFolder) fs::create_directory(path);
      if (kind == kUnreadable) Refuse(path);
      BoxRecorders boxes(services.boxes);
      Start();
      // The table's own message, or the open failure, and nothing more: the mob window's first
      // show finds no map to load and says nothing of it.
      if (kind == kUnreadable) {
        EXPECT_EQ(QStringList{CannotOpen(path)}, boxes.errors);
        EXPECT_TRUE(boxes.messages.isEmpty());
      } else {
        EXPECT_EQ(QStringList{messages[t]}, boxes.messages);
        EXPECT_TRUE(boxes.errors.isEmpty());
      }
      // The tables before the failing one are loaded; it and those after stay empty.
      const Tables& tables = form1->MapTables();
      EXPECT_EQ(t > 0 ? 2u : 0u, tables.map.Size());
      EXPECT_EQ(t > 1 ? 2u : 0u, tables.mob.Size());
      EXPECT_TRUE(tables.item.Empty());
      EXPECT_EQ(QStringLiteral("Tarnwick"), form1->windowTitle());
      EXPECT_EQ(-1, form1->ComboBox1->currentIndex());

      // The program carries on: a map can be chosen, and a search runs over the mob lists.
      boxes.errors.clear();
      if (t > 0) {
        Choose(0);
        EXPECT_TRUE(form1->ImageLoaded());
        EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle());
        EXPECT_EQ(t == 1 ? (Texts({"Error", "Error"})) : (Texts({"Rat", "Bat"})), RowCaptions());
      }
      SearchMobName("Rat");
      EXPECT_EQ(Texts({"caveA"}), Results(form4.get()));
      EXPECT_TRUE(boxes.errors.isEmpty());
      Stop();
      services.files = &SystemFiles();
    }
  }
}

TEST_F(BadInputTest, TablesOfFiveMegabytesOfRandomBytes) {
  const std::string maps = RandomBytes(5 << 20, 1);
  Put("DataTable.ini", maps);
  Put("MobTable.ini", RandomBytes(5 << 20, 2));
  Put("ItemTable.ini", RandomBytes(5 << 20, 3));
  std::vector<std::string> lines = SplitLines(maps);
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  BoxRecorders boxes(services.boxes);
  Start();
  // Every line is a map; none of their picture or list files exists.
  EXPECT_TRUE(boxes.messages.isEmpty());
  EXPECT_TRUE(boxes.errors.isEmpty());
  EXPECT_EQ(static_cast<int>(lines.size()), form1->ComboBox1->count());
  EXPECT_GT(lines.size(), 10000u);
  EXPECT_EQ(0, form1->ComboBox1->currentIndex());
  EXPECT_EQ(QStringList{kNotice}, RowCaptions());
  Choose(form1->ComboBox1->count() - 1);
  EXPECT_FALSE(form1->ImageLoaded());
  EXPECT_EQ(QStringList{kNotice}, RowCaptions());
  // The searches still read the mob lists: the name search finds its map, the condition
  // search stops at the first mob that the random MobTable lacks.
  SearchMobName("Rat");
  EXPECT_EQ(Texts({"caveA"}), Results(form4.get()));
  EXPECT_TRUE(boxes.errors.isEmpty());
  SearchOneRace();
  EXPECT_EQ(QStringList{QString::fromUtf8("リストのインデックスが範囲を超えています (8)")},
            boxes.errors);
  EXPECT_EQ(QString::fromUtf8("0個"), form2->Panel1->text());
}

TEST_F(BadInputTest, NulBytesMegabyteLinesAndMixedLineEnds) {
  const std::string long_key(1 << 20, 'L');
  const std::string long_mob(1 << 20, 'M');
  // CR, LF, LF CR (an empty line between), CR LF; a NUL ends each file.
  Put("DataTable.ini", "caveA=North Cave\rcaveB=South Cave\n\n\r" + long_key + "=Long\r\n" +
                           "caveC=Third" + std::string(1, '\0') + "caveD=Hidden\r\n");
  Put("MobTable.ini", MobLine("Rat") + "\r" + MobLine("Bat") + "\n\r" + MobLine(long_mob) + "\r\n" +
                          std::string(1, '\0') + MobLine("Cut") + "\r\n");
  Put("dat/caveA.txt", "Rat\r\n\rBat\n" + long_mob + "\r\nCut");
  BoxRecorders boxes(services.boxes);
  Start();
  EXPECT_TRUE(boxes.errors.isEmpty());
  ASSERT_EQ(4, form1->ComboBox1->count());
  EXPECT_EQ(QStringLiteral("North Cave"), form1->ComboBox1->itemText(0));
  EXPECT_EQ(QStringLiteral("South Cave"), form1->ComboBox1->itemText(1));
  EXPECT_EQ(QStringLiteral("Long"), form1->ComboBox1->itemText(2));
  EXPECT_EQ(QStringLiteral("Third"), form1->ComboBox1->itemText(3));
  // The empty line between CR and LF is skipped; Cut lies behind MobTable's NUL.
  const QStringList rows = RowCaptions();
  ASSERT_EQ(4, rows.size());
  EXPECT_EQ((Texts({"Rat", "Bat"})), rows.mid(0, 2));
  EXPECT_EQ(QString::fromStdString(long_mob), rows[2]);
  EXPECT_EQ(QStringLiteral("Error"), rows[3]);
  Choose(2);  // the long key names files that do not exist
  EXPECT_FALSE(form1->ImageLoaded());
  EXPECT_EQ(QStringList{kNotice}, RowCaptions());
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(BadInputTest, MobLinesOfEighteenAndTwentyFields) {
  const std::string line = MobLine("Rat");
  // Short: 18 fields (MDEF gone); Long: 20 fields.
  Put("MobTable.ini", CrLf({line, "Short" + line.substr(3, line.rfind('\t') - 3),
                            "Long" + line.substr(3) + "\t9", MobLine("Bat")}));
  Put("dat/caveA.txt", CrLf({"Rat", "Short", "Long"}));
  BoxRecorders boxes(services.boxes);
  Start();
  for (QAction* layout : {form3->EasyList, form3->NormalList, form3->DetailList}) {
    layout->trigger();
    EXPECT_EQ((Texts({"Rat", "Error", "Error"})), RowCaptions());
  }
  // The map search reads only the fields up to DEX, which both have: all three are one race.
  SearchOneRace();
  EXPECT_EQ(Texts({"caveA"}), Results(form2.get()));
  SearchMobName("Long");
  EXPECT_EQ(Texts({"caveA"}), Results(form4.get()));
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(BadInputTest, NumberFieldsThatAreNoWholeNumbers) {
  // AGI (field 11) of the mob Bad; the mob list needs it for Hit, the map search for its limit.
  const char* const cases[] = {"12a", "", " 7 ", "2147483648", "-2147483649", "$100000000", "0x"};
  for (const char* agi : cases) {
    SCOPED_TRACE(std::string("AGI '") + agi + "'");
    Put("MobTable.ini", CrLf({MobLine("Rat"), MobLine("Bad", {{kAgi, agi}}), MobLine("Bat")}));
    Put("dat/caveB.txt", CrLf({"Rat", "Bad", "Bat"}));
    BoxRecorders boxes(services.boxes);
    Start();
    Choose(1);
    EXPECT_EQ(QStringList{NotAnInteger(agi)}, boxes.errors);
    // The rows before stay, the failing row keeps its caption and three cells; the title still
    // names the map shown before.
    EXPECT_EQ((Texts({"Rat", "Bad"})), RowCaptions());
    EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle());
    form2->HitCheck->setChecked(true);
    form2->Button1->click();
    EXPECT_EQ((QStringList{NotAnInteger(agi), NotAnInteger(agi)}), boxes.errors);
    EXPECT_EQ(QString::fromUtf8("0個"), form2->Panel1->text());
    Choose(0);  // carries on
    EXPECT_EQ((Texts({"Rat", "Bat"})), RowCaptions());
    EXPECT_EQ(2, boxes.errors.size());
    Stop();
  }
}

TEST_F(BadInputTest, MobListThatIsAFolderUnreadableOrHasBlankLines) {
  const fs::path list = Data("dat/caveB.txt");
  {
    SCOPED_TRACE("a folder: no list file for the mob window, an unreadable entry for a search");
    fs::remove(list);
    fs::create_directory(list);
    BoxRecorders boxes(services.boxes);
    Start();
    Choose(1);
    EXPECT_EQ(QStringList{kNotice}, RowCaptions());
    EXPECT_EQ(QStringLiteral("  caveB"), form3->windowTitle());
    EXPECT_TRUE(boxes.errors.isEmpty());
    SearchMobName("Bat");  // caveA is read first and stays found
    EXPECT_EQ(Texts({"caveA"}), Results(form4.get()));
    EXPECT_EQ(QStringList{CannotOpen(list)}, boxes.errors);
    EXPECT_EQ(QString::fromUtf8("0個"), form4->Panel1->text());
    Stop();
    fs::remove(list);
  }
  {
    SCOPED_TRACE("unreadable");
    Put("dat/caveB.txt", CrLf({"Bat"}));
    Refuse(list);
    BoxRecorders boxes(services.boxes);
    Start();
    Choose(1);
    EXPECT_EQ(QStringList{CannotOpen(list)}, boxes.errors);
    EXPECT_TRUE(RowCaptions().isEmpty());
    EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle());
    SearchMobName("Bat");
    EXPECT_EQ(Texts({"caveA"}), Results(form4.get()));
    EXPECT_EQ((QStringList{CannotOpen(list), CannotOpen(list)}), boxes.errors);
    Stop();
    services.files = &SystemFiles();
  }
  {
    SCOPED_TRACE("blank lines");
    Put("dat/caveB.txt", "\r\nBat\r\n\r\n");
    BoxRecorders boxes(services.boxes);
    Start();
    Choose(1);
    EXPECT_EQ(Texts({"Bat"}), RowCaptions());
    SearchMobName("Bat");
    EXPECT_EQ((Texts({"caveA", "caveB"})), Results(form4.get()));
    EXPECT_TRUE(boxes.errors.isEmpty());
    // A blank line names no mob: the condition search stops there, at the class field.
    SearchOneRace();
    EXPECT_EQ(Texts({"caveA"}), Results(form2.get()));
    EXPECT_EQ(QStringList{QString::fromUtf8("リストのインデックスが範囲を超えています (8)")},
              boxes.errors);
    Stop();
  }
}

// A 24-bit BMP header for w x h with no pixels behind it yet.
std::string BitmapHeader(std::uint32_t w, std::uint32_t h) {
  const std::uint32_t row = (w * 3 + 3) / 4 * 4;
  std::string s = "BM";
  const auto put = [&s](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(54 + row * h, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(w, 4);
  put(h, 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i)
    put(0, 4);
  return s;
}

// `bitmap` with `size` as the file size its header gives.
std::string WithFileSize(std::string bitmap, std::uint32_t size) {
  for (int i = 0; i < 4; ++i)
    bitmap[2 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  return bitmap;
}

// A decoder draws what a damaged bitmap lacks in black: each is refused as no bitmap is.
TEST_F(BadInputTest, PicturesThatAreNoBitmapsTruncatedOrHuge) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not a bitmap", "\x89PNG\r\n\x1a\n this is no bitmap at all"},
      {"header only", BitmapHeader(60, 40)},
      {"cut short: half its pixel rows", BitmapHeader(60, 40) + std::string(180 * 20, '\x60')},
      {"a wrong size in the header",
       WithFileSize(BitmapHeader(60, 40) + std::string(180 * 40, '\x60'), 54 + 180 * 41)},
      {"zero width", BitmapHeader(0, 40)},
      {"claims 40000 x 40000", BitmapHeader(40000, 40000) + std::string(4096, '\x60')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("map/caveB.bmp", c.bytes);
    BoxRecorders boxes(services.boxes);
    Start();
    Choose(0);
    const QSize shown = form1->Image1->Bitmap().size();
    Choose(1);
    EXPECT_EQ(QStringList{kBadBitmap}, boxes.errors);
    // The load ends there: the previous picture and mob list stay.
    EXPECT_TRUE(form1->ImageLoaded());
    EXPECT_EQ(shown, form1->Image1->Bitmap().size());
    EXPECT_EQ(QStringLiteral("  caveA"), form3->windowTitle());
    Choose(0);
    EXPECT_EQ(1, boxes.errors.size());
    Stop();
  }
}

// ---- The settings file ----

class BadSettingsTest : public BadInputTest {
 protected:
  fs::path Settings() const { return Data("tarnwick.ini"); }
  std::string SettingsBytes() const { return ReadFileBytes(Settings()); }
};

TEST_F(BadSettingsTest, RandomBytesReadAsDefaultsAndStayInFront) {
  const std::string random = RandomBytes(1 << 20, 7);
  Put("tarnwick.ini", random);
  BoxRecorders boxes(services.boxes);
  Start();
  EXPECT_EQ(QPoint(0, 0), form1->frameGeometry().topLeft());
  EXPECT_EQ(300, form1->frameGeometry().width());
  EXPECT_TRUE(form1->N3->isChecked());
  EXPECT_EQ(0, form1->ComboBox1->currentIndex());
  form1->close();
  EXPECT_TRUE(boxes.errors.isEmpty());
  const std::string saved = SettingsBytes();
  EXPECT_EQ(0u, saved.find(random)) << "the file's own bytes come first, unchanged";
  EXPECT_NE(std::string::npos,
            saved.find("[OPTION]\r\nTOP=0\r\nLEFT=0\r\nINDEX=0\r\n", random.size()));
}

TEST_F(BadSettingsTest, HugeFileIsReadAndKept) {
  std::string huge;
  while (huge.size() < (16u << 20))
    huge += "; a comment line that the program keeps as it is\r\n";
  huge += "[OPTION]\r\nLEFT=40\r\nINDEX=1\r\n[Other]\r\nkeep=1\r\n";
  Put("tarnwick.ini", huge);
  BoxRecorders boxes(services.boxes);
  Start();
  EXPECT_EQ(40, form1->frameGeometry().left());
  EXPECT_EQ(1, form1->ComboBox1->currentIndex());
  form1->close();
  EXPECT_TRUE(boxes.errors.isEmpty());
  const std::string saved = SettingsBytes();
  const std::size_t section = huge.find("[OPTION]");
  EXPECT_EQ(huge.substr(0, section), saved.substr(0, section));
  EXPECT_NE(std::string::npos, saved.find("[OPTION]\r\nLEFT=40\r\nINDEX=1\r\n", section));
  EXPECT_NE(std::string::npos, saved.find("[Other]\r\nkeep=1\r\n"));
}

TEST_F(BadSettingsTest, DuplicateSectionsAndKeysFirstWinsRestKept) {
  Put("tarnwick.ini",
      "[OPTION]\r\nLEFT=40\r\nLEFT=80\r\n; mine\r\n[Other]\r\nx=1\r\n[option]\r\nTOP=30\r\n");
  BoxRecorders boxes(services.boxes);
  Start();
  EXPECT_EQ(QPoint(40, 0), form1->frameGeometry().topLeft());
  form1->close();
  EXPECT_TRUE(boxes.errors.isEmpty());
  const std::string saved = SettingsBytes();
  // Written into the first OPTION section, over its first LEFT; the rest stays as it was.
  EXPECT_EQ(0u, saved.find("[OPTION]\r\nLEFT=40\r\nLEFT=80\r\n; mine\r\nTOP=0\r\nINDEX=0\r\n"));
  EXPECT_NE(std::string::npos, saved.find("\r\n[Other]\r\nx=1\r\n[option]\r\nTOP=30\r\n"));
}

TEST_F(BadSettingsTest, FileThatCannotBeWrittenIsReportedAndKept) {
  const std::string old = "[OPTION]\r\nLEFT=40\r\n";
  struct Case {
    const char* what;
    fs::path folder;  // a folder where the save needs a file
  };
  const Case cases[] = {
      {"the temporary file's name is taken by a folder", Data("tarnwick.ini.tmp")},
      {"the settings file is a folder", Data("tarnwick.ini")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Settings());
    fs::remove_all(Data("tarnwick.ini.tmp"));
    if (c.folder != Settings()) Put("tarnwick.ini", old);
    fs::create_directory(c.folder);
    BoxRecorders boxes(services.boxes);
    Start();
    bool closed = false;
    QObject::connect(form1.get(), &TForm1::Closed, [&closed] { closed = true; });
    form1->close();
    EXPECT_TRUE(closed) << "the window still closes";
    EXPECT_EQ(QStringList{QString::fromStdString(Settings().string()) +
                          QString::fromUtf8(" に書き込めません.")},
              boxes.errors);
    if (c.folder != Settings()) {
      EXPECT_EQ(old, SettingsBytes());
      EXPECT_EQ(40, form1->frameGeometry().left());
    }
    Stop();
    fs::remove_all(c.folder);
  }
}

}  // namespace
