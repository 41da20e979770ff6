#include "alarm/ring_alarm.h"

#include "app/flow.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"
#include "faces/time_date_readout.h"

namespace lw {

namespace {
constexpr int sweepLowHz = 500, sweepHighHz = 900, sweepStepHz = 25;
constexpr float hzPerTick = 1000;

// The face's texts fit only the faces' grid; in the show's smaller grid they would scroll it.
bool faceGridShown(const Platform& pf) { return pf.textRows() == faceTextRows; }

void sweep(Platform& pf) {
  for (int hz = sweepLowHz; hz <= sweepHighHz; hz += sweepStepHz) pf.tone(float(hz), float(hz) / hzPerTick);
}

// A key read ends the ringing and starts the snooze.
void startSnooze(ClockState& s) {
  Platform& pf = s.pf;
  pf.timerOn();
  pf.onTimer(snoozeSeconds, handler<ringAlarm>);
  if (faceGridShown(pf)) printAt(pf, snoozeRow, snoozeColumn, signColour, "SNOOZE");
}
}  // namespace

void ringAlarm(ClockState& s) {
  Platform& pf = s.pf;
  s.alarm.snoozing = 1;
  s.readoutCount = 0;
  for (;;) {
    ++s.readoutCount;
    pf.emptySteps(s.delayCount);
    if (s.alarm.alarmOn == 0) break;
    sweep(pf);
    pf.waitKeyOrSeconds(1);
    if (faceGridShown(pf)) drawTimeDateReadout(s);
    if (!pf.readKey().empty()) {
      startSnooze(s);
      break;
    }
  }
  s.readoutCount = 0;
  pf.clearScreen();
}

}  // namespace lw
