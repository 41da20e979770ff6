// Keys of the window: the machine's codes, the window's own keys, typed text.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "hosts/sdl/key_map.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

using test::sameKey;

TEST(KeyMap, KeysWithoutTextGiveMachineCodes) {
  struct Case { SDL_Keycode key; KeyPress press; };
  // A press is the character first, then the scan code: F1 is 59 and the function keys count up
  // from it, so F7 is 59 + 6 = 65. Shift, Ctrl and Alt give a press with both parts zero, which
  // differs from the empty result that character keys give.
  const Case cases[] = {
      {SDLK_F1, {0, 59}},           {SDLK_F7, {0, 65}},         {SDLK_F10, {0, 68}},
      {SDLK_ESCAPE, {27, 0}},       {SDLK_RETURN, {13, 0}},     {SDLK_KP_ENTER, {13, 0}},
      {SDLK_BACKSPACE, {8, 0}},     {SDLK_TAB, {9, 0}},         {SDLK_UP, {0, scanUp}},
      {SDLK_DOWN, {0, scanDown}},   {SDLK_LEFT, {0, scanLeft}}, {SDLK_RIGHT, {0, scanRight}},
      {SDLK_HOME, {0, scanHome}},   {SDLK_END, {0, scanEnd}},   {SDLK_PAGEUP, {0, scanPgUp}},
      {SDLK_PAGEDOWN, {0, scanPgDn}}, {SDLK_INSERT, {0, scanIns}}, {SDLK_DELETE, {0, scanDel}},
      {SDLK_LSHIFT, {0, 0}},        {SDLK_RCTRL, {0, 0}},       {SDLK_LALT, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameKey(machineKeyOf(c.key, KMOD_NONE), c.press)) << "key " << c.key;
    // NumLock and Shift together must not change any of these keys; only the keypad's digits and
    // period depend on NumLock.
    EXPECT_TRUE(sameKey(machineKeyOf(c.key, KMOD_NUM | KMOD_SHIFT), c.press)) << "key " << c.key;
  }
}

TEST(KeyMap, KeypadIsCursorKeysWithoutNumLock) {
  EXPECT_TRUE(sameKey(machineKeyOf(SDLK_KP_8, KMOD_NONE), {0, scanUp}));
  EXPECT_TRUE(sameKey(machineKeyOf(SDLK_KP_3, KMOD_NONE), {0, scanPgDn}));
  EXPECT_TRUE(sameKey(machineKeyOf(SDLK_KP_PERIOD, KMOD_NONE), {0, scanDel}));
  EXPECT_FALSE(machineKeyOf(SDLK_KP_8, KMOD_NUM)) << "the digit comes as text";
}

TEST(KeyMap, CharacterKeysComeOnlyAsText) {
  // Mapping them here too would type them twice.
  for (SDL_Keycode key : {SDLK_a, SDLK_1, SDLK_SPACE, SDLK_KP_1, SDLK_F11, SDLK_F12}) {
    // NumLock is on because the keypad 1 is a character key only then. F11 and F12 are in the list
    // because the window takes them for itself, so the machine must not see them.
    EXPECT_FALSE(machineKeyOf(key, KMOD_NUM)) << "key " << key;
  }
}

// Enter needs an Alt key, left or right, to switch the screen; alone or with Ctrl it stays an
// ordinary key. F11 needs no modifier, and Shift doesn't stop F12.
TEST(KeyMap, WindowKeys) {
  EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_LALT), WindowKey::ToggleFullScreen);
  EXPECT_EQ(windowKeyOf(SDLK_KP_ENTER, KMOD_RALT), WindowKey::ToggleFullScreen);
  EXPECT_EQ(windowKeyOf(SDLK_F11, KMOD_NONE), WindowKey::ToggleFullScreen);
  EXPECT_EQ(windowKeyOf(SDLK_F12, KMOD_LSHIFT), WindowKey::Screenshot);
  EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_NONE), WindowKey::None);
  EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_LCTRL), WindowKey::None);
  EXPECT_EQ(windowKeyOf(SDLK_F1, KMOD_LALT), WindowKey::None);
}

TEST(KeyMap, TextKeepsPrintableAsciiOnly) {
  // The é is two bytes in UTF-8, and both must go, or half a character would be typed. The Z after
  // it shows that reading goes on past what was dropped.
  std::vector<KeyPress> keys = textKeys("a1 ~\xC3\xA9Z\x7F");  // é and DEL dropped
  std::string typed;
  for (KeyPress k : keys) {
    EXPECT_EQ(k.scan, 0);
    typed += k.ch;
  }
  EXPECT_EQ(typed, "a1 ~Z");
}

}  // namespace
}  // namespace lw
