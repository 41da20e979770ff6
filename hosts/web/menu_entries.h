// The menu entries the picture shows, as a person reads them: "1-VIEWPORT", "F2-SET ALARM", or an
// instruction such as "PRESS ENTER TO CONTINUE"; a tap on one presses its key.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace lw {

// One entry of a text row: its columns (0-based, end excluded) and its key.
struct MenuEntry {
  int begin = 0, end = 0;
  KeyPress key;
};

// The entries of one row of text as pictureTextRow reads it.
std::vector<MenuEntry> menuEntriesOf(std::string_view text);

// The key of the entry at machine pixel (x, y), or of one a cell beside it (fingers are wide);
// nothing when no entry is that near.
std::optional<KeyPress> menuKeyAt(const Platform& pf, int x, int y);

}  // namespace lw
