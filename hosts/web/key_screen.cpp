/*
 * Derives the key screen from the platform's present state, remembering nothing between calls. The
 * mask of enabled function keys is gathered once, returned to the caller and also used to tell a
 * face from its menu.
 */
#include "hosts/web/key_screen.h"

namespace lw {

namespace {
constexpr int faceMode = 12;
constexpr int showMode = 13;
constexpr int showEndKey = 1;  // F1 leaves the figures

unsigned enabledKeysOf(const Platform& pf) {
  unsigned keys = 0;
  for (int k = 1; k <= functionKeyCount; ++k) {
    // F1 and F3 enabled give bits 0 and 2, a mask of 5.
    if (pf.keyEnabled(k)) keys |= 1u << (k - 1);
  }
  return keys;
}

KeyScreen screenOf(const Platform& pf, unsigned enabledKeys) {
  if (pf.screenMode() == faceMode) {
    // Asked first, as an answer being typed outranks the enabled keys.
    if (pf.readingLine()) return KeyScreen::FaceAnswer;
    return enabledKeys != 0 ? KeyScreen::Face : KeyScreen::Menu;
  }
  if (pf.screenMode() == showMode) {
    if (pf.readingLine()) return KeyScreen::ShowAnswer;
    return pf.keyEnabled(showEndKey) ? KeyScreen::Show : KeyScreen::ShowSetUp;
  }
  return KeyScreen::None;
}
}  // namespace

KeyScreenState keyScreenOf(const Platform& pf) {
  unsigned keys = enabledKeysOf(pf);
  return {screenOf(pf, keys), keys};
}

}  // namespace lw
