// From SDL keyboard events to the machine's key presses, and the window's own keys.
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string_view>
#include <vector>

#include "hosts/common/window_key.h"
#include "platform/platform.h"

namespace lw {

// The window's own keys (Alt+Enter, F11: full screen; F12: screenshot); they never reach the machine.
WindowKey windowKeyOf(SDL_Keycode key, Uint16 modifiers);

// The press of a key that types no text (F1..F10, Escape, Enter, editing and cursor keys, the
// keypad's when Num Lock is off), or {0, 0} for a modifier alone; nothing for keys that come as
// text or that the machine lacks.
std::optional<KeyPress> machineKeyOf(SDL_Keycode key, Uint16 modifiers);

// The presses of typed text: printable ASCII characters, others dropped.
std::vector<KeyPress> textKeys(std::string_view utf8);

}  // namespace lw
