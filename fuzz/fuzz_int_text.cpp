// The whole-number conversion against a plain reference: the same value, or the same failure
// with the text quoted in its message.

#include "FuzzSupport.h"
#include "data/Failure.h"
#include "data/IntText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = fuzz::ReferenceInt(text);
  try {
    const std::int32_t value = StrToInt(text);
    FUZZ_CHECK(expected.has_value());
    FUZZ_CHECK(value == *expected);
  } catch (const Failure& failure) {
    FUZZ_CHECK(!expected.has_value());
    FUZZ_CHECK(failure.what() == fuzz::AsWhat(fuzz::NotAnIntegerMessage(text)));
  }
  FUZZ_CHECK(StrToIntDef(text, 12345) == expected.value_or(12345));
  // Whatever converts prints back as a text that converts to the same value.
  if (expected) FUZZ_CHECK(StrToInt(IntToStr(*expected)) == *expected);
  return 0;
}
