/*
 * Builds small bitmap files as byte strings and checks which of them BitmapShortfall reports as
 * damaged, and in what words. Bitmap and CoreBitmap lay out the header fields in file order
 * through Put, then append zero bytes as pixels. The cases spoil such files by cutting them with
 * substr, appending bytes or passing odd header values. The test gives BitmapShortfall at most
 * kBitmapHeadSize bytes plus the full file size, so pixel data beyond that head counts only
 * through the size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/BitmapHeader.h"

namespace {

// Appends the low `bytes` bytes of v, lowest first. The unsigned cast gives a negative value its
// two's complement bytes: a height of -7 in four bytes becomes F9 FF FF FF.
void Put(std::string& s, std::int64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    s += static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}

// A bitmap with a 40-byte info header and its pixels (zeros), `file_size` in its file header
// (-1: the true size).
std::string Bitmap(std::int32_t w, std::int32_t h, int bits = 24, std::uint32_t compression = 0,
                   std::uint32_t image_size = 0, std::int64_t file_size = -1) {
  // Rows are padded to a multiple of four bytes: 3 pixels of 8 bits give (24 + 31) / 32 * 4 = 4.
  const std::int64_t row = (static_cast<std::int64_t>(w) * bits + 31) / 32 * 4;
  const std::int64_t pixels = compression == 0 ? row * (h < 0 ? -h : h) : image_size;
  std::string s = "BM";
  Put(s, file_size < 0 ? 54 + pixels : file_size, 4);
  Put(s, 0, 4);
  Put(s, 54, 4);
  Put(s, 40, 4);
  Put(s, w, 4);
  Put(s, h, 4);
  Put(s, 1, 2);
  Put(s, bits, 2);
  Put(s, compression, 4);
  Put(s, image_size, 4);
  // These 16 zero bytes complete the 40-byte info header, so the pixels start at 54, the offset
  // written above.
  for (int i = 0; i < 4; ++i)
    Put(s, 0, 4);
  return s + std::string(static_cast<std::size_t>(pixels > 0 ? pixels : 0), '\0');
}

// The oldest header (12 bytes, 16-bit sizes), 24 bits a pixel.
std::string CoreBitmap(std::uint16_t w, std::uint16_t h) {
  // The pixels follow 14 + 12 = 26 header bytes. For 5 x 3, a row takes 16 bytes, so the file has
  // 26 + 48 = 74.
  std::string s = "BM";
  const std::int64_t pixels = (w * 24 + 31) / 32 * 4 * h;
  Put(s, 26 + pixels, 4);
  Put(s, 0, 4);
  Put(s, 26, 4);
  Put(s, 12, 4);
  Put(s, w, 2);
  Put(s, h, 2);
  Put(s, 1, 2);
  Put(s, 24, 2);
  return s + std::string(static_cast<std::size_t>(pixels), '\0');
}

}  // namespace

TEST(BitmapShortfall, DamagedBitmapsAreNamedAndWholeOnesPass) {
  const std::string whole = Bitmap(400, 300);  // 360,054 bytes
  struct Case {
    const char* what;
    std::string file;
    const char* reason;  // nullptr: drawn as it is
  };
  // clang-format off
  const Case cases[] = {
      {"whole", whole, nullptr},
      {"top-down rows", Bitmap(10, -7), nullptr},
      {"bytes after the pixels", whole + "trailer", nullptr},
      {"file size 0 in the header, as some writers leave it", Bitmap(8, 8, 24, 0, 0, 0), nullptr},
      {"8 bits a pixel, rows padded", Bitmap(3, 2, 8), nullptr},
      {"run-length coded, its data all there", Bitmap(16, 16, 8, 1, 40), nullptr},
      {"the oldest header", CoreBitmap(5, 3), nullptr},
      {"not a bitmap at all: the decoder judges", "GIF89a", nullptr},
      {"\"BM\" and no header of any kind", "BM this is no bitmap", nullptr},
      {"cut short", whole.substr(0, 3000),
       "is cut short: its header gives 360054 bytes, the file holds 3000 bytes"},
      {"a wrong size in the header", Bitmap(400, 300, 24, 0, 0, 500000),
       "is cut short: its header gives 500000 bytes, the file holds 360054 bytes"},
      {"pixels cut short, file size 0 in the header", Bitmap(8, 8, 24, 0, 0, 0).substr(0, 100),
       "is cut short: its 8 x 8 pixels need 246 bytes, the file holds 100 bytes"},
      {"zero width", Bitmap(0, 300), "has no pixels: its header gives 0 x 300"},
      {"zero height", Bitmap(400, 0), "has no pixels: its header gives 400 x 0"},
      {"the header alone", whole.substr(0, 54),
       "is cut short: its header gives 360054 bytes, the file holds 54 bytes"},
      {"cut within the info header", whole.substr(0, 30),
       "is cut short within its header: the file holds 30 bytes"},
      {"run-length data cut short", Bitmap(16, 16, 8, 1, 40).substr(0, 80),
       "is cut short: its header gives 94 bytes, the file holds 80 bytes"},
      {"the oldest header cut short", CoreBitmap(5, 3).substr(0, 40),
       "is cut short: its header gives 74 bytes, the file holds 40 bytes"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As the picture reader hands it in: the head of the file and its size.
    const std::optional<std::string> reason =
        BitmapShortfall(std::string_view(c.file).substr(0, kBitmapHeadSize), c.file.size());
    if (c.reason) {
      // The fallback text turns a missing reason into an ordinary mismatch, so the remaining cases
      // still run.
      EXPECT_EQ(c.reason, reason.value_or("(drawn)"));
    } else {
      EXPECT_EQ(std::nullopt, reason);
    }
  }
}
