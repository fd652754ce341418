#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartWindows.h"
#include "platform/Desktop.h"

// The program's windows started as the program starts them, each show followed by a short run
// of the event loop instead of the wait for a window manager; ended at the test's end.
class ProgramFixture : public testing::Test, protected ProgramWindows {
 protected:
  ProgramFixture();
  void TearDown() override { EndWindows(); }
  // The program folder (tables, sample, settings file "tarnwick.ini") the windows start on; the
  // data folder is decided from it at the start, as the program decides it.
  void UseProgramFolder(const std::filesystem::path& folder) { m_program_folder = folder; }
  void StartProgram();
  // The mob data window's step of the start alone, over tables the test fills, with the
  // settings read from the program folder as the map window reads them: for what the mob window
  // does by itself, before any map is loaded and with no map window to follow.
  void StartMobWindowAlone(const Tables& tables);

  // What the windows are handed from outside the program: the platform's answer on placing, a
  // silent beep, and boxes that fail the test (a test expecting boxes records them with
  // BoxRecorders over `services.boxes`). A test may change any of it before the start.
  platform::Services services;

  // Decides the data folder and the settings file from the program folder, as the start does:
  // for a test that creates the windows itself.
  void UseFolders();

 private:
  std::filesystem::path m_program_folder;
};
