#include "alarm/set_alarm.h"

#include "app/face_keys.h"
#include "app/flow.h"
#include "faces/alarm_check.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"

namespace lw {

namespace {
constexpr int promptColour = 15;
constexpr int clearColumn = 62;   // the typing's leftovers right of "ALARM"'s line
constexpr int answerColumn = 65;  // where the hour and minute typing begins

// Ask at the alarm line; the answer as typed.
std::string ask(ClockState& s, const char* prompt) {
  s.pf.locate(s.alarmRow, s.alarmColumn);
  s.pf.setTextColour(promptColour);
  return s.pf.readLine(prompt, true);
}

// "am" and "pm" exactly are taken as "AM" and "PM"; anything else stays as typed.
std::string halfDayOf(std::string answer) {
  if (answer == "am") return "AM";
  if (answer == "pm") return "PM";
  return answer;
}

void eraseSnoozeSign(ClockState& s) {
  if (s.faceMode == FaceMode::Windowed) {
    s.pf.fillBox(150, 384, 450, 405, faceBackground(FaceMode::Windowed));
  } else {
    printAt(s.pf, snoozeRow, snoozeColumn, 0, "SNOOZE");
  }
}
}  // namespace

void setAlarm(ClockState& s) {
  Platform& pf = s.pf;
  AlarmState& a = s.alarm;
  rebindKey(pf, 2, handler<setAlarm>);
  pf.timerOff();
  pf.resetViewport();
  eraseSnoozeSign(s);
  a.alarmOn = 1;
  a.snoozing = 0;
  // From here the alarm is on: the next check looks back no further, even if F4 or F3 cuts the
  // prompts short.
  noteAlarmStored(s);
  printAt(pf, s.alarmRow, clearColumn, 0, tenBlanks);
  a.alarmHour = ask(s, "HOUR");
  printAt(pf, s.alarmRow, answerColumn, 0, "000");
  a.alarmMinute = ask(s, " MIN");
  printAt(pf, s.alarmRow, answerColumn, 0, "000");
  a.alarmHalfDay = halfDayOf(ask(s, "AM\\PM"));
  printAt(pf, s.alarmRow, clearColumn, 0, tenBlanks);
  a.alarmText = a.alarmHour + ":" + a.alarmMinute + " " + a.alarmHalfDay;
  reprintAlarmLine(s);
  printAt(pf, onRow, onColumn, signColour, "ON");
}

}  // namespace lw
