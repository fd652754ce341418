#include "data/BitmapHeader.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kFileHeader = 14;  // "BM", file size, two reserved words, pixel offset
constexpr std::size_t kCoreHeader = 12;  // the oldest info header, with 16-bit sizes

// Compression kinds whose pixels fill whole rows of the bitmap's own width.
constexpr std::uint32_t kRgb = 0, kBitfields = 3, kAlphaBitfields = 6;

std::uint32_t Read(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The info headers' sizes: the oldest (12), OS/2's second (16 to 64) and Windows' (40, 52, 56,
// 108, 124).
bool IsInfoHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || (size >= 16 && size <= 64) || size == 108 || size == 124;
}

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

std::optional<std::string> BitmapShortfall(std::string_view file, std::uint64_t size) {
  if (!file.starts_with("BM")) return std::nullopt;
  const std::string holds = "the file holds " + Bytes(size);
  // Too short to say which header follows, or a header of no kind there is: the decoder judges.
  if (size < kFileHeader + 4) return std::nullopt;
  const std::uint32_t info_size = Read(file, kFileHeader, 4);
  if (!IsInfoHeaderSize(info_size)) return std::nullopt;
  if (size < kFileHeader + info_size || file.size() < kFileHeader + info_size) {
    return "is cut short within its header: " + holds;
  }
  const std::uint32_t file_size = Read(file, 2, 4);
  const std::uint32_t offset = Read(file, 10, 4);
  const bool core = info_size == kCoreHeader;
  // The 32-bit headers store signed sizes; a negative height stores the rows top-down.
  const std::int64_t width =
      core ? Read(file, 18, 2) : static_cast<std::int32_t>(Read(file, 18, 4));
  const std::int64_t height =
      core ? Read(file, 20, 2) : std::llabs(static_cast<std::int32_t>(Read(file, 22, 4)));
  const std::uint32_t bits = core ? Read(file, 24, 2) : Read(file, 28, 2);
  // OS/2's shortest headers end before these fields.
  const std::uint32_t compression = info_size >= 20 ? Read(file, 30, 4) : kRgb;
  const std::uint32_t image_size = info_size >= 24 ? Read(file, 34, 4) : 0;
  if (width <= 0 || height == 0) {
    return "has no pixels: its header gives " + std::to_string(width) + " x " +
           std::to_string(height);
  }
  if (file_size > size) return "is cut short: its header gives " + Bytes(file_size) + ", " + holds;
  std::uint64_t pixels = image_size;
  if (compression == kRgb || compression == kBitfields || compression == kAlphaBitfields) {
    // Rows are padded to whole 32-bit words.
    pixels = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4 *
             static_cast<std::uint64_t>(height);
  }
  if (offset + pixels > size) {
    return "is cut short: its " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels need " + Bytes(offset + pixels) + ", " + holds;
  }
  return std::nullopt;
}
