// The window around the picture as a desktop user expects it: opened centred at the largest size
// that fits, full screen with or without a window manager, the pointer out of the way there. SDL's
// window, or on Wayland one of our own.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <memory>
#include <optional>
#include <string>

#include "hosts/common/window_placement.h"
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/wayland_window.h"
#include "hosts/sdl/window_options.h"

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
  // Open our own Wayland window as the options ask, and the presenter of its shared buffers;
  // nullptr where there can be none (then SDL's). Call with SDL's events started, not its video.
  std::unique_ptr<Presenter> openWayland(const WindowOptions& options);
  // Open SDL's window as the options ask (or adopt the X window they name); nothing, with the
  // reason, when it cannot be. The window stays SDL's to destroy.
  SDL_Window* open(const WindowOptions& options, std::string& error);
  // Full screen on or off; leaving it brings back the window's size and place.
  void toggleFullScreen();
  // Pointer motion shows the pointer again; a window of someone else's may end.
  void handle(const SDL_Event& event);
  // Hide the pointer once it has been still long enough in full screen; repeat the key held down.
  void tick();
  // When tick next has something to do, in steadySeconds; a very large number when nothing.
  double nextTickSeconds() const;
  // The window covers the screen.
  bool fullScreen() const { return fullScreen_; }
  // The window was made by someone else (a screensaver's): it is theirs to size and name.
  bool foreign() const { return foreign_; }
  // The window made by someone else has gone: the clock ends, quietly.
  bool gone() const;
  // SDL's window, ours or not; none for our own Wayland window.
  SDL_Window* window() const { return window_; }

  // Retitle the window: `utf8` where the desktop reads UTF-8, `plain` (ASCII) elsewhere.
  void setTitle(const char* utf8, const char* plain);
  // The keyboard's focus is on the window.
  bool focused() const;
  // Ask for the user's attention until the window has the focus, or no more.
  void askAttention(bool asked);
  // Seconds of one refresh of the window's display; 0 when it tells none.
  double refreshSeconds() const;

  // The file descriptor of the display connection the window's events come on; -1 when SDL's
  // window has them elsewhere than X11.
  int eventConnection() const;
  // Events were read from that connection and wait to be taken.
  bool eventsQueued() const;
  // What came for our own window, as SDL's events.
  void pumpEvents();
  // The name of the Wayland display whose connection broke under the window; none while it holds.
  std::optional<std::string> lostDisplay() const;

 private:
  SDL_Window* create(const WindowOptions& options, std::string& error);
  void place(int scale, bool asked);  // size and centre, once the frame is known
  Borders frameBorders();             // the window manager's frame, once it tells it
  void enterFullScreen();
  void leaveFullScreen();
  void enterOwnFullScreen();          // no window manager: cover the display by hand
  void leaveOwnFullScreen();
  void showPointer(bool shown);
  double pointerHideSeconds() const;  // when the still pointer hides

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WaylandWindow> wayland_;  // instead of window_
  bool foreign_ = false;
  bool ended_ = false;  // the foreign window was destroyed
  bool fullScreen_ = false;
  bool ownFullScreen_ = false;
  SDL_Rect windowed_{};  // the window's place before full screen
  bool pointerShown_ = true;
  double lastMotionSeconds_ = 0;
};

}  // namespace lw
