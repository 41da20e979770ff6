// From Windows' key messages to the machine's key presses, and the window's own keys: the keys
// typed as text come as WM_CHAR, the others as virtual keys of WM_KEYDOWN and WM_SYSKEYDOWN.
#pragma once

#include <optional>

#include "hosts/common/window_key.h"
#include "platform/platform.h"

namespace lw {

// The window's own keys (Alt+Enter, F11: full screen; F12: screenshot); they never reach the machine.
WindowKey windowKeyOfVirtual(unsigned virtualKey, bool alt);

// The press of a key that types no text (F1..F10, Escape, Enter, editing and cursor keys, the
// keypad's as Windows gives them without Num Lock), or {0, 0} for a modifier alone; nothing for keys
// that come as text or that the machine lacks.
std::optional<KeyPress> machineKeyOfVirtual(unsigned virtualKey);

// The press of a typed character: printable ASCII, nothing for others.
std::optional<KeyPress> typedKey(unsigned character);

}  // namespace lw
