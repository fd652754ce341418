#pragma once

#include <array>
#include <string>
#include <string_view>

// The words MobTable uses for a mob's race, size and element, in Japanese (CP932) and in
// English. Tables are written in either; the map search compares them as one.
struct VocabularyWord {
  std::string_view japanese;  // CP932; an element's is its one character, without the level
  std::string_view english;
};

// In the order the map search dialog offers them.
extern const std::array<VocabularyWord, 10> kRaceWords;
extern const std::array<VocabularyWord, 3> kSizeWords;
extern const std::array<VocabularyWord, 10> kElementWords;

// A race or size as the map search compares it: a field that is one of the English words,
// ignoring letter case, blanks and hyphens ("Demi-Human", "demi human"), stands for its Japanese
// word; any other field stands for itself, byte for byte.
std::string_view RaceKey(std::string_view field);
std::string_view SizeKey(std::string_view field);

// An element as the map search compares it. A field that begins with an ASCII letter is an
// English kind word with its level: its letters alone count, ignoring case ("Water1", "water 1",
// "WATER2" are one element; "Lv1 Water" and "Lv1 Fire" are two), and a known word stands for its
// Japanese character. Any other field counts by its first two bytes, one double-byte character
// ("水1" and "水2" are one element), or whole when it is shorter.
std::string ElementKey(std::string_view field);
