#include "graphic/figures.h"

#include <array>
#include <cmath>

namespace lw {
namespace {

constexpr int colourCount = 256;
constexpr float f1AEndOffset = 3.5f;
constexpr float w1AEndOffset = 0.5f;

// One coordinate of a mirror line: sign times X1, X2 or Y.
struct Term {
  signed char sign;
  unsigned char which;  // 0: X1, 1: X2, 2: Y
};
struct MirrorLine {
  Term fromX, fromY, toX, toY;
};

constexpr Term pX1{1, 0}, mX1{-1, 0}, pX2{1, 1}, mX2{-1, 1}, pY{1, 2}, mY{-1, 2};

constexpr std::array<MirrorLine, mirrorLineCount> mirrorLines = {{
    {pX1, mY, mX2, pY},
    {mX1, mY, pX2, pY},
    {pX1, pY, mX2, mY},
    {mX1, pY, pX2, mY},
    {mY, pX1, pY, mX2},
    {mY, mX1, pY, pX2},
    {pY, pX1, mY, mX2},
    {pY, mX1, mY, pX2},
}};

// Single precision rounded once from double: C libraries differ in the last bits of sinf, cosf and
// tanf, and hardly ever in a double's rounding to float, so every build draws the same figures.
float sin(float x) { return float(std::sin(double(x))); }
float cos(float x) { return float(std::cos(double(x))); }
float tan(float x) { return float(std::tan(double(x))); }

float termValue(Term t, StepEnds e) {
  const float v = t.which == 0 ? e.x1 : t.which == 1 ? e.x2 : e.y;
  return t.sign * v;
}

// F1 and W1 share their draws; they differ in F1's pass and where A ends.
FigureConstants f1OrW1Constants(Platform& pf, int pass, float aEndOffset) {
  FigureConstants k;
  k.pass = float(pass);
  k.p = float(rnd(pf, 148) + pass);
  k.aStart = 0.1f;
  k.aEnd = float(rnd(pf, 4.25f)) + aEndOffset;
  k.bStart = 5;
  k.bEnd = 56;
  k.bStep = float(rnd(pf, 8) + 6);
  k.c = float(rnd(pf, 100) + 70);
  return k;
}

FigureConstants f2Constants(Platform& pf) {
  FigureConstants k;
  k.p = float(rnd(pf, 180));
  k.aStart = 0.4f;
  k.aEnd = float(rnd(pf, 2.2f)) + 1.88f;
  k.bStart = float(rnd(pf, 7) + 3);
  k.bStep = float(rnd(pf, 18) + 12);
  k.bEnd = float(rnd(pf, 111) + 80);
  k.c = k.bEnd;
  return k;
}

FigureConstants w2Constants(Platform& pf) {
  FigureConstants k;
  k.p = float(rnd(pf, 198));
  k.aEnd = 0.1f;
  k.aStart = float(rnd(pf, 4.25f)) + 1.5f;
  k.aFalls = true;
  k.bStart = 15;
  k.bEnd = 76;
  k.bStep = float(rnd(pf, 6) + 4);
  k.c = float(rnd(pf, 70) + 10);
  return k;
}

FigureConstants w3Constants(Platform& pf) {
  FigureConstants k;
  k.p = float(rnd(pf, 238));
  k.aStart = 0.1f;
  k.aEnd = float(rnd(pf, 4.65f)) + 0.3f;
  k.bStart = 85;
  k.bEnd = 6;
  k.bStep = -float(rnd(pf, 12) + 6);
  k.c = float(rnd(pf, 13) + 1);
  k.d = float(rnd(pf, 1.2f)) + 0.1f;
  return k;
}

void drawMirrorLine(Platform& pf, int line, StepEnds e, int colour) {
  const Segment g = mirrorLine(line, e);
  pf.drawLine(g.x1, g.y1, g.x2, g.y2, colour);
}

// One step's eight lines; the speed keys are read after the first.
void drawStep(ClockState& s, StepEnds e, int colour, MessagePlace place) {
  drawMirrorLine(s.pf, 1, e, colour);
  readSpeedKeys(s, place);
  for (int line = 2; line <= mirrorLineCount; ++line) drawMirrorLine(s.pf, line, e, colour);
}

}  // namespace

FigureConstants drawFigureConstants(Platform& pf, Figure figure, int pass) {
  switch (figure) {
    case Figure::F1: return f1OrW1Constants(pf, pass, f1AEndOffset);
    case Figure::F2: return f2Constants(pf);
    case Figure::W1: return f1OrW1Constants(pf, 0, w1AEndOffset);
    case Figure::W2: return w2Constants(pf);
    case Figure::W3: return w3Constants(pf);
  }
  return {};
}

StepEnds figureEnds(Figure figure, const FigureConstants& k, float a, float b, float stp) {
  switch (figure) {
    case Figure::F1:
      return {sin(b) * a + cos(a) + cos(b * k.p) * (a + k.pass) - sin(b),
              -sin(a) + sin(b * k.pass) * stp - cos(k.p), tan(b)};
    case Figure::F2:
      return {sin(b) * a + cos(a) + cos(b * k.p) - sin(b),
              -sin(a) + sin(0.2f * b) * stp - cos(k.p), tan(b)};
    case Figure::W1:
      return {sin(b) - cos(b) + sin(1.1f), cos(a) - sin(a) + cos(0.9f), tan(b)};
    case Figure::W2:
      return {sin(a) - cos(b) + sin(0.5f), cos(a) - sin(b) + cos(1.3f), tan(b)};
    case Figure::W3:
      return {sin(a) + cos(b) - sin(k.d), cos(a) + sin(b) - cos(k.d), tan(b) - tan(k.d)};
  }
  return {0, 0, 0};
}

int figureColour(float a, float b, const FigureConstants& k) {
  const float sum = a * b + k.p + k.c;
  const long whole = std::lrint(sum);  // halves to even
  return int(((whole % colourCount) + colourCount) % colourCount);
}

Segment mirrorLine(int line, StepEnds e) {
  const MirrorLine& m = mirrorLines[std::size_t(line - 1)];
  return {termValue(m.fromX, e), termValue(m.fromY, e), termValue(m.toX, e), termValue(m.toY, e)};
}

void drawFigure(ClockState& s, Figure figure, MessagePlace place, int pass) {
  Platform& pf = s.pf;
  seedFromClock(pf);
  const FigureConstants k = drawFigureConstants(pf, figure, pass);
  const float stp = s.show.graphicSpeed;  // later changes count from the next figure
  forEachFigureStep(figure, k, stp, [&](StepEnds e, int colour) { drawStep(s, e, colour, place); });
}

}  // namespace lw
