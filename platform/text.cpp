// Text on the screen's cell grid: cursor, whole-cell painting, wrap and scroll.
// Text ignores the viewport: it is placed on the whole screen's grid.
#include <algorithm>
#include <cstring>

#include "platform/font.h"
#include "platform/platform.h"

namespace lw {

namespace {
constexpr std::int64_t cellCost = 16;  // pixels charged per cell: one step each
}

void Platform::locate(int row, int column) {
  begin();
  if (row < 1 || row > textRows_ || column < 1 || column > textColumns_) return;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Platform::setTextColour(int colour) { textColour_ = colour; }

// The cursor may stand one past the last column: the wrap waits for the next character, so a
// full row followed by a line end moves down one row only.
void Platform::printText(std::string_view text, bool newline) {
  begin();
  if (mode_ == 0) return;
  if (!text.empty() && cursorColumn_ > textColumns_) newLine();
  traceText(text, newline);
  for (const char ch : text) {
    if (cursorColumn_ > textColumns_) newLine();
    paintCell(cursorRow_, cursorColumn_, static_cast<unsigned char>(ch));
    ++cursorColumn_;
  }
  if (newline) newLine();
  charge(cellCost * std::int64_t(text.size()));
}

void Platform::paintCell(int row, int column, unsigned char ch) {
  const std::uint8_t* glyph = font::glyphRows(ch, cellHeight_);
  const std::uint8_t colour = ink(textColour_);
  const int top = (row - 1) * cellHeight_;
  const std::size_t left = std::size_t(column - 1) * font::cellWidth;
  for (int y = 0; y < cellHeight_; ++y) {
    std::uint8_t* out = &screen_[std::size_t(top + y) * std::size_t(width_) + left];
    for (int x = 0; x < font::cellWidth; ++x) out[x] = (glyph[y] << x) & 0x80 ? colour : 0;
  }
  markArea(top, top + cellHeight_ - 1, std::int64_t(left), std::int64_t(left) + font::cellWidth - 1);
}

void Platform::newLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < textRows_) ++cursorRow_;
  else scrollUp();
}

// The whole screen moves up one cell row; the bottom row comes in blank.
void Platform::scrollUp() {
  const std::size_t rowBytes = std::size_t(width_) * std::size_t(cellHeight_);
  std::memmove(screen_.data(), screen_.data() + rowBytes, screen_.size() - rowBytes);
  std::fill(screen_.end() - std::ptrdiff_t(rowBytes), screen_.end(), std::uint8_t(0));
  markRows(0, height_ - 1);
  charge(cellCost * textRows_ * textColumns_);
}

}  // namespace lw
