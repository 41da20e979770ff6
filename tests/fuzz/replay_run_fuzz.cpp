// The whole replay run on any script the parser accepts, bounded in machine time and in pictures,
// its files kept in a private directory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "hosts/headless/replay_run.h"
#include "hosts/headless/replay_script.h"
#include "tests/fuzz/fuzz_dir.h"

namespace {
constexpr lw::Steps maxFuzzRate = 20'000;
constexpr double maxFuzzSeconds = 120;
constexpr int maxFuzzShots = 3;

// The script made cheap to run: a slower machine, an earlier end, a few shots, all in `dir`.
lw::ReplayScript bound(const lw::ReplayScript& script, const std::string& dir) {
  lw::ReplayScript cheap{script.start, std::min(script.stepsPerSecond, maxFuzzRate), {},
                         std::min(script.untilSeconds, maxFuzzSeconds), {}};
  int shots = 0;
  for (const lw::ScriptAction& action : script.actions) {
    if (action.kind == lw::ActionKind::Keys) {
      cheap.add(action.seconds, action.kind, script.bytesOf(action));
    } else if (shots < maxFuzzShots) {
      const bool png = action.kind == lw::ActionKind::PngShot;
      cheap.add(action.seconds, action.kind, dir + "/shot" + std::to_string(shots++) + (png ? ".png" : ".pgm"));
    }
  }
  return cheap;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lw::ScriptError error;
  std::optional<lw::ReplayScript> script =
      lw::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  const std::string& dir = lw::fuzz::scratchDirectory();
  const lw::ReplayScript cheap = bound(*script, dir);
  lw::ReplayOptions options;
  options.directory = dir;
  options.tracePath = dir + "/trace.json";
  std::ostringstream err;
  int status = lw::runReplay(cheap, options, err);
  if (status != lw::exitOk && status != lw::exitOutputFailed) std::abort();
  lw::fuzz::emptyScratchDirectory();
  return 0;
}
