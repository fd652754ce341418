// The check of a bitmap's headers against its length: any bytes, no read beyond the first
// kBitmapHeadSize, the same verdict from the head as from the whole file, and a reason only for
// what starts like a bitmap.

#include "FuzzSupport.h"
#include "data/BitmapHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string whole(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> from_whole = BitmapShortfall(whole, size);
  // A head copied into a block of its own: a read past it is a read past the block.
  const std::string head = whole.substr(0, kBitmapHeadSize);
  FUZZ_CHECK(BitmapShortfall(head, size) == from_whole);
  if (from_whole) FUZZ_CHECK(whole.starts_with("BM"));
  return 0;
}
