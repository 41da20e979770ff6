// The compositor's keys as SDL gives them, so that our Wayland window presses the clock's keys as
// SDL's does: a US keymap, modifiers held or locked as the compositor tells them.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "hosts/sdl/key_map.h"
#include "hosts/sdl/wayland/xkb_keys.h"

namespace lw {
namespace {

struct Keymap {
  explicit Keymap(const char* variant = nullptr) : names{nullptr, nullptr, "us", variant, nullptr} {}
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names;
  xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  xkb_state* state = keymap ? xkb_state_new(keymap) : nullptr;
  ~Keymap() {
    if (state) xkb_state_unref(state);
    if (keymap) xkb_keymap_unref(keymap);
    if (context) xkb_context_unref(context);
  }
  // The modifiers by name held down (depressed) or locked, as the compositor sends them.
  void hold(std::initializer_list<const char*> down, std::initializer_list<const char*> locked) {
    xkb_mod_mask_t d = 0, l = 0;
    for (const char* m : down) d |= 1u << xkb_keymap_mod_get_index(keymap, m);
    for (const char* m : locked) l |= 1u << xkb_keymap_mod_get_index(keymap, m);
    xkb_state_update_mask(state, d, 0, l, 0, 0, 0);
  }
};

TEST(WaylandKeys, AsSdlGivesThem) {
  Keymap k;
  if (k.state == nullptr) GTEST_SKIP() << "no US keymap (apt-get install xkb-data)";
  struct Case {
    std::uint32_t code;
    std::initializer_list<const char*> down, locked;
    SDL_Keycode sym;
    const char* text;
  };
  const Case cases[] = {
      {KEY_F11, {}, {}, SDLK_F11, ""},
      {KEY_ESC, {}, {}, SDLK_ESCAPE, ""},
      {KEY_ENTER, {XKB_MOD_NAME_ALT}, {}, SDLK_RETURN, ""},
      {KEY_A, {}, {}, SDLK_a, "a"},
      {KEY_A, {XKB_MOD_NAME_SHIFT}, {}, SDLK_a, "A"},
      {KEY_A, {XKB_MOD_NAME_CTRL}, {}, SDLK_a, ""},
      {KEY_1, {XKB_MOD_NAME_SHIFT}, {}, SDLK_1, "!"},
      {KEY_SPACE, {}, {}, SDLK_SPACE, " "},
      {KEY_KP8, {}, {}, SDLK_KP_8, ""},
      {KEY_KP8, {}, {XKB_MOD_NAME_NUM}, SDLK_KP_8, "8"},
      {KEY_LEFTSHIFT, {}, {}, SDLK_LSHIFT, ""},
  };
  for (const Case& c : cases) {
    k.hold(c.down, c.locked);
    SdlKey key = sdlKeyOf(k.state, nullptr, c.code);
    EXPECT_EQ(key.sym, c.sym) << "evdev " << c.code;
    EXPECT_EQ(key.text, c.text) << "evdev " << c.code;
  }
}

TEST(WaylandKeys, TheModifiersTheWindowsKeysRead) {
  Keymap k;
  if (k.state == nullptr) GTEST_SKIP() << "no US keymap (apt-get install xkb-data)";
  k.hold({XKB_MOD_NAME_ALT}, {});
  SdlKey altEnter = sdlKeyOf(k.state, nullptr, KEY_ENTER);
  EXPECT_EQ(windowKeyOf(altEnter.sym, altEnter.mod), WindowKey::ToggleFullScreen);
  // The keypad's cursor keys without Num Lock, its digits as text with it.
  k.hold({}, {});
  SdlKey up = sdlKeyOf(k.state, nullptr, KEY_KP8);
  EXPECT_EQ(machineKeyOf(up.sym, up.mod)->scan, machineKeyOf(SDLK_UP, KMOD_NONE)->scan);
  k.hold({}, {XKB_MOD_NAME_NUM});
  SdlKey eight = sdlKeyOf(k.state, nullptr, KEY_KP8);
  EXPECT_EQ(machineKeyOf(eight.sym, eight.mod), std::nullopt);
  EXPECT_EQ(eight.text, "8");
}

TEST(WaylandKeys, DeadKeysComposeTheirText) {
  // US international: the apostrophe's key is a dead acute, which a space turns into the apostrophe.
  Keymap k("intl");
  xkb_compose_table* table = k.context ? xkb_compose_table_new_from_locale(k.context, "en_US.UTF-8",
                                                                           XKB_COMPOSE_COMPILE_NO_FLAGS)
                                       : nullptr;
  if (k.state == nullptr || table == nullptr) GTEST_SKIP() << "no US international keymap or compose table";
  xkb_compose_state* compose = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
  EXPECT_EQ(sdlKeyOf(k.state, compose, KEY_APOSTROPHE).text, "");
  EXPECT_EQ(sdlKeyOf(k.state, compose, KEY_SPACE).text, "'");
  EXPECT_EQ(sdlKeyOf(k.state, compose, KEY_SPACE).text, " ") << "the sequence ended";
  xkb_compose_state_unref(compose);
  xkb_compose_table_unref(table);
}

}  // namespace
}  // namespace lw
