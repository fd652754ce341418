/*
 * Checks how a monster's table line turns into display figures and a remark. Lines are built from
 * default fields with a few overridden, split at their TABs and handed to the code under test as
 * fields. Numeric fields are converted in a fixed order, and the first bad one ends the derivation
 * with a failure, whose text a small helper returns for comparison.
 */
#include <gtest/gtest.h>

#include "data/Failure.h"
#include "data/MobRecord.h"
#include "data/Table.h"
#include "support/TestData.h"

namespace {
std::string FailureOf(const std::string& line) {
  try {
    DeriveFigures(SplitTabs(line));
  } catch (const Failure& f) {
    return f.what();
  }
  return "no failure";
}
}  // namespace

TEST(DeriveFigures, WorkedValues) {
  // Defaults that are not overridden enter too: HIT is level 10 + AGI 5 + 20 = 35. DEF is the
  // stored text, a plus sign and VIT; the second half of MDEF is VIT halved and rounded up, plus
  // INT.
  const std::string line = MobLine("Rat", {{kVit, "7"}, {kInt, "3"}});
  const MobFigures f = DeriveFigures(SplitTabs(line));
  EXPECT_EQ(35, f.hit);
  EXPECT_EQ(105, f.flee);
  EXPECT_EQ(
      "40\x81\x60"
      "48",
      f.atk);
  EXPECT_EQ("5+7", f.def);
  EXPECT_EQ("0+7", f.mdef);  // ceil(7 / 2) + 3
  EXPECT_EQ(2, f.cri);       // 14 / 5
}

TEST(DeriveFigures, TextsKeepStoredForms) {
  struct Case {
    const char* what;
    std::string line;
    std::string atk, def, mdef;
  };
  // The left half of each text is the field as stored, sign and blank included, while the right
  // half is computed. Halving rounds up, which for negatives is toward zero: VIT -3 gives -1, and
  // the default INT 3 makes that 2.
  const Case cases[] = {
      {"signed ATK", MobLine("Rat", {{kAtk, "+40"}}),
       "+40\x81\x60"
       "48",
       "5+12", "0+9"},
      {"blank before ATK", MobLine("Rat", {{kAtk, " 40"}}),
       " 40\x81\x60"
       "48",
       "5+12", "0+9"},
      {"DEF is never converted", MobLine("Rat", {{kDef, "abc"}}),
       "40\x81\x60"
       "48",
       "abc+12", "0+9"},
      {"VIT 8 rounds to 4", MobLine("Rat", {{kVit, "8"}}),
       "40\x81\x60"
       "48",
       "5+8", "0+7"},
      {"VIT -3 rounds to -1", MobLine("Rat", {{kVit, "-3"}}),
       "40\x81\x60"
       "48",
       "5+-3", "0+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MobFigures f = DeriveFigures(SplitTabs(c.line));
    EXPECT_EQ(c.atk, f.atk);
    EXPECT_EQ(c.def, f.def);
    EXPECT_EQ(c.mdef, f.mdef);
  }
}

TEST(DeriveFigures, CriticalReductionTruncatesTowardZero) {
  // -7 / 5 must give -1, where rounding down would give -2.
  const std::pair<const char*, int> cases[] = {{"0", 0},
                                               {"4", 0},
                                               {"5", 1},
                                               {"9", 1},
                                               {"10", 2},
                                               {"-7", -1},
                                               {"2147483647", 429496729},
                                               {"-2147483648", -429496729}};
  for (const auto& [luk, cri] : cases) {
    EXPECT_EQ(cri, DeriveFigures(SplitTabs(MobLine("Rat", {{kLuk, luk}}))).cri) << luk;
  }
}

TEST(DeriveFigures, SumsWrapInThirtyTwoBits) {
  const std::string line =
      MobLine("Rat", {{kLevel, "2147483647"}, {kAgi, "1"}, {kVit, "2"}, {kInt, "2147483647"}});
  const MobFigures f = DeriveFigures(SplitTabs(line));
  EXPECT_EQ(-2147483628, f.hit);
  EXPECT_EQ("0+-2147483648", f.mdef);  // 1 + 2147483647 wraps
  // Halving 2147483647 upward gives 1073741824; adding 1 before halving would overflow 32 bits.
  EXPECT_EQ("0+1073741824",
            DeriveFigures(SplitTabs(MobLine("Rat", {{kVit, "2147483647"}, {kInt, "0"}}))).mdef);
}

TEST(DeriveFigures, FirstBadFieldInDerivationOrderIsNamed) {
  struct Case {
    const char* what;
    std::string line;
    std::string message;
  };
  // The cases with two bad fields show the order, since only the one converted first is named.
  const Case cases[] = {
      {"AGI with trailing blank", MobLine("Rat", {{kAgi, "7 "}}),
       "'7 ' is not a valid integer value"},
      {"empty LUK", MobLine("Rat", {{kLuk, ""}}), "'' is not a valid integer value"},
      {"DEX before ATK", MobLine("Rat", {{kDex, "d"}, {kAtk, "a"}}),
       "'d' is not a valid integer value"},
      {"spread before VIT", MobLine("Rat", {{kAtkSpread, "s"}, {kVit, "v"}}),
       "'s' is not a valid integer value"},
      {"INT before LUK", MobLine("Rat", {{kInt, "i"}, {kLuk, "l"}}),
       "'i' is not a valid integer value"},
      {"level first", MobLine("Rat", {{kLevel, "L"}, {kAgi, "a"}}),
       "'L' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.message, FailureOf(c.line));
  }
  EXPECT_EQ(26 + 10 + 20, DeriveFigures(SplitTabs(MobLine("Rat", {{kAgi, "$1A"}}))).hit);
  EXPECT_EQ(7 + 10 + 20, DeriveFigures(SplitTabs(MobLine("Rat", {{kAgi, " 7"}}))).hit);
}

TEST(MobRemark, SixValues) {
  const std::string boss = "BOSS\x91\xae\x90\xab ", plant = "\x91\x90\x91\xae\x90\xab ";
  const std::string ranged = "\x89\x93\x8b\x97\x97\xa3\x8d\x55\x8c\x82";
  struct Case {
    const char* cls;
    const char* rng;
    std::string remark;
  };
  // Both fields are compared as text, not as numbers, so "01" and " 1" match nothing. The boss and
  // plant parts end in a blank, which stays even when no ranged part follows.
  const Case cases[] = {
      {"0", "0", ""},     {"1", "0", boss},          {"5", "0", plant},
      {"0", "1", ranged}, {"1", "1", boss + ranged}, {"5", "1", plant + ranged},
      {"01", "0", ""},    {" 1", " 1", ""},
  };
  for (const Case& c : cases) {
    const std::string line = MobLine("Rat", {{kClass, c.cls}, {kRanged, c.rng}});
    EXPECT_EQ(c.remark, MobRemark(SplitTabs(line))) << c.cls << "/" << c.rng;
  }
}

TEST(FieldAt, MissingFieldIsAListIndexError) {
  const MobRecord none;
  try {
    FieldAt(none, 8);
    FAIL();
  } catch (const Failure& f) {
    // The requested index closes the message in brackets; std::string makes the check compare
    // text, not pointers.
    EXPECT_EQ(std::string("\x83\x8A\x83\x58\x83\x67\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E"
                          "\x83\x58\x82\xAA\x94\xCD\x88\xCD\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2"
                          "\x82\xDC\x82\xB7 (8)"),
              f.what());
  }
}
