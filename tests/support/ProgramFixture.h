#pragma once

#include <gtest/gtest.h>

#include "mapwindow/StartWindows.h"

// The program's windows started as the program starts them, each show followed by a short run
// of the event loop instead of the wait for a window manager; ended at the test's end.
class ProgramFixture : public testing::Test, protected ProgramWindows {
 protected:
  void TearDown() override { EndWindows(); }
  void StartProgram();
};
