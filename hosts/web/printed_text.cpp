#include "hosts/web/printed_text.h"

#include <algorithm>

#include "platform/font.h"

namespace lw {

namespace {
// More than three quarters of a glyph's pixels in its colour: it still shows.
constexpr int keptShare = 3, keptShareOf = 4;

bool printable(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c >= font::firstPrintable && c <= font::lastPrintable;
}
}  // namespace

void PrintedText::onMode(const Platform& pf) {
  cells_.clear();
  resize(pf);
}

void PrintedText::resize(const Platform& pf) {
  if (pf.textRows() == rows_ && pf.textColumns() == columns_) return;
  rows_ = pf.textRows();
  columns_ = pf.textColumns();
  cells_.assign(std::size_t(rows_) * std::size_t(columns_), Cell{});
}

// The cursor as the machine moves it: a character past the last column wraps, the last row scrolls.
void PrintedText::onPrint(const Platform& pf, int row, int column, int colour, std::string_view text, bool) {
  resize(pf);
  if (row < 1 || row > rows_ || column < 1) return;
  for (char ch : text) {
    if (column > columns_) {
      column = 1;
      if (row < rows_) ++row;
      else scrollUp();
    }
    // Ink 0 is black on black: the machine's way of rubbing text out.
    Cell& cell = cells_[std::size_t(row - 1) * std::size_t(columns_) + std::size_t(column - 1)];
    cell = colour == 0 || !printable(ch) ? Cell{} : Cell{ch, colour};
    ++column;
  }
}

void PrintedText::scrollUp() {
  std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{});
}

// A printed cell still shows its glyph where most of the glyph's pixels have its colour: a star
// that crosses it leaves it readable, a clear or another colour over it does not.
bool PrintedText::shows(const Platform& pf, int row, int column, const Cell& cell) const {
  const std::uint8_t* glyph = font::glyphRows(static_cast<unsigned char>(cell.ch), pf.cellHeight());
  const int top = (row - 1) * pf.cellHeight(), left = (column - 1) * font::cellWidth;
  int lit = 0, kept = 0;
  for (int y = 0; y < pf.cellHeight(); ++y) {
    for (int x = 0; x < font::cellWidth; ++x) {
      if (!((glyph[y] << x) & 0x80)) continue;
      ++lit;
      kept += pf.pixel(left + x, top + y) == cell.colour;
    }
  }
  return kept * keptShareOf > lit * keptShare;
}

std::vector<std::string> PrintedText::shownRows(const Platform& pf) const {
  std::vector<std::string> rows;
  if (pf.textRows() != rows_ || pf.textColumns() != columns_) return rows;
  for (int row = 1; row <= rows_; ++row) {
    std::string text(std::size_t(columns_), ' ');
    for (int column = 1; column <= columns_; ++column) {
      const Cell& cell = cells_[std::size_t(row - 1) * std::size_t(columns_) + std::size_t(column - 1)];
      if (cell.ch != ' ' && shows(pf, row, column, cell)) text[std::size_t(column - 1)] = cell.ch;
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

}  // namespace lw
