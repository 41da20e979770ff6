/*
 * Names the Wayland display whose connection has failed, starting from an SDL window or from the
 * wl_display itself; a null window or one of another subsystem gives none.
 */
#include "hosts/sdl/lost_display.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include "hosts/sdl/wayland/lost_connection.h"

namespace lw {

namespace {
// Where libwayland connects when WAYLAND_DISPLAY names nothing.
constexpr const char* defaultDisplayName = "wayland-0";
}  // namespace

std::optional<std::string> lostDisplayOf(wl_display* display) {
  if (wl_display_get_error(display) == 0) return std::nullopt;
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  return name != nullptr && *name != '\0' ? name : defaultDisplayName;
}

std::optional<std::string> lostWaylandDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version first and fails without it.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) {
    return std::nullopt;
  }
  return lostDisplayOf(info.info.wl.display);
}

}  // namespace lw
