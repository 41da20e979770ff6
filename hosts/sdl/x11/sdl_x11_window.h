// The X side of an SDL window, for the X11 part's own requests.
#pragma once

#include <SDL_video.h>
#include <X11/Xlib.h>

namespace lw {

struct X11Window {
  Display* display = nullptr;  // SDL's connection
  Window window = None;
};

// The X display and window of `window`; display nullptr when it is not on X11.
X11Window x11WindowOf(SDL_Window* window);

}  // namespace lw
