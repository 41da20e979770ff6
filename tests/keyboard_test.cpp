// Line input, waits ended by keys, tones, the clock and the random source.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

// A keyboard and clock on virtual time: a test first schedules its keys on the host, then makes
// the call that waits for them. The host is declared before the platform, which is built on it.
// The start, two seconds before midnight on a leap day, is what the clock test needs.
struct Machine {
  test::RecordingHost host{LocalTime{2024, 2, 29, 23, 59, 58, 0}};
  Platform pf{host};
  Machine() { pf.setScreenMode(12); }
  // Forty characters and Enter from 0.1 take until about 0.14, so a later key needs a start beyond
  // that to keep its place.
  void type(double at, std::string_view text) {
    for (char c : text) {
      host.pressAt(at, KeyPress{c, 0});
      at += 0.001;  // one at a time, as a typist would: the buffer holds 16
    }
  }
};

TEST(ReadLine, EchoesEditsAndTrimsTheAnswer) {
  Machine m;
  m.pf.locate(5, 10);
  m.type(0.1, "  7,3x");
  // Backspace takes the x away; the blanks on both sides of "7,3" go when the answer is trimmed.
  m.host.pressAt(0.2, KeyPress{keyBackspace, 0});
  m.type(0.3, "  \r");
  EXPECT_EQ(m.pf.readLine("HOUR", true), "7,3") << "blanks trimmed, the comma kept";
  EXPECT_EQ(m.pf.cursorRow(), 6);
  EXPECT_EQ(m.pf.cursorColumn(), 1);
  ASSERT_EQ(m.host.prints.size(), 1u) << "the prompt is traced, the echo is not";
  EXPECT_EQ(m.host.prints[0].text, "HOUR? ");
  EXPECT_EQ(m.host.prints[0].column, 10);
}

TEST(ReadLine, TypingStopsAtTheEndOfTheRow) {
  Machine m;
  m.pf.locate(30, 70);
  // Columns 70 to 80 hold 80 - 70 + 1 = 11 characters. The other 29 are dropped, yet Enter still
  // ends the line.
  m.type(0.1, std::string(40, 'z') + "\r");
  std::string answer = m.pf.readLine("", false);
  EXPECT_EQ(answer, std::string(11, 'z')) << "never wraps: only what fits from column 70 to 80";
}

// Hosts show a keyboard for the answer while a line is read, and only then.
TEST(ReadLine, TellsWhileItWaitsForTheAnswer) {
  Machine m;
  std::vector<bool> seen;
  // readLine does not return before Enter, so only a callback due at 0.1, ahead of the answer at
  // 0.2, can look at the flag during the wait.
  m.host.at(0.1, [&](Platform& pf) { seen.push_back(pf.readingLine()); });
  m.type(0.2, "7\r");
  EXPECT_FALSE(m.pf.readingLine());
  m.pf.readLine("HOUR", true);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_FALSE(m.pf.readingLine()) << "after the answer";

  // No Enter is left for the second line, so the end arrives inside it and leaves by exception;
  // the flag has to be cleared on that way out too.
  m.host.endAt(0.5);
  EXPECT_THROW(m.pf.readLine("HOUR", true), ProgramEnded);
  EXPECT_FALSE(m.pf.readingLine()) << "after an end inside the line";
}

// A value too large for a single is refused, as 1e99, but one too small is taken as zero, as
// 1e-99. The comma that readLine keeps makes a number invalid.
TEST(ReadNumber, AcceptsDecimalFormsAndRedoesTheRest) {
  struct Case {
    const char* typed;
    bool accepted;
    float value;
  } cases[] = {{".5", true, 0.5f},    {"2", true, 2.0f},     {"-1.5e2", true, -150.0f}, {"+3.", true, 3.0f},
               {"1E+3", true, 1000.0f}, {"", false, 0},       {"abc", false, 0},         {"1,5", false, 0},
               {"e5", false, 0},      {".", false, 0},       {"1e99", false, 0},        {"--1", false, 0},
               {"1e-99", true, 0.0f}};
  for (const Case& c : cases) {
    Machine m;
    m.pf.locate(16, 18);
    m.type(0.1, std::string(c.typed) + "\r");
    // The 7 is typed in every case but read only after a refusal, so a result of 7 shows that the
    // question was asked again.
    m.type(0.2, "7\r");
    float value = m.pf.readNumber("", false);
    EXPECT_EQ(value, c.accepted ? c.value : 7.0f) << c.typed;
    EXPECT_EQ(m.host.printsOf("Redo from start").size(), c.accepted ? 0u : 1u) << c.typed;
  }
}

TEST(Wait, KeyEndsItButAKeyAlreadyWaitingDoesNot) {
  Machine m;
  m.host.pressAt(0.0, KeyPress{'a', 0});
  // The poll puts the 'a' into the buffer before the wait begins, which makes it a key already
  // waiting.
  m.pf.pollEvents();
  m.host.pressAt(0.4, KeyPress{0, 0});  // Shift: ends the wait, reaches no buffer
  m.pf.waitKeyOrSeconds(1);
  EXPECT_NEAR(m.pf.seconds(), 0.4, 1e-3);
  EXPECT_EQ(m.pf.readKey(), "a");
  EXPECT_EQ(m.pf.readKey(), "");
  // This wait starts at 0.4, so its full second ends at 1.4.
  m.pf.waitKeyOrSeconds(1);
  EXPECT_NEAR(m.pf.seconds(), 1.4, 1e-3) << "nothing pressed: the full second";
}

TEST(Wait, ZeroWaitsForAKeyThatStaysForReadKey) {
  Machine m;
  m.host.pressAt(42.0, KeyPress{'q', 0});
  // Zero means no time limit, not an immediate return: the wait lasts until the key at 42 seconds.
  m.pf.waitKeyOrSeconds(0);
  EXPECT_NEAR(m.pf.seconds(), 42.0, 1e-3);
  EXPECT_EQ(m.pf.readKey(), "q");
}

TEST(Tone, EachWaitsForThePreviousToEnd) {
  Machine m;
  // Lengths are in ticks of 18.2 a second: 9.1 / 18.2 = 0.5 s.
  m.pf.tone(500, 9.1f);   // half a second
  m.pf.tone(900, 18.2f);  // starts when the first ends
  m.pf.tone(700, 1);
  ASSERT_EQ(m.host.tones.size(), 3u);
  const double rate = double(m.pf.stepsPerSecond());
  EXPECT_NEAR(m.host.tones[0].duration / rate, 0.5, 1e-6);
  EXPECT_EQ(m.host.tones[1].start, m.host.tones[0].start + m.host.tones[0].duration);
  EXPECT_EQ(m.host.tones[2].start, m.host.tones[1].start + m.host.tones[1].duration);
  // The third call returns once its tone starts, after 0.5 + 1.0 seconds; its own length is not
  // waited for.
  EXPECT_NEAR(m.pf.seconds(), 1.5, 1e-3) << "the last tone sounds on while the program goes on";
  Tone t;
  int queued = 0;
  while (m.pf.takeTone(t)) ++queued;
  EXPECT_EQ(queued, 3);
}

TEST(Clock, TextsFollowTheVirtualClockOverMidnightOfALeapDay) {
  Machine m;
  EXPECT_EQ(m.pf.timeOfDay(), "23:59:58");
  EXPECT_EQ(m.pf.dateText(), "02-29-2024");
  // No key comes, so the clock reaches 00:00:00.5, and the text cuts the fraction.
  m.pf.waitKeyOrSeconds(2.5);
  EXPECT_EQ(m.pf.timeOfDay(), "00:00:00");
  EXPECT_EQ(m.pf.dateText(), "03-01-2024");
  float s = m.pf.secondsSinceMidnight();
  EXPECT_GE(s, 0.0f);
  EXPECT_LT(s, 1.0f);
  // Half a second is 9.1 ticks, returned as 9 ticks, about 0.4945 s.
  EXPECT_FLOAT_EQ(s * 18.2f, std::round(s * 18.2f)) << "whole ticks";
}

TEST(Random, SameSequenceUntilSeededAndAfterTheSameSeed) {
  Machine a, b;
  for (int i = 0; i < 100; ++i) {
    float x = a.pf.random01();
    EXPECT_EQ(x, b.pf.random01());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
  a.pf.seedRandom(123.5f);
  b.pf.seedRandom(123.5f);
  float first = a.pf.random01();
  EXPECT_EQ(first, b.pf.random01());
  // The seeds differ only in their fraction; cut to whole numbers, both would be 123 and give the
  // same sequence.
  a.pf.seedRandom(123.6f);
  EXPECT_NE(a.pf.random01(), first);
}

}  // namespace
}  // namespace lw
