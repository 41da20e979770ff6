#include "graphic/window_show.h"

#include "graphic/figures.h"

namespace lw {
namespace {

constexpr int frameColour = 1;
constexpr int clockColour = 12;
constexpr int clockRow = 25;
constexpr int clockColumn = 17;
constexpr int firstBorderColour = 10;
constexpr float borderColourRange = 220;
constexpr int noonHour = 12;

struct Box {
  int x1, y1, x2, y2;
};

constexpr Box frameBoxes[] = {{19, 9, 296, 186}, {18, 8, 297, 187}, {17, 7, 298, 188}, {16, 7, 299, 188}};
constexpr Box viewport{20, 10, 295, 185};

void setShowViewport(Platform& pf, int border) {
  pf.setViewport(viewport.x1, viewport.y1, viewport.x2, viewport.y2, noColour, border, false);
}

// Two characters: a blank before a one-digit hour.
std::string hourText(int hour) {
  std::string text = std::to_string(hour);
  if (hour < 10) text.insert(0, 1, ' ');
  return text;
}

}  // namespace

std::string showClockText(ShowState& show, std::string_view timeOfDay) {
  const std::string time(timeOfDay);
  const std::string minutes = time.substr(3, 2);
  show.showClockHour = std::int16_t((time[0] - '0') * 10 + (time[1] - '0'));
  if (show.showClockHour > noonHour) {
    show.showClockHour = std::int16_t(show.showClockHour - noonHour);
    show.showClockHourText = hourText(show.showClockHour);
    return show.showClockHourText + ":" + minutes + " PM";
  }
  if (show.showClockHour == noonHour) return time.substr(0, 5) + " PM";
  if (show.showClockHour == 0) return "12:" + minutes + " AM";
  show.showClockHourText = hourText(show.showClockHour);
  return show.showClockHourText + ":" + minutes + " AM";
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
  pf.seedRandom(pf.secondsSinceMidnight());
  s.show.borderColour = firstBorderColour;
  setShowViewport(pf, s.show.borderColour);
  for (;;) {
    pf.seedRandom(pf.secondsSinceMidnight());
    s.show.borderColour = std::int16_t(rnd(pf, borderColourRange) + 1);
    setShowViewport(pf, s.show.borderColour);
    drawShowClock(s);
    drawFigure(s, Figure::W1, windowMessagePlace);
    drawFigure(s, Figure::W2, windowMessagePlace);
    drawFigure(s, Figure::W3, windowMessagePlace);
  }
}

}  // namespace lw
