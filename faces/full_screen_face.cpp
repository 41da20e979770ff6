// Placeholder until this target is built: back to the title screen.
#include "faces/full_screen_face.h"

#include "app/flow.h"

namespace lw {

void enterFullScreenFace(ClockState&) { leaveFor(Target::TitleScreen); }

}  // namespace lw
