/*
 * Takes the screen number from the end of DISPLAY and, when it is above 0, turns off SDL's use of
 * XRandR.
 */
#include "hosts/sdl/x_screen.h"

#include <SDL_hints.h>
#include <SDL_stdinc.h>

#include <climits>

#include "hosts/common/command_line.h"

namespace lw {

std::optional<int> xScreenNamed(std::string_view display) {
  std::size_t colon = display.rfind(':');
  // Dots in the host part don't count: "a.b:0" names no screen, "a.b:0.1" names 1.
  std::size_t dot = colon == std::string_view::npos ? colon : display.find('.', colon);
  if (dot == std::string_view::npos) return std::nullopt;
  std::optional<std::int64_t> screen = wholeNumber(display.substr(dot + 1), 0, INT_MAX);
  if (!screen) return std::nullopt;
  return int(*screen);
}

void keepToNamedXScreen() {
  const char* display = SDL_getenv("DISPLAY");
  std::optional<int> screen = display != nullptr ? xScreenNamed(display) : std::nullopt;
  // Without XRandR SDL knows the display's default screen alone, which the name chose.
  if (screen.value_or(0) > 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
}

}  // namespace lw
