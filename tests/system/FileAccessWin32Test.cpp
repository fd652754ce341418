// What only Windows has: the read-only attribute, files held open by another program, and paths
// longer than MAX_PATH.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/Failure.h"
#include "reference/ScanReference.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kCannotWriteTail =  // blank + に書き込めません
    " \x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";

// The file read through the program's own door, which alone takes paths beyond MAX_PATH.
std::string ReadThroughSeam(const fs::path& path) {
  os::ReadingFile file = os::OpenForReading(path);
  std::string bytes;
  char buffer[4096];
  for (std::ptrdiff_t got; file.IsOpen() && (got = file.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

SettingsFile LeftIs(int left) {
  SettingsFile file = SettingsFile::FromBytes("[OPTION]\r\nLEFT=1\r\n");
  file.WriteInteger("OPTION", "LEFT", left);
  return file;
}
}  // namespace

// The ANSI code page this run has, in which a narrow path would be read: the test runs are made
// with a Western one and with a Japanese Windows' 932, and each says which it has.
TEST(WindowsCodePage, IsTheOneAskedFor) {
  std::printf("ANSI code page %u\n", GetACP());
  const char* wanted = std::getenv("TARNWICK_ANSI_CODE_PAGE");
  if (!wanted) GTEST_SKIP() << "no code page asked for in TARNWICK_ANSI_CODE_PAGE";
  EXPECT_EQ(std::strtoul(wanted, nullptr, 10), GetACP());
}

// A folder as Qt names it ("C:/Users/…") reads as Windows writes it when a message shows it.
TEST(PathsOnWindows, FolderFromQtInWindowsSeparators) {
  const fs::path ini = os::PathFromUtf8("C:/Users/player/Tarnwick") / "tarnwick.ini";
  EXPECT_EQ("C:\\Users\\player\\Tarnwick\\tarnwick.ini", os::PathToUtf8(ini));
}

// A settings file with the read-only attribute is left as it is, attribute included, and the
// write is reported.
TEST(SettingsFileOnWindows, ReadOnlyAttributeIsLeftAsItIs) {
  TempDir dir;
  const fs::path path = dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    LeftIs(2).Save(path);
    FAIL() << "wrote a read-only file";
  } catch (const Failure& f) {
    EXPECT_EQ(os::PathToUtf8(path) + std::string(kCannotWriteTail), f.what());
  }
  EXPECT_EQ("[OPTION]\r\nLEFT=1\r\n", ReadFileBytes(path));
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(fs::exists(dir.Path() / "tarnwick.ini.tmp"));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program reads the settings file without letting it be replaced (an editor, a
// virus scanner): the save is reported and the file stays whole; once it lets go, the save works.
TEST(SettingsFileOnWindows, FileHeldOpenByAnotherProgram) {
  TempDir dir;
  const fs::path path = dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=1\r\n");
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_THROW(LeftIs(2).Save(path), Failure);
  CloseHandle(held);
  EXPECT_EQ("[OPTION]\r\nLEFT=1\r\n", ReadFileBytes(path));
  EXPECT_FALSE(fs::exists(dir.Path() / "tarnwick.ini.tmp"));
  LeftIs(3).Save(path);
  EXPECT_EQ("[OPTION]\r\nLEFT=3\r\n", ReadFileBytes(path));
}

// A program folder deep in a user's folders: beyond MAX_PATH (260) characters, settings are
// saved and read, and a hidden settings file stays hidden.
TEST(SettingsFileOnWindows, LongPathsAndAttributesKept) {
  TempDir dir;
  std::wstring deep = L"\\\\?\\" + fs::absolute(dir.Path()).native();
  for (int i = 0; i < 6; ++i) {
    deep += L"\\" + std::wstring(50, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  }
  const fs::path path = fs::path(deep.substr(4)) / "tarnwick.ini";
  ASSERT_GT(path.native().size(), 300u);
  LeftIs(2).Save(path);
  EXPECT_EQ("[OPTION]\r\nLEFT=2\r\n", ReadThroughSeam(path));
  LeftIs(3).Save(path);
  EXPECT_EQ("[OPTION]\r\nLEFT=3\r\n", ReadThroughSeam(path));

  const fs::path hidden = dir.Write("hidden.ini", "");
  ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  LeftIs(4).Save(hidden);
  EXPECT_TRUE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ("[OPTION]\r\nLEFT=4\r\n", ReadFileBytes(hidden));
}
