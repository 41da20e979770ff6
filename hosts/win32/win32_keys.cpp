/*
 * Translates virtual keys and typed characters, without state of its own. The window asks
 * windowKeyOfVirtual first and goes on to machineKeyOfVirtual when that gives None; typedKey
 * serves WM_CHAR apart from both. Enter, Escape, Tab and Backspace are in the table, and the
 * control characters that Windows also sends for them fail the printable test, so one stroke makes
 * one press.
 */
#include "hosts/win32/win32_keys.h"

#include <windows.h>

#include <array>
#include <utility>

#include "platform/keys.h"

namespace lw {

namespace {

// The keypad without Num Lock gives these same virtual keys: no table of its own.
constexpr std::array<std::pair<unsigned, KeyPress>, 24> keyTable{{
    {VK_F1, {0, scanFunction(1)}},  {VK_F2, {0, scanFunction(2)}},  {VK_F3, {0, scanFunction(3)}},
    {VK_F4, {0, scanFunction(4)}},  {VK_F5, {0, scanFunction(5)}},  {VK_F6, {0, scanFunction(6)}},
    {VK_F7, {0, scanFunction(7)}},  {VK_F8, {0, scanFunction(8)}},  {VK_F9, {0, scanFunction(9)}},
    {VK_F10, {0, scanFunction(10)}}, {VK_ESCAPE, {keyEscape, 0}},   {VK_RETURN, {keyEnter, 0}},
    {VK_BACK, {keyBackspace, 0}},   {VK_TAB, {keyTab, 0}},          {VK_UP, {0, scanUp}},
    {VK_DOWN, {0, scanDown}},       {VK_LEFT, {0, scanLeft}},       {VK_RIGHT, {0, scanRight}},
    {VK_HOME, {0, scanHome}},       {VK_END, {0, scanEnd}},         {VK_PRIOR, {0, scanPgUp}},
    {VK_NEXT, {0, scanPgDn}},       {VK_INSERT, {0, scanIns}},      {VK_DELETE, {0, scanDel}},
}};

bool isModifier(unsigned key) {
  switch (key) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
    case VK_MENU: case VK_LMENU: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_CAPITAL:
    case VK_NUMLOCK: case VK_SCROLL:
      return true;
    default:
      return false;
  }
}
}  // namespace

WindowKey windowKeyOfVirtual(unsigned virtualKey, bool alt) {
  if (virtualKey == VK_F11 || (alt && virtualKey == VK_RETURN)) return WindowKey::ToggleFullScreen;
  if (virtualKey == VK_F12) return WindowKey::Screenshot;
  return WindowKey::None;
}

std::optional<KeyPress> machineKeyOfVirtual(unsigned virtualKey) {
  for (const auto& [code, press] : keyTable) {
    if (code == virtualKey) return press;
  }
  // An empty press differs from nullopt: the window counts it as handled, but drops its repeats.
  if (isModifier(virtualKey)) return KeyPress{0, 0};
  return std::nullopt;
}

std::optional<KeyPress> typedKey(unsigned character) {
  // The range is tested before the cast: 0x141 cut to a char would be 0x41, an 'A'.
  if (character > 0x7F || !isPrintable(char(character))) return std::nullopt;
  return KeyPress{char(character), 0};
}

}  // namespace lw
