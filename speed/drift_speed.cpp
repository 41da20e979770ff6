#include "speed/drift_speed.h"

#include "app/flow.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"

namespace lw {

namespace {
constexpr int limitRow = 14;
constexpr int limitColour = 12;

// Show a limit message for a second (or until a key), then erase it.
void showLimit(Platform& pf, int column, const char* text) {
  printAt(pf, limitRow, column, limitColour, text);
  pf.waitKeyOrSeconds(1);
  printAt(pf, limitRow, column, 0, text);
}

// The windowed face's left band of the surround, repainted after each change.
void repaintLeftBand(ClockState& s) {
  if (s.faceMode == FaceMode::Windowed) s.pf.fillBox(2, 20, 48, 470, faceBackground(FaceMode::Windowed));
}
}  // namespace

void speedUp(ClockState& s) {
  Platform& pf = s.pf;
  pf.disableKey(5);
  s.delayCount = std::int16_t(s.delayCount - delayStep);
  if (s.delayCount < 0) {
    s.delayCount = 0;
    showLimit(pf, 37, "MAX SPEED");
  }
  pf.enableKey(5);
  pf.onKey(5, handler<speedUp>);
  repaintLeftBand(s);
}

void slowDown(ClockState& s) {
  Platform& pf = s.pf;
  pf.disableKey(6);
  s.delayCount = std::int16_t(s.delayCount + delayStep);
  if (s.delayCount > delayCountMax) {
    s.delayCount = delayCountMax;
    showLimit(pf, 35, "MINIMUM SPEED");
  }
  pf.enableKey(6);
  pf.onKey(6, handler<slowDown>);
  repaintLeftBand(s);
}

}  // namespace lw
