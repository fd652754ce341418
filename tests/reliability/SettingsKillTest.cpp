// The close step's settings save killed at random moments, again and again: the settings file
// is always the old content or the new one, whole, with every other line kept.

#include <gtest/gtest.h>

#ifdef _WIN32

// The test kills a forked copy of itself mid-save; Windows has no fork. The save's replace there
// is MoveFileExW with write-through, and the replace tests check what it leaves.
TEST(SettingsSaveKilled, LeavesTheOldFileOrTheNewOneNeverAMix) {
  GTEST_SKIP() << "kills a fork()ed save; Windows has no fork()";
}

#else

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "reference/ScanReference.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace {

// What the close step does to the file: read it, write the thirteen keys, save.
SettingsFile CloseStep(const std::string& bytes, int value) {
  SettingsFile file = SettingsFile::FromBytes(bytes);
  for (const SettingKey& key : kSettingKeys)
    file.WriteInteger("OPTION", key.name, value);
  return file;
}

TEST(SettingsSaveKilled, LeavesTheOldFileOrTheNewOneNeverAMix) {
  TempDir dir;
  const std::filesystem::path path = dir.Path() / "tarnwick.ini";
  // Large enough that a save takes a while: comments and another section the program keeps.
  std::string others;
  while (others.size() < (512u << 10))
    others += "; kept comment " + std::to_string(others.size()) + "\r\n";
  others += "[Other]\r\nkeep=1\r\n";
  CloseStep(others, 0).Save(path);

  // How long one save takes here, so the kills spread over all of it and a little after.
  const auto t0 = std::chrono::steady_clock::now();
  CloseStep(others, 0).Save(dir.Path() / "timing.ini");
  const auto save_us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
          .count();
  std::mt19937 gen(20240601);
  std::uniform_int_distribution<long> delay_us(0, 2 * save_us + 100);

  int kept_old = 0;
  int got_new = 0;
  for (int round = 1; round <= 80; ++round) {
    const std::string before = ReadFileBytes(path);
    const std::string wanted = CloseStep(before, round).Bytes();
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      const SettingsFile file = SettingsFile::Load(path);
      (void)!::write(ready[1], "x", 1);  // the close step begins now
      try {
        CloseStep(file.Bytes(), round).Save(path);
      } catch (...) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(1, ::read(ready[0], &c, 1));
    ::close(ready[0]);
    // Every tenth save runs to its end: on a busy machine the timed kills alone may all land
    // before the rename, and the file must then hold the new content.
    if (round % 10 != 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(gen)));
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));

    const std::string after = ReadFileBytes(path);
    ASSERT_TRUE(after == before || after == wanted) << "round " << round << ": a broken file";
    ++(after == before ? kept_old : got_new);
  }
  // Some kills landed before the file was replaced; the saves that ran through replaced it.
  EXPECT_GT(kept_old, 0);
  EXPECT_GT(got_new, 0);
  EXPECT_NE(std::string::npos, ReadFileBytes(path).find("[Other]\r\nkeep=1\r\n"));
}

}  // namespace

#endif
