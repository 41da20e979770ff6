// The text the machine printed, as its print events tell it, kept to what the picture still shows:
// a cell cleared, painted over or printed blank reads blank. The page's words for a screen reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace lw {

class PrintedText {
 public:
  // A new screen mode: nothing printed yet, on its grid.
  void onMode(const Platform& pf);
  // `text` printed at `row`, `column` (1-based) in palette index `colour`, a line end after it.
  void onPrint(const Platform& pf, int row, int column, int colour, std::string_view text, bool newline);
  // Each row of the grid: the printed characters the picture still shows there, blanks elsewhere.
  std::vector<std::string> shownRows(const Platform& pf) const;

 private:
  struct Cell {
    char ch = ' ';
    int colour = 0;
  };
  void resize(const Platform& pf);
  bool shows(const Platform& pf, int row, int column, const Cell& cell) const;
  void scrollUp();

  int rows_ = 0, columns_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace lw
