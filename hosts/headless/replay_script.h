// The replay script: when to press which keys, when to take screenshots, when to stop.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace lw {

inline constexpr double defaultRunAfterLastSeconds = 10;  // the run's end without `until`
inline constexpr double maxScriptSeconds = 1e9;
inline constexpr std::size_t maxScriptBytes = 16 << 20;  // 16 MiB; a longer script is refused

// A key as the script names it, for the trace, and as the keyboard gives it.
struct ScriptKey {
  std::string name;
  KeyPress press;
};

enum class ShotFormat { Png, Pgm };

struct Shot {
  std::string path;
  ShotFormat format = ShotFormat::Png;
};

// One `at` line: keys to press in turn, or a screenshot.
struct ScriptAction {
  double seconds = 0;
  std::variant<std::vector<ScriptKey>, Shot> what;
};

struct ReplayScript {
  LocalTime start;
  Steps stepsPerSecond = defaultStepsPerSecond;
  std::vector<ScriptAction> actions;  // in time order
  double untilSeconds = defaultRunAfterLastSeconds;
};

struct ScriptError {
  int line = 0;  // 1-based
  std::string reason;
};

// The script from its text; nothing, and the first error, when a line is wrong.
std::optional<ReplayScript> parseScript(std::string_view text, ScriptError& error);

// The key of a script name: one printable character, or Esc, Enter, Backspace, Tab, Space, Shift,
// Up, Down, Left, Right, F1..F10 (names in any letter case), under its name as written in that list.
std::optional<ScriptKey> scriptKey(std::string_view name);

}  // namespace lw
