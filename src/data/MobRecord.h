#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of one MobTable line; a complete record has exactly this many.
constexpr std::size_t kMobFieldCount = 19;

// clang-format off
enum MobField : std::size_t {
  kName = 0, kRace = 1, kSize = 2, kElement = 3, kLevel = 4, kHp = 5, kBase = 6, kJob = 7,
  kClass = 8, kRanged = 9, kVit = 10, kAgi = 11, kInt = 12, kDex = 13, kLuk = 14,
  kAtk = 15, kAtkSpread = 16, kDef = 17, kMdef = 18,
};
// clang-format on

using MobRecord = std::vector<std::string_view>;

// Field `index`, or the list-index failure naming it when the record is shorter.
std::string_view FieldAt(const MobRecord& record, std::size_t index);

// level + AGI + 20 and level + DEX + 75, wrapping in 32 bits.
std::int32_t RequiredHit(const MobRecord& record);
std::int32_t RequiredFlee(const MobRecord& record);

// The derived texts and figures a mob row shows, in the order they are derived, so that the
// first bad number field is the one the failure names.
struct MobFigures {
  std::int32_t hit = 0;
  std::int32_t flee = 0;
  std::string atk;       // field 15 as stored, "～", ATK + spread
  std::string def;       // field 17, "+", field 10, all as stored
  std::string mdef;      // field 18, "+", ceil(VIT / 2) + INT
  std::int32_t cri = 0;  // LUK / 5 toward zero
};

// Derives everything but the remark from a complete record; throws on the first bad number.
MobFigures DeriveFigures(const MobRecord& record);

// "BOSS属性 " / "草属性 " for class "1" / "5", then "遠距離攻撃" for ranged "1"; in the
// interface's language (Texts.h).
std::string MobRemark(const MobRecord& record);
