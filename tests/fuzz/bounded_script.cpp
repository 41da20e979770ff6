#include "tests/fuzz/bounded_script.h"

#include <algorithm>

#include "hosts/headless/replay_run.h"

namespace lw::fuzz {

namespace {
constexpr Steps maxFuzzRate = 20'000;
constexpr double maxFuzzSeconds = 120;
constexpr int maxFuzzShots = 3;
}  // namespace

void bound(ReplayScript& script, const std::string& dir) {
  script.stepsPerSecond = std::min(script.stepsPerSecond, maxFuzzRate);
  script.untilSeconds = std::min(script.untilSeconds, maxFuzzSeconds);
  int shots = 0;
  std::erase_if(script.actions, [&](const ScriptAction& action) {
    return std::holds_alternative<Shot>(action.what) && ++shots > maxFuzzShots;
  });
  shots = 0;
  for (ScriptAction& action : script.actions) {
    if (Shot* shot = std::get_if<Shot>(&action.what)) {
      shot->path = dir + "/shot" + std::to_string(shots++) + (shot->format == ShotFormat::Png ? ".png" : ".pgm");
    }
  }
}

int runBounded(ReplayScript script, const std::string& dir, std::ostream& err) {
  bound(script, dir);
  ReplayOptions options;
  options.directory = dir;
  options.tracePath = dir + "/trace.json";
  return runReplay(script, options, err);
}

}  // namespace lw::fuzz
