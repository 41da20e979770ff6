/*
 * Drifts the stars leftwards, one small and one large star per step. A step erases the star under
 * each cursor, moves it by its class's step and plots it again; one that has passed column 0 then
 * gets a new row, class and colour at column 640. The two cursors wrap separately, so a large star
 * moves once in 20 steps and a small one once in 125.
 */
#include "stars/stars.h"

#include <cmath>

#include "app/random_draws.h"

namespace lw {

namespace {
constexpr std::int16_t returnColumn = 640;
constexpr int columns = 640;
constexpr int rows = 480;

std::int16_t shadeOfClass(int n) { return n == 1 ? 8 : n == 2 ? 7 : 15; }

// The step of each speed class (index 1..3), per table and face.
constexpr float smallStepsWindowed[4] = {0, 1.0f, 2.5f, 3.5f};
constexpr float smallStepsFullScreen[4] = {0, 1.0f, 2.5f, 3.0f};
constexpr float largeSteps[4] = {0, 0.8f, 1.5f, 2.2f};

// The new column in single precision, rounded with halves to even.
void move(Star& star, const float (&steps)[4]) {
  // Rounding makes the fractional steps uneven: with 2.5, column 640 gives 637.5 and so 638, then
  // 635.5 and so 636, two columns each time, while an odd 639 gives 636.5 and so 636, three
  // columns.
  float column = float(star.x) - steps[star.speedClass];
  star.x = std::int16_t(std::nearbyint(column));
}

void respawnSmallStar(Platform& pf, Star& star) {
  seedFromClock(pf);
  // The shade has a draw of its own, so a star of class 2 or 3 can come back in 8, 7 or 15
  // whatever its class; class 1 ignores it and takes 8.
  std::int16_t shade = shadeOfClass(wholeUpTo(pf, 3));
  star.x = returnColumn;
  star.y = std::int16_t(wholeUpTo(pf, rows));
  star.speedClass = std::int16_t(wholeUpTo(pf, 3));
  star.colour = star.speedClass == 1 ? 8 : shade;
}

// Folds 1..45 onto colours 1..15 with most weight on white and grey: 15 comes from 16 of the
// values (15 and 31 to 45), 7 from 12, 8 from 4, 14 from 2, and the other colours from one each.
std::int16_t candidateColour(int n) {
  if (n == 1) return 14;
  if (n == 16) return 1;
  if (n >= 17 && n <= 19) return 8;
  if (n >= 20 && n <= 30) return 7;
  if (n >= 31) return 15;
  return std::int16_t(n);
}

void respawnLargeStar(ClockState& s, Star& star) {
  Platform& pf = s.pf;
  seedFromClock(pf);
  std::int16_t candidate = candidateColour(wholeUpTo(pf, 45));
  star.x = returnColumn;
  star.y = std::int16_t(wholeUpTo(pf, rows));
  star.speedClass = std::int16_t(wholeUpTo(pf, 3));
  // Soon after a readout a returning star comes back in colour; later grey or white by class.
  // On the threshold itself it keeps the colour it had.
  static constexpr std::int16_t threshold[4] = {0, 50, 10, 20};
  static constexpr std::int16_t lateColour[4] = {0, 7, 8, 15};
  if (s.readoutCount < threshold[star.speedClass]) star.colour = candidate;
  if (s.readoutCount > threshold[star.speedClass]) star.colour = lateColour[star.speedClass];
}
}  // namespace

void scatterStars(Platform& pf, std::span<Star> table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    Star& star = table[i];
    star.x = std::int16_t(wholeUpTo(pf, columns));
    star.y = std::int16_t(wholeUpTo(pf, rows));
    star.speedClass = std::int16_t(wholeUpTo(pf, 3));
    star.colour = shadeOfClass(star.speedClass);
  }
}

void plotAllStars(Platform& pf, std::span<const Star> table) {
  for (std::size_t i = 1; i < table.size(); ++i) pf.plot(table[i].x, table[i].y, table[i].colour);
}

void starStep(ClockState& s, FaceMode face) {
  Platform& pf = s.pf;
  StarField& f = s.stars;
  const bool windowed = face == FaceMode::Windowed;
  Star& small = f.smallStars[std::size_t(f.smallCursor)];
  Star& large = f.largeStars[std::size_t(f.largeCursor)];
  pf.plot(small.x, small.y, 0);
  move(small, windowed ? smallStepsWindowed : smallStepsFullScreen);
  if (windowed) seedFromClock(pf);
  pf.plot(large.x, large.y, 0);
  move(large, largeSteps);
  pf.plot(small.x, small.y, small.colour);
  // Tested after the plot, so a respawned star is not drawn in this step; it first shows after its
  // next move, to the left of column 640.
  if (small.x < 0) respawnSmallStar(pf, small);
  if (++f.smallCursor > smallStarCount) f.smallCursor = 1;
  pf.plot(large.x, large.y, large.colour);
  if (large.x < 0) respawnLargeStar(s, large);
  if (++f.largeCursor > largeStarCount) f.largeCursor = 1;
}

}  // namespace lw
