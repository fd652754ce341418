/*
 * Checks CP932 conversion both ways, and that platform::Guarded turns an exception from a handler
 * into one recorded error box, so later handlers still run.
 */
#include <gtest/gtest.h>

#include <new>

#include "data/Failure.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "support/Recorders.h"

TEST(Cp932, WaveDashShowsAsFullWidthTilde) {
  EXPECT_EQ(QString(QChar(0xFF5E)), platform::FromCp932("\x81\x60"));
  EXPECT_EQ(std::string("\x81\x60"), platform::ToCp932(QString(QChar(0xFF5E))));
  // Each character here takes two bytes, the second in the ASCII range (0x7D, 0x62, 0x76), so
  // decoding byte by byte would fail.
  EXPECT_EQ(QString::fromUtf8("マップ"), platform::FromCp932("\x83\x7d\x83\x62\x83\x76"));
  EXPECT_EQ(QString(QChar(0xFFFD)), platform::FromCp932("\x83"));  // cut-off character
}

TEST(Guarded, ReportsFailureWithFullStopAndCarriesOn) {
  BoxRecorders boxes;
  // Set before the failure, because the box's caption is compared with it below.
  platform::SetApplicationTitle(QStringLiteral("Tarnwick"));
  bool after = false;
  platform::Guarded(boxes.AsBoxes(), [] { ThrowNotAnInteger("x"); });
  platform::Guarded(boxes.AsBoxes(), [&] { after = true; });
  EXPECT_TRUE(after);
  EXPECT_EQ(QStringList{QStringLiteral("'x' is not a valid integer value.")}, boxes.errors);
  EXPECT_EQ(QStringList{QStringLiteral("Tarnwick")}, boxes.captions);
}

// Out of memory inside a handler: reported as the library words it, never thrown into Qt.
TEST(Guarded, ReportsOtherExceptionsAndCarriesOn) {
  BoxRecorders boxes;
  bool after = false;
  EXPECT_NO_THROW(platform::Guarded(boxes.AsBoxes(), [] { throw std::bad_alloc(); }));
  platform::Guarded(boxes.AsBoxes(), [&] { after = true; });
  EXPECT_TRUE(after);
  // The wording of what() depends on the standard library, so the expected text is built from it.
  EXPECT_EQ(QStringList{QString::fromStdString(std::bad_alloc().what()) + QStringLiteral(".")},
            boxes.errors);
}
