// Text read back from the machine's picture, cell by cell, by the glyphs of its font: what a person
// reads on the screen, whatever drew it.
#pragma once

#include <string>

#include "platform/platform.h"

namespace lw {

// Read for a cell that shows no glyph on black (a line, a star, a filled box).
inline constexpr char noGlyph = '\0';

// The characters of text row `row` (1-based) of the current mode, one a column: a blank cell
// reads ' ', a cell that shows no glyph noGlyph; "" outside the grid.
std::string pictureTextRow(const Platform& pf, int row);

}  // namespace lw
