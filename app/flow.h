// Leaving: handlers that abandon the running work (F3, F4, the end of the show) unwind to the one
// dispatcher (runProgram), which then starts the target. No return point piles up.
#pragma once

#include "app/clock_state.h"

namespace lw {

// What the dispatcher starts next.
enum class Target { TitleScreen, WindowedFace, FullScreenFace, GraphicShow };

// Thrown to leave; only runProgram catches it.
struct Leave {
  Target target;
};

// Abandon everything running and start the target from the dispatcher.
[[noreturn]] inline void leaveFor(Target target) { throw Leave{target}; }

// A handler that leaves for the target.
template <Target T>
void leaveHandler(void*) {
  leaveFor(T);
}

// A handler that runs F on the program's state (the platform's handler context).
template <void (*F)(ClockState&)>
void handler(void* context) {
  F(*static_cast<ClockState*>(context));
}

// The face set-up named by faceMode.
inline Target faceTarget(const ClockState& s) {
  return s.faceMode == FaceMode::Windowed ? Target::WindowedFace : Target::FullScreenFace;
}

}  // namespace lw
