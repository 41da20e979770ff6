#include "graphic/speed_keys.h"

#include <string_view>

#include "platform/keys.h"

namespace lw {
namespace {

constexpr int messageColour = 10;
constexpr float messageSeconds = 1;

// Both texts are 13 cells, so the second blanks the first whole.
void showSpeedMessage(Platform& pf, MessagePlace place, std::string_view message,
                      std::string_view erasing) {
  pf.setTextColour(messageColour);
  pf.locate(place.row, place.column);
  pf.printText(message);
  pf.waitKeyOrSeconds(messageSeconds);
  pf.setTextColour(0);
  pf.locate(place.row, place.column);
  pf.printText(erasing);
}

}  // namespace

void readSpeedKeys(ClockState& s, MessagePlace place) {
  float& speed = s.show.graphicSpeed;
  const std::string key = s.pf.readKey();
  if (key == extendedKey(scanUp)) speed += speedKeyStep;
  if (key == extendedKey(scanDown)) speed -= speedKeyStep;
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
