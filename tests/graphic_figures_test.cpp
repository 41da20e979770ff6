// The figure engine: constants, loops, colours, the mirror lines and the speed keys with their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "graphic/figures.h"
#include "platform/keys.h"
#include "tests/support/pixels.h"
#include "tests/support/show_rig.h"

namespace lw {
namespace {

using test::ShowRig;

// Gathers the values countedLoop hands to its callback. The callback returns void, as ASSERT_LT
// needs, and a failure there leaves that one call, not the loop.
std::vector<float> passes(float start, float end, float step) {
  std::vector<float> seen;
  countedLoop(start, end, step, [&](float v) {
    seen.push_back(v);
    ASSERT_LT(seen.size(), 100000u);
  });
  return seen;
}

TEST(Figures, CountedLoopsRunOverSinglesAndCanRunZeroTimes) {
  // The end belongs to the range but need not be hit: after 53 comes 61, past 56, and in the
  // falling loop below 17 is followed by 0, past 6.
  EXPECT_EQ(passes(5, 56, 8), (std::vector<float>{5, 13, 21, 29, 37, 45, 53}));
  EXPECT_EQ(passes(85, 6, -17), (std::vector<float>{85, 68, 51, 34, 17}));
  EXPECT_TRUE(passes(0.1f, 3.5f, -0.3f).empty()) << "a negative step from below the end";
  EXPECT_TRUE(passes(1.5f, 0.1f, 0.3f).empty()) << "W2 with a negative speed";
  EXPECT_EQ(passes(2, 2, 1).size(), 1u);
  // Singles near 1 lie about 1e-7 apart, so 1 + 1e-9 is 1 again and the loop would otherwise never
  // pass its end.
  EXPECT_EQ(passes(1, 3, 1e-9f).size(), 1u) << "a step that cannot move the value ends the loop";
  // The expected count comes from the same repeated addition in singles. Dividing the range by the
  // step could differ by one, since each addition rounds.
  float value = 0.1f;
  std::size_t expected = 0;
  while (value <= 3.5f) ++expected, value = value + 0.3f;
  EXPECT_EQ(passes(0.1f, 3.5f, 0.3f).size(), expected);
}

// The colour is a * b + p + c, rounded with halves going to the even number, then taken modulo
// 256. For 7.5 * 56 + 150 + 169 that is 739, less 512, so 227. The 0.1f row also needs the sum in
// singles: in doubles it would lie just above 70.5 and round to 71.
TEST(Figures, ColourIsTheNearestWholeNumberModulo256) {
  struct Case {
    float a, b, p, c;
    int colour;
  } cases[] = {
      {1, 100, 100, 100, 44},      // 300 - 256
      {0.5f, 1, 97, 0, 98},        // 97.5 to the even 98
      {1.5f, 1, 97, 0, 98},        // 98.5 to the even 98
      {0.1f, 5, 0, 70, 70},        // 70.5 to 70
      {7.5f, 56, 150, 169, 227},   // 739 - 512
      {1, 256, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FigureConstants k;
    k.p = c.p;
    k.c = c.c;
    EXPECT_EQ(figureColour(c.a, c.b, k), c.colour) << c.a << " * " << c.b << " + " << c.p << " + " << c.c;
  }
}

TEST(Figures, EightMirrorLinesInTheirOrder) {
  // Three different sizes, so a swapped coordinate or a wrong sign shows. The first four lines
  // join a point at X1 to one at X2 with Y of the opposite sign; the last four are the same lines,
  // in the same order, with x and y exchanged.
  const StepEnds e{1, 2, 3};  // X1, X2, Y
  const Segment expected[] = {
      {1, -3, -2, 3}, {-1, -3, 2, 3}, {1, 3, -2, -3}, {-1, 3, 2, -3},
      {-3, 1, 3, -2}, {-3, -1, 3, 2}, {3, 1, -3, -2}, {3, -1, -3, 2},
  };
  // Lines are numbered from 1, the array from 0.
  for (int line = 1; line <= mirrorLineCount; ++line) {
    const Segment g = mirrorLine(line, e);
    const Segment& x = expected[line - 1];
    EXPECT_EQ((std::array{g.x1, g.y1, g.x2, g.y2}), (std::array{x.x1, x.y1, x.x2, x.y2})) << "line " << line;
  }
}

// The distinct values seen for each constant. Comparing a whole set finds both a value outside the
// range and one that never turns up.
struct Ranges {
  std::set<float> p, c, d, aStart, aEnd, bStart, bEnd, bStep;
};

// Draws the constants 3000 times, enough to meet every value of the widest range here, the 238 of
// W3's p, with high probability. The caller's fixed seed makes the outcome repeatable. The falling
// flag is checked on each draw, as W2 alone has it.
Ranges collect(Platform& pf, Figure figure, int pass) {
  Ranges r;
  for (int i = 0; i < 3000; ++i) {
    const FigureConstants k = drawFigureConstants(pf, figure, pass);
    r.p.insert(k.p), r.c.insert(k.c), r.d.insert(k.d), r.aStart.insert(k.aStart), r.aEnd.insert(k.aEnd);
    r.bStart.insert(k.bStart), r.bEnd.insert(k.bEnd), r.bStep.insert(k.bStep);
    EXPECT_EQ(k.aFalls, figure == Figure::W2);
  }
  return r;
}

// Both ends belong to the set, and from is the lower one even for negative steps.
std::set<float> wholes(int from, int to) {
  std::set<float> s;
  for (int v = from; v <= to; ++v) s.insert(float(v));
  return s;
}

// Adds the offset to a whole number in singles, as the draw does, because the sets are compared
// exactly: 1.88f with count 3 gives 1.88, 2.88 and 3.88 as rounded by that addition.
std::set<float> steps(float from, int count) {
  std::set<float> s;
  for (int i = 0; i < count; ++i) s.insert(float(i) + from);
  return s;
}

TEST(Figures, ConstantsCoverTheirRanges) {
  test::RecordingHost host;
  Platform pf(host);
  // One seed serves all five figures, each going on in the random sequence where the one before
  // stopped.
  pf.seedRandom(12345);

  Ranges f1 = collect(pf, Figure::F1, 2);
  EXPECT_EQ(f1.p, wholes(2, 149));
  EXPECT_EQ(f1.aStart, std::set<float>{0.1f});
  EXPECT_EQ(f1.aEnd, steps(3.5f, 5));
  EXPECT_EQ(f1.bStart, std::set<float>{5});
  EXPECT_EQ(f1.bEnd, std::set<float>{56});
  EXPECT_EQ(f1.bStep, wholes(6, 13));
  EXPECT_EQ(f1.c, wholes(70, 169));

  Ranges f2 = collect(pf, Figure::F2, 0);
  EXPECT_EQ(f2.p, wholes(0, 179));
  EXPECT_EQ(f2.aStart, std::set<float>{0.4f});
  EXPECT_EQ(f2.aEnd, steps(1.88f, 3));
  EXPECT_EQ(f2.bStart, wholes(3, 9));
  EXPECT_EQ(f2.bStep, wholes(12, 29));
  EXPECT_EQ(f2.bEnd, wholes(80, 190));
  EXPECT_EQ(f2.c, f2.bEnd) << "F2's colour addend is Bend";

  Ranges w1 = collect(pf, Figure::W1, 0);
  EXPECT_EQ(w1.p, wholes(0, 147));
  EXPECT_EQ(w1.aEnd, steps(0.5f, 5));
  EXPECT_EQ(w1.bStep, wholes(6, 13));
  EXPECT_EQ(w1.c, wholes(70, 169));

  Ranges w2 = collect(pf, Figure::W2, 0);
  EXPECT_EQ(w2.p, wholes(0, 197));
  EXPECT_EQ(w2.aStart, steps(1.5f, 5)) << "W2 runs down from Amax";
  EXPECT_EQ(w2.aEnd, std::set<float>{0.1f});
  EXPECT_EQ(w2.bStart, std::set<float>{15});
  EXPECT_EQ(w2.bEnd, std::set<float>{76});
  EXPECT_EQ(w2.bStep, wholes(4, 9));
  EXPECT_EQ(w2.c, wholes(10, 79));

  Ranges w3 = collect(pf, Figure::W3, 0);
  EXPECT_EQ(w3.p, wholes(0, 237));
  EXPECT_EQ(w3.aEnd, steps(0.3f, 5));
  EXPECT_EQ(w3.bStart, std::set<float>{85});
  EXPECT_EQ(w3.bEnd, std::set<float>{6});
  // W3 counts b down from 85 to 6, hence the negative steps.
  EXPECT_EQ(w3.bStep, wholes(-17, -6));
  EXPECT_EQ(w3.c, wholes(1, 13));
  EXPECT_EQ(w3.d, (std::set<float>{0.1f, 1.1f}));
}

TEST(Figures, ConstantsAreDrawnInTheirOrder) {
  test::RecordingHost host;
  Platform pf(host);
  pf.seedRandom(7);
  const FigureConstants k = drawFigureConstants(pf, Figure::F2, 0);
  // The same seed replays the sequence, so each line below must ask for its number in the order
  // drawFigureConstants does: p, aEnd, bStart, bStep, bEnd. Exchanging two draws there would
  // change the figures a seed gives, though their ranges would stay right.
  pf.seedRandom(7);
  EXPECT_EQ(k.p, float(rnd(pf, 180)));
  // The limit need not be whole: 2.2 gives 0, 1 or 2, so aEnd is 1.88, 2.88 or 3.88.
  EXPECT_EQ(k.aEnd, float(rnd(pf, 2.2f)) + 1.88f);
  EXPECT_EQ(k.bStart, float(rnd(pf, 7) + 3));
  EXPECT_EQ(k.bStep, float(rnd(pf, 18) + 12));
  EXPECT_EQ(k.bEnd, float(rnd(pf, 111) + 80));
}

TEST(Figures, EndsFollowTheFormulas) {
  FigureConstants k;
  k.pass = 2, k.p = 10, k.d = 1.1f;
  // All are singles, so the std overloads named below compute in singles too, and the expected
  // values round much as the engine's do.
  const float a = 0.7f, b = 13, stp = 0.01f;
  using std::cos, std::sin, std::tan;
  const StepEnds f1 = figureEnds(Figure::F1, k, a, b, stp);
  EXPECT_FLOAT_EQ(f1.x1, sin(b) * a + cos(a) + cos(b * 10) * (a + 2) - sin(b));
  EXPECT_FLOAT_EQ(f1.x2, -sin(a) + sin(b * 2) * stp - cos(10.0f));
  EXPECT_FLOAT_EQ(f1.y, tan(b));
  const StepEnds w3 = figureEnds(Figure::W3, k, a, b, stp);
  // With the same a and b, W3's y is F1's less the tangent of d, here 1.1.
  EXPECT_FLOAT_EQ(w3.y, tan(b) - tan(1.1f));
  const StepEnds w2 = figureEnds(Figure::W2, k, a, b, stp);
  EXPECT_FLOAT_EQ(w2.x1, sin(a) - cos(b) + sin(0.5f));
}

// The speed keys, one at a time, with the screen painted so that the blanked strip shows.
struct SpeedKeys : ::testing::Test {
  ShowRig rig;
  void SetUp() override {
    rig.pf.setScreenMode(13);
    rig.pf.fillBox(0, 0, 319, 199, 5);
  }
  // An empty key presses nothing, which tests the limits on their own.
  void step(std::string_view key) {
    if (!key.empty()) rig.pf.pressKey(test::keyOf(key));
    readSpeedKeys(rig.s, fullScreenMessagePlace);
  }
};

// The key is applied first, then the limits. At 0.3, Up gives 0.301, which goes back to 0.3 with a
// message; Down from 0.0001 gives -0.0009, which becomes 0.0015. The limits hold without a key as
// well, as -0.5 shows. Yet 0.0001 alone passes untouched, although it is below the 0.0015 that a
// speed too low is set to.
TEST_F(SpeedKeys, KeysMoveTheSpeedByAThousandthWithinTheLimits) {
  struct Case {
    float before;
    std::string key;
    float after;
    const char* message;
  } cases[] = {
      {0.01f, extendedKey(scanUp), 0.01f + 0.001f, nullptr},
      {0.01f, extendedKey(scanDown), 0.01f - 0.001f, nullptr},
      {0.01f, "\x1b", 0.01f, nullptr},
      {0.01f, "", 0.01f, nullptr},
      {0.3f, "", 0.3f, nullptr},
      {0.3f, extendedKey(scanUp), 0.3f, "MAXIMUM SPEED"},
      {0.0001f, extendedKey(scanDown), 0.0015f, "MINIMUM SPEED"},
      {0.0001f, "", 0.0001f, nullptr},
      {-0.5f, "", 0.0015f, "MINIMUM SPEED"},
      {7.0f, extendedKey(scanDown), 0.3f, "MAXIMUM SPEED"},
  };
  for (const Case& c : cases) {
    rig.host.prints.clear();
    rig.s.show.graphicSpeed = c.before;
    step(c.key);
    EXPECT_EQ(rig.s.show.graphicSpeed, c.after) << c.before;
    EXPECT_EQ(rig.pf.keysWaiting(), 0) << "the key is taken";
    if (c.message == nullptr) {
      EXPECT_TRUE(rig.host.prints.empty()) << c.before;
      continue;
    }
    ASSERT_EQ(rig.host.prints.size(), 2u) << c.before;
    const test::Printed& shown = rig.host.prints[0];
    const test::Printed& erased = rig.host.prints[1];
    EXPECT_EQ(shown.text, c.message);
    // Each message is erased by printing a text in colour 0 over it. The two maximum texts differ
    // in one letter but have 13 characters each, so the second covers the same cells.
    EXPECT_EQ(erased.text, std::string(c.message) == "MAXIMUM SPEED" ? "MAXAMUM SPEED" : "MINIMUM SPEED");
    EXPECT_EQ(std::tuple(shown.row, shown.column, shown.colour), std::tuple(23, 1, 10));
    EXPECT_EQ(std::tuple(erased.row, erased.column, erased.colour), std::tuple(23, 1, 0));
    EXPECT_NEAR(erased.seconds - shown.seconds, 1.0, 0.001) << "a second's pause";
  }
}

TEST_F(SpeedKeys, MessageLeavesABlackStripOfThirteenCells) {
  rig.s.show.graphicSpeed = 0.3f;
  step(extendedKey(scanUp));
  for (int y = 172; y < 188; ++y) {
    for (int x = 0; x < 112; ++x) {
      // Text row 23 covers pixel rows 22 * 8 = 176 to 183, and 13 cells of 8 pixels make 104
      // columns. The loops go a little beyond on the sides that have room, where the painted 5
      // must remain.
      const bool strip = y >= 176 && y < 184 && x < 104;
      EXPECT_EQ(rig.pf.pixel(x, y), strip ? 0 : 5) << x << "," << y;
    }
  }
  EXPECT_EQ(rig.pf.textColour(), 0) << "the text colour stays 0";
}

TEST_F(SpeedKeys, AKeyCutsThePauseShortAndStaysForTheNextStep) {
  rig.s.show.graphicSpeed = 0.3f;
  const double start = rig.pf.seconds();
  // Down arrives a quarter of a second into the one-second pause. It ends the pause without being
  // taken, so the next step reads it and lowers 0.3 to 0.299.
  rig.host.pressAt(start + 0.25, test::keyOf(extendedKey(scanDown)));
  step(extendedKey(scanUp));
  EXPECT_LT(rig.pf.seconds() - start, 0.3);
  EXPECT_EQ(rig.pf.keysWaiting(), 1);
  step("");
  EXPECT_FLOAT_EQ(rig.s.show.graphicSpeed, 0.299f);
}

// A negative speed from the file lets no step run: nothing is drawn, no key is read.
TEST(Figures, NegativeSpeedDrawsNothing) {
  ShowRig rig;
  rig.pf.setScreenMode(13);
  rig.pf.setWorldWindow(-1, -1, 1, 1);
  // The rising figures would step away from their end. W2 falls and takes the speed with its sign
  // turned, so it would climb from 1.5 away from 0.1. Either way the loop runs zero times, and the
  // waiting key proves that no step read it.
  rig.s.show.graphicSpeed = -0.01f;
  rig.pf.pressKey(KeyPress{'x', 0});
  for (Figure f : {Figure::F1, Figure::F2, Figure::W1, Figure::W2, Figure::W3}) {
    drawFigure(rig.s, f, fullScreenMessagePlace, 1);
  }
  EXPECT_EQ(rig.pf.keysWaiting(), 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(rig.pf.pixel(x, y), 0) << x << "," << y;
}

// A figure reads one key per step and draws.
TEST(Figures, FigureReadsOneKeyPerStep) {
  ShowRig rig;
  rig.pf.setScreenMode(13);
  rig.pf.setWorldWindow(-1, -1, 1, 1);
  rig.s.show.graphicSpeed = 0.3f;
  // Five presses at 0.001 each take 0.3 to 0.295, if the figure has at least five steps and each
  // takes one key. Later steps find no key and leave the speed alone.
  for (int i = 0; i < 5; ++i) rig.pf.pressKey(test::keyOf(extendedKey(scanDown)));
  drawFigure(rig.s, Figure::F2, fullScreenMessagePlace);
  EXPECT_EQ(rig.pf.keysWaiting(), 0);
  EXPECT_FLOAT_EQ(rig.s.show.graphicSpeed, 0.295f);
  EXPECT_GT(test::litPixels(rig.pf), 100);
}

}  // namespace
}  // namespace lw
