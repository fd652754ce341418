// The map search by mob conditions, one map: BuildMobDats and MobDatsQualify against the rules
// written out with a straight table scan. Same answer, or the same failure (the fields are read
// in the order 8, 1, 2, 3, 4, 11, 4, 13, field 8 only when an exclusion is ticked).
//
// Input: a byte of ticks, two bytes of limits, then MobTable's bytes and the map's mob list
// separated by 0xFF.

#include "FuzzSupport.h"
#include "data/Failure.h"
#include "data/Lines.h"
#include "data/Table.h"
#include "data/Vocabulary.h"
#include "reference/ScanReference.h"
#include "search/SearchRules.h"

namespace {
struct Dat {
  std::string race, size, element;
  std::int64_t hit = 0, flee = 0;
};

std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The records, or the failure that ends the map.
std::optional<std::string> ReferenceDats(const std::vector<std::string>& mob_lines,
                                         const std::vector<std::string>& list,
                                         const MobConditions& c, std::vector<Dat>& dats) {
  for (const std::string& name : list) {
    const long long at = fuzz::ReferenceFind(mob_lines, name);
    const std::vector<std::string> f =
        at < 0 ? std::vector<std::string>() : fuzz::ReferenceFields(mob_lines[at]);
    const auto missing = [&](std::size_t i) { return i >= f.size(); };
    if (c.boss || c.kusa) {
      if (missing(8)) return fuzz::ListIndexMessage(8);
      if (c.boss && f[8] == "1") continue;
      if (c.kusa && f[8] == "5") continue;
    }
    for (const std::size_t i : {1, 2, 3})
      if (missing(i)) return fuzz::ListIndexMessage(static_cast<long long>(i));
    std::int64_t n[14] = {};
    for (const std::size_t i : {4, 11, 4, 13}) {
      if (missing(i)) return fuzz::ListIndexMessage(static_cast<long long>(i));
      const std::optional<std::int32_t> v = fuzz::ReferenceInt(f[i]);
      if (!v) return fuzz::NotAnIntegerMessage(f[i]);
      n[i] = *v;
    }
    dats.push_back({std::string(RaceKey(f[1])), std::string(SizeKey(f[2])), ElementKey(f[3]),
                    Wrap(n[4] + n[11] + 20), Wrap(n[4] + n[13] + 75)});
  }
  return std::nullopt;
}

bool ReferenceQualify(const std::vector<Dat>& dats, const MobConditions& c) {
  if (dats.size() < 2) return false;
  for (const Dat& d : dats) {
    if (c.syuzoku && d.race != dats[0].race) return false;
    if (c.size && d.size != dats[0].size) return false;
    if (c.zokusei && d.element != dats[0].element) return false;
    if (c.flee && d.flee > c.flee_limit) return false;
    if (c.hit && d.hit > c.hit_limit) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  MobConditions c;
  const std::uint8_t ticks = data[0];
  c.syuzoku = ticks & 1;
  c.size = ticks & 2;
  c.zokusei = ticks & 4;
  c.flee = ticks & 8;
  c.hit = ticks & 16;
  c.kusa = ticks & 32;
  c.boss = ticks & 64;
  c.flee_limit = static_cast<std::int8_t>(data[1]) * 4;
  c.hit_limit = static_cast<std::int8_t>(data[2]) * 4;
  const std::vector<std::string_view> pieces = fuzz::Pieces(data + 3, size - 3, 2);
  const std::vector<std::string> mob_lines = SplitLines(pieces[0]);
  const std::vector<std::string> list = SplitLines(pieces.size() > 1 ? pieces[1] : "");
  const Table mobs(mob_lines);

  FUZZ_CHECK(MobConditionsGate(c) == ((ticks & 31) != 0));
  std::vector<Dat> expected;
  const std::optional<std::string> failure = ReferenceDats(mob_lines, list, c, expected);
  // The one-pass search the dialog runs: the same answer or the same failure, twice over (the
  // second time from what it kept of the first).
  const std::vector<std::string_view> views(list.begin(), list.end());
  MapConditionSearch search(mobs);
  for (int round = 0; round < 2; ++round) {
    try {
      const bool qualifies = search.Qualifies(views, c);
      FUZZ_CHECK(!failure && qualifies == ReferenceQualify(expected, c));
    } catch (const Failure& f) {
      FUZZ_CHECK(failure && f.what() == fuzz::AsWhat(*failure));
    }
  }
  std::vector<TMobDat> dats{TMobDat{}};  // replaced, not appended to
  try {
    BuildMobDats(mobs, list, c, dats);
    FUZZ_CHECK(!failure);
  } catch (const Failure& f) {
    FUZZ_CHECK(failure && f.what() == fuzz::AsWhat(*failure));
    return 0;
  }
  FUZZ_CHECK(dats.size() == expected.size());
  for (std::size_t i = 0; i < dats.size(); ++i) {
    FUZZ_CHECK(dats[i].Syuzoku == expected[i].race);
    FUZZ_CHECK(dats[i].Size == expected[i].size);
    FUZZ_CHECK(dats[i].Zokusei == expected[i].element);
    FUZZ_CHECK(dats[i].NeedHit == expected[i].hit);
    FUZZ_CHECK(dats[i].NeedFlee == expected[i].flee);
  }
  FUZZ_CHECK(MobDatsQualify(dats, c) == ReferenceQualify(expected, c));
  return 0;
}
