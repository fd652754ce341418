#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/MobRecord.h"
#include "data/Table.h"
#include "search/NameMemo.h"

// ---- マップ検索: conditions on all the mobs of a map ----

// What the map search compares of one mob.
struct TMobDat {
  std::string Syuzoku;  // race, field 1 as RaceKey compares it (an English word as the Japanese)
  std::string Size;     // size, field 2 as SizeKey compares it
  std::string Zokusei;  // element, field 3 as ElementKey compares it: its first character, or
                        // an English field's kind word
  std::int32_t NeedHit = 0;   // level + AGI + 20
  std::int32_t NeedFlee = 0;  // level + DEX + 75

  bool operator==(const TMobDat&) const = default;
};

// The ticks and limits of the map search dialog.
struct MobConditions {
  bool syuzoku = false;  // SyuzokuCheck: one race
  bool size = false;     // SizeCheck: one size
  bool zokusei = false;  // ZokuseiCheck: one element
  bool flee = false;     // FleeCheck: no mob needs more flee than flee_limit
  bool hit = false;      // HitCheck: no mob needs more hit than hit_limit
  bool kusa = true;      // KusaCheck: plants (class "5") left out
  bool boss = true;      // BossCheck: bosses (class "1") left out
  std::int32_t flee_limit = 128;
  std::int32_t hit_limit = 128;
};

// A search runs only with at least one of the five conditions ticked; the exclusions don't count.
bool MobConditionsGate(const MobConditions& conditions);

// Appends the mob's TMobDat unless an exclusion leaves it out. Reads field 8 (only when an
// exclusion is ticked), then 1, 2, 3, 4, 11, 4, 13; a missing field throws the list-index error
// with its index, a bad number the conversion error, and nothing is appended then.
void AddMobDat(const MobRecord& fields, const MobConditions& conditions,
               std::vector<TMobDat>& mob_dats);

// The map search's test of one map's mob list. Each line names a mob; its MobTable line (first
// field equal byte for byte) gives its record, and AddMobDat's exclusions leave bosses and plants
// out. The map qualifies when at least two mobs remain and every ticked condition holds for all
// of them: one race, one size, one element (as RaceKey, SizeKey and ElementKey compare them, so
// English words count as their Japanese ones), no mob needing more flee than flee_limit or more
// hit than hit_limit (a limit equal to the need passes). Every line
// is read, also after the map has failed: the first line whose record AddMobDat cannot make (no
// MobTable line, a missing field, a bad number) throws AddMobDat's failure for it. Made for
// search after search over one MobTable: what is compared of a mob is derived the first time a
// map names it and kept by name while the table stays the same, races, sizes and elements as
// small numbers; nothing is allocated per map or per line.
class MapConditionSearch {
 public:
  explicit MapConditionSearch(const Table& mob_table) : m_table(mob_table) {}
  bool Qualifies(const std::vector<std::string_view>& lines, const MobConditions& conditions);

 private:
  enum class MobClass : std::uint8_t { kMissing, kOther, kBoss, kPlant };
  struct Facts {
    bool complete = false;  // fields 1 to 13 there and the numbers read
    MobClass mob_class = MobClass::kMissing;
    std::uint32_t race = 0;
    std::uint32_t size = 0;
    std::uint32_t element = 0;
    std::int32_t need_hit = 0;
    std::int32_t need_flee = 0;
  };
  Facts FactsOf(std::string_view table_line);
  std::uint32_t TextNumber(std::string_view text);
  // Throws the failure AddMobDat raises for the record of this line.
  void FailAt(std::string_view line, const MobConditions& conditions) const;

  const Table& m_table;
  std::uint64_t m_generation = 0;
  NameMemo<Facts> m_facts;  // by mob name, for names MobTable holds
  std::vector<std::pair<std::string, std::uint32_t>> m_texts;  // sorted by text
  MobRecord m_fields;
};

// ---- Mob検索: a mob's name or a dropped item's name ----

// The ticks and typed texts (CP932) of the mob search dialog.
struct NameConditions {
  bool mob = true;  // MobCheck: some mob's name matches mob_name
  std::string mob_name;
  bool item = false;  // ItemCheck: some mob drops an item matching item_name
  std::string item_name;
  bool partial = true;  // CheckBox1: containment; otherwise whole names with a-z folded
};

// At least one condition ticked, and each ticked one has its text.
bool NameConditionsGate(const NameConditions& conditions);

// Partial: `typed` occurs in `candidate` byte for byte, case counting, possibly starting on a
// second byte. Exact: same length and equal with a-z folded to capitals, wherever they stand.
bool NameMatches(std::string_view typed, std::string_view candidate, bool partial);

// The name search's test of one map's mob list: the map qualifies when each ticked condition is
// met by some line of it. The mob condition: a line that NameMatches the typed mob name. The item
// condition: a line whose ItemTable line (first field equal byte for byte) lists, after the name,
// an item that NameMatches the typed item; a mob without an ItemTable line drops nothing. The mob
// bearing the name and the mob dropping the item may differ. Each ItemTable line is tested
// against the typed item once per search, however many maps name its mob.
class NameSearch {
 public:
  NameSearch(const Table& item_table, const NameConditions& conditions);
  bool Matches(const std::vector<std::string_view>& lines);

 private:
  const Table& m_items;
  const NameConditions m_conditions;
  NameMemo<bool> m_drops;  // by mob name: whether its drops match
};
