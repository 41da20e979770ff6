// Which keys the clock takes on the screen it shows now, as a person tells it from the outside:
// the screen mode, the function keys the machine has enabled, and whether it reads a line.
#pragma once

#include "platform/platform.h"

namespace lw {

// The page's key bar offers the keys of one of these screens.
enum class KeyScreen {
  None,        // no picture yet
  Menu,        // the face menu: 1, 2, Escape
  Face,        // a face: F1 to F7, Enter, Escape
  FaceAnswer,  // an answer typed on a face (the alarm's)
  ShowSetUp,   // the show's dialogs: 1 to 8, Escape
  ShowAnswer,  // a number typed for the show
  Show,        // the show's figures: F1, Up, Down
};

// The screen and the enabled function keys (bit k - 1 for F-key k).
struct KeyScreenState {
  KeyScreen screen = KeyScreen::None;
  unsigned enabledKeys = 0;
  bool operator==(const KeyScreenState&) const = default;
};

// What the machine shows now.
KeyScreenState keyScreenOf(const Platform& pf);

}  // namespace lw
