// The star field: scatter, plot and the one-star-per-pass drift.
#pragma once

#include <span>

#include "app/clock_state.h"

namespace lw {

// Fill every entry (from 1) with a random star.
void scatterStars(Platform& pf, std::span<Star> table);
// Plot every star (from 1) in its colour.
void plotAllStars(Platform& pf, std::span<const Star> table);
// Move one small and one large star for the given face.
void starStep(ClockState& s, FaceMode face);

}  // namespace lw
