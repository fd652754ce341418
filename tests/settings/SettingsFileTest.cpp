#include <gtest/gtest.h>

#include "data/Failure.h"
#include "reference/ScanReference.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

TEST(SettingsFile, ReadsWithProfileRules) {
  const SettingsFile file = SettingsFile::FromBytes(
      "; comment\r\n[other]\r\nLEFT=99\r\n[option]\r\n left = 12 \r\nTop=$1A\r\nWIDTH=0x20\r\n"
      "STAY_TOP=2\r\nALPHABLEND=word\r\nINDEX=-3\r\nINDEX=7\r\n[OPTION]\r\nD_TOP=5\r\n");
  struct Case {
    const char* key;
    std::int32_t fallback;
    std::int32_t value;
  };
  const Case cases[] = {
      {"LEFT", 0, 12},     // section and key names ignore case; blanks around are trimmed
      {"TOP", 0, 26},      // "$" hexadecimal
      {"WIDTH", 300, 32},  // "0x" hexadecimal
      {"STAY_TOP", 0, 2},    {"ALPHABLEND", 196, 196},  // not an integer: the default
      {"INDEX", 0, -3},                                 // the first of two keys wins
      {"D_TOP", 4, 4},                                  // only the first section of a name is read
      {"MISSING", 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.value, file.ReadInteger("OPTION", c.key, c.fallback));
  }
  EXPECT_TRUE(file.ReadBool("OPTION", "STAY_TOP", false));
  EXPECT_TRUE(file.ReadBool("OPTION", "ALPHABLEND", true));
  EXPECT_EQ(5, SettingsFile().ReadInteger("OPTION", "LEFT", 5));
}

TEST(SettingsFile, WritesKeepEverythingElse) {
  SettingsFile file = SettingsFile::FromBytes(
      "; mine\n[Other]\nkey=1\n[OPTION]\nLEFT=1\n; note\nTOP=2\n\n[Last]\nx=y");
  file.WriteInteger("OPTION", "left", -40);    // replaced in place
  file.WriteBool("OPTION", "STAY_TOP", true);  // added after the section's last line
  file.WriteInteger("NEW", "A", 3);            // a new section at the end
  EXPECT_EQ(
      "; mine\n[Other]\nkey=1\n[OPTION]\nleft=-40\n; note\nTOP=2\nSTAY_TOP=1\r\n\n[Last]\nx=y\r\n"
      "[NEW]\r\nA=3\r\n",
      file.Bytes());
}

TEST(SettingsFile, NewFileHasKeysInWriteOrder) {
  SettingsFile file;
  file.WriteInteger("OPTION", "TOP", 0);
  file.WriteInteger("OPTION", "LEFT", 300);
  file.WriteBool("OPTION", "STAY_TOP", false);
  EXPECT_EQ("[OPTION]\r\nTOP=0\r\nLEFT=300\r\nSTAY_TOP=0\r\n", file.Bytes());
}

TEST(SettingsFile, SaveReplacesAtomicallyAndReportsFailure) {
  TempDir dir;
  const auto path = dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=1\r\n");
  SettingsFile file = SettingsFile::Load(path);
  file.WriteInteger("OPTION", "LEFT", 2);
  file.Save(path);
  EXPECT_EQ("[OPTION]\r\nLEFT=2\r\n", ReadFileBytes(path));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tarnwick.ini.tmp"));

  // A folder beside the file with the temporary file's name makes the write fail.
  std::filesystem::create_directory(dir.Path() / "tarnwick.ini.tmp");
  file.WriteInteger("OPTION", "LEFT", 3);
  try {
    file.Save(path);
    FAIL() << "saved over an unwritable place";
  } catch (const Failure& f) {
    EXPECT_EQ(path.string() + " \x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1",
              std::string(f.what()));
  }
  EXPECT_EQ("[OPTION]\r\nLEFT=2\r\n", ReadFileBytes(path));
}

// A settings file that is a link: the file it leads to gets the new settings, replaced in its own
// folder, and the link stays; a chain of links is followed to its end.
TEST(SettingsFile, SaveWritesThroughLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links: MinGW's std::filesystem makes none";
#endif
  TempDir dir;
  const auto target = dir.Write("elsewhere/kept.ini", "; mine\r\n[OPTION]\r\nLEFT=1\r\n");
  std::filesystem::create_symlink("elsewhere/kept.ini", dir.Path() / "middle.ini");
  const std::filesystem::path link = dir.Path() / "tarnwick.ini";
  std::filesystem::create_symlink("middle.ini", link);
  std::filesystem::permissions(target, std::filesystem::perms(0600));
  SettingsFile file = SettingsFile::Load(link);
  EXPECT_EQ(1, file.ReadInteger("OPTION", "LEFT", 0));
  file.WriteInteger("OPTION", "LEFT", 2);
  file.Save(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "middle.ini"));
  EXPECT_EQ("; mine\r\n[OPTION]\r\nLEFT=2\r\n", ReadFileBytes(target));
  EXPECT_EQ(std::filesystem::perms(0600),
            std::filesystem::status(target).permissions() & std::filesystem::perms::mask)
      << "the file keeps its permissions";
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tarnwick.ini.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "elsewhere" / "kept.ini.tmp"));

  // A link that leads nowhere yet: the file is made where it leads.
  std::filesystem::create_symlink("new/settings.ini", dir.Path() / "dangling.ini");
  std::filesystem::create_directory(dir.Path() / "new");
  file.Save(dir.Path() / "dangling.ini");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "dangling.ini"));
  EXPECT_EQ("; mine\r\n[OPTION]\r\nLEFT=2\r\n", ReadFileBytes(dir.Path() / "new" / "settings.ini"));
}

// A settings file made read-only, in a folder that can be written, is left as it is and the
// write is reported, as for a folder that cannot be written; through a link the same, naming the
// file it leads to.
TEST(SettingsFile, ReadOnlyFileIsLeftAsItIs) {
#ifdef _WIN32
  GTEST_SKIP()
      << "POSIX permissions and a symbolic link; Windows' read-only attribute has its own test";
#endif
  TempDir dir;
  const auto path = dir.Write("tarnwick.ini", "[OPTION]\r\nLEFT=1\r\n");
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  std::filesystem::create_symlink("tarnwick.ini", dir.Path() / "link.ini");
  SettingsFile file = SettingsFile::Load(path);
  file.WriteInteger("OPTION", "LEFT", 2);
  for (const std::filesystem::path& saved : {path, dir.Path() / "link.ini"}) {
    SCOPED_TRACE(saved.string());
    try {
      file.Save(saved);
      FAIL() << "wrote a read-only file";
    } catch (const Failure& f) {
      EXPECT_EQ(
          saved.string() + " \x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1",
          std::string(f.what()));
      EXPECT_EQ(path.string(), f.FilePath());
    }
    EXPECT_EQ("[OPTION]\r\nLEFT=1\r\n", ReadFileBytes(path));
    EXPECT_EQ(std::filesystem::perms(0444),
              std::filesystem::status(path).permissions() & std::filesystem::perms::mask);
  }
  std::filesystem::permissions(path, std::filesystem::perms(0644));
}
