// DIDAD.SPD: the graphic speed kept between runs, one decimal line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/clock_state.h"

namespace lw {

inline constexpr std::string_view speedFileName = "DIDAD.SPD";

// The value as the file writes it: fixed point, up to 7 significant digits, no 0 before the point.
std::string speedText(float value);

// Create the file if missing and read its last number into graphicSpeed (left as it is without one).
void loadGraphicSpeed(ClockState& s);
// Replace the file with graphicSpeed and CR LF; a failure is reported on stderr with its reason and
// the value kept, and so is, once, a save that could not keep the file's setgid or setuid.
void saveGraphicSpeed(ClockState& s);

}  // namespace lw
