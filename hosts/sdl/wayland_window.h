// A window of our own on Wayland. Every window of SDL's on Wayland is an OpenGL one: it loads EGL,
// and without a graphics card Mesa's software driver with LLVM, some 50 MB for a picture that our
// shared buffers show anyway. Ours is an xdg-shell toplevel framed by the compositor; its input
// comes to the host as SDL's events, so the host keeps one dispatcher whichever window it has.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosts/common/window_placement.h"
#include "hosts/sdl/presenter.h"

namespace lw {

class WaylandWindow {
 public:
  virtual ~WaylandWindow() = default;

  // The first output's area, in the window's units: where the window's size is chosen.
  virtual Rect usableArea() const = 0;
  // Map the window at `w` x `h` (or covering its output), titled and named for the desktop's entry;
  // false when the connection breaks first.
  virtual bool show(int w, int h, bool fullScreen, const char* title, const char* appId) = 0;
  // Full screen on or off; leaving it brings back the size it had.
  virtual void setFullScreen(bool on) = 0;
  // The pointer over the window shown or hidden.
  virtual void showPointer(bool shown) = 0;
  // Retitle the window (UTF-8).
  virtual void setTitle(const char* utf8) = 0;
  // The keyboard's focus is on the window.
  virtual bool focused() const = 0;
  // Ask the desktop to draw the user's attention to the window.
  virtual void askAttention() = 0;
  // Seconds of one refresh of the window's output; 0 when it tells none.
  virtual double refreshSeconds() const = 0;

  // The connection's file descriptor, readable when the compositor has sent something.
  virtual int connectionFd() const = 0;
  // Sent requests out; true when events already read wait to be taken.
  virtual bool eventsQueued() = 0;
  // Take what the compositor sent, without waiting: as SDL's events (keys, text, focus, pointer
  // motion, size, close; SDL_QUIT once the connection broke).
  virtual void pump() = 0;
  // The key held down repeats as SDL's events when due at `now` (steadySeconds).
  virtual void repeatKeys(double now) = 0;
  // When the held key next repeats, in steadySeconds; a very large number when none does.
  virtual double nextRepeatSeconds() const = 0;
  // The name of the display once its connection broke; none while it holds.
  virtual std::optional<std::string> lostDisplay() const = 0;
  // Our shared buffers on the window's surface; nullptr where the compositor shares no memory.
  virtual std::unique_ptr<Presenter> presenter() = 0;
};

// Connected to the compositor of WAYLAND_DISPLAY, not yet shown; nullptr where it cannot be, or where
// the compositor draws no frames (SDL's window draws its own there).
std::unique_ptr<WaylandWindow> connectWaylandWindow();

}  // namespace lw
