// The window around the picture as a desktop user expects it: opened centred at the largest size
// that fits, full screen with or without a window manager, the pointer out of the way there.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <string>

#include "hosts/sdl/window_options.h"
#include "hosts/common/window_placement.h"

namespace lw {

inline constexpr const char* windowTitle = "LumenWatch";

// The windows SDL makes from now on carry the desktop entry's name as their class (X11) and app id
// (Wayland), so that docks and task bars match them to the entry and its icon; unless the user
// named them (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS). Call before SDL starts its video.
void nameWindowsForDesktop();

// The options (or XSCREENSAVER_WINDOW) have the clock draw into a window made by someone else.
bool foreignWindowAsked(const WindowOptions& options);

class WindowFrame {
 public:
  // Open the window as the options ask (or adopt the X window they name); nothing, with the reason,
  // when it cannot be. The window stays SDL's to destroy.
  SDL_Window* open(const WindowOptions& options, std::string& error);
  // Full screen on or off; leaving it brings back the window's size and place.
  void toggleFullScreen();
  // Pointer motion shows the pointer again; a window of someone else's may end.
  void handle(const SDL_Event& event);
  // Hide the pointer once it has been still long enough in full screen.
  void tick();
  // When tick next has something to do, in steadySeconds; a very large number when nothing.
  double nextTickSeconds() const;
  // The window covers the screen.
  bool fullScreen() const { return fullScreen_; }
  // The window was made by someone else (a screensaver's): it is theirs to size and name.
  bool foreign() const { return foreign_; }
  // The window made by someone else has gone: the clock ends, quietly.
  bool gone() const;
  // The window, when it is ours to name and flash; else none.
  SDL_Window* ownWindow() const { return foreign_ ? nullptr : window_; }
  // The window, ours or not.
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* create(const WindowOptions& options, std::string& error);
  void place(int scale, bool asked);  // size and centre, once the frame is known
  Borders frameBorders();             // the window manager's frame, once it tells it
  void enterOwnFullScreen();          // no window manager: cover the display by hand
  void leaveOwnFullScreen();
  void showPointer(bool shown);

  SDL_Window* window_ = nullptr;
  bool foreign_ = false;
  bool ended_ = false;  // the foreign window was destroyed
  bool fullScreen_ = false;
  bool ownFullScreen_ = false;
  SDL_Rect windowed_{};  // the window's place before full screen
  bool pointerShown_ = true;
  double lastMotionSeconds_ = 0;
};

}  // namespace lw
