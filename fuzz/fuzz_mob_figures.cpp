// The derived figures of a MobTable line against the rules computed in 64 bits and wrapped:
// the same figures, or the failure of the first field in the conversion order 4, 11, 4, 13,
// 15, 16, 10, 12, 14. Lines of any field count; the mob list's rows for the same line too.

#include "FuzzSupport.h"
#include "data/Failure.h"
#include "data/MobRecord.h"
#include "data/Table.h"
#include "mobwindow/MobRows.h"

namespace {
struct Expected {
  std::string failure;  // empty when every conversion succeeds
  std::int64_t number[19] = {};
};

// The conversions in their order; a record shorter than 19 fields (which the program never
// derives in full) fails at the first field read that it lacks, texts 17 and 18 included.
Expected Derive(const std::vector<std::string>& fields) {
  Expected e;
  for (const int read : {4, 11, 4, 13, 15, 16, -17, 10, 12, -18, 14}) {
    const int index = read < 0 ? -read : read;
    if (static_cast<std::size_t>(index) >= fields.size()) {
      e.failure = fuzz::ListIndexMessage(index);
      return e;
    }
    if (read < 0) continue;  // a text, taken as stored
    const std::optional<std::int32_t> v = fuzz::ReferenceInt(fields[index]);
    if (!v) {
      e.failure = fuzz::NotAnIntegerMessage(fields[index]);
      return e;
    }
    e.number[index] = *v;
  }
  return e;
}

std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::int64_t CeilHalf(std::int64_t v) { return v >= 0 ? (v + 1) / 2 : -((-v) / 2); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> fields = fuzz::ReferenceFields(line);
  const MobRecord record = SplitTabs(line);
  const Expected e = Derive(fields);
  try {
    const MobFigures f = DeriveFigures(record);
    FUZZ_CHECK(e.failure.empty());
    const std::int64_t* n = e.number;
    FUZZ_CHECK(f.hit == Wrap(n[4] + n[11] + 20));
    FUZZ_CHECK(f.flee == Wrap(n[4] + n[13] + 75));
    FUZZ_CHECK(f.atk == fields[15] + "\x81\x60" + std::to_string(Wrap(n[15] + n[16])));
    FUZZ_CHECK(f.def == fields[17] + "+" + fields[10]);
    FUZZ_CHECK(f.mdef == fields[18] + "+" + std::to_string(Wrap(CeilHalf(n[10]) + n[12])));
    FUZZ_CHECK(f.cri == n[14] / 5);
  } catch (const Failure& failure) {
    FUZZ_CHECK(failure.what() == fuzz::AsWhat(e.failure));
  }

  if (fields.size() > 9) {
    std::string remark;
    if (fields[8] == "1") remark = "BOSS\x91\xae\x90\xab ";
    if (fields[8] == "5") remark = "\x91\x90\x91\xae\x90\xab ";
    if (fields[9] == "1") remark += "\x89\x93\x8b\x97\x97\xa3\x8d\x55\x8c\x82";
    FUZZ_CHECK(MobRemark(record) == remark);
  }

  // The same line as the mob list shows it, named twice, in every layout.
  if (!fields.empty()) {
    const Table mobs({std::string(line)});
    const std::vector<std::string> list{fields[0], "", fields[0]};
    for (const std::optional<ViewStyle> style :
         {std::optional<ViewStyle>(), std::optional(ViewStyle::kEasy),
          std::optional(ViewStyle::kNormal), std::optional(ViewStyle::kDetail)}) {
      const MobListRows rows = BuildMobRows(mobs, list, style);
      if (fields[0].empty()) {
        FUZZ_CHECK(!rows.failure && rows.rows.empty());  // a line of no bytes is skipped
      } else if (fields.size() != kMobFieldCount || line.find('\t') == std::string_view::npos) {
        // Not a complete record (or no TAB, so no line is found): two error rows.
        FUZZ_CHECK(!rows.failure && rows.rows.size() == 2);
        FUZZ_CHECK(rows.rows[0] == ErrorRow() && rows.rows[1] == ErrorRow());
      } else if (!e.failure.empty()) {
        FUZZ_CHECK(rows.failure && rows.failure->what() == fuzz::AsWhat(e.failure));
        FUZZ_CHECK(rows.rows.size() == 1 && rows.rows[0].cells.size() == 3);
      } else {
        FUZZ_CHECK(!rows.failure && rows.rows.size() == 2 && rows.rows[0] == rows.rows[1]);
        FUZZ_CHECK(rows.rows[0].caption == fields[0]);
        FUZZ_CHECK(rows.rows[0].cells.size() + 1 == MobColumns(style).size());
      }
    }
  }
  return 0;
}
