// A window made by someone else (a screensaver's) that SDL draws into but does not watch: SDL is
// made to hear of its resizes and exposures, and we of its end.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace lw {

// From now on `window`'s resizes and exposures come as SDL's window events (SDL selects none on a
// window it did not make), and hostWindowEnded tells its end. Nothing off X11.
void followHostWindow(SDL_Window* window);

// The event says that `window`, followed, has been destroyed.
bool hostWindowEnded(const SDL_Event& event, SDL_Window* window);

}  // namespace lw
