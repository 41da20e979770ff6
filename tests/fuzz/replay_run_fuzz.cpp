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
void bound(lw::ReplayScript& script, const std::string& dir) {
  script.stepsPerSecond = std::min(script.stepsPerSecond, maxFuzzRate);
  script.untilSeconds = std::min(script.untilSeconds, maxFuzzSeconds);
  int shots = 0;
  std::erase_if(script.actions, [&](const lw::ScriptAction& action) {
    return std::holds_alternative<lw::Shot>(action.what) && ++shots > maxFuzzShots;
  });
  shots = 0;
  for (lw::ScriptAction& action : script.actions) {
    if (lw::Shot* shot = std::get_if<lw::Shot>(&action.what)) {
      shot->path = dir + "/shot" + std::to_string(shots++) + (shot->format == lw::ShotFormat::Png ? ".png" : ".pgm");
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lw::ScriptError error;
  std::optional<lw::ReplayScript> script =
      lw::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  const std::string& dir = lw::fuzz::scratchDirectory();
  bound(*script, dir);
  lw::ReplayOptions options;
  options.directory = dir;
  options.tracePath = dir + "/trace.json";
  std::ostringstream err;
  int status = lw::runReplay(*script, options, err);
  if (status != lw::exitOk && status != lw::exitOutputFailed) std::abort();
  lw::fuzz::emptyScratchDirectory();
  return 0;
}
