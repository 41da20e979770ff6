/*
 * Sorts SDL key codes into keys for the window and presses for the machine, by fixed tables and
 * switches. The host asks windowKeyOf first and goes on to machineKeyOf only on None, so a key
 * taken by the window is not also pressed in the machine. Keys that type text get no press here;
 * they arrive as text events and go through textKeys instead.
 */
#include "hosts/sdl/key_map.h"

#include <array>
#include <utility>

#include "platform/keys.h"

namespace lw {

namespace {

constexpr std::array<std::pair<SDL_Keycode, KeyPress>, 25> keyTable{{
    {SDLK_F1, {0, scanFunction(1)}},   {SDLK_F2, {0, scanFunction(2)}},
    {SDLK_F3, {0, scanFunction(3)}},   {SDLK_F4, {0, scanFunction(4)}},
    {SDLK_F5, {0, scanFunction(5)}},   {SDLK_F6, {0, scanFunction(6)}},
    {SDLK_F7, {0, scanFunction(7)}},   {SDLK_F8, {0, scanFunction(8)}},
    {SDLK_F9, {0, scanFunction(9)}},   {SDLK_F10, {0, scanFunction(10)}},
    {SDLK_ESCAPE, {keyEscape, 0}},     {SDLK_RETURN, {keyEnter, 0}},
    {SDLK_KP_ENTER, {keyEnter, 0}},    {SDLK_BACKSPACE, {keyBackspace, 0}},
    {SDLK_TAB, {keyTab, 0}},           {SDLK_UP, {0, scanUp}},
    {SDLK_DOWN, {0, scanDown}},        {SDLK_LEFT, {0, scanLeft}},
    {SDLK_RIGHT, {0, scanRight}},      {SDLK_HOME, {0, scanHome}},
    {SDLK_END, {0, scanEnd}},          {SDLK_PAGEUP, {0, scanPgUp}},
    {SDLK_PAGEDOWN, {0, scanPgDn}},    {SDLK_INSERT, {0, scanIns}},
    {SDLK_DELETE, {0, scanDel}},
}};

// The keypad without Num Lock: cursor and editing keys (with it, the digits come as text).
constexpr std::array<std::pair<SDL_Keycode, KeyPress>, 10> keypadTable{{
    {SDLK_KP_8, {0, scanUp}},    {SDLK_KP_2, {0, scanDown}},   {SDLK_KP_4, {0, scanLeft}},
    {SDLK_KP_6, {0, scanRight}}, {SDLK_KP_7, {0, scanHome}},   {SDLK_KP_1, {0, scanEnd}},
    {SDLK_KP_9, {0, scanPgUp}},  {SDLK_KP_3, {0, scanPgDn}},   {SDLK_KP_0, {0, scanIns}},
    {SDLK_KP_PERIOD, {0, scanDel}},
}};

bool isModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT:
    case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}
}  // namespace

WindowKey windowKeyOf(SDL_Keycode key, Uint16 modifiers) {
  bool alt = (modifiers & KMOD_ALT) != 0;
  // Enter is also in keyTable, whatever the modifiers, so Alt+Enter has to be caught here first.
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    return WindowKey::ToggleFullScreen;
  }
  if (key == SDLK_F12) return WindowKey::Screenshot;
  return WindowKey::None;
}

std::optional<KeyPress> machineKeyOf(SDL_Keycode key, Uint16 modifiers) {
  for (const auto& [code, press] : keyTable) {
    if (code == key) return press;
  }
  // With Num Lock on, keypad 8 falls through to nullopt and its digit comes as text; with it off,
  // it is scanUp.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const auto& [code, press] : keypadTable) {
      if (code == key) return press;
    }
  }
  // A press with both fields zero is still a press, unlike nullopt: the host passes it on, except
  // when the key repeats.
  if (isModifier(key)) return KeyPress{0, 0};
  return std::nullopt;
}

std::vector<KeyPress> textKeys(std::string_view utf8) {
  std::vector<KeyPress> keys;
  // Each byte is tested by itself; a multi-byte character is not decoded first.
  for (char c : utf8) {
    if (isPrintable(c)) keys.push_back({c, 0});
  }
  return keys;
}

}  // namespace lw
