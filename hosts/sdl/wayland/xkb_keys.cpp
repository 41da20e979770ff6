/*
 * Turns an evdev key code into an SDL keycode, modifiers and typed text, and queues them as SDL
 * events. sdlKeyOf reads the modifiers from the xkb state, takes the keycode from a fixed table or
 * from the key's unshifted character, and gets the text by way of the compose sequence;
 * pushKeyDown then sends the key event and, if there is text, a text event after it. The compose
 * state carries over from one key press to the next.
 */
#include "hosts/sdl/wayland/xkb_keys.h"

#include <SDL_events.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <utility>

namespace lw {

namespace {
// xkb numbers keys from the evdev codes up.
constexpr std::uint32_t xkbOffset = 8;
constexpr char firstPrintable = ' ', deleteChar = 127;
constexpr std::size_t textBytes = 64;

// Looked up by the key's place, so these keep their keycode in whatever layout is active; other
// keys go through characterKey.
constexpr std::array<std::pair<std::uint32_t, SDL_Keycode>, 55> placedKeys{{
    {KEY_ESC, SDLK_ESCAPE},         {KEY_F1, SDLK_F1},           {KEY_F2, SDLK_F2},
    {KEY_F3, SDLK_F3},              {KEY_F4, SDLK_F4},           {KEY_F5, SDLK_F5},
    {KEY_F6, SDLK_F6},              {KEY_F7, SDLK_F7},           {KEY_F8, SDLK_F8},
    {KEY_F9, SDLK_F9},              {KEY_F10, SDLK_F10},         {KEY_F11, SDLK_F11},
    {KEY_F12, SDLK_F12},            {KEY_ENTER, SDLK_RETURN},    {KEY_KPENTER, SDLK_KP_ENTER},
    {KEY_BACKSPACE, SDLK_BACKSPACE}, {KEY_TAB, SDLK_TAB},        {KEY_UP, SDLK_UP},
    {KEY_DOWN, SDLK_DOWN},          {KEY_LEFT, SDLK_LEFT},       {KEY_RIGHT, SDLK_RIGHT},
    {KEY_HOME, SDLK_HOME},          {KEY_END, SDLK_END},         {KEY_PAGEUP, SDLK_PAGEUP},
    {KEY_PAGEDOWN, SDLK_PAGEDOWN},  {KEY_INSERT, SDLK_INSERT},   {KEY_DELETE, SDLK_DELETE},
    {KEY_KP0, SDLK_KP_0},           {KEY_KP1, SDLK_KP_1},        {KEY_KP2, SDLK_KP_2},
    {KEY_KP3, SDLK_KP_3},           {KEY_KP4, SDLK_KP_4},        {KEY_KP5, SDLK_KP_5},
    {KEY_KP6, SDLK_KP_6},           {KEY_KP7, SDLK_KP_7},        {KEY_KP8, SDLK_KP_8},
    {KEY_KP9, SDLK_KP_9},           {KEY_KPDOT, SDLK_KP_PERIOD}, {KEY_KPSLASH, SDLK_KP_DIVIDE},
    {KEY_KPASTERISK, SDLK_KP_MULTIPLY}, {KEY_KPMINUS, SDLK_KP_MINUS}, {KEY_KPPLUS, SDLK_KP_PLUS},
    {KEY_LEFTSHIFT, SDLK_LSHIFT},   {KEY_RIGHTSHIFT, SDLK_RSHIFT}, {KEY_LEFTCTRL, SDLK_LCTRL},
    {KEY_RIGHTCTRL, SDLK_RCTRL},    {KEY_LEFTALT, SDLK_LALT},    {KEY_RIGHTALT, SDLK_RALT},
    {KEY_LEFTMETA, SDLK_LGUI},      {KEY_RIGHTMETA, SDLK_RGUI},  {KEY_CAPSLOCK, SDLK_CAPSLOCK},
    {KEY_NUMLOCK, SDLK_NUMLOCKCLEAR}, {KEY_SCROLLLOCK, SDLK_SCROLLLOCK}, {KEY_PAUSE, SDLK_PAUSE},
    {KEY_SYSRQ, SDLK_PRINTSCREEN},
}};

// xkb names a modifier without its side, so the left one stands for both.
constexpr std::array<std::pair<const char*, Uint16>, 6> modifierNames{{
    {XKB_MOD_NAME_SHIFT, KMOD_LSHIFT}, {XKB_MOD_NAME_CTRL, KMOD_LCTRL}, {XKB_MOD_NAME_ALT, KMOD_LALT},
    {XKB_MOD_NAME_LOGO, KMOD_LGUI},    {XKB_MOD_NAME_NUM, KMOD_NUM},    {XKB_MOD_NAME_CAPS, KMOD_CAPS},
}};

// The unshifted character of the key in its layout, as SDL's keycode of a key that types.
SDL_Keycode characterKey(xkb_state* state, xkb_keycode_t key) {
  xkb_keymap* keymap = xkb_state_get_keymap(state);
  const xkb_keysym_t* syms = nullptr;
  // Level 0 leaves Shift out of account, so the key that types a or A gives 97 for either.
  int n = xkb_keymap_key_get_syms_by_level(keymap, key, xkb_state_key_get_layout(state, key), 0, &syms);
  if (n != 1) return SDLK_UNKNOWN;
  std::uint32_t c = xkb_keysym_to_utf32(syms[0]);
  return c >= std::uint32_t(firstPrintable) && c != std::uint32_t(deleteChar) ? SDL_Keycode(c) : SDLK_UNKNOWN;
}

// The key's symbol after the sequence it may end or go on: none while the sequence goes on or once
// it fails, the composed one once it is complete.
xkb_keysym_t composed(xkb_compose_state* compose, xkb_keysym_t sym) {
  // The feed ignores modifier symbols, so pressing Shift in the middle of a sequence does not end
  // it.
  if (compose == nullptr || xkb_compose_state_feed(compose, sym) != XKB_COMPOSE_FEED_ACCEPTED) return sym;
  switch (xkb_compose_state_get_status(compose)) {
    case XKB_COMPOSE_NOTHING:
      return sym;
    case XKB_COMPOSE_COMPOSED: {
      xkb_keysym_t done = xkb_compose_state_get_one_sym(compose);
      xkb_compose_state_reset(compose);
      return done;
    }
    case XKB_COMPOSE_CANCELLED:
      xkb_compose_state_reset(compose);
      return XKB_KEY_NoSymbol;
    case XKB_COMPOSE_COMPOSING:
      return XKB_KEY_NoSymbol;
  }
  return sym;
}
}  // namespace

SdlKey sdlKeyOf(xkb_state* state, xkb_compose_state* compose, std::uint32_t code) {
  SdlKey k;
  const xkb_keycode_t key = code + xkbOffset;
  for (const auto& [name, mod] : modifierNames) {
    // The call gives -1 for a name the keymap lacks, which must not count as active.
    if (xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0) k.mod |= mod;
  }
  auto placed = std::find_if(placedKeys.begin(), placedKeys.end(), [&](const auto& p) { return p.first == code; });
  k.sym = placed != placedKeys.end() ? placed->second : characterKey(state, key);
  // This advances the compose state, so sdlKeyOf is to be called once for a press; a second call
  // would enter the symbol twice.
  xkb_keysym_t sym = composed(compose, xkb_state_key_get_one_sym(state, key));
  char text[textBytes];
  // Combinations with Ctrl type nothing. The cast matters where char is signed: é begins with byte
  // 195, which would be negative and fail the test.
  if ((k.mod & KMOD_CTRL) == 0 && xkb_keysym_to_utf8(sym, text, sizeof text) > 0 &&
      static_cast<unsigned char>(text[0]) >= firstPrintable && text[0] != deleteChar) {
    k.text = text;
  }
  return k;
}

void pushKeyDown(const SdlKey& key, bool repeat) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.repeat = repeat ? 1 : 0;
  down.key.keysym.sym = key.sym;
  down.key.keysym.mod = key.mod;
  SDL_PushEvent(&down);
  if (key.text.empty()) return;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The last byte is left out of the copy, and as the event was zeroed it ends the text.
  key.text.copy(text.text.text, sizeof text.text.text - 1);
  SDL_PushEvent(&text);
}

}  // namespace lw
