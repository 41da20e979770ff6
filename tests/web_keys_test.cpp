// Keys of the page: the browser's key names give the window's machine codes.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "hosts/web/dom_keys.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

using test::sameKey;

// Each press is a character and a scan code, with one of them 0: F1 to F10 run from 59 to 68, so
// F7 is 59 + 6 = 65. A modifier such as Shift still gives a press, {0, 0}, which differs from the
// empty result the next test expects.
TEST(DomKeys, NamedKeysAndCharactersGiveMachineCodes) {
  struct Case { const char* key; KeyPress press; };
  const Case cases[] = {
      {"F1", {0, 59}},           {"F7", {0, 65}},             {"F10", {0, 68}},
      {"Escape", {27, 0}},       {"Enter", {13, 0}},          {"Backspace", {8, 0}},
      {"Tab", {9, 0}},           {"ArrowUp", {0, scanUp}},    {"ArrowDown", {0, scanDown}},
      {"ArrowLeft", {0, scanLeft}}, {"ArrowRight", {0, scanRight}}, {"Home", {0, scanHome}},
      {"End", {0, scanEnd}},     {"PageUp", {0, scanPgUp}},   {"PageDown", {0, scanPgDn}},
      {"Insert", {0, scanIns}},  {"Delete", {0, scanDel}},    {"a", {'a', 0}},
      {"Z", {'Z', 0}},           {"7", {'7', 0}},             {" ", {' ', 0}},
      {"~", {'~', 0}},           {"Shift", {0, 0}},           {"Control", {0, 0}},
      {"AltGraph", {0, 0}},      {"CapsLock", {0, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameKey(machineKeyOf(c.key), c.press)) << c.key;
}

// The result here is empty, not a {0, 0} press. "\xC3\xA9" is one character in two UTF-8 bytes, so
// a name's length in bytes does not tell whether it is a single character.
TEST(DomKeys, KeysTheMachineLacksStayTheBrowsers) {
  for (const char* key : {"F11", "F12", "Dead", "Unidentified", "\xC3\xA9", "ContextMenu", "AudioVolumeUp", ""}) {
    EXPECT_FALSE(machineKeyOf(key)) << key;
  }
}

// Tab belongs to the browser even without a modifier, although machineKeyOf has a code for it; F5
// does so only with Ctrl.
TEST(DomKeys, ShortcutsAndTabStayTheBrowsers) {
  struct Case { const char* key; bool ctrl, alt, meta, browsers; };
  const Case cases[] = {
      {"F5", true, false, false, true},   {"d", false, true, false, true},    {"ArrowLeft", false, true, false, true},
      {"c", false, false, true, true},    {"Tab", false, false, false, true}, {"F5", false, false, false, false},
      {"a", false, false, false, false},  {"A", false, false, false, false},  {"Escape", false, false, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(browserKeeps(c.key, c.ctrl, c.alt, c.meta), c.browsers) << c.key;
}

// F11 needs no flag, while Enter toggles only with it set; the flag alone does not turn another
// key, such as F1, into a page key.
TEST(DomKeys, FullScreenKeysAreTheWindows) {
  EXPECT_EQ(pageKeyOf("F11", false), PageKey::ToggleFullScreen);
  EXPECT_EQ(pageKeyOf("Enter", true), PageKey::ToggleFullScreen);
  EXPECT_EQ(pageKeyOf("Enter", false), PageKey::None);
  EXPECT_EQ(pageKeyOf("F12", false), PageKey::None);
  EXPECT_EQ(pageKeyOf("F1", true), PageKey::None);
}

}  // namespace
}  // namespace lw
