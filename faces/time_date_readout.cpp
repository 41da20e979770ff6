#include "faces/time_date_readout.h"

#include <charconv>

#include "faces/text_at.h"

namespace lw {

namespace {
constexpr int headingRow = 27, valueRow = 28;
constexpr int timeHeadingColumn = 15, timeColumn = 12;
constexpr int dateHeadingColumn = 39, dateColumn = 36;
constexpr int readoutColour = 12;
constexpr int noon = 12;

// A 12-hour value padded on the left with blanks to two characters.
std::string hourPart(int hour) {
  std::string text = std::to_string(hour);
  return text.size() < 2 ? " " + text : text;
}
}  // namespace

std::string readoutTimeText(std::string_view timeOfDay) {
  int hour = 0;
  std::from_chars(timeOfDay.data(), timeOfDay.data() + 2, hour);
  const std::string_view rest = timeOfDay.substr(2);  // ":mm:ss"
  if (hour > noon) return hourPart(hour - noon) + std::string(rest) + " PM";
  if (hour == noon) return std::string(timeOfDay) + " PM";
  if (hour == 0) return "12" + std::string(rest) + " AM";
  return hourPart(hour) + std::string(rest) + " AM";
}

void drawTimeDateReadout(ClockState& s) {
  Platform& pf = s.pf;
  printAt(pf, headingRow, timeHeadingColumn, readoutColour, "TIME");
  pf.setTextColour(readoutColour);
  pf.locate(valueRow, timeColumn);
  pf.printText(readoutTimeText(pf.timeOfDay()), false);
  pf.locate(headingRow, dateHeadingColumn);
  pf.printText("DATE");
  pf.locate(valueRow, dateColumn);
  pf.printText(pf.dateText());
}

}  // namespace lw
