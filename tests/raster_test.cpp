// Exact rasters of lines, boxes, circles and flood fills, with clipping and absurd coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;

// All four edges belong to the rectangle, so {0, 0, 319, 199} is the whole screen. The reference
// rasters test each pixel against it. The coordinates are 64 bits wide because those rasters walk
// whole lines, millions of pixels beyond the screen.
struct Rect {
  std::int64_t left, top, right, bottom;
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// Each test gets a fresh host and platform in mode 13, 320 by 200 pixels. A test draws, then
// compares lit() with a set of pixels; lit() does not see colour 0, so figures are drawn in other
// colours.
struct Screen : ::testing::Test {
  test::RecordingHost host;
  Platform pf{host};

  void SetUp() override { pf.setScreenMode(13); }

  // The pixels that are not colour 0.
  Pixels lit() const {
    Pixels out;
    for (int y = 0; y < pf.height(); ++y)
      for (int x = 0; x < pf.width(); ++x)
        if (pf.pixel(x, y) != 0) out.insert({x, y});
    return out;
  }
  // The viewport is reset first, since an earlier case may have set one and neither the clear nor
  // the next drawing should be held to it.
  void clearAll() {
    pf.resetViewport();
    pf.clearScreen();
  }
};

// Reference line: walks every step of the unclipped line, rounding halves away from the start.
Pixels referenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Rect& crop) {
  Pixels out;
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  // The longer axis moves one pixel a step, so n steps give n + 1 pixels. With n = 0 the loop runs
  // once and yields the single point.
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t d = xMajor ? std::abs(dy) : std::abs(dx);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  // Starting at half of 2n makes a half round away from the start. From 0,0 to 4,2, n is 4 and d
  // is 2: the error goes from 4 to 8, drops to 0, and minor is already 1 at x = 1.
  std::int64_t minor = 0, error = n;  // error = 2 i d + n, reduced modulo 2n
  for (std::int64_t i = 0; i <= n; ++i) {
    const std::int64_t x = xMajor ? x0 + sx * i : x0 + sx * minor;
    const std::int64_t y = xMajor ? y0 + sy * minor : y0 + sy * i;
    // Cropping comes after the position is worked out, so it removes pixels without shifting the
    // steps of the rest.
    if (crop.contains(x, y)) out.insert({x, y});
    error += 2 * d;
    if (error >= 2 * n) error -= 2 * n, ++minor;
  }
  return out;
}

// Reference circle: the classic incremental midpoint algorithm.
Pixels referenceCircle(std::int64_t cx, std::int64_t cy, std::int64_t r, const Rect& crop) {
  Pixels out;
  auto put = [&](std::int64_t x, std::int64_t y) {
    if (crop.contains(x, y)) out.insert({x, y});
  };
  // d tells on which side of the circle the midpoint between the two candidate pixels lies:
  // negative means inside, and y stays. Radius 2 starts at d = -1, goes to 2 and plots (0, 2) and
  // (1, 2) with their mirror images.
  std::int64_t x = 0, y = r, d = 1 - r;
  // One eighth of the circle is walked and mirrored into the other seven. Points that coincide, at
  // x = 0 or x = y, fall together in the set.
  while (x <= y) {
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        put(cx + sx * x, cy + sy * y);
        put(cx + sx * y, cy + sy * x);
      }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      // This needs y as it was before the decrement below.
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return out;
}

// The cases run in both directions on purpose: halves round away from the start, so a line with
// its ends swapped can have another raster.
TEST_F(Screen, ShortLinesHaveExactRasters) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  };
  const std::vector<Case> cases = {
      {5, 5, 5, 5, {{5, 5}}},
      {3, 2, 0, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      {1, 3, 1, 1, {{1, 1}, {1, 2}, {1, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // halves round away from the start
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {4, 0, 0, 1, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    clearAll();
    pf.drawLine(float(c.x1), float(c.y1), float(c.x2), float(c.y2), 7);
    EXPECT_EQ(lit(), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(Screen, ClippedLinesDrawExactlyTheVisiblePixelsOfTheWholeLine) {
  // A fixed seed, so a failing line comes back in the next run.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> far(-40000, 40000);
  std::uniform_int_distribution<int> onX(0, 319), onY(0, 199);
  const Rect view{40, 30, 279, 169};
  for (int line = 0; line < 150; ++line) {
    // Through a point near the screen, from and to far away (sometimes short and inside).
    const std::int64_t px = onX(random), py = onY(random);
    const bool shortLine = line % 5 == 0;
    const std::int64_t ax = shortLine ? onX(random) : far(random), ay = shortLine ? onY(random) : far(random);
    // The second end mirrors the first through (px, py), which makes that screen point the middle
    // of the line: however far away the ends are, the line crosses the screen.
    const std::int64_t bx = 2 * px - ax, by = 2 * py - ay;
    const bool clipped = line % 2 == 0;
    clearAll();
    if (clipped) pf.setViewport(int(view.left), int(view.top), int(view.right), int(view.bottom));
    pf.drawLine(float(ax), float(ay), float(bx), float(by), 9);
    const Rect crop = clipped ? view : Rect{0, 0, 319, 199};
    ASSERT_EQ(lit(), referenceLine(ax, ay, bx, by, crop)) << ax << "," << ay << " - " << bx << "," << by;
  }
}

// Lines millions of pixels long, on both sides of the length where the walk changes its arithmetic.
TEST_F(Screen, VeryLongLinesDrawExactlyTheirVisiblePixels) {
  std::mt19937 random(777);
  std::uniform_int_distribution<int> onX(0, 319), onY(0, 199);
  // The mirrored ends stay within about 5,000,640, below 2^24, so a float holds each coordinate
  // exactly and the reference walks the same line.
  for (const int reach : {1'000'000, 2'100'000, 5'000'000}) {
    std::uniform_int_distribution<int> far(-reach, reach);
    for (int line = 0; line < 8; ++line) {
      const std::int64_t px = onX(random), py = onY(random);
      const std::int64_t ax = far(random), ay = line % 2 ? reach : -reach;  // steep and shallow in turn
      const std::int64_t bx = 2 * px - (line % 4 < 2 ? ax : ay), by = 2 * py - (line % 4 < 2 ? ay : ax);
      const std::int64_t fromX = line % 4 < 2 ? ax : ay, fromY = line % 4 < 2 ? ay : ax;
      clearAll();
      pf.drawLine(float(fromX), float(fromY), float(bx), float(by), 9);
      ASSERT_EQ(lit(), referenceLine(fromX, fromY, bx, by, Rect{0, 0, 319, 199}))
          << fromX << "," << fromY << " - " << bx << "," << by;
    }
  }
}

TEST_F(Screen, AbsurdCoordinatesAreClippedWithoutHarm) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  pf.drawLine(-1e30f, 50, 1e30f, 50, 4);  // the whole row 50
  for (int x = 0; x < 320; ++x) ASSERT_EQ(pf.pixel(x, 50), 4) << x;
  EXPECT_EQ(test::litPixels(pf), 320);

  // No pixel is checked in this loop: each call only has to come back, where a walk over every
  // unclipped pixel would practically never end.
  for (float v : {inf, -inf, nan, 3e38f, -3e38f}) {
    pf.plot(v, 10, 1);
    pf.drawLine(v, v, 160, 100, 2);
    pf.drawLine(160, v, v, -v, 2);
    pf.drawBox(v, 0, 10, v, 3);
    pf.drawCircle(160, 100, v, 5);
    pf.drawCircle(v, 100, 50, 5);
    pf.floodFill(v, v, 6);
  }
  // With a world this small, the point 1,1 lands about 1e32 pixels off the screen, so finite
  // arguments become absurd only through the scaling.
  pf.setWorldWindow(0, 0, 1e-30f, 1e-30f);
  pf.drawLine(0, 0, 1, 1, 8);
  // Infinite corners must still cover the whole screen; the last column stands for it below.
  pf.fillBox(-inf, -inf, inf, inf, 11);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(pf.pixel(319, y), 11);
}

TEST_F(Screen, BoxesIncludeTheirCornersAndEdgesAndClip) {
  pf.drawBox(12, 8, 3, 2, 5);  // corners in any order
  Pixels outline;
  for (int x = 3; x <= 12; ++x) outline.insert({x, 2}), outline.insert({x, 8});
  for (int y = 2; y <= 8; ++y) outline.insert({3, y}), outline.insert({12, y});
  EXPECT_EQ(lit(), outline);

  clearAll();
  // Top and bottom edge fall on the same row, which leaves columns 0 to 6, seven pixels.
  pf.drawBox(0, 4, 6, 4, 5);  // one row high
  EXPECT_EQ(test::litPixels(pf), 7);

  clearAll();
  pf.setViewport(10, 10, 19, 19);
  // Coordinates stay those of the screen and do not start at the viewport's corner: x 15 to 1000
  // is cut to 15 to 19, y -100 to 12 to 10 to 12.
  pf.fillBox(15, -100, 1000, 12, 6);
  Pixels filled;
  for (int y = 10; y <= 12; ++y)
    for (int x = 15; x <= 19; ++x) filled.insert({x, y});
  EXPECT_EQ(lit(), filled);
}

TEST_F(Screen, CirclesAreMidpointCirclesClippedToTheViewport) {
  // Radius 0 is included: its raster is the centre alone.
  for (int r = 0; r <= 45; ++r) {
    clearAll();
    pf.drawCircle(160, 100, float(r), 3);
    ASSERT_EQ(lit(), referenceCircle(160, 100, r, {0, 0, 319, 199})) << "radius " << r;
  }
  const Rect view{0, 0, 100, 60};
  struct Circle {
    int cx, cy, r;
  };
  // The circles cross different edges, and two have their centre outside the viewport. The last is
  // centred at y = 250 and reaches up to 250 - 215 = 35, so only its top shows.
  for (const Circle c : {Circle{5, 7, 40}, Circle{95, 58, 30}, Circle{-20, 30, 33}, Circle{50, 250, 215}}) {
    clearAll();
    pf.setViewport(int(view.left), int(view.top), int(view.right), int(view.bottom));
    pf.drawCircle(float(c.cx), float(c.cy), float(c.r), 3);
    ASSERT_EQ(lit(), referenceCircle(c.cx, c.cy, c.r, view)) << c.cx << "," << c.cy << " r " << c.r;
  }
}

TEST_F(Screen, HugeCircleDrawsOnlyItsVisibleArc) {
  const float r = 1048576;  // 2^20: the arc is flat across the screen
  // The top of the circle is at y = 100. At the screen's edge, 160 pixels aside, it has dropped by
  // 160² / 2r, about 0.012 pixels, so every column stays on row 100.
  pf.drawCircle(160, r + 100, r, 12);
  Pixels row;
  for (int x = 0; x < 320; ++x) row.insert({x, 100});
  EXPECT_EQ(lit(), row);
}

TEST_F(Screen, FillWithPaintAsBorderMakesADisc) {
  pf.drawCircle(100, 100, 37, 4);
  // With no border given, the paint colour itself bounds the fill.
  pf.floodFill(100, 100, 4);
  for (int y = 0; y < 200; ++y) {
    // The outermost pixels of the paint in each row must have nothing but paint between them. A
    // row the disc does not reach keeps first at -1 and must be empty.
    int first = -1, last = -1;
    for (int x = 0; x < 320; ++x)
      if (pf.pixel(x, y) == 4) {
        if (first < 0) first = x;
        last = x;
      }
    for (int x = 0; x < 320; ++x) {
      const bool inside = first >= 0 && x >= first && x <= last;
      ASSERT_EQ(pf.pixel(x, y), inside ? 4 : 0) << x << "," << y;
    }
  }
}

TEST_F(Screen, FillStopsAtTheBorderColourAndPaintsOverOthers) {
  pf.drawBox(20, 20, 60, 50, 2);
  pf.plot(30, 30, 7);
  // It spans the inside from edge to edge, so the fill reaches the lower half only by painting
  // across it.
  pf.drawLine(21, 40, 59, 40, 8);  // a line of another colour does not stop the fill
  pf.floodFill(25, 25, 5, 2);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool edge = (x == 20 || x == 60) ? y >= 20 && y <= 50 : (y == 20 || y == 50) && x >= 20 && x <= 60;
      const bool inside = x > 20 && x < 60 && y > 20 && y < 50;
      ASSERT_EQ(pf.pixel(x, y), edge ? 2 : inside ? 5 : 0) << x << "," << y;
    }
}

// In places neighbouring pixels of the circle touch only at their corners; a fill that moved
// diagonally would slip out there.
TEST_F(Screen, FillDoesNotLeakThroughTheDiagonalStepsOfACircle) {
  pf.drawCircle(160, 100, 60, 3);
  pf.floodFill(160, 100, 9, 3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t colour = pf.pixel(x, y);
      const double distance = std::hypot(x - 160, y - 100);
      // The ring between 59 and 61 is left out, as pixels of the circle, the fill and the
      // background may all lie in it.
      if (distance > 61 || distance < 59) {
        ASSERT_EQ(colour, distance > 61 ? 0 : 9) << x << "," << y;
      }
    }
}

TEST_F(Screen, FillStartingOnTheBorderOrOffTheViewportDoesNothing) {
  pf.drawBox(10, 10, 30, 30, 2);
  // Both fills below must leave exactly this picture. The first starts on the box's left edge, the
  // second at a point that could be filled if the viewport did not exclude it.
  const Pixels before = lit();
  pf.floodFill(10, 20, 5, 2);  // on the border
  pf.setViewport(100, 100, 150, 150);
  pf.floodFill(20, 20, 5, 2);  // inside the box, but off the viewport
  EXPECT_EQ(lit(), before);

  pf.floodFill(120, 120, 6, 2);  // unbounded: the viewport stops it
  // The viewport from 100 to 150 is 51 pixels each way and does not touch the box, so the two
  // counts add up.
  EXPECT_EQ(std::size_t(test::litPixels(pf)), before.size() + 51u * 51u);
}

// The sixteenths are rounded down: 40 pixels cost 1 + 2 steps and a single plot costs 1. Only
// visible pixels count, so a line off the screen costs the one step alone.
TEST_F(Screen, DrawingCostsAStepAndOneMorePerSixteenPixels) {
  struct Case {
    const char* what;
    void (*draw)(Platform&);
    Steps steps;
  };
  const Case cases[] = {
      {"fillBox 32x2", [](Platform& p) { p.fillBox(0, 0, 31, 1, 5); }, 1 + 4},
      {"line of 40", [](Platform& p) { p.drawLine(0, 5, 39, 5, 5); }, 1 + 2},
      {"line off screen", [](Platform& p) { p.drawLine(-900, 5, -10, 5, 5); }, 1},
      {"plot", [](Platform& p) { p.plot(3, 3, 5); }, 1},
      {"fill 320x200", [](Platform& p) { p.floodFill(100, 100, 1, 15); }, 1 + 4000},
  };
  for (const Case& c : cases) {
    clearAll();
    // The clock is read after the clear, so only the drawing itself is measured.
    const Steps before = pf.now();
    c.draw(pf);
    EXPECT_EQ(pf.now() - before, c.steps) << c.what;
  }
}

}  // namespace
}  // namespace lw
