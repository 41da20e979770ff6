/*
 * Runs the full-screen star display as an endless series of passes, each moving the stars on and
 * doing the text work its counters call for. The set-up must come first, since it zeroes those
 * counters and stores where the alarm text goes. cycleCount times the caption and the alarm check,
 * statusCount the status texts; they advance together but wrap separately. readoutCount times the
 * time and date.
 */
#include "faces/full_screen_face.h"

#include "app/face_keys.h"
#include "app/random_draws.h"
#include "faces/alarm_check.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"
#include "faces/time_date_readout.h"
#include "platform/keys.h"
#include "stars/stars.h"

namespace lw {

namespace {
constexpr int captionColours = 15;
constexpr int recolourAt = 2990;
constexpr int cycleWrap = 10'000;
constexpr int alarmCheckAt = 1999;
constexpr int onAt = 1700;
constexpr int offAt = 1800;
constexpr int alarmLabelAt = 1995;
constexpr int alarmTextAt = 2000;
constexpr int snoozeAt = 2800;
// Counting from the set-up's zeros, the status value passed over by the double count ends in 90,
// as 2990 does and both wraps are multiples of 100. A text placed on such a value could be missed
// for a round.
constexpr int statusWrap = 7900;
constexpr int readoutPasses = 1500;

// New seed, new caption colour from 1 to 15, caption printed again.
void captionStep(ClockState& s) {
  Platform& pf = s.pf;
  seedFromClock(pf);
  s.captionColour = std::int16_t(wholeUpTo(pf, captionColours));
  printAt(pf, keysCaptionRow, keysCaptionColumn, s.captionColour, keysCaptionText);
}

// The head of a pass; the pass at 2990 recolours the caption and counts twice.
void countPass(ClockState& s) {
  for (;;) {
    // checkAlarmTime rings only while snoozing is 0, so a leftover snooze would silence the alarm
    // once it is on again.
    if (s.alarm.alarmOn == 0) s.alarm.snoozing = 0;
    ++s.statusCount;
    ++s.cycleCount;
    if (s.cycleCount != recolourAt) return;
    captionStep(s);
  }
}

void printStatus(ClockState& s) {
  Platform& pf = s.pf;
  const AlarmState& a = s.alarm;
  if (a.alarmOn == 1 && s.statusCount == onAt) printAt(pf, onRow, onColumn, signColour, "ON");
  if (a.alarmOn == 0 && s.statusCount == offAt)
    printAt(pf, offRow, offColumn, alarmColour, "OFF");
  if (s.statusCount == alarmLabelAt)
    printAt(pf, alarmLabelRow, alarmLabelColumn, alarmColour, "ALARM");
  if (s.statusCount == alarmTextAt) printAlarmText(s);
  if (a.snoozing == 1 && s.statusCount == snoozeAt)
    printAt(pf, snoozeRow, snoozeColumn, signColour, "SNOOZE");
}
}  // namespace

void setUpFullScreenFace(ClockState& s) {
  Platform& pf = s.pf;
  armFaceKeys(s);
  pf.setScreenMode(faceScreenMode);
  s.alarmRow = alarmLineRow;
  s.alarmColumn = alarmLineColumn;
  printAt(pf, alarmLabelRow, alarmLabelColumn, alarmColour, "ALARM");
  s.statusCount = 0;
  s.cycleCount = 0;
  s.readoutCount = 0;
  if (s.alarm.alarmOn == 0) printAt(pf, offRow, offColumn, alarmColour, "OFF");
  captionStep(s);
}

void fullScreenPass(ClockState& s) {
  Platform& pf = s.pf;
  countPass(s);
  if (s.cycleCount == cycleWrap) s.cycleCount = 0;
  // In the first round this rebuilds alarmText at 1999, one pass before printStatus prints it at
  // 2000.
  if (s.alarm.alarmOn == 1 && s.cycleCount == alarmCheckAt) checkAlarmTime(s);
  printStatus(s);
  if (++s.readoutCount == readoutPasses) {
    s.readoutCount = 0;
    drawTimeDateReadout(s);
  }
  if (s.statusCount == statusWrap) s.statusCount = 0;
  starStep(s, FaceMode::FullScreen);
  pf.emptySteps(s.delayCount);
  if (isEscape(pf.readKey())) pf.endProgram();
}

void enterFullScreenFace(ClockState& s) {
  setUpFullScreenFace(s);
  for (;;) fullScreenPass(s);
}

}  // namespace lw
