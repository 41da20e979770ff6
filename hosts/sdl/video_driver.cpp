#include "hosts/sdl/video_driver.h"

#include <SDL.h>

namespace lw {

namespace {
bool set(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool chooseVideoDriver(std::string& error) {
  if (set("SDL_VIDEODRIVER")) return true;  // the user's choice
  if (set("WAYLAND_DISPLAY")) return true;  // SDL's own order finds it
  if (!set("DISPLAY")) {
    error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

}  // namespace lw
