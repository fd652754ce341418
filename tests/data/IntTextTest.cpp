/*
 * Checks the conversion of text to a 32-bit signed number, decimal or hexadecimal, first on
 * accepted forms, then on refused ones, whose failure message must quote the text unchanged.
 */
#include <gtest/gtest.h>

#include "data/Failure.h"
#include "data/IntText.h"

TEST(StrToInt, AcceptedForms) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"7", 7},
      {"  7", 7},
      {"+40", 40},
      {"-3", -3},
      {"$1A", 26},
      {"x1a", 26},
      {"X1A", 26},
      {"0x1A", 26},
      {"0X1a", 26},
      {"  $ff", 255},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(c.value, StrToInt(c.text));
  }
}

TEST(StrToInt, RefusedFormsNameTheText) {
  // Leading blanks pass, but a trailing blank or a TAB does not; a minus before a hex prefix is
  // refused, and so is one step past either limit, instead of wrapping.
  const std::string_view refused[] = {
      "",           "7 ",          " ",          "-",
      "+",          "$",           "0x",         "1.5",
      "2147483648", "-2147483649", "-$1A",       "$G",
      "\t7",        "1e3",         "$100000000", "99999999999999999999"};
  for (const std::string_view text : refused) {
    SCOPED_TRACE(std::string(text));
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted";
    } catch (const Failure& f) {
      EXPECT_EQ("'" + std::string(text) + "' is not a valid integer value", f.what());
    }
  }
  EXPECT_EQ(5, StrToIntDef("abc", 5));
}
