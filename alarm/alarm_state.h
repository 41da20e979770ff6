// What the alarm holds: set by F2 and F7, read by the faces and the ringing.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

struct AlarmState {
  std::int16_t alarmOn = 0;
  std::int16_t snoozing = 0;
  std::string alarmHour;
  std::string alarmMinute;
  std::string alarmHalfDay;
  std::string alarmText;
};

}  // namespace lw
