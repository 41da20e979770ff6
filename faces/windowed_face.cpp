/*
 * Draws a framed star window with lights and an alarm panel around it, then animates it pass by
 * pass. The set-up paints from the background inwards and resets the readout, lights and snooze
 * counters. Each pass then checks the alarm, refreshes texts and lights when their counters come
 * due, moves the stars and reads a key.
 */
#include "faces/windowed_face.h"

#include "app/face_keys.h"
#include "app/flow.h"
#include "faces/alarm_check.h"
#include "faces/face_layout.h"
#include "faces/indicator_lights.h"
#include "faces/text_at.h"
#include "faces/time_date_readout.h"
#include "platform/keys.h"
#include "stars/stars.h"

namespace lw {

namespace {
constexpr int frameColour = 10;
constexpr int panelOutlineColour = 4;
constexpr int readoutPasses = 500;
constexpr int lightsPasses = 1100;
constexpr int alarmCheckWrap = 10'000;
constexpr int alarmCheckAt = 5999;
constexpr int snoozeTextAt = 1800;
constexpr int snoozeTextWrap = 1850;

void drawFrameAndSurround(Platform& pf) {
  pf.drawBox(58, 48, 582, 382, frameColour);
  pf.drawBox(57, 47, 583, 383, frameColour);
  // Only the frame's colour stops this fill, so the closed frame must exist first and the panel,
  // outlined in another colour, must be drawn afterwards.
  pf.floodFill(1, 1, faceBackground(FaceMode::Windowed), frameColour);
}

void drawAlarmPanel(Platform& pf) {
  pf.fillBox(70, 410, 570, 450, 0);
  pf.drawBox(70, 410, 570, 450, panelOutlineColour);
}

void printOff(Platform& pf) { printAt(pf, offRow, offColumn, alarmColour, "OFF"); }
}  // namespace

void setUpWindowedFace(ClockState& s) {
  Platform& pf = s.pf;
  armFaceKeys(s);
  pf.setScreenMode(faceScreenMode);
  s.readoutCount = 0;
  s.lightsCount = 0;
  pf.clearScreen();
  drawFrameAndSurround(pf);
  drawAlarmPanel(pf);
  if (s.alarm.alarmOn == 0) printOff(pf);
  drawIndicatorLights(s);
  s.alarmRow = alarmLineRow;
  s.alarmColumn = alarmLineColumn;
  printAt(pf, alarmLabelRow, alarmLabelColumn, alarmColour, "ALARM");
  printAlarmText(s);
  rebindKey(pf, 4, leaveHandler<Target::TitleScreen>);
  reprintAlarmLine(s);
  if (s.alarm.alarmOn == 1) printAt(pf, onRow, onColumn, signColour, "ON");
  // "OFF" starts at column 61 of the alarm line, inside the cells reprintAlarmLine has just
  // overwritten, so it is printed again here; "ON" in colour 0 vanishes into the black panel.
  if (s.alarm.alarmOn == 0) {
    printAt(pf, onRow, onColumn, 0, "ON");
    printOff(pf);
  }
  s.snoozeTextCount = 0;
}

void windowedPass(ClockState& s) {
  Platform& pf = s.pf;
  ++s.snoozeTextCount;
  // The set-up does not reset this counter, so the first check can come sooner than 5999 passes
  // after entering the face.
  if (++s.alarmCheckCount == alarmCheckWrap) s.alarmCheckCount = 0;
  if (s.alarm.alarmOn != 0) {
    if (s.alarm.snoozing == 1 && s.snoozeTextCount == snoozeTextAt)
      printAt(pf, snoozeRow, snoozeColumn, signColour, "SNOOZE");
    if (s.alarm.alarmOn == 1 && s.alarmCheckCount == alarmCheckAt) checkAlarmTime(s);
  }
  setStarWindow(pf);
  if (s.snoozeTextCount == snoozeTextWrap) s.snoozeTextCount = 0;
  // This is tested before the increment below, so the first readout comes in pass 501, later ones
  // every 500.
  if (s.readoutCount == readoutPasses) {
    s.readoutCount = 0;
    drawTimeDateReadout(s);
  }
  if (s.lightsCount == lightsPasses) {
    s.lightsCount = 0;
    drawIndicatorLights(s);
  }
  starStep(s, FaceMode::Windowed);
  ++s.readoutCount;
  ++s.lightsCount;
  pf.emptySteps(s.delayCount);
  if (isEscape(pf.readKey())) pf.endProgram();
}

void enterWindowedFace(ClockState& s) {
  setUpWindowedFace(s);
  for (;;) windowedPass(s);
}

}  // namespace lw
