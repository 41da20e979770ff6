/*
 * Asks SDL for the X handles behind a window.
 */
#include "hosts/sdl/x11/sdl_x11_window.h"

#include <SDL_syswm.h>

namespace lw {

X11Window x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version, so it is set before the query.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

}  // namespace lw
