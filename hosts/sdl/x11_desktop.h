// What SDL does not tell of an X desktop: whether a window manager runs, and the screen's own window.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <optional>

namespace lw {

// A window manager looks after the window (always true off X11, where the desktop does).
bool windowManagerRuns(SDL_Window* window);

// A manager that tells its frame's size looks after the window: an X11 one (a Wayland compositor
// tells none).
bool frameSizesTold(SDL_Window* window);

// Name the window: `utf8` where the desktop reads UTF-8 (_NET_WM_NAME), `plain` (ASCII) elsewhere.
// SDL alone names an X window by the C library's locale, which mangles all beyond ASCII in "C".
void setWindowTitle(SDL_Window* window, const char* utf8, const char* plain);

// The X window exists on DISPLAY (true off X11, where nothing can tell).
bool windowExists(std::uint64_t id);

// The root window of the default screen of DISPLAY, for drawing on the whole screen.
std::optional<std::uint64_t> rootWindowId();

// The file descriptor of the X connection `window`'s events come on; -1 off X11.
int eventConnectionOf(SDL_Window* window);

// Xlib has read events from `window`'s connection that SDL has not taken yet (false off X11).
bool eventsQueuedFor(SDL_Window* window);

}  // namespace lw
