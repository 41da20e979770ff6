// The window program's command line and its screenshot names.
#include <gtest/gtest.h>

#include <set>

#include "hosts/common/screenshot_name.h"
#include "hosts/sdl/window_options.h"

namespace lw {
namespace {

// Three lines, each parsed into its own options object, so no setting from one can satisfy a check
// on the next.
TEST(WindowOptions, GoodLines) {
  WindowOptions o;
  UsageError error;
  // Values come both as the next argument and after an equals sign. The face and the alarm are
  // each given twice: repeats that agree are accepted, and the alarms are compared by meaning,
  // since "7:30 pm" and "7:30PM" both give 7, 30, PM.
  ASSERT_TRUE(parseWindowOptions({"--fullscreen", "--scale", "3", "--rate=250000", "--stats", "--face=2",
                                  "--alarm", "7:30 pm", "--face", "2", "--alarm", "7:30PM"},
                                 o, error));
  EXPECT_TRUE(o.fullScreen);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.stepsPerSecond, 250'000);
  EXPECT_EQ(o.start.face, 2);
  EXPECT_EQ(o.start.alarm, (AlarmAnswers{"7", "30", "PM"}));
  WindowOptions w;
  // A starting face goes together with a foreign window, unlike a scale or full screen, which the
  // bad lines below refuse.
  ASSERT_TRUE(parseWindowOptions({"--window-id", "0x1e00004", "--face", "1"}, w, error));
  EXPECT_EQ(w.windowId, 0x1e00004u);
  WindowOptions d;
  // Scale 0 and face 0 are values the options themselves refuse, so after an empty line they can
  // only mean that nothing was chosen.
  ASSERT_TRUE(parseWindowOptions({}, d, error));
  EXPECT_EQ(d.scale, 0);
  EXPECT_EQ(d.stepsPerSecond, defaultStepsPerSecond);
  EXPECT_EQ(d.start.face, 0);
  EXPECT_FALSE(d.windowId);
}

// The message and whether the pointer to --help follows it.
TEST(WindowOptions, BadLinesSayWhy) {
  struct Case { std::vector<std::string_view> args; std::string error; bool tryHelp; };
  // The pointer to --help follows when the line's form is wrong: an unknown option, a stray
  // argument, a value missing or not allowed. A bad value or a clash of options explains itself
  // and goes without. After "--" even "--scale" counts as a plain argument, and "-5" after --rate
  // is taken as its value, then refused. Clashes name the options in the message's own order, not
  // always the typed one, and write "--face=2" as "--face 2".
  const Case cases[] = {
      {{"--frobnicate"}, "unrecognized option '--frobnicate'", true},
      {{"clock"}, "unexpected argument 'clock'", true},
      {{"--", "--scale"}, "unexpected argument '--scale'", true},
      {{"--scale"}, "option '--scale' requires an argument", true},
      {{"--scale", "0"}, "invalid value '0' for --scale: a whole number from 1 to 16 is wanted", false},
      {{"--scale=2x"}, "invalid value '2x' for --scale: a whole number from 1 to 16 is wanted", false},
      {{"--rate", "-5"}, "invalid value '-5' for --rate: a whole number from 1 to 1000000000 is wanted", false},
      {{"--rate", "+5"}, "invalid value '+5' for --rate: a whole number from 1 to 1000000000 is wanted", false},
      {{"--help=yes"}, "option '--help' doesn't allow an argument", true},
      {{"--face", "3"}, "invalid value '3' for --face: 1 (the windowed face) or 2 (the full-screen face) is wanted",
       false},
      {{"--face", "1", "--alarm", "25:00am"},
       "invalid value '25:00am' for --alarm: a time such as 7:30am, 7:30 pm or 12:05AM is wanted", false},
      {{"--alarm", "7:30am"}, "option '--alarm' needs '--face': the alarm is set on a face", false},
      {{"--window-id", "window"}, "invalid value 'window' for --window-id: an X window id such as 0x1e00004 is wanted",
       false},
      {{"--face", "1", "--face=2"}, "options '--face 1' and '--face 2' conflict: the clock starts on one face", false},
      {{"--face", "1", "--alarm", "7:30am", "--alarm", "7:30pm"},
       "options '--alarm 7:30am' and '--alarm 7:30pm' conflict: there is one alarm", false},
      {{"--root", "--window-id", "5"}, "options '--root' and '--window-id' conflict: both name the window to draw into",
       false},
      {{"--window-id", "5", "--fullscreen"},
       "options '--fullscreen' and '--window-id' conflict: a window made by someone else keeps the size it is given",
       false},
      {{"--scale", "2", "--window-id", "5"},
       "options '--scale' and '--window-id' conflict: a window made by someone else keeps the size it is given", false},
      {{"--root", "--scale", "1"},
       "options '--scale' and '--root' conflict: a window made by someone else keeps the size it is given", false},
  };
  for (const Case& c : cases) {
    WindowOptions o;
    UsageError error;
    EXPECT_FALSE(parseWindowOptions(c.args, o, error));
    EXPECT_EQ(error.message, c.error);
    EXPECT_EQ(error.tryHelp, c.tryHelp) << c.error;
  }
}

TEST(AlarmTime, FormsOfTheCommandLine) {
  struct Case { std::string_view text; std::optional<AlarmAnswers> answers; };
  // The hour runs from 1 to 12 and loses a leading zero, so "07:00Pm" gives "7", while the minutes
  // keep both digits, as in "05". At most one space may stand before the am or pm, in either case.
  const Case cases[] = {
      {"7:30am", AlarmAnswers{"7", "30", "AM"}},   {"7:30 pm", AlarmAnswers{"7", "30", "PM"}},
      {"12:05AM", AlarmAnswers{"12", "05", "AM"}}, {"07:00Pm", AlarmAnswers{"7", "00", "PM"}},
      {"13:00am", std::nullopt},                   {"0:30am", std::nullopt},
      {"7:3am", std::nullopt},                     {"7:60am", std::nullopt},
      {"7:30", std::nullopt},                      {"7:30  am", std::nullopt},
      {"7:30 a.m.", std::nullopt},                 {"730am", std::nullopt},
      {"007:30am", std::nullopt},                  {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAlarmTime(c.text), c.answers) << c.text;
}

TEST(WindowId, DecimalOrHexadecimal) {
  // Both spellings give the same number: 0x1e00004 is 31457284.
  EXPECT_EQ(parseWindowId("0x1e00004"), 0x1e00004u);
  EXPECT_EQ(parseWindowId("31457284"), 31457284u);
  // Zero is refused although it is a number, and hexadecimal digits count only after 0x, so "12ab"
  // fails as a whole instead of being read as 12.
  for (std::string_view bad : {"", "0x", "0", "12ab", "-3", "0xZZ"}) EXPECT_FALSE(parseWindowId(bad)) << bad;
}

TEST(UsageErrorText, GnuStyle) {
  // With only a message given, the pointer to --help is on by default; the second call turns it
  // off and the text ends after its first line.
  EXPECT_EQ(usageErrorText("lumenwatch", {"unrecognized option '--bogus'"}),
            "lumenwatch: unrecognized option '--bogus'\n"
            "Try 'lumenwatch --help' for more information.\n");
  EXPECT_EQ(usageErrorText("lumenwatch", {"invalid value 'x' for --scale: a number", false}),
            "lumenwatch: invalid value 'x' for --scale: a number\n");
}

TEST(ScreenshotName, DatedAndNumberedWhenTaken) {
  // Month, day and time parts below ten are padded to two digits, and the half second leaves no
  // trace in the name.
  LocalTime t{2026, 3, 7, 9, 5, 1, 0.5};
  std::set<std::string> files;
  // Holds the set by reference, so filling it below changes the answers.
  auto taken = [&](const std::string& n) { return files.count(n) > 0; };
  EXPECT_EQ(screenshotName(t, taken), "lumenwatch-20260307-090501.png");
  // The plain name counts as the first, so numbering starts at 2; with both taken, the next free
  // one is 3.
  files = {"lumenwatch-20260307-090501.png", "lumenwatch-20260307-090501-2.png"};
  EXPECT_EQ(screenshotName(t, taken), "lumenwatch-20260307-090501-3.png");
}

}  // namespace
}  // namespace lw
