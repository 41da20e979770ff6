/*
 * Reads text back from the machine's pixels: cellBits makes a bitmap of one cell, glyphOf looks it
 * up in the font, and pictureTextRow joins the results. The string has one character per column,
 * so an index into it is a column number.
 */
#include "hosts/web/picture_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/font.h"

namespace lw {

namespace {
constexpr int maxCellHeight = 16;
using CellBits = std::array<std::uint8_t, maxCellHeight>;

// The cell's lit pixels as glyph rows; false when it holds more than one colour besides black.
bool cellBits(const Platform& pf, int top, int left, CellBits& bits) {
  std::uint8_t ink = 0;
  for (int y = 0; y < pf.cellHeight(); ++y) {
    std::uint8_t row = 0;
    for (int x = 0; x < font::cellWidth; ++x) {
      std::uint8_t p = pf.pixel(left + x, top + y);
      if (p == 0) continue;
      if (ink != 0 && p != ink) return false;
      ink = p;
      // The leftmost pixel is the top bit: x = 2 sets 0x20.
      row |= std::uint8_t(0x80 >> x);
    }
    bits[std::size_t(y)] = row;
  }
  return true;
}

char glyphOf(const CellBits& bits, int cellHeight) {
  // Only an exact match counts, and the lowest character code wins among equal glyphs.
  for (int ch = font::firstPrintable; ch <= font::lastPrintable; ++ch) {
    const std::uint8_t* glyph = font::glyphRows(static_cast<unsigned char>(ch), cellHeight);
    if (std::memcmp(glyph, bits.data(), std::size_t(cellHeight)) == 0) return char(ch);
  }
  return noGlyph;
}
}  // namespace

std::string pictureTextRow(const Platform& pf, int row) {
  // Rows count from 1. The height limit keeps cellBits within its array.
  if (row < 1 || row > pf.textRows() || pf.cellHeight() > maxCellHeight) return {};
  std::string text(std::size_t(pf.textColumns()), noGlyph);
  const int top = (row - 1) * pf.cellHeight();
  for (int column = 0; column < pf.textColumns(); ++column) {
    CellBits bits{};
    // A cell of mixed colours keeps the noGlyph that the string was filled with.
    if (cellBits(pf, top, column * font::cellWidth, bits)) text[std::size_t(column)] = glyphOf(bits, pf.cellHeight());
  }
  return text;
}

}  // namespace lw
