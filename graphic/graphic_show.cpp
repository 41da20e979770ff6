// Placeholder until this target is built: back to the title screen.
#include "graphic/graphic_show.h"

#include "app/flow.h"

namespace lw {

void runGraphicShow(ClockState&) { leaveFor(Target::TitleScreen); }

}  // namespace lw
