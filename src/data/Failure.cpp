/*
 * Words an index, path or text into a message and throws it as a Failure with no file path.
 */
#include "data/Failure.h"

#include <string>

#include "data/Texts.h"

void ThrowListIndexError(long long index) {
  throw Failure(Say(Text::kListIndexError, {std::to_string(index)}));
}

void ThrowCannotOpen(std::string_view path_cp932) {
  throw Failure(Say(Text::kCannotOpen, {path_cp932}));
}

void ThrowNotAnInteger(std::string_view text) { throw Failure(Say(Text::kNotAnInteger, {text})); }
