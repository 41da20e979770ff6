#include "faces/indicator_lights.h"

#include "app/random_draws.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"

namespace lw {

namespace {
constexpr int squareSize = 10;
constexpr int discRadius = 5;
constexpr int discY = 463;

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
constexpr int lightCount = 4;
constexpr int lightColours[lightCount + 1] = {0, 10, 12, 14, 15};

// The discs take one of the colours 2..16.
constexpr int firstDiscColour = 2;
constexpr int discColourCount = 15;
}  // namespace

void drawIndicatorLights(ClockState& s) {
  Platform& pf = s.pf;
  pf.resetViewport();
  seedFromClock(pf);
  int lightNumber = 0;
  for (const Corner& c : squares) {
    lightNumber = wholeUpTo(pf, lightCount);
    pf.fillBox(c.x, c.y, c.x + squareSize, c.y + squareSize, lightColours[lightNumber]);
  }
  for (int x : discXs) {
    seedFromClock(pf);
    const int colour = firstDiscColour + rnd(pf, discColourCount);
    pf.drawCircle(x, discY, discRadius, colour);
    pf.floodFill(x, discY, colour, colour);
  }
  printAt(pf, keysCaptionRow, keysCaptionColumn, lightNumber, keysCaptionText);
  setStarWindow(pf);
}

}  // namespace lw
