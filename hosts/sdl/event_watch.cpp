#include "hosts/sdl/event_watch.h"

#include <SDL_events.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "hosts/sdl/x11_desktop.h"

namespace lw {

namespace {
// SDL also keeps time in its event pump (focus, the screensaver's suspension): it runs at least
// this often.
constexpr double pumpSeconds = 0.1;
constexpr double nsPerSecond = 1e9;
}  // namespace

EventWatch::EventWatch(SDL_Window* window) : window_(window), fd_(eventConnectionOf(window)) {}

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
  if (eventsQueuedFor(window_)) return true;
  constexpr timespec noWait{};
  return slept ? readable_ : readable(&noWait);
}

}  // namespace lw
