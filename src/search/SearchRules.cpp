#include "search/SearchRules.h"

#include "data/TextRules.h"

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
  dat.Syuzoku = FieldAt(fields, kRace);
  dat.Size = FieldAt(fields, kSize);
  dat.Zokusei = FieldAt(fields, kElement).substr(0, 2);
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

void BuildMobDats(const Table& mob_table, const std::vector<std::string>& lines,
                  const MobConditions& conditions, std::vector<TMobDat>& mob_dats) {
  mob_dats.clear();
  MobRecord fields;
  fields.reserve(kDex + 1);
  for (const std::string& line : lines) {
    SplitFieldsRead(FindTableLine(mob_table, line), fields);
    AddMobDat(fields, conditions, mob_dats);
  }
}

MobDatBuilder::MobDatBuilder(const Table& mob_table, const MobConditions& conditions)
    : m_table(mob_table), m_conditions(conditions), m_slot(mob_table.Size(), kNotMade) {
  m_fields.reserve(kDex + 1);
}

void MobDatBuilder::Build(const std::vector<std::string>& lines, std::vector<TMobDat>& mob_dats) {
  mob_dats.clear();
  for (const std::string& line : lines) {
    const long long index = m_table.FindLine(line);
    if (index < 0) {
      // No fields: AddMobDat fails on the first field it reads.
      m_fields.clear();
      AddMobDat(m_fields, m_conditions, mob_dats);
      continue;
    }
    std::int32_t& slot = m_slot[static_cast<std::size_t>(index)];
    if (slot == kExcluded) continue;
    if (slot != kNotMade) {
      mob_dats.push_back(m_made[static_cast<std::size_t>(slot)]);
      continue;
    }
    SplitFieldsRead(m_table[static_cast<std::size_t>(index)], m_fields);
    const std::size_t before = mob_dats.size();
    AddMobDat(m_fields, m_conditions, mob_dats);
    if (mob_dats.size() == before) {
      slot = kExcluded;
    } else {
      slot = static_cast<std::int32_t>(m_made.size());
      m_made.push_back(mob_dats.back());
    }
  }
}

bool MobDatsQualify(const std::vector<TMobDat>& mob_dats, const MobConditions& c) {
  if (mob_dats.size() < 2) return false;
  const TMobDat& first = mob_dats.front();
  for (const TMobDat& dat : mob_dats) {
    if (c.syuzoku && dat.Syuzoku != first.Syuzoku) return false;
    if (c.size && dat.Size != first.Size) return false;
    if (c.zokusei && dat.Zokusei != first.Zokusei) return false;
    if (c.flee && dat.NeedFlee > c.flee_limit) return false;
    if (c.hit && dat.NeedHit > c.hit_limit) return false;
  }
  return true;
}

bool NameConditionsGate(const NameConditions& c) {
  if (!c.mob && !c.item) return false;
  if (c.mob && c.mob_name.empty()) return false;
  if (c.item && c.item_name.empty()) return false;
  return true;
}

bool NameMatches(std::string_view typed, std::string_view candidate, bool partial) {
  return partial ? ContainsBytes(candidate, typed) : EqualsFolded(typed, candidate);
}

bool MobDropsItem(const Table& item_table, std::string_view mob_name, std::string_view typed,
                  bool partial) {
  // SplitTabs' fields after the first, walked in place: a search asks this for every mob of
  // every map, and a vector per mob would cost more than the test.
  const std::string_view line = FindTableLine(item_table, mob_name);
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;) {
    const std::size_t next = line.find('\t', tab + 1);
    const std::size_t end = next == std::string_view::npos ? line.size() : next;
    if (NameMatches(typed, line.substr(tab + 1, end - tab - 1), partial)) return true;
    tab = next;
  }
  return false;
}

bool MapMatchesNames(const Table& item_table, const std::vector<std::string>& lines,
                     const NameConditions& c) {
  if (c.mob) {
    bool named = false;
    for (const std::string& line : lines) {
      if (NameMatches(c.mob_name, line, c.partial)) {
        named = true;
        break;
      }
    }
    if (!named) return false;
  }
  if (!c.item) return true;
  for (const std::string& line : lines) {
    if (MobDropsItem(item_table, line, c.item_name, c.partial)) return true;
  }
  return false;
}
