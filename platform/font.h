// The embedded text fonts: printable ASCII in 8-pixel-wide cells, 16 rows (640x480) or 8 rows (320x200).
// Rows are bytes with the leftmost pixel in the most significant bit.
#pragma once

#include <array>
#include <cstdint>

namespace lw::font {

inline constexpr int cellWidth = 8;
inline constexpr unsigned char firstPrintable = 32;
inline constexpr unsigned char lastPrintable = 126;
inline constexpr int printableCount = lastPrintable - firstPrintable + 1;

extern const std::array<std::array<std::uint8_t, 16>, printableCount> glyphs8x16;  // font_data.cpp
extern const std::array<std::array<std::uint8_t, 8>, printableCount> glyphs8x8;

// Drawn for every byte outside printable ASCII: a hollow box, so that such bytes stay visible.
inline constexpr std::array<std::uint8_t, 16> unknown8x16 = {
    0x00, 0x00, 0x7e, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x00, 0x00, 0x00};
inline constexpr std::array<std::uint8_t, 8> unknown8x8 = {0x00, 0x7e, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x00};

// The rows of the glyph for `ch` in cells of `cellHeight` (16, else 8) rows.
inline const std::uint8_t* glyphRows(unsigned char ch, int cellHeight) {
  const bool known = ch >= firstPrintable && ch <= lastPrintable;
  if (cellHeight == 16) return known ? glyphs8x16[ch - firstPrintable].data() : unknown8x16.data();
  return known ? glyphs8x8[ch - firstPrintable].data() : unknown8x8.data();
}

}  // namespace lw::font
