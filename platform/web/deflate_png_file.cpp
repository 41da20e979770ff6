// The browser build has no libpng: one deflate block with the fixed Huffman codes and a greedy
// LZ77 search over a hash of the last place of each three bytes. Screens are mostly long runs and
// rows like the one above, which this finds. The files come out a few times larger than zlib's
// best, some 15 KB for the clock's screens.
#include "platform/png_file.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;
constexpr int minMatch = 3, maxMatch = 258;
constexpr std::size_t window = 32768;
constexpr int hashBits = 15;
constexpr int pngColourRgb = 2;

// The index is the symbol less 257; the extra bits say how far the length lies above the base.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The last base with its 13 extra bits reaches 24577 + 8191 = 32768, exactly the window.
constexpr std::array<int, 30> distanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bit order: values least significant bit first, Huffman codes most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1u);
  }
  void code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1u);
  }
  // Pads the last byte with zero bits; on a byte boundary nothing is added.
  void flush() {
    while (used_ != 0) bit(0);
  }

 private:
  void bit(std::uint32_t b) {
    current_ |= std::uint8_t(b << used_);
    if (++used_ == 8) {
      out_.push_back(char(current_));
      current_ = 0;
      used_ = 0;
    }
  }
  std::string& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// A literal/length symbol in the fixed code.
void symbol(BitWriter& w, int s) {
  // The four ranges have codes of 8, 9, 7 and 8 bits. Byte 255 becomes 0x190 + 111 = 0x1FF in 9
  // bits, while 256, the end mark, is seven zero bits.
  if (s < 144) w.code(std::uint32_t(0x30 + s), 8);
  else if (s < 256) w.code(std::uint32_t(0x190 + s - 144), 9);
  else if (s < 280) w.code(std::uint32_t(s - 256), 7);
  else w.code(std::uint32_t(0xC0 + s - 280), 8);
}

template <std::size_t N>
int bucketOf(const std::array<int, N>& base, int value) {
  // Searches down from the largest base, so value must be at least base[0] or the index would run
  // below 0. match() keeps to that with lengths from 3 and distances from 1.
  int i = int(N) - 1;
  while (base[std::size_t(i)] > value) --i;
  return i;
}

// Length 20 at distance 100 becomes symbol 269 (base 19) with 1 in 2 extra bits, then distance
// code 13 (base 97) with 3 in 5 extra bits.
void match(BitWriter& w, int length, int distance) {
  int l = bucketOf(lengthBase, length);
  symbol(w, 257 + l);
  w.bits(std::uint32_t(length - lengthBase[std::size_t(l)]), lengthExtra[std::size_t(l)]);
  int d = bucketOf(distanceBase, distance);
  w.code(std::uint32_t(d), 5);
  w.bits(std::uint32_t(distance - distanceBase[std::size_t(d)]), distanceExtra[std::size_t(d)]);
}

// Reads three bytes, so i + 2 must lie inside the data. The product wraps, and its top 15 bits
// choose one of 32768 buckets; different bytes can share one.
std::uint32_t hashAt(const std::vector<std::uint8_t>& data, std::size_t i) {
  std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
  return (v * 2654435761u) >> (32 - hashBits);
}

std::string deflate(const std::vector<std::uint8_t>& data) {
  std::string out;
  BitWriter w(out);
  w.bits(1, 1);  // the final block
  w.bits(1, 2);  // fixed codes
  std::vector<std::int64_t> last(std::size_t(1) << hashBits, -1);
  std::size_t i = 0;
  while (i < data.size()) {
    int length = 0;
    std::size_t from = 0;
    if (i + minMatch <= data.size()) {
      std::uint32_t h = hashAt(data, i);
      std::int64_t candidate = last[h];
      // Stored after the old value is read, or the candidate would be i itself.
      last[h] = std::int64_t(i);
      if (candidate >= 0 && i - std::size_t(candidate) <= window) {
        from = std::size_t(candidate);
        // The copy may overlap its source: in data of ten equal bytes the first is a literal and
        // the other nine a match at distance 1.
        std::size_t most = std::min<std::size_t>(maxMatch, data.size() - i);
        while (std::size_t(length) < most && data[from + std::size_t(length)] == data[i + std::size_t(length)]) ++length;
      }
    }
    // A shared bucket can give a candidate with fewer than three equal bytes; the byte then goes
    // out as a literal.
    if (length >= minMatch) {
      match(w, length, int(i - from));
      // Places inside the match are recorded too, so later searches find them; the last two bytes
      // have no full triple to hash.
      for (std::size_t k = i + 1; k < i + std::size_t(length) && k + minMatch <= data.size(); ++k) {
        last[hashAt(data, k)] = std::int64_t(k);
      }
      i += std::size_t(length);
    } else {
      symbol(w, data[i]);
      ++i;
    }
  }
  symbol(w, 256);
  w.flush();
  return out;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t mod = 65521;
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half.
    a = (a + byte) % mod;
    b = (b + a) % mod;
  }
  return b << 16 | a;
}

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

// 640 goes out as 00 00 02 80.
void bigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFFu));
}

void chunk(std::string& out, std::string_view type, std::string_view data) {
  // The length counts the data alone, while the CRC covers type and data.
  bigEndian(out, std::uint32_t(data.size()));
  std::string typed = std::string(type) + std::string(data);
  out += typed;
  bigEndian(out, crc32(typed));
}
}  // namespace

// rgb must hold width * height * 3 bytes. At 640x480 raw takes (1920 + 1) * 480 = 922080.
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
  std::string header;
  bigEndian(header, std::uint32_t(width));
  bigEndian(header, std::uint32_t(height));
  header += std::string{8, char(pngColourRgb), 0, 0, 0};  // depth, colour type, deflate, filters, no interlace
  // Read as one number, the two bytes must be a multiple of 31: 0x7801 = 30721 = 31 * 991.
  std::string zlib{char(0x78), char(0x01)};  // deflate with a 32K window, no dictionary
  zlib += deflate(raw);
  bigEndian(zlib, adler32(raw));
  std::string out = "\x89PNG\r\n\x1a\n";
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlib);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace lw
