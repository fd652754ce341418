/*
 * Turns a record's text fields into display figures and a remark. Every field is read through
 * FieldAt, so a record that is too short throws, and numeric fields also pass StrToInt, which
 * throws on bad text. DeriveFigures therefore returns all its figures or none.
 */
#include "data/MobRecord.h"

#include "data/Failure.h"
#include "data/IntText.h"
#include "data/Texts.h"

namespace {
constexpr std::string_view kWaveDash = "\x81\x60";  // ～

std::int32_t NumberAt(const MobRecord& record, std::size_t index) {
  return StrToInt(FieldAt(record, index));
}

// Smallest integer not below value / 2, for every int32 without overflow.
std::int32_t HalfRoundedUp(std::int32_t value) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + 1) >> 1);
}
}  // namespace

std::string_view FieldAt(const MobRecord& record, std::size_t index) {
  if (index >= record.size()) ThrowListIndexError(static_cast<long long>(index));
  return record[index];
}

std::int32_t RequiredHit(const MobRecord& record) {
  // Parsed in its own statement, as argument order is unspecified: a bad level is always the
  // failure reported first.
  const std::int32_t level = NumberAt(record, kLevel);
  return WrapAdd(WrapAdd(level, NumberAt(record, kAgi)), 20);
}

std::int32_t RequiredFlee(const MobRecord& record) {
  const std::int32_t level = NumberAt(record, kLevel);
  return WrapAdd(WrapAdd(level, NumberAt(record, kDex)), 75);
}

MobFigures DeriveFigures(const MobRecord& record) {
  MobFigures f;
  f.hit = RequiredHit(record);
  f.flee = RequiredFlee(record);

  const std::string_view atk = FieldAt(record, kAtk);
  const std::int32_t atk_low = StrToInt(atk);
  const std::int32_t spread = NumberAt(record, kAtkSpread);
  // The spread is added to the low value, whose text stays as written: "10" and "3" show 10 to 13.
  f.atk = std::string(atk).append(kWaveDash).append(IntToStr(WrapAdd(atk_low, spread)));

  f.def = std::string(FieldAt(record, kDef)).append("+").append(FieldAt(record, kVit));

  // With kVit 7 and kInt 10 the bonus is 4 + 10, so a kMdef of "5" shows "5+14".
  const std::int32_t vit_half = HalfRoundedUp(NumberAt(record, kVit));
  const std::int32_t mdef_bonus = WrapAdd(vit_half, NumberAt(record, kInt));
  f.mdef = std::string(FieldAt(record, kMdef)).append("+").append(IntToStr(mdef_bonus));

  f.cri = NumberAt(record, kLuk) / 5;  // C++ division truncates toward zero, as wanted
  return f;
}

std::string MobRemark(const MobRecord& record) {
  // Each combination is one text, so that a language can word it as a whole.
  const std::string_view cls = FieldAt(record, kClass);
  // Compared as text, not as a number: "01" matches neither class.
  const bool boss = cls == "1";
  const bool plant = cls == "5";
  if (FieldAt(record, kRanged) == "1") {
    if (boss) return Say(Text::kRemarkBossRanged);
    if (plant) return Say(Text::kRemarkPlantRanged);
    return Say(Text::kRemarkRanged);
  }
  if (boss) return Say(Text::kRemarkBoss);
  if (plant) return Say(Text::kRemarkPlant);
  return {};
}
