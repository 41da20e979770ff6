// The replay script: when to press which keys, when to take screenshots, when to stop.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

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

// What an `at` line does: press keys in turn, or write the screen to a file.
enum class ActionKind : std::uint8_t { Keys, PngShot, PgmShot };

// One `at` line. Its bytes, in the script's store, are its keys, a byte each (see keyCode), or the
// shot's file name: a few words a line, and a long `type` line costs its length.
struct ScriptAction {
  double seconds = 0;
  ActionKind kind = ActionKind::Keys;
  std::uint32_t from = 0, size = 0;  // a script's size limit keeps them far below 4 GiB
};

struct ReplayScript {
  LocalTime start;
  Steps stepsPerSecond = defaultStepsPerSecond;
  std::deque<ScriptAction> actions;  // in time order; grows without moving what it holds
  double untilSeconds = defaultRunAfterLastSeconds;
  std::string store;  // every action's bytes, one after the other

  // Adds an action after the others.
  void add(double seconds, ActionKind kind, std::string_view bytes);
  // The key codes of a Keys action, the file name of a shot.
  std::string_view bytesOf(const ScriptAction& action) const;
  // The screenshot a shot action takes.
  Shot shotOf(const ScriptAction& action) const;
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

// The code of a script name (as scriptKey takes it): a printable character is its own code (Space is
// the blank), the other names are bytes below the blank; nothing when it names no key.
std::optional<char> keyCode(std::string_view name);

// The key of a code that keyCode gave.
ScriptKey keyOfCode(char code);

}  // namespace lw
