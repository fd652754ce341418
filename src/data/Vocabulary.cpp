#include "data/Vocabulary.h"

#include "data/TextRules.h"

namespace {
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `field` spells `word`, ignoring letter case, blanks and hyphens on either side.
bool SpellsWord(std::string_view field, std::string_view word) {
  const auto skipped = [](char c) { return c == ' ' || c == '-'; };
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < field.size() && skipped(field[i]))
      ++i;
    while (j < word.size() && skipped(word[j]))
      ++j;
    if (i == field.size() || j == word.size()) return i == field.size() && j == word.size();
    if (LowerAscii(field[i]) != LowerAscii(word[j])) return false;
    ++i;
    ++j;
  }
}

template <std::size_t N>
std::string_view WordKey(std::string_view field, const std::array<VocabularyWord, N>& words) {
  // A Japanese field never spells an English word: only one that starts with a letter can.
  if (field.empty() || !IsAsciiLetter(field.front())) return field;
  for (const VocabularyWord& word : words) {
    if (SpellsWord(field, word.english)) return word.japanese;
  }
  return field;
}
}  // namespace

const std::array<VocabularyWord, 10> kRaceWords = {{
    {"\x96\xb3\x8c\x60", "Formless"},    // 無形
    {"\x95\x73\x8e\x80", "Undead"},      // 不死
    {"\x93\xae\x95\xa8", "Brute"},       // 動物
    {"\x90\x41\x95\xa8", "Plant"},       // 植物
    {"\x8d\xa9\x92\x8e", "Insect"},      // 昆虫
    {"\x8b\x9b\x8a\x4c", "Fish"},        // 魚貝
    {"\x88\xab\x96\x82", "Demon"},       // 悪魔
    {"\x90\x6c\x8a\xd4", "Demi-Human"},  // 人間
    {"\x93\x56\x8e\x67", "Angel"},       // 天使
    {"\x97\xb3\x91\xb0", "Dragon"},      // 竜族
}};

const std::array<VocabularyWord, 3> kSizeWords = {{
    {"\x8f\xac", "Small"},   // 小
    {"\x92\x86", "Medium"},  // 中
    {"\x91\xe5", "Large"},   // 大
}};

const std::array<VocabularyWord, 10> kElementWords = {{
    {"\x96\xb3", "Neutral"},  // 無
    {"\x90\x85", "Water"},    // 水
    {"\x92\x6e", "Earth"},    // 地
    {"\x89\xce", "Fire"},     // 火
    {"\x95\x97", "Wind"},     // 風
    {"\x93\xc5", "Poison"},   // 毒
    {"\x90\xb9", "Holy"},     // 聖
    {"\x88\xc5", "Shadow"},   // 闇
    {"\x94\x4f", "Ghost"},    // 念
    {"\x8e\x80", "Undead"},   // 死
}};

std::string_view RaceKey(std::string_view field) { return WordKey(field, kRaceWords); }
std::string_view SizeKey(std::string_view field) { return WordKey(field, kSizeWords); }

std::string ElementKey(std::string_view field) {
  if (field.empty() || !IsAsciiLetter(field.front())) return std::string(field.substr(0, 2));
  std::string letters;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A double-byte character's second byte can be a letter's code: skip the pair.
    if (IsLeadByte(static_cast<unsigned char>(field[i]))) {
      ++i;
      continue;
    }
    if (IsAsciiLetter(field[i])) letters += LowerAscii(field[i]);
  }
  for (const VocabularyWord& word : kElementWords) {
    if (SpellsWord(letters, word.english)) return std::string(word.japanese);
  }
  return letters;
}
