#pragma once

#include <gtest/gtest.h>

#include "app/StartWindows.h"

// The program's windows started as the program starts them, each show followed by a short run
// of the event loop instead of the wait for a window manager; ended at the test's end.
class ProgramFixture : public testing::Test, protected ProgramWindows {
 protected:
  void TearDown() override { EndWindows(); }
  void StartProgram();
  // The mob data window's step of the start alone, over tables the test fills, with the
  // settings read from the data folder as the map window reads them: for what the mob window
  // does by itself, before any map is loaded and with no map window to follow.
  void StartMobWindowAlone(const Tables& tables);
};
