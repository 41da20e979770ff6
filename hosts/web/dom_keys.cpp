/*
 * Turns browser key names into machine key presses by lookups in a fixed order: a single printable
 * character stands for itself, then come the named keys, then the modifiers. pageKeyOf and
 * browserKeeps judge the same names separately and keep no state.
 */
#include "hosts/web/dom_keys.h"

#include <array>
#include <utility>

#include "platform/keys.h"

namespace lw {

namespace {

// The keypad's keys come by these names too: without Num Lock as the arrows, with it as digits.
constexpr std::array<std::pair<std::string_view, KeyPress>, 24> namedKeys{{
    {"F1", {0, scanFunction(1)}},     {"F2", {0, scanFunction(2)}},
    {"F3", {0, scanFunction(3)}},     {"F4", {0, scanFunction(4)}},
    {"F5", {0, scanFunction(5)}},     {"F6", {0, scanFunction(6)}},
    {"F7", {0, scanFunction(7)}},     {"F8", {0, scanFunction(8)}},
    {"F9", {0, scanFunction(9)}},     {"F10", {0, scanFunction(10)}},
    {"Escape", {keyEscape, 0}},       {"Enter", {keyEnter, 0}},
    {"Backspace", {keyBackspace, 0}}, {"Tab", {keyTab, 0}},
    {"ArrowUp", {0, scanUp}},         {"ArrowDown", {0, scanDown}},
    {"ArrowLeft", {0, scanLeft}},     {"ArrowRight", {0, scanRight}},
    {"Home", {0, scanHome}},          {"End", {0, scanEnd}},
    {"PageUp", {0, scanPgUp}},        {"PageDown", {0, scanPgDn}},
    {"Insert", {0, scanIns}},         {"Delete", {0, scanDel}},
}};

constexpr std::array<std::string_view, 9> modifierKeys{
    "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock", "ScrollLock"};

}  // namespace

PageKey pageKeyOf(std::string_view key, bool alt) {
  // F11 switches with or without Alt, Enter only with it. browserKeeps also says yes to Alt+Enter,
  // so the order in which a caller asks the two matters.
  if (key == "F11" || (alt && key == "Enter")) return PageKey::ToggleFullScreen;
  return PageKey::None;
}

bool browserKeeps(std::string_view key, bool ctrl, bool alt, bool meta) { return ctrl || alt || meta || key == "Tab"; }

std::optional<KeyPress> machineKeyOf(std::string_view key) {
  // The length test guards key[0] against an empty name and keeps "F1" from passing as the letter
  // F; "a" gives {'a', 0}.
  if (key.size() == 1 && isPrintable(key[0])) return KeyPress{key[0], 0};
  for (const auto& [name, press] : namedKeys) {
    if (name == key) return press;
  }
  for (std::string_view name : modifierKeys) {
    if (name == key) return KeyPress{0, 0};
  }
  // "F12", for one, ends here.
  return std::nullopt;
}

}  // namespace lw
