// Whether SDL has events to take, told without asking SDL: taking events costs it a handful of
// calls to the system, and a frame's sleep can watch the display's connection instead.
#pragma once

#include <ctime>

#include "hosts/sdl/window_frame.h"

namespace lw {

class EventWatch {
 public:
  // Watch the connection the window's events come on; where it is unknown (SDL's window off X11)
  // events are always taken.
  explicit EventWatch(WindowFrame& frame);
  // Sleep `seconds`, or until events or an end signal come.
  void sleep(double seconds);
  // Sleep `seconds`, or until an end signal comes; events wait.
  void sleepAhead(double seconds);
  // Events may wait to be taken (at `now`, in steadySeconds).
  bool waiting(double now);
  // All events were taken at `now`.
  void taken(double now) { lastTaken_ = now; }

 private:
  bool readable(const timespec* wait);  // events (or an end signal) came within `wait`
  void sleepOffX11(double seconds);     // SDL's own wait, in slices short enough to see a signal

  WindowFrame& frame_;
  int fd_;
  bool slept_ = false;    // the connection was watched up to now: readable_ tells
  bool readable_ = false;
  double lastTaken_ = 0;
};

}  // namespace lw
