// The options every window program takes, whatever its system: size, full screen, pace, figures,
// and the start-up choices that press the clock's keys.
#pragma once

#include "hosts/common/command_line.h"
#include "hosts/common/start_keys.h"
#include "platform/platform.h"

namespace lw {

inline constexpr int maxWindowScale = 16;

struct WindowChoices {
  bool help = false;
  bool version = false;
  bool fullScreen = false;
  bool stats = false;
  int scale = 0;  // window size in multiples of 640x480; 0 fits the desktop
  Steps stepsPerSecond = defaultStepsPerSecond;
  StartChoices start;
};

// The names of those options, as typed.
inline constexpr KnownOption windowChoiceOptions[] = {{"--help"},  {"-h"},         {"--version"},
                                                      {"--fullscreen"}, {"--stats"}, {"--scale", true},
                                                      {"--rate", true}, {"--face", true}, {"--alarm", true}};

// Take one of those options into the choices; NotMine for another, Refused with the reason.
OptionUse takeWindowChoice(const CommandArg& arg, WindowChoices& choices, UsageError& error);

}  // namespace lw
