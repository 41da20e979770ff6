/*
 * Turns the 24-hour clock text into 12-hour time and prints it beside the date, each value centred
 * under its heading.
 */
#include "faces/time_date_readout.h"

#include "faces/text_at.h"
#include "faces/twelve_hour.h"

namespace lw {

namespace {
constexpr int headingRow = 27, valueRow = 28;
constexpr int timeHeadingColumn = 15, timeColumn = 12;
constexpr int dateHeadingColumn = 39, dateColumn = 36;
constexpr int readoutColour = 12;
}  // namespace

std::string readoutTimeText(std::string_view timeOfDay) {
  const int hour = hourOfTime(timeOfDay);
  const std::string_view rest = timeOfDay.substr(2);  // ":mm:ss"
  // The padded hour keeps the length at 11, so " 1:00:00 PM" covers all of "12:59:59 PM";
  // "00:05:09" becomes "12:05:09 AM".
  return paddedHour(clockHour(hour)) + std::string(rest) + std::string(halfDayText(hour));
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
