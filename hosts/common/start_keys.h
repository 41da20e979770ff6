// Start-up choices (a face, an alarm) made by pressing the machine's keys for the person, at the
// first moments the program reads them, so that the clock does what it does for anyone typing them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/command_line.h"
#include "platform/platform.h"

namespace lw {

// The alarm as F2's three answers give it: hour without a leading zero, two-digit minute, AM or PM.
struct AlarmAnswers {
  std::string hour, minute, halfDay;
  bool operator==(const AlarmAnswers&) const = default;
};

// How the clock is to start: on a face (0: the title screen), with an alarm set there.
struct StartChoices {
  int face = 0;
  std::optional<AlarmAnswers> alarm;
};

// "7:30am", "7:30 pm", "12:05AM": hour 1 to 12, minute 00 to 59, am or pm in any letter case.
std::optional<AlarmAnswers> parseAlarmTime(std::string_view text);

// The options both programs take for the start.
inline constexpr KnownOption startOptions[] = {{"--face", true}, {"--alarm", true}};

enum class OptionUse { Taken, NotMine, Refused };

// Take --face or --alarm into the choices; Refused with the reason for a bad value.
OptionUse takeStartOption(const CommandArg& arg, StartChoices& choices, UsageError& error);

// The choices as a whole make sense (an alarm needs a face); false with the reason.
bool checkStartChoices(const StartChoices& choices, UsageError& error);

// A key to press, with its name for traces (as replay scripts name keys).
struct StartKey {
  std::string name;
  KeyPress press;
};

// The keys of the choices, handed out as the program comes to read them.
class StartKeys {
 public:
  explicit StartKeys(const StartChoices& choices = {});

  // The keys to press now; `waiting` when the machine waits for input, false at a plain sync.
  std::vector<StartKey> due(const Platform& pf, bool waiting);
  // Press the keys due now, as a person would; true when there were any.
  bool press(Platform& pf, bool waiting);
  // Every key has been handed out.
  bool done() const { return next_ == stages_.size(); }

 private:
  enum class When { Waiting, FaceKeysArmed };
  struct Stage {
    When when;
    std::vector<StartKey> keys;
  };
  bool ready(const Stage& stage, const Platform& pf, bool waiting);

  std::vector<Stage> stages_;
  std::size_t next_ = 0;
  std::optional<Steps> armedSince_;  // when the face's keys were first seen armed
};

}  // namespace lw
