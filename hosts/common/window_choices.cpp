/*
 * Sorts one command-line option into the window's choices. A name it does not know goes on to
 * takeStartOption, whose answer, NotMine included, becomes its own.
 */
#include "hosts/common/window_choices.h"

namespace lw {

OptionUse takeWindowChoice(const CommandArg& arg, WindowChoices& choices, UsageError& error) {
  std::int64_t number = 0;
  const std::string_view name = arg.name;
  if (name == "--help" || name == "-h") {
    choices.help = true;
  } else if (name == "--version") {
    choices.version = true;
  } else if (name == "--fullscreen") {
    choices.fullScreen = true;
  } else if (name == "--stats") {
    choices.stats = true;
  } else if (name == "--scale") {
    // The scale is stored after the value has passed, so a refused one leaves the choice as it
    // was.
    if (!countValue(arg, maxWindowScale, number, error)) return OptionUse::Refused;
    choices.scale = int(number);
  } else if (name == "--rate") {
    if (!countValue(arg, maxStepsPerSecond, number, error)) return OptionUse::Refused;
    choices.stepsPerSecond = number;
  } else {
    return takeStartOption(arg, choices.start, error);
  }
  return OptionUse::Taken;
}

}  // namespace lw
