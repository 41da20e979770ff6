// The window program's command line and its screenshot names.
#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/screenshot_name.h"
#include "platform/sdl/window_options.h"

namespace lw {
namespace {

TEST(WindowOptions, GoodLines) {
  WindowOptions o;
  std::string error;
  ASSERT_TRUE(parseWindowOptions({"--fullscreen", "--scale", "3", "--rate=250000", "--stats"}, o,
                                 error));
  EXPECT_TRUE(o.fullScreen);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.stepsPerSecond, 250'000);
  WindowOptions d;
  ASSERT_TRUE(parseWindowOptions({}, d, error));
  EXPECT_EQ(d.scale, 0);
  EXPECT_EQ(d.stepsPerSecond, defaultStepsPerSecond);
}

TEST(WindowOptions, BadLinesSayWhy) {
  struct Case { std::vector<std::string_view> args; std::string error; };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"clock"}, "unknown option 'clock'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
      {{"--scale=2x"}, "--scale needs a whole number from 1 to 16, not '2x'"},
      {{"--rate", "-5"}, "--rate needs a whole number from 1 to 1000000000, not '-5'"},
      {{"--rate", "1e6"}, "--rate needs a whole number from 1 to 1000000000, not '1e6'"},
      {{"--help=yes"}, "option '--help' takes no value"},
  };
  for (const Case& c : cases) {
    WindowOptions o;
    std::string error;
    EXPECT_FALSE(parseWindowOptions(c.args, o, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScreenshotName, DatedAndNumberedWhenTaken) {
  LocalTime t{2026, 3, 7, 9, 5, 1, 0.5};
  std::set<std::string> files;
  auto taken = [&](const std::string& n) { return files.count(n) > 0; };
  EXPECT_EQ(screenshotName(t, taken), "lumenwatch-20260307-090501.png");
  files = {"lumenwatch-20260307-090501.png", "lumenwatch-20260307-090501-2.png"};
  EXPECT_EQ(screenshotName(t, taken), "lumenwatch-20260307-090501-3.png");
}

}  // namespace
}  // namespace lw
