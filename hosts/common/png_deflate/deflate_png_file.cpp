// The browser build has no libpng: PNG chunks around our own deflate (hosts/common/png_deflate/deflate.h).
#include "hosts/common/png_file.h"

#include <array>
#include <string_view>

#include "hosts/common/png_deflate/deflate.h"

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;
constexpr int pngColourRgb = 2;

// CRC-32 in its reflected form, a byte at a time: the table holds the effect of eight single-bit
// steps for each byte value. It is built on the first call and kept.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ std::uint8_t(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void bigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFFu));
}

// The length counts the data alone, while the checksum covers type and data; hence the joined
// string.
void chunk(std::string& out, std::string_view type, std::string_view data) {
  bigEndian(out, std::uint32_t(data.size()));
  std::string typed = std::string(type) + std::string(data);
  out += typed;
  bigEndian(out, crc32(typed));
}
}  // namespace

// `rgb` must hold at least width * height * 3 bytes, as the rows are copied without a check. A 2 x
// 2 picture gives two rows of 1 + 6 bytes, 14 to compress.
std::string pngFile(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Each row behind a filter byte of 0 (none).
  const std::size_t rowBytes = std::size_t(width) * bytesPerRgb;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    auto row = rgb.begin() + std::ptrdiff_t(std::size_t(y) * rowBytes);
    raw.insert(raw.end(), row, row + std::ptrdiff_t(rowBytes));
  }
  // Two sizes of four bytes and five single bytes make the 13 that IHDR must have.
  std::string header;
  bigEndian(header, std::uint32_t(width));
  bigEndian(header, std::uint32_t(height));
  header += std::string{8, char(pngColourRgb), 0, 0, 0};  // depth, colour type, deflate, filters, no interlace
  const std::string zlib = zlibStream(raw);
  std::string out = "\x89PNG\r\n\x1a\n";
  // The order is fixed: IHDR comes first and IEND, which is empty, last.
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlib);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace lw
