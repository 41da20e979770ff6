#include "faces/indicator_lights.h"

#include <cmath>

#include "faces/face_layout.h"
#include "faces/text_at.h"

namespace lw {

namespace {
constexpr int squareSize = 10;
constexpr int discRadius = 5;
constexpr int discY = 463;
constexpr int captionRow = 1, captionColumn = 33;
constexpr const char* captionText = "F1-KEY ASSIGNMENTS";

struct Corner {
  int x, y;
};

// Drawing order of the squares: two columns of six, not in reading order.
constexpr Corner squares[] = {
    {600, 100}, {615, 100}, {600, 115}, {615, 115}, {615, 130}, {600, 130},
    {615, 145}, {600, 145}, {615, 160}, {600, 175}, {615, 175}, {600, 160},
};

constexpr int discXs[] = {270, 290, 310, 330, 350, 370};

// Square colour by light number 1..4.
constexpr int lightColours[] = {0, 10, 12, 14, 15};

// A whole number from `low` to `low + count - 1`, from the random source.
float randomWhole(Platform& pf, float low, float count) {
  return low + std::floor(pf.random01() * count);
}
}  // namespace

void drawIndicatorLights(ClockState& s) {
  Platform& pf = s.pf;
  pf.resetViewport();
  pf.seedRandom(pf.secondsSinceMidnight());
  float lightNumber = 0;
  for (const Corner& c : squares) {
    lightNumber = randomWhole(pf, 1, 4);
    pf.fillBox(c.x, c.y, c.x + squareSize, c.y + squareSize, lightColours[int(lightNumber)]);
  }
  for (int x : discXs) {
    pf.seedRandom(pf.secondsSinceMidnight());
    const int colour = int(randomWhole(pf, 2, 15));
    pf.drawCircle(x, discY, discRadius, colour);
    pf.floodFill(x, discY, colour, colour);
  }
  printAt(pf, captionRow, captionColumn, int(lightNumber), captionText);
  setStarWindow(pf);
}

}  // namespace lw
