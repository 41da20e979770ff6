// A Wayland compositor that goes away under the window: SDL only asks the program to quit, as if the
// window had been closed; the clock ends as it does when an X display is lost instead.
#pragma once

#include <SDL_video.h>

#include <optional>
#include <string>

namespace lw {

// The name of the Wayland display whose connection broke under `window`; none while it holds, and
// off Wayland (a lost X display ends the program at once: takeXErrors).
std::optional<std::string> lostWaylandDisplay(SDL_Window* window);

}  // namespace lw
