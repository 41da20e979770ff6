// The star field: distances per move, returns at the left edge, and the colours of returning stars.
#include <gtest/gtest.h>

#include <set>

#include "app/clock_state.h"
#include "stars/stars.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

// A machine with each star parked at column 300 in class 1, far from the left edge, so that a test
// only has to place the star it watches. Tests use entry 1 because both cursors start there.
struct Field {
  HeadlessHost host;
  Platform pf{host};
  ClockState s{pf};
  Field() {
    pf.setScreenMode(12);
    for (Star& star : s.stars.smallStars) star = Star{300, 100, 1, 8};
    for (Star& star : s.stars.largeStars) star = Star{300, 100, 1, 7};
  }
  // Every star of both tables moves once after this many passes.
  void passes(int n, FaceMode face) {
    // One pass moves one star of each table, the one under its cursor, and steps both cursors on.
    for (int i = 0; i < n; ++i) starStep(s, face);
  }
};

// The expected columns fit a fractional distance whose result is rounded to the nearest column,
// halves going to the even one. A small star of class 2 moves 2.5: from 100 to 97.5, stored as 98,
// and from 101 to 98.5, also 98. Class 3 moves 3.5 in the windowed face but 3 in the full-screen
// one; a large star of class 2 moves 1.5.
TEST(Stars, DistanceOfOneMoveByTableClassFaceAndColumn) {
  struct Case {
    bool large;
    std::int16_t speedClass;
    FaceMode face;
    std::int16_t from, to;
  } cases[] = {
      {false, 1, FaceMode::Windowed, 100, 99},   {false, 1, FaceMode::Windowed, 101, 100},
      {false, 2, FaceMode::Windowed, 100, 98},   {false, 2, FaceMode::Windowed, 101, 98},
      {false, 3, FaceMode::Windowed, 100, 96},   {false, 3, FaceMode::Windowed, 101, 98},
      {false, 3, FaceMode::FullScreen, 100, 97}, {false, 3, FaceMode::FullScreen, 101, 98},
      {false, 2, FaceMode::FullScreen, 101, 98}, {true, 1, FaceMode::Windowed, 100, 99},
      {true, 1, FaceMode::FullScreen, 101, 100}, {true, 2, FaceMode::Windowed, 100, 98},
      {true, 2, FaceMode::Windowed, 101, 100},   {true, 3, FaceMode::Windowed, 100, 98},
      {true, 3, FaceMode::FullScreen, 101, 99},
  };
  for (const Case& c : cases) {
    Field f;
    Star& star = c.large ? f.s.stars.largeStars[1] : f.s.stars.smallStars[1];
    star = Star{c.from, 200, c.speedClass, 15};
    f.passes(1, c.face);
    EXPECT_EQ(star.x, c.to) << (c.large ? "large" : "small") << " class " << c.speedClass << " from " << c.from;
  }
}

// With 2.5 columns a move, 101 gives 98.5 and settles on 98; then 95.5 rounds up to 96, 93.5 to 94
// and 91.5 to 92. From an even column the star therefore advances only 2 each time.
TEST(Stars, HalfStepFromAnOddColumnSettlesOnEvenColumns) {
  Field f;
  Star& star = f.s.stars.smallStars[1];
  star = Star{101, 200, 2, 7};
  std::vector<int> columns;
  for (int i = 0; i < 4; ++i) {
    // A full round of the small table brings the cursor back to entry 1, so the watched star moves
    // exactly once per turn.
    f.passes(smallStarCount, FaceMode::Windowed);
    columns.push_back(star.x);
  }
  EXPECT_EQ(columns, (std::vector<int>{98, 96, 94, 92}));
}

// The small star checks the erase and the new plot. The large one goes from column 0 to -1, which
// is off the screen, and must already stand at 640 when the pass ends.
TEST(Stars, ErasedAtTheOldPlaceAndPlottedAtTheNew) {
  Field f;
  f.s.stars.smallStars[1] = Star{101, 200, 2, 7};
  f.s.stars.largeStars[1] = Star{0, 201, 1, 15};
  f.pf.plot(101, 200, 7);
  f.pf.plot(0, 201, 15);
  f.passes(1, FaceMode::FullScreen);
  EXPECT_EQ(f.pf.pixel(101, 200), 0);
  EXPECT_EQ(f.pf.pixel(98, 200), 7);
  EXPECT_EQ(f.pf.pixel(0, 201), 0) << "left the screen at -1";
  EXPECT_EQ(f.s.stars.largeStars[1].x, 640) << "sent back in the same pass";
  EXPECT_EQ(f.s.stars.smallCursor, 2);
  EXPECT_EQ(f.s.stars.largeCursor, 2);
}

TEST(Stars, AStarAtColumnZeroStaysUntilItsNextMove) {
  Field f;
  f.s.stars.smallStars[1] = Star{1, 50, 1, 8};
  f.passes(1, FaceMode::Windowed);
  EXPECT_EQ(f.s.stars.smallStars[1].x, 0);
  EXPECT_EQ(f.pf.pixel(0, 50), 8);
  // Turning the cursor back makes the next pass move the same star again instead of entry 2.
  f.s.stars.smallCursor = 1;
  f.s.stars.smallStars[1].speedClass = 3;
  f.s.stars.smallStars[1].x = 2;
  f.passes(1, FaceMode::Windowed);  // 2 - 3.5 = -1.5 -> -2: returns at once
  const Star& back = f.s.stars.smallStars[1];
  EXPECT_EQ(back.x, 640);
  EXPECT_GE(back.y, 1);
  EXPECT_LE(back.y, 480);
  EXPECT_TRUE(back.speedClass == 1 ? back.colour == 8 : (back.colour == 8 || back.colour == 7 || back.colour == 15));
}

// Cursors run from 1 to the table size. For a table of 3, five passes from entry 1 would end at 5
// % 3 + 1 = 3.
TEST(Stars, CursorsWrapAtTheirTableSizes) {
  Field f;
  f.passes(smallStarCount, FaceMode::FullScreen);
  EXPECT_EQ(f.s.stars.smallCursor, 1);
  EXPECT_EQ(f.s.stars.largeCursor, smallStarCount % largeStarCount + 1);
}

TEST(Stars, ReturningLargeStarColourDependsOnTheReadoutCount) {
  // Indexed by speed class 1 to 3; entry 0 only fills the place.
  const std::int16_t lateColour[4] = {0, 7, 8, 15};
  std::set<int> early;
  for (int i = 0; i < 60; ++i) {
    for (std::int16_t readout : {std::int16_t(5), std::int16_t(60)}) {
      Field f;
      f.s.readoutCount = readout;
      // Waits from 0.05 to 3 seconds give each turn its own clock time, and so a spread of colours
      // for the early readout.
      f.pf.waitKeyOrSeconds(0.05f * float(i + 1));  // another seed from the clock
      f.s.stars.largeStars[1] = Star{0, 10, 1, 3};
      f.passes(1, FaceMode::FullScreen);
      const Star& star = f.s.stars.largeStars[1];
      ASSERT_EQ(star.x, 640);
      if (readout == 60) {
        EXPECT_EQ(star.colour, lateColour[star.speedClass]);
      } else {
        early.insert(star.colour);
      }
    }
  }
  EXPECT_GT(early.size(), 3u) << "shortly after a readout returning stars come back in colour";
  for (int c : early) {
    EXPECT_TRUE(c >= 1 && c <= 15);
  }
}

// Two separate machines must scatter alike, so the places cannot depend on anything left over from
// an earlier run. Entry 0 is skipped because the table counts from 1.
TEST(Stars, ScatterIsTheSameAtEveryStart) {
  Field a, b;
  scatterStars(a.pf, a.s.stars.smallStars);
  scatterStars(b.pf, b.s.stars.smallStars);
  for (int i = 1; i <= smallStarCount; ++i) {
    const Star& x = a.s.stars.smallStars[std::size_t(i)];
    EXPECT_EQ(x.x, b.s.stars.smallStars[std::size_t(i)].x);
    EXPECT_TRUE(x.x >= 1 && x.x <= 640 && x.y >= 1 && x.y <= 480);
    EXPECT_EQ(x.colour, x.speedClass == 1 ? 8 : x.speedClass == 2 ? 7 : 15);
  }
}

}  // namespace
}  // namespace lw
