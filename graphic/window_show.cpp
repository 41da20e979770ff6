/*
 * Draws the frame once, then repeats a round of new border colour, clock text and the three window
 * figures. The viewport is set again in each round to show the new border colour. The clock is
 * printed only between rounds, so it stands still while the three figures are drawn.
 */
#include "graphic/window_show.h"

#include "app/random_draws.h"
#include "faces/twelve_hour.h"
#include "graphic/figures.h"

namespace lw {
namespace {

constexpr int frameColour = 1;
constexpr int clockColour = 12;
constexpr int clockRow = 25;
constexpr int clockColumn = 17;
constexpr int firstBorderColour = 10;
constexpr int borderColourCount = 220;

struct Box {
  int x1, y1, x2, y2;
};

// Each box lies around the one before, starting a pixel outside the viewport. The last widens only
// the sides, which become four pixels thick against three at top and bottom.
constexpr Box frameBoxes[] = {{19, 9, 296, 186}, {18, 8, 297, 187}, {17, 7, 298, 188}, {16, 7, 299, 188}};
constexpr Box viewport{20, 10, 295, 185};

void setShowViewport(Platform& pf, int border) {
  pf.setViewport(viewport.x1, viewport.y1, viewport.x2, viewport.y2, noColour, border, false);
}

}  // namespace

// Takes the hour and minutes by position, so "13:05:09" gives minutes "05"; the seconds are
// dropped. A text shorter than three characters would make substr throw.
std::string showClockText(ShowState& show, std::string_view timeOfDay) {
  const int hour = hourOfTime(timeOfDay);
  show.showClockHour = std::int16_t(hourLessNoon(hour));
  // At twelve the stored text keeps its earlier value, while showClockHour is set for every hour.
  if (!twelveOClock(hour)) show.showClockHourText = paddedHour(show.showClockHour);
  const std::string_view minutes = timeOfDay.substr(3, 2);
  return paddedHour(clockHour(hour)) + ":" + std::string(minutes) + std::string(halfDayText(hour));
}

void drawShowClock(ClockState& s) {
  s.pf.setTextColour(clockColour);
  s.pf.locate(clockRow, clockColumn);
  s.pf.printText(showClockText(s.show, s.pf.timeOfDay()), false);
}

void runWindowShow(ClockState& s) {
  Platform& pf = s.pf;
  for (const Box& b : frameBoxes) pf.drawBox(b.x1, b.y1, b.x2, b.y2, frameColour);
  pf.setWorldWindow(-1, -1, 1, 1);
  seedFromClock(pf);
  s.show.borderColour = firstBorderColour;
  setShowViewport(pf, s.show.borderColour);
  for (;;) {
    seedFromClock(pf);
    s.show.borderColour = std::int16_t(wholeUpTo(pf, borderColourCount));
    setShowViewport(pf, s.show.borderColour);
    drawShowClock(s);
    drawFigure(s, Figure::W1, windowMessagePlace);
    drawFigure(s, Figure::W2, windowMessagePlace);
    drawFigure(s, Figure::W3, windowMessagePlace);
  }
}

}  // namespace lw
