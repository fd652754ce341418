/*
 * Maps the settings struct to and from the OPTION section, key by key. Reading passes the struct's
 * defaults as fallbacks, so an empty file still yields usable options; only the two mob window
 * corners can stay empty. Writing changes the SettingsFile in memory alone, and its Save must
 * follow to reach the disk.
 */
#include "settings/Options.h"

#include "settings/SettingsFile.h"

namespace {
constexpr char kSection[] = "OPTION";

std::optional<int> ReadOptional(const SettingsFile& file, const char* key) {
  // Two different fallbacks tell a missing key from any stored value.
  const std::int32_t a = file.ReadInteger(kSection, key, 0);
  if (a != 0) return a;
  // A stored 0 and a missing key both gave 0 above. With fallback 1, only a stored 0 still reads
  // as 0; a missing key or a non-integer reads as 1 and gives no value.
  return file.ReadInteger(kSection, key, 1) == 0 ? std::optional<int>(0) : std::nullopt;
}

void WriteOptional(SettingsFile& file, const char* key, const std::optional<int>& value) {
  if (value) file.WriteInteger(kSection, key, *value);
}
}  // namespace

Options ReadOptions(const SettingsFile& file) {
  const Options defaults;
  Options o;
  o.left = file.ReadInteger(kSection, "LEFT", defaults.left);
  o.top = file.ReadInteger(kSection, "TOP", defaults.top);
  o.width = file.ReadInteger(kSection, "WIDTH", defaults.width);
  o.index = file.ReadInteger(kSection, "INDEX", defaults.index);
  o.stay_top = file.ReadBool(kSection, "STAY_TOP", defaults.stay_top);
  o.alphablend = file.ReadBool(kSection, "ALPHABLEND", defaults.alphablend);
  o.alpha_value = file.ReadInteger(kSection, "ALPHA_VALUE", defaults.alpha_value);
  // A stored 0 or 300 becomes 196 here; the other integers are taken as stored.
  if (o.alpha_value < 1 || o.alpha_value > 255) o.alpha_value = defaults.alpha_value;
  o.sellist_view = file.ReadBool(kSection, "SELLIST_VIEW", defaults.sellist_view);
  o.d_left = ReadOptional(file, "D_LEFT");
  o.d_top = ReadOptional(file, "D_TOP");
  o.d_width = file.ReadInteger(kSection, "D_WIDTH", Options::kMobWindowWidth);
  o.d_height = file.ReadInteger(kSection, "D_HEIGHT", Options::kMobWindowHeight);
  o.view_style = file.ReadInteger(kSection, "VIEW_STYLE", Options::kViewStyleNormal);
  return o;
}

void WriteOptions(const Options& o, SettingsFile& file) {
  // A missing key is added at the section's end, so in a new file the order of these calls becomes
  // the key order.
  file.WriteInteger(kSection, "TOP", o.top);
  file.WriteInteger(kSection, "LEFT", o.left);
  file.WriteInteger(kSection, "INDEX", o.index);
  file.WriteInteger(kSection, "WIDTH", o.width);
  WriteOptional(file, "D_LEFT", o.d_left);
  WriteOptional(file, "D_TOP", o.d_top);
  WriteOptional(file, "D_WIDTH", o.d_width);
  WriteOptional(file, "D_HEIGHT", o.d_height);
  file.WriteBool(kSection, "STAY_TOP", o.stay_top);
  WriteOptional(file, "VIEW_STYLE", o.view_style);
  file.WriteBool(kSection, "ALPHABLEND", o.alphablend);
  file.WriteInteger(kSection, "ALPHA_VALUE", o.alpha_value);
  file.WriteBool(kSection, "SELLIST_VIEW", o.sellist_view);
}
