/*
 * Checks both directions between `[OPTION]` text and an Options value, in memory: bytes enter
 * through FromBytes and written settings are compared through Bytes. Reading pins the fallback of
 * each field; writing pins the key order and which stored lines survive.
 */
#include <gtest/gtest.h>

#include "settings/Options.h"
#include "settings/SettingsFile.h"

namespace {

TEST(Options, MissingOrBadKeysReadAsDefaults) {
  const Options o = ReadOptions(SettingsFile::FromBytes(
      "[OPTION]\r\nLEFT=x\r\nALPHA_VALUE=0\r\nD_LEFT=zz\r\nD_TOP=0\r\n[Other]\r\nTOP=9\r\n"));
  EXPECT_EQ(0, o.left);
  EXPECT_EQ(0, o.top) << "another section's key is not ours";
  EXPECT_EQ(300, o.width);
  EXPECT_EQ(0, o.index);
  EXPECT_TRUE(o.stay_top);
  EXPECT_FALSE(o.alphablend);
  EXPECT_EQ(196, o.alpha_value) << "0 is out of 1..255";
  EXPECT_TRUE(o.sellist_view);
  // Empty rather than 0, so that a place never stored stays distinct from a stored 0, as D_TOP has
  // here.
  EXPECT_EQ(std::nullopt, o.d_left) << "unreadable: beside the map window";
  EXPECT_EQ(0, o.d_top) << "a stored 0 is a place";
  EXPECT_EQ(500, o.d_width);
  EXPECT_EQ(200, o.d_height);
  EXPECT_EQ(1, o.view_style);
  // The upper bound itself is kept, and lines ending in a bare LF are read too.
  EXPECT_EQ(255, ReadOptions(SettingsFile::FromBytes("[OPTION]\nALPHA_VALUE=255\n")).alpha_value);
}

// Every key in the file's order into an empty file; without the mob window's part its keys stay
// as stored, spelled as they were.
TEST(Options, WritesInTheFilesKeyOrder) {
  // Distinct values 1 to 4 make swapped keys show in the bytes; fields not set here are written
  // with their defaults, such as WIDTH=300.
  Options o;
  o.d_left = 1;
  o.d_top = 2;
  o.d_width = 3;
  o.d_height = 4;
  o.view_style = 2;
  SettingsFile empty;
  WriteOptions(o, empty);
  EXPECT_EQ(
      "[OPTION]\r\nTOP=0\r\nLEFT=0\r\nINDEX=0\r\nWIDTH=300\r\nD_LEFT=1\r\nD_TOP=2\r\nD_WIDTH=3\r\n"
      "D_HEIGHT=4\r\nSTAY_TOP=1\r\nVIEW_STYLE=2\r\nALPHABLEND=0\r\nALPHA_VALUE=196\r\n"
      "SELLIST_VIEW=1\r\nLANGUAGE=auto\r\n",
      empty.Bytes());

  // Options{} leaves the D_ fields and view_style unset, so D_TOP, D_WIDTH and D_HEIGHT are not
  // added either; the other keys follow the stored lines.
  SettingsFile stored = SettingsFile::FromBytes("[OPTION]\r\nD_LEFT = 0x10\r\nVIEW_STYLE=7\r\n");
  WriteOptions(Options{}, stored);
  EXPECT_EQ(
      "[OPTION]\r\nD_LEFT = 0x10\r\nVIEW_STYLE=7\r\nTOP=0\r\nLEFT=0\r\nINDEX=0\r\nWIDTH=300\r\n"
      "STAY_TOP=1\r\nALPHABLEND=0\r\nALPHA_VALUE=196\r\nSELLIST_VIEW=1\r\nLANGUAGE=auto\r\n",
      stored.Bytes());
}

}  // namespace
