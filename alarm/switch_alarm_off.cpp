/*
 * Turns the alarm off for either face through one shared routine. It cancels the pending timer,
 * prints over the old signs in colour 0, redraws the alarm line and then clears both alarm flags.
 * The two entry points differ only in the background they repaint and in the handler they bind to
 * F7 again.
 */
#include "alarm/switch_alarm_off.h"

#include "app/face_keys.h"
#include "app/flow.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"

namespace lw {

namespace {
constexpr const char* twelveBlanks = "            ";
constexpr int blanksColumn = 55;
constexpr const char* offAlarmText = "  OFF   ";

void switchAlarmOff(ClockState& s, FaceMode face, Handler self) {
  Platform& pf = s.pf;
  pf.resetViewport();
  pf.timerOff();
  printAt(pf, s.alarmRow, blanksColumn, 0, twelveBlanks);
  printAt(pf, onRow, onColumn, 0, "ON");
  printAt(pf, offRow, offColumn, alarmColour, "OFF");
  printAt(pf, snoozeRow, snoozeColumn, 0, "SNOOZE");
  pf.fillBox(10, 385, 630, 400, faceBackground(face));
  s.alarm.alarmText = offAlarmText;
  reprintAlarmLine(s);
  s.alarm.alarmOn = 0;
  s.alarm.snoozing = 0;
  rebindKey(pf, 7, self);
}
}  // namespace

void switchAlarmOffWindowed(ClockState& s) {
  switchAlarmOff(s, FaceMode::Windowed, handler<switchAlarmOffWindowed>);
}

void switchAlarmOffFullScreen(ClockState& s) {
  switchAlarmOff(s, FaceMode::FullScreen, handler<switchAlarmOffFullScreen>);
}

}  // namespace lw
