// The program's draws from the random source.
#pragma once

#include <cmath>

#include "platform/platform.h"

namespace lw {

// A whole number from 0 to below n: random01 times n, rounded down.
inline int rnd(Platform& pf, float n) { return int(std::floor(pf.random01() * n)); }

// A whole number from 1 to n.
inline int wholeUpTo(Platform& pf, int n) { return rnd(pf, float(n)) + 1; }

// Seed the random source with the clock's seconds since midnight.
inline void seedFromClock(Platform& pf) { pf.seedRandom(pf.secondsSinceMidnight()); }

}  // namespace lw
