/*
 * Moves the settings between an Options and a SettingsFile held in memory, driven by the
 * kSettingKeys table. The constructor, ReadOptions and WriteOptions each walk that table, and
 * std::visit picks the lambda for the member's type, so a key of an existing type needs only a
 * member and a table row. Loading and saving the file itself is left to the caller.
 */
#include "settings/Options.h"

#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"

namespace {
constexpr const char* kSection = kOptionSection;

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::optional<int> ReadOptional(const SettingsFile& file, const char* key) {
  // Two different fallbacks tell a missing key from any stored value.
  const std::int32_t a = file.ReadInteger(kSection, key, 0);
  if (a != 0) return a;
  // The first read gave 0: a stored 0 gives 0 again here, while a missing or non-numeric value
  // gives 1 and reads as empty.
  return file.ReadInteger(kSection, key, 1) == 0 ? std::optional<int>(0) : std::nullopt;
}

int InRange(const SettingKey& key, int value) {
  // Both ends are allowed: for ALPHA_VALUE, 255 stays and 256 becomes 196. The key must have a
  // fallback.
  return value < key.low || value > key.high ? *key.fallback : value;
}
}  // namespace

Options::Options() {
  for (const SettingKey& key : kSettingKeys) {
    std::visit(Overload{[&](int Options::*m) { this->*m = *key.fallback; },
                        [&](bool Options::*m) { this->*m = *key.fallback != 0; },
                        [&](std::optional<int> Options::*m) { (this->*m).reset(); },
                        [&](std::string Options::*m) { this->*m = kLanguageAuto; }},
               key.member);
  }
}

Options ReadOptions(const SettingsFile& file) {
  Options o;
  for (const SettingKey& key : kSettingKeys) {
    std::visit(
        Overload{
            [&](int Options::*m) {
              o.*m = InRange(key, file.ReadInteger(kSection, key.name, *key.fallback));
            },
            [&](bool Options::*m) { o.*m = file.ReadBool(kSection, key.name, *key.fallback != 0); },
            [&](std::optional<int> Options::*m) {
              // A missing D_WIDTH reads as 500, a missing D_LEFT stays empty.
              o.*m = key.fallback ? std::optional<int>(InRange(
                                        key, file.ReadInteger(kSection, key.name, *key.fallback)))
                                  : ReadOptional(file, key.name);
            },
            [&](std::string Options::*m) {
              o.*m = file.ReadString(kSection, key.name, o.*m);
              // An empty value is the default.
              if ((o.*m).empty()) o.*m = Options::kLanguageAuto;
            }},
        key.member);
  }
  return o;
}

void WriteOptions(const Options& o, SettingsFile& file) {
  // Table order shows only in keys the file lacks, each added at the section's end; a key already
  // there is replaced in place.
  for (const SettingKey& key : kSettingKeys) {
    std::visit(
        Overload{[&](int Options::*m) { file.WriteInteger(kSection, key.name, o.*m); },
                 [&](bool Options::*m) { file.WriteBool(kSection, key.name, o.*m); },
                 [&](std::optional<int> Options::*m) {
                   if (o.*m) file.WriteInteger(kSection, key.name, *(o.*m));
                 },
                 [&](std::string Options::*m) { file.WriteString(kSection, key.name, o.*m); }},
        key.member);
  }
}
