/*
 * Checks the rules that decide whether a map belongs in a search result, on small tables written
 * in the tests and on the sample data. The condition rules go from a mob's table line through
 * AddMobDat to a condensed record, and MobDatsQualify then judges the records of one map together.
 * The name rules look for a mob's name or one of its drops among the lines of a map.
 * MapConditionSearch and NameSearch are reused from map to map, so they are compared with the
 * plain functions on the same input, failures included. Failures are compared by their full text,
 * which shows which field was read first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "data/Failure.h"
#include "data/TextFile.h"
#include "data/Vocabulary.h"
#include "reference/ScanReference.h"
#include "search/SearchRules.h"
#include "support/TestData.h"

namespace {
// "リストのインデックスが範囲を超えています (n)"
std::string ListIndexText(int index) {
  return "\x83\x8A\x83\x58\x83\x67\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xAA"
         "\x94\xCD\x88\xCD\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7 (" +
         std::to_string(index) + ")";
}

// Turns the outcome into text, so that a test can compare success and failure alike. Only Failure
// is caught; another exception type goes on to the test framework.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

// The other members keep their defaults, so both exclusions, boss and kusa, stay ticked beside the
// chosen condition.
MobConditions Only(bool MobConditions::*tick) {
  MobConditions c;
  c.*tick = true;
  return c;
}
}  // namespace

TEST(AddMobDat, CondensesTheComparedFields) {
  const std::string line = MobLine("Aa", {{kRace, "Brute"},
                                          {kSize, "S"},
                                          {kElement, "\x90\x85\x31"},
                                          {kLevel, "10"},
                                          {kAgi, "7"},
                                          {kDex, "20"}});  // 水1
  std::vector<TMobDat> dats;
  AddMobDat(SplitTabs(line), MobConditions{}, dats);
  ASSERT_EQ(1u, dats.size());
  EXPECT_EQ("\x93\xae\x95\xa8", dats[0].Syuzoku);  // 動物: the English word as the Japanese one
  EXPECT_EQ("S", dats[0].Size);
  EXPECT_EQ("\x90\x85", dats[0].Zokusei);  // 水: the element's first character only
  EXPECT_EQ(37, dats[0].NeedHit);          // 10 + 7 + 20
  EXPECT_EQ(105, dats[0].NeedFlee);        // 10 + 20 + 75

  // AddMobDat appends to the vector, so the first record has to go before the next two are
  // counted.
  dats.clear();
  AddMobDat(
      SplitTabs(MobLine(
          "B",
          {{kRace, "r"}, {kSize, "s"}, {kElement, "7"}, {kLevel, "1"}, {kAgi, "0"}, {kDex, "0"}})),
      MobConditions{}, dats);
  AddMobDat(
      SplitTabs(MobLine(
          "C",
          {{kRace, "r"}, {kSize, "s"}, {kElement, ""}, {kLevel, "1"}, {kAgi, "0"}, {kDex, "0"}})),
      MobConditions{}, dats);
  ASSERT_EQ(2u, dats.size());
  EXPECT_EQ("7", dats[0].Zokusei) << "a shorter element is kept whole";
  EXPECT_EQ("", dats[1].Zokusei) << "an empty element is no error";
}

TEST(AddMobDat, ExclusionsCompareTheClassExactly) {
  struct Case {
    const char* what;
    const char* cls;
    bool boss, kusa;
    bool added;
  };
  // Class 1 is the boss and class 5 the plant. "01" equals 1 as a number but not as text, so that
  // mob stays in even with both exclusions ticked.
  const Case cases[] = {
      {"boss left out", "1", true, false, false},
      {"boss kept when not excluded", "1", false, true, true},
      {"plant left out", "5", false, true, false},
      {"plant kept when not excluded", "5", true, false, true},
      {"class compared as text", "01", true, true, true},
      {"ordinary mob", "0", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MobConditions conditions;
    conditions.boss = c.boss;
    conditions.kusa = c.kusa;
    std::vector<TMobDat> dats;
    AddMobDat(SplitTabs(MobLine("M", {{kRace, "r"},
                                      {kSize, "s"},
                                      {kElement, "e"},
                                      {kLevel, "1"},
                                      {kAgi, "1"},
                                      {kDex, "1"},
                                      {kClass, c.cls}})),
              conditions, dats);
    EXPECT_EQ(c.added ? 1u : 0u, dats.size());
  }
}

TEST(AddMobDat, FailsAtTheFirstFieldItCannotRead) {
  MobConditions none;
  none.boss = none.kusa = false;
  const MobConditions excluding;  // both exclusion boxes ticked
  const std::string full = MobLine(
      "M", {{kRace, "r"}, {kSize, "s"}, {kElement, "e"}, {kLevel, "1"}, {kAgi, "2"}, {kDex, "3"}});
  // The fields are views into full, and the shortened records are made from them, so full has to
  // stay alive until the last case has run. The same holds for bad_level.
  const std::vector<std::string_view> fields = SplitTabs(full);
  const MobRecord upto12(fields.begin(), fields.begin() + 13);  // fields 0-12: no DEX
  const MobRecord upto3(fields.begin(), fields.begin() + 4);    // no level
  const std::string bad_level = MobLine(
      "M", {{kRace, "r"}, {kSize, "s"}, {kElement, "e"}, {kLevel, "1x"}, {kAgi, "2"}, {kDex, "3"}});

  struct Case {
    const char* what;
    MobRecord record;
    MobConditions conditions;
    std::string failure;
  };
  // The index in the text is that of the first missing field in reading order: class (8) when an
  // exclusion is ticked, otherwise race (1). In the last case the record ends at index 11 with the
  // bad AGI, so that error comes before the one for the missing DEX at 13.
  const Case cases[] = {
      {"no fields, exclusions read the class first", {}, excluding, ListIndexText(8)},
      {"no fields, no exclusion reads the race first", {}, none, ListIndexText(1)},
      {"no level", upto3, none, ListIndexText(4)},
      {"no DEX, after the hit was worked out", upto12, none, ListIndexText(13)},
      {"bad level", SplitTabs(bad_level), none, "'1x' is not a valid integer value"},
      {"bad AGI before a missing DEX",
       MobRecord{"M", "r", "s", "e", "1", "0", "0", "0", "0", "0", "0", "y"}, none,
       "'y' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TMobDat> dats;
    EXPECT_EQ(c.failure, FailureOf([&] { AddMobDat(c.record, c.conditions, dats); }));
    EXPECT_TRUE(dats.empty()) << "nothing is appended for a failing mob";
  }
}

TEST(BuildMobDats, OneRecordPerLineAndBlankLinesFail) {
  const Table mobs(
      {MobLine(
           "Aa",
           {{kRace, "r"}, {kSize, "s"}, {kElement, "e"}, {kLevel, "1"}, {kAgi, "1"}, {kDex, "1"}}),
       MobLine("Boss", {{kRace, "r"},
                        {kSize, "s"},
                        {kElement, "e"},
                        {kLevel, "1"},
                        {kAgi, "1"},
                        {kDex, "1"},
                        {kClass, "1"}})});
  std::vector<TMobDat> dats(3);  // left over from the map before: emptied first
  BuildMobDats(mobs, {"Aa", "Boss", "Aa"}, MobConditions{}, dats);
  EXPECT_EQ(2u, dats.size()) << "a mob named twice counts twice, the boss not at all";

  // A name is looked up byte for byte, so a trailing blank finds no mob, just like an empty or
  // unknown name. The mob then has no fields, and the ticked exclusions fail on the class at index
  // 8.
  for (const char* line : {"", "Aa ", "Nobody"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ListIndexText(8), FailureOf([&] {
                BuildMobDats(mobs, {"Aa", line, "Aa"}, MobConditions{}, dats);
              }));
  }
}

TEST(MapConditionSearch, SameAnswersAndFailuresAsBuildAndQualifySearchAfterSearch) {
  // Aa needs flee 1 + 3 + 75 = 79 and Ab 1 + 200 + 75 = 276, so a limit of 100 lies between them.
  // Bad has an AGI that is no number. Short ends after its race, and NoClass ends at index 7, just
  // before the class that the exclusions read.
  const Table mobs(
      {MobLine(
           "Aa",
           {{kRace, "r"}, {kSize, "s"}, {kElement, "e1"}, {kLevel, "1"}, {kAgi, "2"}, {kDex, "3"}}),
       MobLine("Ab", {{kRace, "r"},
                      {kSize, "s"},
                      {kElement, "e2"},
                      {kLevel, "1"},
                      {kAgi, "2"},
                      {kDex, "200"}}),
       MobLine("Boss", {{kRace, "q"},
                        {kSize, "s"},
                        {kElement, "e"},
                        {kLevel, "1"},
                        {kAgi, "1"},
                        {kDex, "1"},
                        {kClass, "1"}}),
       MobLine("Plant", {{kRace, "r"},
                         {kSize, "t"},
                         {kElement, "e"},
                         {kLevel, "1"},
                         {kAgi, "1"},
                         {kDex, "1"},
                         {kClass, "5"}}),
       MobLine(
           "Bb",
           {{kRace, "q"}, {kSize, "t"}, {kElement, "f"}, {kLevel, "4"}, {kAgi, "5"}, {kDex, "6"}}),
       MobLine(
           "Bad",
           {{kRace, "r"}, {kSize, "s"}, {kElement, "e"}, {kLevel, "1"}, {kAgi, "x"}, {kDex, "1"}}),
       "Short\tr", "NoClass\tr\ts\te\t1\t0\t0\t0"});
  // A map that fails a condition early is still read to its end: a later line can fail it.
  const std::vector<std::vector<std::string_view>> maps = {{"Aa", "Ab"},
                                                           {"Aa", "Boss", "Bb"},
                                                           {"Aa", "Bb", "Nobody"},
                                                           {"Aa", "Plant"},
                                                           {"Bb", "Aa", "Bad"},
                                                           {"Bad"},
                                                           {"Aa", ""},
                                                           {"Short"},
                                                           {"Aa", "NoClass"},
                                                           {"Boss", "Aa", "Aa"},
                                                           {"Aa"},
                                                           {}};
  MobConditions none;
  none.boss = none.kusa = false;
  // Twelve sets of conditions come out of this: two without a further condition, then five
  // conditions, with and without the exclusions.
  std::vector<MobConditions> all = {MobConditions{}, none};
  for (bool MobConditions::*tick :
       {&MobConditions::syuzoku, &MobConditions::size, &MobConditions::zokusei,
        &MobConditions::flee, &MobConditions::hit}) {
    for (MobConditions base : {MobConditions{}, none}) {
      base.*tick = true;
      base.flee_limit = 100;
      all.push_back(base);
    }
  }
  // One object serves all the condition sets and maps, so an answer kept under one set must not
  // show up under another.
  MapConditionSearch search(mobs);
  for (int round = 0; round < 2; ++round) {  // the second round answers from what it kept
    for (std::size_t c = 0; c < all.size(); ++c) {
      for (const std::vector<std::string_view>& lines : maps) {
        // The trace names a map by its last line; back() on an empty list is undefined, hence the
        // check.
        SCOPED_TRACE(std::to_string(c) + ": " +
                     (lines.empty() ? std::string() : std::string(lines.back())));
        const std::vector<std::string> copies(lines.begin(), lines.end());
        std::vector<TMobDat> dats;
        // Both answers start as false and keep that value when their call throws, so the
        // comparison of the answers also holds for a map that fails.
        bool expected = false;
        const std::string expected_failure = FailureOf([&] {
          // The records are judged only if the whole map could be built; a failure at any line
          // skips the second call.
          BuildMobDats(mobs, copies, all[c], dats);
          expected = MobDatsQualify(dats, all[c]);
        });
        bool got = false;
        EXPECT_EQ(expected_failure, FailureOf([&] { got = search.Qualifies(lines, all[c]); }));
        EXPECT_EQ(expected, got);
      }
    }
  }
}

TEST(Vocabulary, EnglishWordsCompareAsTheirJapaneseOnes) {
  using Key = std::string (*)(std::string_view);
  // The lambdas turn the results of RaceKey and SizeKey into strings, so that the three functions
  // fit one pointer type; ElementKey has that type already.
  const Key race = [](std::string_view f) { return std::string(RaceKey(f)); };
  const Key size = [](std::string_view f) { return std::string(SizeKey(f)); };
  const Key element = ElementKey;
  struct Case {
    const char* what;
    Key key;
    std::string a, b;
    bool same;
  };
  // The last row is about reading CP932 in whole characters. The bytes are 0x41, 0x83, 0x41, and
  // keeping just the bytes that look like letters would give "AA" for both sides.
  const Case cases[] = {
      {"race in either language", race, "Demi-Human", "\x90\x6c\x8a\xd4", true},  // 人間
      {"race ignoring case, blanks, hyphens", race, "demi human", "DEMIHUMAN", true},
      {"two races", race, "Brute", "Demon", false},
      {"an English word is whole", race, "Brute2", "Brute", false},
      {"an unknown word as stored", race, "Golem", "golem", false},
      {"Japanese as stored", race, "\x93\xae\x95\xa8", "\x93\xae\x95\xa8 ", false},  // 動物
      {"size in either language", size, "small", "\x8f\xac", true},                  // 小
      {"two sizes", size, "Small", "Large", false},
      {"element's level left out", element, "water1", "Water 2", true},
      {"element in either language", element, "WATER3", "\x90\x85\x31", true},  // 水1
      {"two elements", element, "Water1", "Fire1", false},
      {"a word in front is part of the kind", element, "Lv1 Water", "Lv1 Fire", false},
      {"an unknown kind by its letters", element, "Frost1", "frost 2", true},
      {"a Japanese element by its first character", element, "\x90\x85\x31", "\x90\x85\x33",
       true},                                                              // 水1, 水3
      {"Japanese is not folded", element, "\x89\xce", "\x89\xcf", false},  // 火 and the next
      {"a double-byte character's letter byte is no letter", element, "A\x83\x41", "AA",
       false},  // Aア
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.same, c.key(c.a) == c.key(c.b));
  }
}

namespace {
// `word` spelled as players may write it: as listed, in small or capital letters, blank for hyphen.
std::string Respelled(std::string_view word, std::size_t variant) {
  // With "Demi-Human", variants 0 to 3 give "Demi-Human", "demi-human", "DEMI-HUMAN" and "Demi
  // Human"; from 4 on they repeat.
  std::string out(word);
  for (char& ch : out) {
    // The cast matters because tolower and toupper are undefined for negative values, which a
    // plain char may hold.
    if (variant % 4 == 1) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (variant % 4 == 2) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (variant % 4 == 3 && ch == '-') ch = ' ';
  }
  return out;
}

template <std::size_t N>
std::string EnglishWord(std::string_view japanese, const std::array<VocabularyWord, N>& words,
                        std::size_t variant) {
  for (const VocabularyWord& word : words)
    if (word.japanese == japanese) return Respelled(word.english, variant);
  // A missing word marks the test as failed but does not stop it; the Japanese word is handed back
  // so that the line can still be put together.
  ADD_FAILURE() << "not in the vocabulary: " << japanese;
  return std::string(japanese);
}

// Every map of the folder with the condition search's answer, or its failure, for `c`.
std::map<std::string, std::string> Answers(
    const Table& mobs, const std::map<std::string, std::vector<std::string>>& lists,
    const MobConditions& c) {
  // The search lives for one set of conditions here and is shared by the maps of the folder.
  MapConditionSearch search(mobs);
  std::map<std::string, std::string> answers;
  for (const auto& [map, lines] : lists) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    answers[map] = FailureOf([&] {
      // Three outcomes become text: "(no failure)" for a map that qualifies, "no" for one that
      // does not, and the message itself for a map that fails. Comparing two answer maps therefore
      // compares the failures too.
      if (!search.Qualifies(views, c)) throw Failure("no");
    });
  }
  return answers;
}
}  // namespace

TEST(MapConditionSearch, AnEnglishCopyOfTheSampleFindsTheSameMaps) {
  namespace fs = std::filesystem;
  const fs::path sample = TARNWICK_SAMPLE_DATA;
  const std::vector<std::string> japanese = ReadLines(sample / "MobTable.ini");
  // The same table with English race, size and element words, spelled a different way line by
  // line; the element keeps its level ("水2" becomes "Water2", "water 2", "WATER2").
  std::vector<std::string> english;
  for (std::size_t i = 0; i < japanese.size(); ++i) {
    const std::vector<std::string_view> f = SplitTabs(japanese[i]);
    // Comment lines and lines without an element are copied as they are. The field count is tested
    // first, so front() is not called on an empty line.
    if (f.size() <= kElement || japanese[i].front() == ';') {
      english.push_back(japanese[i]);
      continue;
    }
    std::string line(f[0]);
    // The shifts by 1 and 2 give the three words of a line different spellings. For "水2", i = 0
    // gives "WATER2", 1 gives "Water 2", 2 gives "Water2" and 3 gives "water2".
    line += '\t' + EnglishWord(f[kRace], kRaceWords, i);
    line += '\t' + EnglishWord(f[kSize], kSizeWords, i + 1);
    // The kanji takes two bytes in CP932, so the first two bytes are the kind and the rest is the
    // level.
    line += '\t' + EnglishWord(f[kElement].substr(0, 2), kElementWords, i + 2) +
            (i % 4 == 1 ? " " : "") + std::string(f[kElement].substr(2));
    // From the level on, the fields are the same in both tables, so a difference in the answers
    // can come only from the three words.
    for (std::size_t k = kElement + 1; k < f.size(); ++k)
      line += '\t' + std::string(f[k]);
    english.push_back(line);
  }
  std::map<std::string, std::vector<std::string>> lists;
  for (const fs::directory_entry& entry : fs::directory_iterator(sample / "dat"))
    lists[entry.path().filename().string()] = ReadLines(entry.path());
  // With no lists both answer maps would be empty and equal, and the test would pass without
  // comparing anything.
  ASSERT_FALSE(lists.empty());

  const Table japanese_table(japanese);
  const Table english_table(english);
  std::size_t found = 0;
  // Seven boxes give 128 combinations, and with two limits 256 searches of each table. For
  // example, ticks 37 = 1 + 4 + 32 ticks syuzoku, zokusei and kusa and leaves boss unticked.
  for (unsigned ticks = 0; ticks < 128; ++ticks) {
    for (const int limit : {100, 150}) {
      MobConditions c;
      c.syuzoku = ticks & 1;
      c.size = ticks & 2;
      c.zokusei = ticks & 4;
      c.flee = ticks & 8;
      c.hit = ticks & 16;
      c.kusa = ticks & 32;
      c.boss = ticks & 64;
      c.flee_limit = c.hit_limit = limit;
      SCOPED_TRACE("ticks " + std::to_string(ticks) + ", limit " + std::to_string(limit));
      const auto answers = Answers(japanese_table, lists, c);
      EXPECT_EQ(answers, Answers(english_table, lists, c));
      // Counts only searches with syuzoku, size or zokusei ticked and neither flee nor hit: 31
      // covers the five conditions, 24 the two limits.
      if ((ticks & 31) != 0 && (ticks & 24) == 0)
        for (const auto& [map, answer] : answers)
          found += answer == "(no failure)";
    }
  }
  // Equal answers alone would not do: two tables that fail or find nothing everywhere agree as
  // well.
  EXPECT_GT(found, 0u) << "the sample has maps of one race, size or element";
}

TEST(MobDatsQualify, EveryTickedConditionOverAtLeastTwoMobs) {
  // clang-format off
  const TMobDat brute_s{"Brute", "S", "\x90\x85", 40, 105};   // 水
  // The last two numbers are the hit and the flee needed. Hit 60 passes a limit of 60 and fails
  // 59; flee 128 passes the default limit and fails 127.
  const TMobDat brute_m{"Brute", "M", "\x90\x85", 60, 128};   // 水, limits met exactly
  const TMobDat demon_m{"Demon", "M", "\x92\x6e", 80, 135};   // 地
  // clang-format on
  MobConditions flee = Only(&MobConditions::flee);
  MobConditions flee_127 = flee;
  flee_127.flee_limit = 127;
  MobConditions hit_60 = Only(&MobConditions::hit);
  hit_60.hit_limit = 60;
  MobConditions hit_59 = hit_60;
  hit_59.hit_limit = 59;
  // brute_s and brute_m share the race but not the size, so this pair of ticks refuses them
  // although the race alone accepts them.
  MobConditions race_and_size = Only(&MobConditions::syuzoku);
  race_and_size.size = true;

  struct Case {
    const char* what;
    std::vector<TMobDat> dats;
    MobConditions conditions;
    bool qualifies;
  };
  const Case cases[] = {
      {"one mob never", {brute_s}, Only(&MobConditions::syuzoku), false},
      {"no mob never", {}, Only(&MobConditions::flee), false},
      {"same race", {brute_s, brute_m}, Only(&MobConditions::syuzoku), true},
      {"races differ", {brute_m, demon_m}, Only(&MobConditions::syuzoku), false},
      {"same size", {brute_m, demon_m}, Only(&MobConditions::size), true},
      {"sizes differ", {brute_s, brute_m}, Only(&MobConditions::size), false},
      {"same element character", {brute_s, brute_m}, Only(&MobConditions::zokusei), true},
      {"elements differ", {brute_s, demon_m}, Only(&MobConditions::zokusei), false},
      {"flee equal to the limit passes", {brute_s, brute_m}, flee, true},
      {"flee above the limit fails", {brute_s, brute_m}, flee_127, false},
      {"hit equal to the limit passes", {brute_s, brute_m}, hit_60, true},
      {"hit above the limit fails", {brute_s, brute_m}, hit_59, false},
      {"all ticked conditions must hold", {brute_s, brute_m}, race_and_size, false},
      {"the same mob twice", {demon_m, demon_m}, race_and_size, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.qualifies, MobDatsQualify(c.dats, c.conditions));
  }
}

TEST(MobConditionsGate, NeedsAConditionBesidesTheExclusions) {
  MobConditions c;
  EXPECT_FALSE(MobConditionsGate(c)) << "the exclusion boxes alone run no search";
  // Each of the five conditions is enough by itself to let a search run.
  for (bool MobConditions::*tick :
       {&MobConditions::syuzoku, &MobConditions::size, &MobConditions::zokusei,
        &MobConditions::flee, &MobConditions::hit})
    EXPECT_TRUE(MobConditionsGate(Only(tick)));
}

TEST(NameMatches, PartialIsByteContainmentExactFoldsAsciiLetters) {
  struct Case {
    const char* what;
    std::string_view typed, candidate;
    bool partial, matches;
  };
  // Whole-name matching folds single bytes, not characters: 0x61 becomes 0x41 even as a second
  // byte, so two different katakana match. "[" (0x5B) and "{" (0x7B) are 0x20 apart like a letter
  // pair, but stay distinct because neither is a letter.
  const Case cases[] = {
      {"part of a name", "oring", "Poporing", true, true},
      {"letter case counts", "poring", "Poring", true, false},
      {"may start on a second byte", "A", "\x83\x41", true, true},  // ア: 0x83 0x41
      {"whole name, other case", "poring", "Poring", false, true},
      {"part is no whole name", "Porin", "Poring", false, false},
      {"second bytes fold too", "\x83\x41", "\x83\x61", false, true},  // ア and ヂ
      {"only a-z fold", "[", "{", false, false},
      {"not contained", "Lunatic", "Poring", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.matches, NameMatches(c.typed, c.candidate, c.partial));
  }
}

TEST(MobDropsItem, LooksOnlyAtTheItemsAfterTheName) {
  // The first field of a line is the mob and the fields after it are its drops, so a line without
  // a TAB is a mob that drops nothing.
  const Table items({"Poring\tJellopy\tApple", "Ghost\tEctoplasm", "Poporing"});
  EXPECT_TRUE(MobDropsItem(items, "Poring", "Apple", true));
  EXPECT_TRUE(MobDropsItem(items, "Poring", "jellopy", false));
  EXPECT_FALSE(MobDropsItem(items, "Poring", "Poring", true)) << "the name is no drop";
  EXPECT_FALSE(MobDropsItem(items, "Poporing", "Poporing", true)) << "a line without a TAB";
  EXPECT_FALSE(MobDropsItem(items, "Lunatic", "Apple", true)) << "no line drops nothing";
  EXPECT_FALSE(MobDropsItem(items, "Poring ", "Apple", true)) << "names compare byte for byte";
}

TEST(MapMatchesNames, EachTickedConditionBySomeMob) {
  const Table items({"Poring\tJellopy", "Ghost\tEctoplasm"});
  // The empty line and Lunatic have no line in the item table. Unlike in the condition search,
  // that is no failure; they just contribute no drop.
  const std::vector<std::string> map = {"Ghost", "", "Poring", "Lunatic"};
  NameConditions both;
  both.mob_name = "Ghost";
  both.item = true;
  both.item_name = "Jellopy";
  EXPECT_TRUE(MapMatchesNames(items, map, both)) << "name and drop from different mobs";

  NameConditions no_ghost_here = both;
  // Poring still drops the Jellopy, but without Ghost the name condition finds no mob, and one
  // condition met is not enough.
  EXPECT_FALSE(MapMatchesNames(items, {"Poring", "Lunatic"}, no_ghost_here));

  NameConditions item_only = both;
  item_only.mob = false;
  item_only.mob_name = "nobody";  // ignored when unticked
  EXPECT_TRUE(MapMatchesNames(items, {"Poring"}, item_only));
  // Ghost is on this map, but its only drop is Ectoplasm, so the item condition fails.
  EXPECT_FALSE(MapMatchesNames(items, {"Lunatic", "Ghost"}, item_only));
}

TEST(NameSearch, SameAnswersAsMapMatchesNamesMapAfterMap) {
  // The table holds the awkward cases on purpose: a name with two lines, a name without drops, and
  // a line whose start equals a map line containing a TAB. On these, too, NameSearch must agree
  // with MapMatchesNames.
  const Table items({"Poring\tJellopy\tApple", "Ghost\tEctoplasm", "Poring\tLater", "Poporing",
                     "Tab\tbed\tApple"});
  const std::vector<std::vector<std::string_view>> maps = {{"Ghost", "", "Poring", "Lunatic"},
                                                           {"Poring", "Lunatic"},
                                                           {"Lunatic", "Ghost"},
                                                           {"Poporing"},
                                                           {"Tab\tbed"},
                                                           {}};
  // Partial matching finds "oring" in "Poring" but not "apple" in "Apple", since letter case
  // counts; whole-name matching does the reverse. The two modes thus exercise different
  // conditions.
  for (const bool partial : {true, false}) {
    NameConditions c;
    c.mob_name = "oring";
    c.item = true;
    c.item_name = "apple";
    c.partial = partial;
    for (const bool mob : {true, false}) {
      c.mob = mob;
      // NameSearch takes its conditions when it is made, unlike MapConditionSearch, which gets
      // them with each call; so every change of c needs a new one.
      NameSearch search(items, c);
      // The second round asks the same object about the same maps, so an answer that changes on
      // repetition is caught.
      for (int round = 0; round < 2; ++round) {
        for (const std::vector<std::string_view>& lines : maps) {
          const std::vector<std::string> copies(lines.begin(), lines.end());
          EXPECT_EQ(MapMatchesNames(items, copies, c), search.Matches(lines));
        }
      }
    }
  }
}

TEST(NameConditionsGate, TickedConditionsNeedTheirText) {
  // The steps below build on one another: each changes the conditions left by the step before, so
  // their order matters.
  NameConditions c;  // MobCheck ticked, no text
  EXPECT_FALSE(NameConditionsGate(c));
  c.mob_name = "x";
  EXPECT_TRUE(NameConditionsGate(c));
  c.item = true;
  EXPECT_FALSE(NameConditionsGate(c)) << "ItemCheck ticked with an empty box";
  c.mob = false;
  c.mob_name.clear();
  c.item_name = "y";
  EXPECT_TRUE(NameConditionsGate(c)) << "an unticked box needs no text";
  // item_name still holds "y" here, which shows that text without a tick does not open the gate.
  c.item = false;
  EXPECT_FALSE(NameConditionsGate(c)) << "nothing ticked";
}
