/*
 * Checks text conversion between CP932 bytes and QString, the wrapper that turns an exception from
 * a handler into an error box, and the choice between Japanese and English. The wrapper tests hand
 * in recorders instead of real boxes, then compare the texts and captions collected. The language
 * test runs one table of cases through a single loop.
 */
#include <gtest/gtest.h>

#include <new>

#include "data/Failure.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "support/Recorders.h"

TEST(Cp932, WaveDashShowsAsFullWidthTilde) {
  // Other Shift_JIS tables give U+301C for bytes 81 60; Windows' code page gives U+FF5E. Both
  // directions are checked, so the text keeps its bytes when written back.
  EXPECT_EQ(QString(QChar(0xFF5E)), platform::FromCp932("\x81\x60"));
  EXPECT_EQ(std::string("\x81\x60"), platform::ToCp932(QString(QChar(0xFF5E))));
  // The second bytes 7d, 62 and 76 are also ASCII '}', 'b' and 'v', so decoding must go by pairs.
  EXPECT_EQ(QString::fromUtf8("マップ"), platform::FromCp932("\x83\x7d\x83\x62\x83\x76"));
  EXPECT_EQ(QString(QChar(0xFFFD)), platform::FromCp932("\x83"));  // cut-off character
}

TEST(Guarded, ReportsFailureWithFullStopAndCarriesOn) {
  BoxRecorders boxes;
  // The error box is expected to carry this title as its caption.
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
  // The wording of what() differs between standard libraries, so the expected text is built from
  // it.
  EXPECT_EQ(QStringList{QString::fromStdString(std::bad_alloc().what()) + QStringLiteral(".")},
            boxes.errors);
}

TEST(ChooseLanguage, FirstSystemLanguageTheProgramHasDecides) {
  using platform::Language;
  struct Case {
    const char* what;
    QStringList ui_languages;  // as QLocale::system().uiLanguages() lists them
    // Empty, "auto" or an unknown value leaves the decision to ui_languages; "ja" or "en"
    // overrides it.
    const char* choice;
    Language expected;
  };
  const Language ja = Language::kJapanese;
  const Language en = Language::kEnglish;
  // Unsupported entries are passed over: de-DE, en-US, ja-JP gives English. With no supported
  // entry, Japanese is the fallback.
  const Case cases[] = {
      {"C", {QStringLiteral("C")}, "", ja},
      {"POSIX", {QStringLiteral("POSIX")}, "", ja},
      {"none", {}, "", ja},
      {"en_US",
       {QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")},
       "",
       en},
      {"en_GB", {QStringLiteral("en-GB")}, "", en},
      {"ja_JP",
       {QStringLiteral("ja-JP"), QStringLiteral("ja-Jpan-JP"), QStringLiteral("ja")},
       "",
       ja},
      {"de only", {QStringLiteral("de-DE"), QStringLiteral("de")}, "", ja},
      {"de, then en, then ja",
       {QStringLiteral("de-DE"), QStringLiteral("en-US"), QStringLiteral("ja-JP")},
       "",
       en},
      {"fr, then ja, then en",
       {QStringLiteral("fr"), QStringLiteral("ja"), QStringLiteral("en")},
       "",
       ja},
      {"glibc spelling", {QStringLiteral("en_US.UTF-8")}, "", en},
      {"auto follows the system", {QStringLiteral("en-US")}, "auto", en},
      {"ja beats the system", {QStringLiteral("en-US")}, "ja", ja},
      {"en beats the system", {QStringLiteral("ja-JP")}, "en", en},
      {"en beats C", {QStringLiteral("C")}, "en", en},
      {"unknown counts as auto", {QStringLiteral("en-US")}, "fr", en},
      {"choice in capitals", {QStringLiteral("ja")}, "EN", en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, platform::ChooseLanguage(c.ui_languages, QString::fromLatin1(c.choice)));
  }
}
