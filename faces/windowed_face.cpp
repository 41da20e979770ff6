// Placeholder until this target is built: back to the title screen.
#include "faces/windowed_face.h"

#include "app/flow.h"

namespace lw {

void enterWindowedFace(ClockState&) { leaveFor(Target::TitleScreen); }

}  // namespace lw
