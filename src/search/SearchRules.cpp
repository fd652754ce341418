#include "search/SearchRules.h"

#include <algorithm>
#include <cstring>

#include "data/Failure.h"
#include "data/TextRules.h"
#include "data/Vocabulary.h"

namespace {
constexpr std::string_view kBossClass = "1";
constexpr std::string_view kPlantClass = "5";
}  // namespace

bool MobConditionsGate(const MobConditions& c) {
  return c.syuzoku || c.size || c.zokusei || c.flee || c.hit;
}

void AddMobDat(const MobRecord& fields, const MobConditions& conditions,
               std::vector<TMobDat>& mob_dats) {
  if (conditions.boss || conditions.kusa) {
    const std::string_view cls = FieldAt(fields, kClass);
    if (conditions.boss && cls == kBossClass) return;
    if (conditions.kusa && cls == kPlantClass) return;
  }
  TMobDat dat;
  dat.Syuzoku = RaceKey(FieldAt(fields, kRace));
  dat.Size = SizeKey(FieldAt(fields, kSize));
  dat.Zokusei = ElementKey(FieldAt(fields, kElement));
  // Both read the level again, in the order the failures must be met: 4, 11, then 4, 13.
  dat.NeedHit = RequiredHit(fields);
  dat.NeedFlee = RequiredFlee(fields);
  mob_dats.push_back(std::move(dat));
}

namespace {
// SplitTabs' fields up to the last one AddMobDat reads (DEX): a record cut there fails on the
// same field as the whole record.
void SplitFieldsRead(std::string_view found, MobRecord& fields) {
  constexpr std::size_t kFieldsRead = kDex + 1;
  fields.clear();
  if (found.empty()) return;
  // A plain byte loop: the fields are a few bytes each, shorter than a memchr call costs.
  std::size_t start = 0;
  for (std::size_t i = 0; i < found.size() && fields.size() + 1 < kFieldsRead; ++i) {
    if (found[i] != '\t') continue;
    fields.push_back(found.substr(start, i - start));
    start = i + 1;
  }
  const std::size_t tab = found.find('\t', start);
  fields.push_back(found.substr(start, tab == std::string_view::npos ? tab : tab - start));
}
}  // namespace

void MapConditionSearch::FailAt(std::string_view line, const MobConditions& conditions) const {
  MobRecord fields;
  SplitFieldsRead(FindTableLine(m_table, line), fields);
  std::vector<TMobDat> none;
  AddMobDat(fields, conditions, none);
}

std::uint32_t MapConditionSearch::TextNumber(std::string_view text) {
  const auto at = std::lower_bound(m_texts.begin(), m_texts.end(), text,
                                   [](const std::pair<std::string, std::uint32_t>& e,
                                      std::string_view t) { return e.first < t; });
  if (at != m_texts.end() && at->first == text) return at->second;
  const auto number = static_cast<std::uint32_t>(m_texts.size());
  m_texts.insert(at, {std::string(text), number});
  return number;
}

MapConditionSearch::Facts MapConditionSearch::FactsOf(std::string_view table_line) {
  Facts facts;
  SplitFieldsRead(table_line, m_fields);
  if (m_fields.size() > kClass) {
    const std::string_view cls = m_fields[kClass];
    facts.mob_class = cls == kBossClass    ? MobClass::kBoss
                      : cls == kPlantClass ? MobClass::kPlant
                                           : MobClass::kOther;
  }
  if (m_fields.size() <= kDex) return facts;
  try {
    facts.need_hit = RequiredHit(m_fields);
    facts.need_flee = RequiredFlee(m_fields);
  } catch (const Failure&) {
    // Left incomplete: a search that reads this record fails on it with AddMobDat's failure.
    return facts;
  }
  facts.race = TextNumber(RaceKey(m_fields[kRace]));
  facts.size = TextNumber(SizeKey(m_fields[kSize]));
  facts.element = TextNumber(ElementKey(m_fields[kElement]));
  facts.complete = true;
  return facts;
}

bool MapConditionSearch::Qualifies(const std::vector<std::string_view>& lines,
                                   const MobConditions& c) {
  if (m_generation != m_table.Generation()) {
    m_generation = m_table.Generation();
    m_facts.Clear();
    m_texts.clear();
  }
  // Every line is read to the end, also once the map has failed a condition: a later line that
  // AddMobDat cannot make into a record still ends the search.
  const bool exclusions = c.boss || c.kusa;
  Facts first;
  std::size_t records = 0;
  bool holds = true;
  for (const std::string_view line : lines) {
    const std::uint32_t hash = HashName(line);
    const Facts* found = m_facts.Find(line, hash);
    if (!found) {
      const std::string_view table_line = FindTableLine(m_table, line);
      if (table_line.empty()) {
        FailAt(line, c);
        continue;
      }
      found = &m_facts.Add(line, hash, FactsOf(table_line));
    }
    const Facts& f = *found;
    if (exclusions) {
      if (f.mob_class == MobClass::kMissing) FailAt(line, c);
      if (c.boss && f.mob_class == MobClass::kBoss) continue;
      if (c.kusa && f.mob_class == MobClass::kPlant) continue;
    }
    if (!f.complete) {
      FailAt(line, c);
      continue;
    }
    if (records++ == 0) first = f;
    if (holds && ((c.syuzoku && f.race != first.race) || (c.size && f.size != first.size) ||
                  (c.zokusei && f.element != first.element) ||
                  (c.flee && f.need_flee > c.flee_limit) || (c.hit && f.need_hit > c.hit_limit))) {
      holds = false;
    }
  }
  return holds && records >= 2;
}

bool NameConditionsGate(const NameConditions& c) {
  if (!c.mob && !c.item) return false;
  if (c.mob && c.mob_name.empty()) return false;
  if (c.item && c.item_name.empty()) return false;
  return true;
}

namespace {
// ContainsBytes for the short texts of names and items: a plain first-byte scan and a compare,
// with no library call per candidate (a search tests every line of every map).
bool ContainsInShort(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  if (needle.empty()) return true;
  const char first = needle.front();
  const std::size_t last = haystack.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (haystack[i] == first &&
        std::memcmp(haystack.data() + i + 1, needle.data() + 1, needle.size() - 1) == 0)
      return true;
  }
  return false;
}
}  // namespace

bool NameMatches(std::string_view typed, std::string_view candidate, bool partial) {
  return partial ? ContainsInShort(candidate, typed) : EqualsFolded(typed, candidate);
}

namespace {
// Whether an ItemTable line lists, after its first field, an item matching `typed`.
bool LineDropsItem(std::string_view line, std::string_view typed, bool partial) {
  // SplitTabs' fields after the first, walked in place: a search asks this for every mob of
  // every map, and a vector per mob would cost more than the test.
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;) {
    const std::size_t next = line.find('\t', tab + 1);
    const std::size_t end = next == std::string_view::npos ? line.size() : next;
    if (NameMatches(typed, line.substr(tab + 1, end - tab - 1), partial)) return true;
    tab = next;
  }
  return false;
}

// Whether each ticked condition is met by some line, with the drop test given.
template <typename DropsItem>
bool MatchesNames(const std::vector<std::string_view>& lines, const NameConditions& c,
                  DropsItem drops_item) {
  if (c.mob) {
    bool named = false;
    for (const std::string_view line : lines) {
      if (NameMatches(c.mob_name, line, c.partial)) {
        named = true;
        break;
      }
    }
    if (!named) return false;
  }
  if (!c.item) return true;
  for (const std::string_view line : lines) {
    if (drops_item(line)) return true;
  }
  return false;
}
}  // namespace

NameSearch::NameSearch(const Table& item_table, const NameConditions& conditions)
    : m_items(item_table), m_conditions(conditions) {}

bool NameSearch::Matches(const std::vector<std::string_view>& lines) {
  const NameConditions& c = m_conditions;
  return MatchesNames(lines, c, [&](std::string_view line) {
    const std::uint32_t hash = HashName(line);
    if (const bool* drops = m_drops.Find(line, hash)) return *drops;
    return m_drops.Add(line, hash,
                       LineDropsItem(FindTableLine(m_items, line), c.item_name, c.partial));
  });
}
