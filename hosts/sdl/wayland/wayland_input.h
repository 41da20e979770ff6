// The seat's keyboard and pointer on our Wayland window, as SDL would give them: keys (repeated as
// the compositor says) and their text as SDL's key and text events, the keyboard's focus as its
// window events, motion as its mouse motion; the pointer's image over the window shown or hidden.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>

namespace lw {

class WaylandInput {
 public:
  // Pointer images come from the cursor theme in memory shared through `shm`, on a surface of
  // `compositor`'s.
  WaylandInput(wl_compositor* compositor, wl_shm* shm);
  WaylandInput(const WaylandInput&) = delete;
  WaylandInput& operator=(const WaylandInput&) = delete;
  ~WaylandInput();

  // The seat the registry announced as `name`; the first one only.
  void bindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  // The keyboard's focus is on our window.
  bool focused() const;
  // The pointer's image over the window shown or hidden.
  void showPointer(bool shown);
  // The held key's repeats due at `now` (steadySeconds), as SDL's events.
  void repeatKeys(double now);
  // When the held key next repeats; a very large number when none does.
  double nextRepeatSeconds() const;

 private:
  struct Seat;  // the listeners' state
  std::unique_ptr<Seat> seat_;
};

}  // namespace lw
