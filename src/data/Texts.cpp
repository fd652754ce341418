/*
 * Gives the wording of a Text value in the interface's language, with its count and arguments
 * filled in. Worded picks the source from kEntries, runs it through the translator if one is set,
 * and inserts the count; Filled then replaces the numbered placeholders. Say converts to CP932
 * between those two steps, while SayUtf8 leaves the conversion out. Say also keeps the converted
 * pattern of each text asked for without a count, until SetTextTranslator discards them.
 */
#include "data/Texts.h"

#include <array>
#include <optional>

#include "system/Encoding.h"

// Marks a text for Qt's translation tools (lupdate reads these names) without needing Qt: the
// compiler sees the text and its disambiguation.
#define QT_TRANSLATE_NOOP3(scope, source, comment) \
  { source, comment }
#define QT_TRANSLATE_N_NOOP3(scope, source, comment) \
  { source, comment }

namespace {
// Must match the scope written in the entries: the macros drop that argument, so the translator
// learns the context only from here.
constexpr char kContext[] = "Texts";

struct Entry {
  const char* source;   // UTF-8
  const char* comment;  // tells apart two texts of one Japanese wording; "" for none
};

// In the order of Text.
constexpr Entry kEntries[] = {
    QT_TRANSLATE_NOOP3("Texts", "リストのインデックスが範囲を超えています (%1)", ""),
    QT_TRANSLATE_NOOP3("Texts", "ファイル %1 は開けません", ""),
    QT_TRANSLATE_NOOP3("Texts", "'%1' is not a valid integer value", ""),
    QT_TRANSLATE_NOOP3("Texts", "%1 に書き込めません", ""),
    QT_TRANSLATE_NOOP3("Texts", "ビットマップイメージが不正です", ""),
    QT_TRANSLATE_NOOP3("Texts", "マップテーブルエラー", ""),
    QT_TRANSLATE_NOOP3("Texts", "Mobテーブルエラー", ""),
    QT_TRANSLATE_NOOP3("Texts", "アイテムテーブルエラー", ""),
    QT_TRANSLATE_NOOP3("Texts", "マップ画像がありません", ""),
    QT_TRANSLATE_NOOP3("Texts", "マップ対応データがありません", ""),
    QT_TRANSLATE_N_NOOP3("Texts", "Mob %n体", ""),
    QT_TRANSLATE_NOOP3("Texts", "BOSS属性 ", ""),
    QT_TRANSLATE_NOOP3("Texts", "草属性 ", ""),
    QT_TRANSLATE_NOOP3("Texts", "遠距離攻撃", ""),
    QT_TRANSLATE_NOOP3("Texts", "BOSS属性 遠距離攻撃", ""),
    QT_TRANSLATE_NOOP3("Texts", "草属性 遠距離攻撃", ""),
    QT_TRANSLATE_NOOP3("Texts", "mob名", "column heading"),
    QT_TRANSLATE_NOOP3("Texts", "mob名", "column heading in full"),
    QT_TRANSLATE_NOOP3("Texts", "種族", "column heading"),
    QT_TRANSLATE_NOOP3("Texts", "種族", "column heading in full"),
    QT_TRANSLATE_NOOP3("Texts", "属性", "column heading"),
    QT_TRANSLATE_NOOP3("Texts", "属性", "column heading in full"),
    QT_TRANSLATE_NOOP3("Texts", "Cri減", "column heading"),
    QT_TRANSLATE_NOOP3("Texts", "Cri減", "column heading in full"),
    QT_TRANSLATE_NOOP3("Texts", "備考", "column heading"),
    QT_TRANSLATE_NOOP3("Texts", "備考", "column heading in full"),
};
// A Text value is used directly as an index into kEntries, so kHeadingRemarkFull has to stay the
// last enumerator. This catches a missing or extra entry, but not two entries in the wrong order.
static_assert(std::size(kEntries) == static_cast<std::size_t>(Text::kHeadingRemarkFull) + 1);

// Built on first use, so it exists whenever a text is asked for, even while other static objects
// are being set up.
TextTranslator& Translator() {
  static TextTranslator translator;
  return translator;
}

// Each text without a count, once converted: the list's rows ask for their remarks row by row.
std::array<std::optional<std::string>, std::size(kEntries)>& Converted() {
  static std::array<std::optional<std::string>, std::size(kEntries)> converted;
  return converted;
}

std::string Worded(Text text, int n) {
  const Entry& entry = kEntries[static_cast<std::size_t>(text)];
  std::string utf8 =
      Translator() ? Translator()(kContext, entry.source, entry.comment, n) : entry.source;
  // A negative n means no count, and "%n" then stays in the text. The inserted digits never
  // contain "%n", so the search can resume at the same spot and still ends.
  if (n >= 0) {
    const std::string count = std::to_string(n);
    for (std::size_t at = utf8.find("%n"); at != std::string::npos; at = utf8.find("%n", at))
      utf8.replace(at, 2, count);
  }
  return utf8;
}

// %1 ... %9 replaced in one pass, so an argument holding "%2" stays as it is.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Scanning bytes works for CP932 as well as UTF-8, since "%" is never the second byte of a
    // double-byte character.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A placeholder without an argument stays as written: "%1 %2" filled with the single
      // argument "x" gives "x %2".
      if (k < args.size()) {
        out.append(*(args.begin() + k));
        ++i;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}
}  // namespace

std::string Say(Text text, std::initializer_list<std::string_view> args, int n) {
  // Counted texts bypass the kept patterns: there is one slot per text, and the wording changes
  // with n.
  if (n >= 0) return Filled(Utf8ToCp932(Worded(text, n)), args);
  std::optional<std::string>& pattern = Converted()[static_cast<std::size_t>(text)];
  // The pattern is kept before arguments go in, so later calls can fill it with different ones.
  if (!pattern) pattern = Utf8ToCp932(Worded(text, n));
  return args.size() == 0 ? *pattern : Filled(*pattern, args);
}

std::string SayUtf8(Text text, std::initializer_list<std::string_view> args_utf8, int n) {
  return Filled(Worded(text, n), args_utf8);
}

void SetTextTranslator(TextTranslator translator) {
  Translator() = std::move(translator);
  // The kept patterns hold the previous translator's wording and would otherwise still be returned
  // after the change.
  for (std::optional<std::string>& pattern : Converted())
    pattern.reset();
}
