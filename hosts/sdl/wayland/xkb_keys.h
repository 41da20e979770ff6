// From the compositor's keys to SDL's: the keycode SDL gives a key (by its place for the keys that
// type no text, by its unshifted character for the others), the modifiers held, and the text typed.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>

struct xkb_state;
struct xkb_compose_state;

namespace lw {

struct SdlKey {
  SDL_Keycode sym = SDLK_UNKNOWN;
  Uint16 mod = KMOD_NONE;
  std::string text;  // printable text typed, UTF-8; empty with Ctrl held, as SDL has it
};

// The key of evdev code `code` pressed in `state`; its text composed with the dead keys before it
// where `compose` (the locale's sequences) is given.
SdlKey sdlKeyOf(xkb_state* state, xkb_compose_state* compose, std::uint32_t code);

// The key pressed, as SDL's key event and then its text event; `repeat` when held down.
void pushKeyDown(const SdlKey& key, bool repeat);

}  // namespace lw
