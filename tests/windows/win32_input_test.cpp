// The Windows window's input: its command line (the Linux window's options, or a screensaver's
// arguments as Windows gives them) and its keys, as the SDL window maps them.
#include <gtest/gtest.h>

#include <windows.h>

#include "hosts/win32/win32_keys.h"
#include "hosts/win32/win32_options.h"
#include "platform/keys.h"

namespace lw {
namespace {

// Each row goes through parseWin32Options with its own flag, and the role, the preview's parent
// and the settings request are compared with what the row expects.
TEST(Win32Options, ScreensaverArgumentsInWindowsForms) {
  struct Case {
    std::vector<std::string_view> args;
    // Passed as the parser's second argument. It decides what an empty command line means:
    // settings when true, the plain desktop window when false.
    bool named;
    WindowRole role;
    // The window handle as a number, so that a row can hold it as a literal; 0 where no parent is
    // expected.
    std::uintptr_t parent;
    bool settings;
  };
  // Letter case, '/' or '-', and a number after a colon or as the next argument are all accepted:
  // "/P:77" gives parent 77. The number after "/c:" leaves the parent 0.
  const Case cases[] = {
      {{"/s"}, false, WindowRole::Screensaver, 0, false}, {{"/S"}, true, WindowRole::Screensaver, 0, false},
      {{"-s"}, true, WindowRole::Screensaver, 0, false},  {{"/p", "4242"}, true, WindowRole::Preview, 4242, false},
      {{"/P:77"}, true, WindowRole::Preview, 77, false},  {{"/c:123"}, true, WindowRole::Desktop, 0, true},
      {{"/c"}, true, WindowRole::Desktop, 0, true},       {{"/a", "9"}, true, WindowRole::Desktop, 0, true},
      {{}, true, WindowRole::Desktop, 0, true},           {{}, false, WindowRole::Desktop, 0, false},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so a role or parent set by one cannot pass for the result of the next.
    Win32Options o;
    UsageError error;
    ASSERT_TRUE(parseWin32Options(c.args, c.named, o, error)) << error.message;
    EXPECT_EQ(o.role, c.role);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(o.previewParent), c.parent);
    EXPECT_EQ(o.settings, c.settings);
  }
}

TEST(Win32Options, TheWindowsOptionsAndMessagesAreLinuxs) {
  Win32Options o;
  UsageError error;
  // Values are given both ways, after '=' and as the next argument.
  ASSERT_TRUE(parseWin32Options({"--fullscreen", "--scale=2", "--face", "1", "--alarm", "7:30am", "--stats"}, false, o,
                                error));
  EXPECT_TRUE(o.fullScreen && o.stats);
  EXPECT_EQ(o.scale, 2);
  // "7:30am" is split into hour, minute and half of the day, the last in capitals.
  EXPECT_EQ(o.start.alarm, (AlarmAnswers{"7", "30", "AM"}));
  struct Case {
    std::vector<std::string_view> args;
    std::string text;
  };
  // 17 is one past the top of the scale's range, and the alarm accepted above is refused here
  // because no face comes with it.
  const Case cases[] = {
      {{"--window-id", "5"}, "lumenwatch: unrecognized option '--window-id'\nTry 'lumenwatch --help' for more information.\n"},
      {{"--scale", "17"}, "lumenwatch: invalid value '17' for --scale: a whole number from 1 to 16 is wanted\n"},
      {{"--alarm", "7:30am"}, "lumenwatch: option '--alarm' needs '--face': the alarm is set on a face\n"},
      {{"/p"}, "lumenwatch: invalid value '' for /p: the number of the preview window is wanted\n"},
      {{"clock"}, "lumenwatch: unexpected argument 'clock'\nTry 'lumenwatch --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    Win32Options bad;
    EXPECT_FALSE(parseWin32Options(c.args, false, bad, error));
    // The same error object serves all the rows, so text left from an earlier one would show up
    // here.
    EXPECT_EQ(usageErrorText("lumenwatch", error), c.text);
  }
}

TEST(Win32Keys, AsTheSdlWindowMapsThem) {
  struct Case {
    unsigned key;
    // No value means that the key maps to no press, which differs from Shift's press with both
    // fields 0.
    std::optional<KeyPress> press;
  };
  const Case cases[] = {
      {VK_F1, KeyPress{0, scanFunction(1)}}, {VK_F10, KeyPress{0, scanFunction(10)}},
      {VK_ESCAPE, KeyPress{keyEscape, 0}},   {VK_RETURN, KeyPress{keyEnter, 0}},
      {VK_UP, KeyPress{0, scanUp}},          {VK_DELETE, KeyPress{0, scanDel}},
      {VK_SHIFT, KeyPress{0, 0}},            {'A', std::nullopt},
      {VK_NUMPAD7, std::nullopt},            {VK_F12, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<KeyPress> got = machineKeyOfVirtual(c.key);
    // Must stop the test on a mismatch: the comparison below reads c.press whenever got has a
    // value.
    ASSERT_EQ(got.has_value(), c.press.has_value()) << c.key;
    if (got) {
      EXPECT_TRUE(got->ch == c.press->ch && got->scan == c.press->scan) << c.key;
    }
  }
  EXPECT_EQ(windowKeyOfVirtual(VK_F11, false), WindowKey::ToggleFullScreen);
  // Return toggles full screen only with the flag set; F11 does so without it.
  EXPECT_EQ(windowKeyOfVirtual(VK_RETURN, true), WindowKey::ToggleFullScreen);
  EXPECT_EQ(windowKeyOfVirtual(VK_RETURN, false), WindowKey::None);
  EXPECT_EQ(windowKeyOfVirtual(VK_F12, false), WindowKey::Screenshot);
  EXPECT_EQ(typedKey('7')->ch, '7');
  // Return already has its press from machineKeyOfVirtual, so as a typed character it gives none.
  EXPECT_FALSE(typedKey('\r'));
  EXPECT_FALSE(typedKey(0xE9));
}

}  // namespace
}  // namespace lw
