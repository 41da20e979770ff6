/*
 * Runs the program as a loop driven by exceptions. Each target runs until a Leave unwinds the
 * stack to the inner catch, which names the next target. ProgramEnded passes that catch and
 * reaches the outer one, which returns its reason.
 */
#include "app/program.h"

#include "app/flow.h"
#include "app/title.h"
#include "faces/full_screen_face.h"
#include "faces/windowed_face.h"
#include "graphic/graphic_show.h"

namespace lw {

namespace {
[[noreturn]] void start(ClockState& s, Target target) {
  switch (target) {
    case Target::TitleScreen: titleScreen(s);
    case Target::WindowedFace: enterWindowedFace(s);
    case Target::FullScreenFace: enterFullScreenFace(s);
    case Target::GraphicShow: runGraphicShow(s);
  }
  titleScreen(s);
}
}  // namespace

const char* runProgram(ClockState& s) {
  // Must come before any handler runs, because handler<F> casts this context back to ClockState.
  s.pf.setHandlerContext(&s);
  try {
    startUp(s);
    Target target = Target::TitleScreen;
    for (;;) {
      try {
        start(s, target);
      } catch (const Leave& leave) {
        target = leave.target;
      }
    }
  } catch (const ProgramEnded& end) {
    return end.reason;
  }
}

}  // namespace lw
