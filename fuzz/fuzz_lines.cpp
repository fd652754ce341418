// A text file's bytes, read from disk and cut into lines, against the line rules step by step.

#include "FuzzSupport.h"
#include "data/Lines.h"
#include "data/TextFile.h"
#include "reference/ScanReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> expected = fuzz::ReferenceLines(bytes);
  FUZZ_CHECK(SplitLines(bytes) == expected);

  const std::filesystem::path path = fuzz::ScratchFolder() / "lines.txt";
  fuzz::WriteFile(path, bytes);
  const std::string read = fuzz::AsRead(bytes);
  FUZZ_CHECK(ReadFileBytes(path) == read);
  FUZZ_CHECK(ReadLines(path) == (read == bytes ? expected : fuzz::ReferenceLines(read)));
  return 0;
}
