#include "hosts/sdl/event_watch.h"

#include <SDL_events.h>
#include <poll.h>

#include <algorithm>
#include <cmath>

#include "hosts/common/end_signals.h"
#include "hosts/sdl/sdl_host.h"

namespace lw {

namespace {
// SDL also keeps time in its event pump (focus, the screensaver's suspension): it runs at least
// this often.
constexpr double pumpSeconds = 0.1;
constexpr double nsPerSecond = 1e9;
constexpr double msPerSecond = 1000;
// Off X11 an end signal cannot wake SDL's wait: it is looked at this often (the end comes within
// twice that).
constexpr double signalLookSeconds = 0.1;

timespec spanOf(double seconds) {
  double whole = std::floor(seconds);
  return {time_t(whole), long((seconds - whole) * nsPerSecond)};
}
}  // namespace

EventWatch::EventWatch(WindowFrame& frame) : frame_(frame), fd_(frame.eventConnection()) {}

bool EventWatch::readable(const timespec* wait) {
  pollfd watched[] = {{fd_, POLLIN, 0}, {endSignalDescriptor(), POLLIN, 0}};
  return ppoll(watched, 2, wait, nullptr) != 0;  // an interruption counts too: it may end the run
}

void EventWatch::sleepOffX11(double seconds) {
  for (double end = steadySeconds() + seconds; !endSignalled();) {
    double left = end - steadySeconds();
    if (left <= 0) return;
    int ms = int(std::ceil(std::min(left, signalLookSeconds) * msPerSecond));
    if (SDL_WaitEventTimeout(nullptr, ms)) return;
  }
}

void EventWatch::sleep(double seconds) {
  if (seconds <= 0) return;
  if (fd_ < 0) {
    sleepOffX11(seconds);
    return;
  }
  // Read from the connection already, by a call that waited for the server, or made by the window
  // itself (a key's repeat): no sleep would see them.
  if (frame_.eventsQueued() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    readable_ = slept_ = true;
    return;
  }
  timespec span = spanOf(seconds);
  readable_ = readable(&span);
  slept_ = true;
}

void EventWatch::sleepAhead(double seconds) {
  if (seconds <= 0) return;
  pollfd watched{endSignalDescriptor(), POLLIN, 0};
  timespec span = spanOf(seconds);
  ppoll(&watched, 1, &span, nullptr);
  slept_ = false;  // the connection was not watched: waiting looks at it
}

bool EventWatch::waiting(double now) {
  bool slept = slept_;
  slept_ = false;
  if (fd_ < 0 || now - lastTaken_ >= pumpSeconds || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  if (frame_.eventsQueued()) return true;
  constexpr timespec noWait{};
  return slept ? readable_ : readable(&noWait);
}

}  // namespace lw
