/*
 * Sleeps for a given time yet wakes as soon as the X server sends something, by polling the
 * connection's socket. sleep() keeps what its poll found, and the next waiting() uses that once
 * instead of polling again. Without a socket the sleep is plain and waiting() answers yes.
 */
#include "platform/sdl/event_watch.h"

#include <SDL_events.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <thread>

#ifdef LW_X11
#include <X11/Xlib.h>
#endif

namespace lw {

namespace {
// SDL also keeps time in its event pump (focus, the screensaver's suspension): it runs at least
// this often.
constexpr double pumpSeconds = 0.1;
constexpr double nsPerSecond = 1e9;
}  // namespace

EventWatch::EventWatch(SDL_Window* window) {
#ifdef LW_X11
  SDL_SysWMinfo info;
  // SDL fills info only when its version is set beforehand.
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool EventWatch::readable(const timespec* wait) {
  pollfd watched{fd_, POLLIN, 0};
  return ppoll(&watched, 1, wait, nullptr) != 0;  // a signal counts: it may end the run
}

void EventWatch::sleep(double seconds) {
  if (seconds <= 0) return;
  if (fd_ < 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return;
  }
  double whole = std::floor(seconds);
  timespec span{time_t(whole), long((seconds - whole) * nsPerSecond)};
  readable_ = readable(&span);
  slept_ = true;
}

bool EventWatch::waiting(double now) {
  bool slept = slept_;
  slept_ = false;
  if (fd_ < 0 || now - lastTaken_ >= pumpSeconds || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
#ifdef LW_X11
  // Events that Xlib has already read no longer make the socket readable, so its queue is asked
  // first.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
#endif
  constexpr timespec noWait{};
  return slept ? readable_ : readable(&noWait);
}

}  // namespace lw
