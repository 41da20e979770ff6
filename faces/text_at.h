// Printing at a cell of the text grid in a colour: how every face and alarm text is put on screen.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace lw {

// Move to the cell, set the colour and print the text (with a line end unless told otherwise).
inline void printAt(Platform& pf, int row, int column, int colour, std::string_view text,
                    bool newline = true) {
  pf.locate(row, column);
  pf.setTextColour(colour);
  pf.printText(text, newline);
}

// Move to the cell and print the text in the colour already set (with a line end unless told
// otherwise). Its own name: a literal 0 colour would make an overload of printAt ambiguous.
inline void printInCurrentColour(Platform& pf, int row, int column, std::string_view text,
                                 bool newline = true) {
  pf.locate(row, column);
  pf.printText(text, newline);
}

}  // namespace lw
