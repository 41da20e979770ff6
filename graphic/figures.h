// The figure engine: mirrored line families over two single-precision parameters.
#pragma once

#include "app/clock_state.h"
#include "app/random_draws.h"
#include "graphic/speed_keys.h"

namespace lw {

// The full-screen figures F1 and F2 and the window figures W1..W3.
enum class Figure { F1, F2, W1, W2, W3 };

// A figure's constants, drawn at random when it starts.
struct FigureConstants {
  float pass = 0;  // I of F1's three passes; 0 elsewhere
  float p = 0, c = 0, d = 0;
  float aStart = 0, aEnd = 0;
  bool aFalls = false;  // A steps by -STP instead of +STP
  float bStart = 0, bEnd = 0, bStep = 0;
};

// The three coordinates of one step.
struct StepEnds {
  float x1, x2, y;
};

// One line in world coordinates, first point to second.
struct Segment {
  float x1, y1, x2, y2;
};

// Each step is drawn as this many mirror images.
inline constexpr int mirrorLineCount = 8;

// Draw the figure's constants in their fixed order from the current random sequence.
FigureConstants drawFigureConstants(Platform& pf, Figure figure, int pass);
// X1, X2 and Y at (a, b); stp is the figure's step of A.
StepEnds figureEnds(Figure figure, const FigureConstants& k, float a, float b, float stp);
// nearest(A * B + P + C), taken modulo 256.
int figureColour(float a, float b, const FigureConstants& k);
// Mirror image `line` (1..8) of one step.
Segment mirrorLine(int line, StepEnds e);

// A counted loop over singles: runs while value <= end (>= end for a negative step), the sum
// stored as a single after each pass. It also ends when the step no longer moves the value.
template <typename Body>
void countedLoop(float start, float end, float step, Body body) {
  for (float value = start; step >= 0 ? value <= end : value >= end;) {
    body(value);
    const float next = value + step;
    if (next == value) return;
    value = next;
  }
}

// Walk a figure's steps in drawing order, B inside A, A by stp (by -stp where A falls):
// fn(ends, colour) at every step.
template <typename Fn>
void forEachFigureStep(Figure figure, const FigureConstants& k, float stp, Fn fn) {
  countedLoop(k.aStart, k.aEnd, k.aFalls ? -stp : stp, [&](float a) {
    countedLoop(k.bStart, k.bEnd, k.bStep,
                [&](float b) { fn(figureEnds(figure, k, a, b, stp), figureColour(a, b, k)); });
  });
}

// Draw one figure whole (pass is F1's I), reading the speed keys at every step.
void drawFigure(ClockState& s, Figure figure, MessagePlace place, int pass = 0);

}  // namespace lw
