// The window's icon, for the desktop's task bar and window switcher (_NET_WM_ICON on X11): the
// installed one, or the source's for a program run where it was built.
#pragma once

#include <SDL_video.h>

namespace lw {

// Give the window the clock's icon; without one found, the window stays as it is.
void setWindowIcon(SDL_Window* window);

}  // namespace lw
