/*
 * Lets the user change the speed while a figure is being drawn, one key for each call. The new
 * value goes straight into s.show, and a message halts the drawing while it shows.
 */
#include "graphic/speed_keys.h"

#include <string_view>

#include "faces/text_at.h"
#include "platform/keys.h"

namespace lw {
namespace {

constexpr int messageColour = 10;
constexpr float messageSeconds = 1;

// Both texts are 13 cells, so the second blanks the first whole.
void showSpeedMessage(Platform& pf, MessagePlace place, std::string_view message,
                      std::string_view erasing) {
  printAt(pf, place.row, place.column, messageColour, message);
  pf.waitKeyOrSeconds(messageSeconds);
  printAt(pf, place.row, place.column, 0, erasing);
}

}  // namespace

void readSpeedKeys(ClockState& s, MessagePlace place) {
  float& speed = s.show.graphicSpeed;
  const std::string key = s.pf.readKey();
  if (key == extendedKey(scanUp)) speed += speedKeyStep;
  if (key == extendedKey(scanDown)) speed -= speedKeyStep;
  // Both limits are tested even when no key came, so a loaded speed outside them is corrected at
  // the first step drawn. Down from 0.001 gives about 0, which becomes 0.0015.
  if (speed < minimumGraphicSpeed) {
    speed = speedAfterMinimum;
    showSpeedMessage(s.pf, place, "MINIMUM SPEED", "MINIMUM SPEED");
  }
  if (speed > maximumGraphicSpeed) {
    speed = maximumGraphicSpeed;
    showSpeedMessage(s.pf, place, "MAXIMUM SPEED", "MAXAMUM SPEED");
  }
}

}  // namespace lw
