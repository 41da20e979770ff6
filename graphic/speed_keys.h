// The Up and Down keys during the figures, with the speed limits and their messages.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Text cell where the limit messages show.
struct MessagePlace {
  int row;
  int column;
};

// The messages' cell in the full-screen show.
inline constexpr MessagePlace fullScreenMessagePlace{23, 1};
// The messages' cell in the window show.
inline constexpr MessagePlace windowMessagePlace{14, 15};

// graphicSpeed change per Up or Down.
inline constexpr float speedKeyStep = 0.001f;
// Below this graphicSpeed the minimum message shows and the speed jumps to speedAfterMinimum.
inline constexpr float minimumGraphicSpeed = 0.0001f;
// graphicSpeed after falling below the minimum: a little above it, not at it.
inline constexpr float speedAfterMinimum = 0.0015f;
// The highest graphicSpeed; above it the maximum message shows.
inline constexpr float maximumGraphicSpeed = 0.3f;

// Take one key: Up raises graphicSpeed, Down lowers it, others are dropped; then hold it to its
// limits, showing the limit's message for a second and blanking its cells.
void readSpeedKeys(ClockState& s, MessagePlace place);

}  // namespace lw
