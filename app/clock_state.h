// The program's whole state: one record, passed explicitly, so that many machines can run side by side.
#pragma once

#include <cstdint>
#include <string>

#include "alarm/alarm_state.h"
#include "graphic/show_state.h"
#include "platform/platform.h"
#include "stars/star_field.h"

namespace lw {

enum class FaceMode : std::int16_t { Windowed = 0, FullScreen = 1 };

// Everything the program keeps between steps, bound to the machine it runs on.
struct ClockState {
  Platform& pf;

  // shell
  FaceMode faceMode = FaceMode::Windowed;
  std::string menuKey{};
  std::int16_t delayCount = 0;
  std::int16_t bandColour = 0;

  // faces
  std::int16_t readoutCount = 0;
  std::int16_t lightsCount = 0;
  std::int16_t alarmCheckCount = 0;
  std::int16_t snoozeTextCount = 0;
  std::int16_t statusCount = 0;
  std::int16_t cycleCount = 0;
  std::int16_t captionColour = 0;
  std::int16_t alarmRow = 28;
  std::int16_t alarmColumn = 59;

  // time text of the alarm check
  std::int16_t hourValue = 0;
  std::string hourText{};
  std::string timeText{};
  // Local minute (since 1970) up to which alarm minutes are compared; the largest value means
  // none yet, so that the first check compares only its own minute.
  std::int64_t lastCheckMinute = INT64_MAX;

  AlarmState alarm{};
  StarField stars{};
  ShowState show{};
};

}  // namespace lw
