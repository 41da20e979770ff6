// From the browser's key names (KeyboardEvent.key) to the machine's key presses: the same keys as
// the window's, so that the clock is played the same way in both.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace lw {

// What a key of the page does besides reaching the machine.
enum class PageKey { None, ToggleFullScreen };

// F11 and Alt+Enter switch full screen, as in the window (F12 stays the browser's).
PageKey pageKeyOf(std::string_view key, bool alt);

// Keys with Ctrl, Alt or the command key, and Tab, stay the browser's (its shortcuts, moving the
// focus): the clock takes its own keys unmodified, Shift aside.
bool browserKeeps(std::string_view key, bool ctrl, bool alt, bool meta);

// The press of a named key (F1..F10, Escape, Enter, editing and arrow keys), of a printable
// character, or {0, 0} for a modifier alone; nothing for keys the machine lacks, which the browser
// keeps.
std::optional<KeyPress> machineKeyOf(std::string_view key);

}  // namespace lw
