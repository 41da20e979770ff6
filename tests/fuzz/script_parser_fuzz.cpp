// The replay script parser on any bytes: no crash, and a script it accepts keeps its own rules.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/headless/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lw;
  ScriptError error;
  std::optional<ReplayScript> script = parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) {
    // A refusal must carry a line counted from 1 and a reason.
    if (error.line < 1 || error.reason.empty()) std::abort();
    return 0;
  }
  if (script->stepsPerSecond < 1 || script->stepsPerSecond > maxStepsPerSecond) std::abort();
  double last = 0;
  for (const ScriptAction& action : script->actions) {
    // Equal times pass, but 2 then 1 aborts, as does a negative first time.
    if (action.seconds < last || action.seconds > maxScriptSeconds) std::abort();
    last = action.seconds;
    if (script->bytesOf(action).empty()) std::abort();
    if (action.kind != ActionKind::Keys) {
      for (char c : script->bytesOf(action)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and abort
        // here.
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') std::abort();
      }
    }
  }
  // Here last is the final action's time, or 0 without actions.
  if (script->untilSeconds < last) std::abort();
  return 0;
}
