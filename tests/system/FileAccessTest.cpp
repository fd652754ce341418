// Where paths meet text: names made from the data's text reach the disk as the names meant (the
// folder listed by the system itself, not read back through the same conversion), messages name
// files as they are stored, and no key from the data leads outside its folder.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

#include <set>
#include <string>

#include "data/DataFiles.h"
#include "data/Failure.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "reference/ScanReference.h"
#include "settings/SettingsFile.h"
#include "support/RefusingFiles.h"
#include "support/TempDir.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

namespace {
// clang-format off
constexpr std::string_view kFileHead = "\x83\x74\x83\x40\x83\x43\x83\x8B ";  // ファイル + blank
constexpr std::string_view kCannotOpenTail = " \x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";  // blank + は開けません
constexpr std::string_view kCannotWriteTail = " \x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";  // blank + に書き込めません
// clang-format on

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// The entries of `folder` as the operating system lists them, as UTF-8: on Windows its UTF-16
// names converted by the system, elsewhere the bytes.
std::set<std::string> ListedBySystem(const fs::path& folder) {
  std::set<std::string> names;
#ifdef _WIN32
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileW((folder.native() + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    char utf8[MAX_PATH * 4];
    if (WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, utf8, sizeof utf8, nullptr, nullptr) >
        0)
      names.insert(utf8);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
#else
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      names.insert(entry->d_name);
    closedir(dir);
  }
#endif
  names.erase(".");
  names.erase("..");
  return names;
}

// The temporary folder as CP932 text: its path is ASCII.
std::string Cp932Of(const fs::path& ascii_path) { return os::PathToUtf8(ascii_path); }
}  // namespace

// The literals below are UTF-8 (the source's encoding); the CP932 bytes are spelt out.
TEST(Utf8Paths, NonAsciiNamesOnTheDiskAreTheNamesMeant) {
  TempDir dir;
  const fs::path list = dir.Write("データ/dat/ポリン.txt", "x");
  EXPECT_EQ(std::set<std::string>{"データ"}, ListedBySystem(dir.Path()));
  EXPECT_EQ(std::set<std::string>{"ポリン.txt"}, ListedBySystem(list.parent_path()));

  // The CP932 key ポリン finds the file, named as a path of UTF-8 names.
  const fs::path data = dir.Path() / u8"データ";
  EXPECT_EQ(data / u8"dat" / u8"ポリン.txt",
            FindDataFile(data, "dat", "\x83\x7C\x83\x8A\x83\x93.txt"));

  // The settings file saved under a Japanese name lands under that name.
  SettingsFile settings;
  settings.WriteInteger("OPTION", "LEFT", 1);
  settings.Save(data / u8"設定.ini");
  EXPECT_EQ((std::set<std::string>{"dat", "設定.ini"}), ListedBySystem(data));
  EXPECT_EQ("[OPTION]\r\nLEFT=1\r\n", ReadFileBytes(data / u8"設定.ini"));
  EXPECT_EQ(1, SettingsFile::Load(data / u8"設定.ini").ReadInteger("OPTION", "LEFT", 0));
}

TEST(Utf8Paths, MessagesNameNonAsciiPathsInCp932) {
  TempDir dir;
  // A folder where a list file should be: it cannot be read as one.
  fs::create_directories(dir.Path() / u8"データ" / u8"一覧.txt");
  const std::string folder_cp932 =
      Cp932Of(dir.Path()) + kSeparator + "\x83\x66\x81\x5B\x83\x5E";  // データ
  try {
    ReadFileBytes(dir.Path() / u8"データ" / u8"一覧.txt");
    FAIL() << "a folder read as a file";
  } catch (const Failure& f) {
    EXPECT_EQ(std::string(kFileHead) + folder_cp932 + kSeparator + "\x88\xEA\x97\x97.txt" +
                  std::string(kCannotOpenTail),  // 一覧.txt
              f.what());
  }

  // A settings file that cannot be written: the message in CP932, the file's path in UTF-8.
  const fs::path settings = dir.Path() / u8"データ" / u8"設定.ini";
  fs::create_directories(dir.Path() / u8"データ" / u8"設定.ini.tmp");
  try {
    SettingsFile().Save(settings);
    FAIL() << "saved over an unwritable place";
  } catch (const Failure& f) {
    EXPECT_EQ(folder_cp932 + kSeparator + "\x90\xDD\x92\xE8.ini" + std::string(kCannotWriteTail),
              f.what());  // 設定.ini
    EXPECT_EQ(Cp932Of(dir.Path()) + kSeparator + "データ" + kSeparator + "設定.ini", f.FilePath());
  }
}

// A file found by a name in another case is reported by the name it is stored under: a Windows
// file system opens "MobTable.ini" for the stored "mobtable.INI" itself.
TEST(LoadTables, UnreadableTableIsNamedAsStored) {
  TempDir dir;
  dir.Write("DataTable.ini", "caveA=North Cave\r\n");
  const fs::path stored = dir.Write("mobtable.INI", "Rat\t1\r\n");
  dir.Write("ItemTable.ini", "Rat\tCheese\r\n");
#ifdef _WIN32
  // Another program holds the table open without sharing it.
  const HANDLE held = CreateFileW(stored.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
#else
  const RefusingFiles files([&](const fs::path& p) { return p == stored; });
#endif
  Tables tables;
  std::vector<std::string> names;
  std::string message;
  try {
#ifdef _WIN32
    LoadTables(dir.Path(), tables, names);
#else
    LoadTables(dir.Path(), tables, names, files);
#endif
  } catch (const Failure& f) {
    message = f.what();
  }
#ifdef _WIN32
  CloseHandle(held);
#endif
  EXPECT_EQ(std::string(kFileHead) + Cp932Of(dir.Path()) + kSeparator + "mobtable.INI" +
                std::string(kCannotOpenTail),
            message);
  EXPECT_EQ(1u, tables.map.Size());
  EXPECT_EQ(0u, tables.mob.Size());
}

// A key names one entry of its folder and nothing else. Windows takes "\" in a path as a
// separator (and ":" as a drive or a stream), so a key holding them after conversion finds
// nothing; a CP932 character whose second byte is 0x5C ("\") or 0x7C ("|") is a character, and
// finds its file.
TEST(FindDataFile, KeysNeverLeadOutsideTheFolder) {
  TempDir dir;
  dir.Write("secret.txt", "outside");
  dir.Write("data/dat/sub/inner.txt", "below");
  dir.Write("data/dat/表.txt", "x");
  dir.Write("data/dat/ソ.txt", "x");
  dir.Write("data/dat/ポ.txt", "x");
  const fs::path data = dir.Path() / "data";

  struct Case {
    const char* what;
    std::string key;
    std::optional<fs::path> found;
  };
  const Case cases[] = {
      {"表, trail byte 0x5C", "\x95\x5C.txt", data / "dat" / u8"表.txt"},
      {"ソ, trail byte 0x5C", "\x83\x5C.txt", data / "dat" / u8"ソ.txt"},
      {"ポ, trail byte 0x7C", "\x83\x7C.txt", data / "dat" / u8"ポ.txt"},
      {"up by \\", "..\\..\\secret.txt", std::nullopt},
      {"up by /", "../../secret.txt", std::nullopt},
      {"down by \\", "sub\\inner.txt", std::nullopt},
      {"down by /", "sub/inner.txt", std::nullopt},
      {"a whole path", os::PathToUtf8(dir.Path() / "secret.txt"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.found, FindDataFile(data, "dat", c.key));
  }
}
