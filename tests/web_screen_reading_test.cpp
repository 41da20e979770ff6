// The page's words for a screen reader: the text the machine printed, as far as its picture still
// shows it, read as a face's readout and alarm or as a screen's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "hosts/web/key_screen.h"
#include "hosts/web/printed_text.h"
#include "hosts/web/screen_reading.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

using test::functionKeyPress;

// The web host's part: every print and mode goes to the text, as the page's host gives them.
struct ReadingHost : test::RecordingHost {
  using RecordingHost::RecordingHost;
  PrintedText printed;
  void onPrint(const Platform& pf, int row, int column, int colour, std::string_view text, bool newline) override {
    printed.onPrint(pf, row, column, colour, text, newline);
  }
  void onMode(const Platform& pf, int) override { printed.onMode(pf); }
};

struct Program {
  test::TempDir dir;
  ReadingHost host{LocalTime{2024, 3, 1, 19, 4, 50, 0}};
  Platform pf{host};
  ClockState s{pf};
  std::string alarm;  // as the page keeps it from one reading to the next
  Program() { pf.setDirectory(dir.path.string()); }
  void type(double at, std::string_view text) {
    for (char c : text) host.pressAt(at += 0.01, KeyPress{c, 0});
  }
  void sample(double seconds, std::vector<ScreenReading>& into) {
    host.at(seconds, [this, &into](Platform& m) {
      into.push_back(readScreen(host.printed.shownRows(m), keyScreenOf(m).screen, alarm));
      alarm = into.back().alarm;
    });
  }
};

TEST(ScreenReading, FollowsTheTitleTheFaceTheAlarmAndTheShow) {
  Program p;
  std::vector<ScreenReading> seen;
  p.sample(0.5, seen);
  p.host.pressAt(1, KeyPress{'1', 0});
  p.sample(3, seen);
  p.host.pressAt(3.5, functionKeyPress(2));
  p.sample(4, seen);
  p.type(4.5, "7\r05\rPM\r");
  p.sample(6, seen);
  p.sample(12, seen);  // past the minute
  p.host.pressAt(13, functionKeyPress(4));
  p.sample(14, seen);
  p.type(15, "2");
  p.host.pressAt(17, functionKeyPress(7));
  p.sample(18, seen);
  p.host.pressAt(19, functionKeyPress(3));
  p.sample(20, seen);
  p.host.endAt(21);
  runProgram(p.s);
  ASSERT_EQ(seen.size(), 8u);

  const std::string title = "KELMOTT SOFTWARE\nLUMENWATCH\nV1.0\n1-VIEWPORT\n2-FULL SCREEN\nESC ENDS THE PROGRAM";
  EXPECT_EQ(seen[0].text, title);
  EXPECT_EQ(seen[0].news, title);
  EXPECT_EQ(seen[0].alarm, "");
  // The windowed face: the title's texts are gone with the picture that showed them.
  EXPECT_EQ(seen[1].news, "7:04 PM, alarm off");
  EXPECT_EQ(seen[1].alarm, "OFF");
  EXPECT_EQ(seen[1].text.rfind("Time 7:04:5", 0), 0u) << seen[1].text;
  EXPECT_NE(seen[1].text.find(", date 03-01-2024, alarm off"), std::string::npos) << seen[1].text;
  EXPECT_EQ(seen[1].text.find("VIEWPORT"), std::string::npos) << seen[1].text;
  // Its prompt is the news while it waits; the alarm is the one before.
  EXPECT_EQ(seen[2].news, "HOUR?");
  EXPECT_EQ(seen[2].alarm, "OFF");
  EXPECT_NE(seen[2].text.find("\nHOUR?"), std::string::npos) << seen[2].text;
  EXPECT_EQ(seen[3].news, "7:04 PM, alarm 7:05 PM");
  EXPECT_EQ(seen[4].news, "7:05 PM, alarm 7:05 PM");
  // The title again: its lines, and the alarm that still stands.
  EXPECT_EQ(seen[5].text, title);
  EXPECT_EQ(seen[5].alarm, "7:05 PM");
  // The full-screen face, alarm off with F7.
  EXPECT_EQ(seen[6].alarm, "OFF");
  EXPECT_EQ(seen[6].news.substr(seen[6].news.find(',')), ", alarm off");
  // The show's first dialog, in its own mode's grid.
  EXPECT_FALSE(seen[7].text.empty());
  EXPECT_EQ(seen[7].text.find("Time"), std::string::npos) << seen[7].text;
  EXPECT_EQ(seen[7].alarm, "OFF");
}

TEST(ScreenReading, ReadsAFaceFromItsRows) {
  auto face = [](std::string readoutRow) {
    std::vector<std::string> rows(30, std::string(80, ' '));
    readoutRow.resize(80, ' ');
    rows[27] = readoutRow;
    rows[0].replace(32, 18, "F1-KEY ASSIGNMENTS");
    return rows;
  };
  struct Case {
    std::string readoutRow;
    KeyScreen screen;
    std::string before, text, news, alarm;
  };
  // Columns: the time from 12, the date from 36, the alarm line from 59 (1-based).
  const std::string time = std::string(11, ' ') + "12:00:07 AM" + std::string(13, ' ') + "12-31-1999" +
                           std::string(13, ' ');
  const Case cases[] = {
      {time + "11:59 PM", KeyScreen::Face, "", "Time 12:00:07 AM, date 12-31-1999, alarm 11:59 PM\nF1-KEY ASSIGNMENTS",
       "12:00 AM, alarm 11:59 PM", "11:59 PM"},
      {time + "  OFF", KeyScreen::Face, "7:05 PM", "Time 12:00:07 AM, date 12-31-1999, alarm off\nF1-KEY ASSIGNMENTS",
       "12:00 AM, alarm off", "OFF"},
      // A face redrawn, its alarm line not yet printed again: the alarm last read stands.
      {time, KeyScreen::Face, "7:05 PM", "Time 12:00:07 AM, date 12-31-1999, alarm 7:05 PM\nF1-KEY ASSIGNMENTS",
       "12:00 AM, alarm 7:05 PM", "7:05 PM"},
      {time + " MIN?  3", KeyScreen::FaceAnswer, "OFF",
       "Time 12:00:07 AM, date 12-31-1999, alarm off\nMIN? 3\nF1-KEY ASSIGNMENTS", "MIN? 3", "OFF"},
      // No readout: the screen's lines, runs of blanks made one.
      {"  PRESS   ENTER ", KeyScreen::Face, "OFF", "F1-KEY ASSIGNMENTS\nPRESS ENTER", "F1-KEY ASSIGNMENTS\nPRESS ENTER",
       "OFF"},
  };
  for (const Case& c : cases) {
    ScreenReading r = readScreen(face(c.readoutRow), c.screen, c.before);
    EXPECT_EQ(r.text, c.text) << c.readoutRow;
    EXPECT_EQ(r.news, c.news) << c.readoutRow;
    EXPECT_EQ(r.alarm, c.alarm) << c.readoutRow;
  }
}

}  // namespace
}  // namespace lw
