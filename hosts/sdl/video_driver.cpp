/*
 * Settles from the environment which SDL video driver applies. chooseVideoDriver runs before SDL
 * starts and pins X11 when DISPLAY is the sole display named; waylandChosen foretells whether SDL
 * would end up on Wayland. An empty variable counts as unset in both.
 */
#include "hosts/sdl/video_driver.h"

#include <SDL.h>

namespace lw {

namespace {
constexpr const char* waylandDriver = "wayland";

bool set(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && *value != '\0';
}

// The display variable each of SDL's drivers for a desktop needs.
const char* displayVariableOf(const char* driver) {
  if (SDL_strcasecmp(driver, "x11") == 0) return "DISPLAY";
  if (SDL_strcasecmp(driver, waylandDriver) == 0) return "WAYLAND_DISPLAY";
  return nullptr;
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

bool waylandChosen() {
  if (set("SDL_VIDEODRIVER")) {
    // SDL takes a comma-separated list here and its first entry decides: "wayland,x11" gives
    // "wayland". Without a comma, find returns npos and substr keeps the whole string.
    std::string asked = SDL_getenv("SDL_VIDEODRIVER");
    return SDL_strcasecmp(asked.substr(0, asked.find(',')).c_str(), waylandDriver) == 0;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    const char* variable = displayVariableOf(driver);
    // Drivers that need neither display variable are passed over.
    if (variable != nullptr && set(variable)) return SDL_strcasecmp(driver, waylandDriver) == 0;
  }
  return false;
}

}  // namespace lw
