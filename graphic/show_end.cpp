#include "graphic/show_end.h"

#include <cmath>
#include <optional>

#include "app/face_keys.h"
#include "app/flow.h"

namespace lw {
namespace {

constexpr float secondsPerMinute = 60;
constexpr float int32Limit = 2147483648.0f;  // 2^31

// The running seconds as a 32-bit whole number, halves to even; nothing when they do not fit.
std::optional<std::int32_t> wholeSeconds(float seconds) {
  const float whole = std::nearbyint(seconds);
  if (!(whole >= -int32Limit && whole < int32Limit)) return std::nullopt;  // NaN fails too
  return std::int32_t(whole);
}

}  // namespace

void armShowEnd(ClockState& s) {
  Platform& pf = s.pf;
  const float runSeconds = s.show.runMinutes * secondsPerMinute;
  pf.timerOff();
  pf.timerOn();
  if (auto seconds = wholeSeconds(runSeconds)) {
    pf.onTimer(*seconds, handler<endGraphicShow>);  // out of range: passed over, as a failed step
  }
  pf.enableKey(1);
  pf.onKey(1, handler<endGraphicShow>);
}

void endGraphicShow(ClockState& s) {
  Platform& pf = s.pf;
  pf.timerOff();
  rebindKey(pf, 1, handler<showKeyAssignments>);
  leaveFor(faceTarget(s));
}

}  // namespace lw
