#include "hosts/web/screen_reading.h"

#include <string_view>

namespace lw {

namespace {
// The faces' readout and alarm line (1-based rows and columns, as they are printed).
constexpr int readoutRow = 28;
constexpr int timeColumn = 12, timeWidth = 11;  // " 7:05:09 PM"
constexpr int dateColumn = 36, dateWidth = 10;  // "03-01-2024"
constexpr int alarmColumn = 59, alarmWidth = 80;  // to the end of the row
constexpr int labelRow = 27;                    // "TIME", "DATE", "ALARM", "ON" above them
constexpr std::size_t secondsWidth = 3;         // ":09" of the time text

std::string_view trimmed(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The row's characters, runs of blanks made one.
std::string spoken(std::string_view row) {
  std::string out;
  for (char ch : trimmed(row)) {
    if (ch != ' ' || out.back() != ' ') out += ch;
  }
  return out;
}

std::string_view cells(const std::vector<std::string>& rows, int row, int column, int width) {
  if (row < 1 || row > int(rows.size())) return {};
  std::string_view text(rows[std::size_t(row - 1)]);
  if (column - 1 >= int(text.size())) return {};
  return trimmed(text.substr(std::size_t(column - 1), std::size_t(width)));
}

// "7:05:09 PM" to "7:05 PM"; a text of another shape as it is.
std::string minuteOf(std::string_view time) {
  std::size_t space = time.find(' ');
  std::size_t lastColon = time.rfind(':', space);
  if (space == std::string_view::npos || lastColon == std::string_view::npos || space - lastColon != secondsWidth)
    return std::string(time);
  return std::string(time.substr(0, lastColon)) + std::string(time.substr(space));
}

void addLine(std::string& text, std::string_view line) {
  if (line.empty()) return;
  if (!text.empty()) text += '\n';
  text += line;
}

std::string alarmWords(std::string_view alarm) {
  if (alarm.empty()) return {};
  return alarm == "OFF" ? "alarm off" : "alarm " + std::string(alarm);
}

bool faceScreen(KeyScreen screen) { return screen == KeyScreen::Face || screen == KeyScreen::FaceAnswer; }
}  // namespace

ScreenReading readScreen(const std::vector<std::string>& rows, KeyScreen screen, const std::string& alarmBefore) {
  ScreenReading r;
  r.alarm = alarmBefore;
  std::string_view time = cells(rows, readoutRow, timeColumn, timeWidth);
  if (!faceScreen(screen) || time.find(':') == std::string_view::npos) {
    for (const std::string& row : rows) addLine(r.text, spoken(row));
    r.news = r.text;
    return r;
  }
  std::string_view date = cells(rows, readoutRow, dateColumn, dateWidth);
  std::string_view line = cells(rows, readoutRow, alarmColumn, alarmWidth);
  // A prompt on the alarm line is an answer being asked for, not the alarm.
  bool asking = screen == KeyScreen::FaceAnswer;
  if (!asking && !line.empty()) r.alarm = line;
  std::string readout = "Time " + std::string(time);
  if (!date.empty()) readout += ", date " + std::string(date);
  if (!r.alarm.empty()) readout += ", " + alarmWords(r.alarm);
  addLine(r.text, readout);
  if (asking) addLine(r.text, spoken(line));
  for (int row = 1; row <= int(rows.size()); ++row) {
    if (row != readoutRow && row != labelRow) addLine(r.text, spoken(rows[std::size_t(row - 1)]));
  }
  r.news = asking ? spoken(line) : minuteOf(time);
  if (!asking && !r.alarm.empty()) r.news += ", " + alarmWords(r.alarm);
  return r;
}

}  // namespace lw
