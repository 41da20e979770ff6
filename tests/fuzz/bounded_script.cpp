/*
 * Copies a script with its step rate, end time and picture count capped, then replays the copy,
 * leaving the caller's script as it was.
 */
#include "tests/fuzz/bounded_script.h"

#include <algorithm>

#include "hosts/headless/replay_run.h"

namespace lw::fuzz {

namespace {
constexpr Steps maxFuzzRate = 20'000;
constexpr double maxFuzzSeconds = 120;
constexpr int maxFuzzShots = 3;
}  // namespace

ReplayScript bound(const ReplayScript& script, const std::string& dir) {
  // The caps only lower: 5,000 steps a second stays, 50,000 becomes 20,000.
  ReplayScript cheap{script.start, std::min(script.stepsPerSecond, maxFuzzRate), {},
                     std::min(script.untilSeconds, maxFuzzSeconds), {}};
  int shots = 0;
  for (const ScriptAction& action : script.actions) {
    if (action.kind == ActionKind::Keys) {
      cheap.add(action.seconds, action.kind, script.bytesOf(action));
    } else if (shots < maxFuzzShots) {
      const bool png = action.kind == ActionKind::PngShot;
      // The action's own text gives way to a numbered name: a second shot, not PNG, becomes
      // shot1.pgm, and a fourth is dropped.
      cheap.add(action.seconds, action.kind, dir + "/shot" + std::to_string(shots++) + (png ? ".png" : ".pgm"));
    }
  }
  return cheap;
}

int runBounded(const ReplayScript& script, const std::string& dir, std::ostream& err) {
  ReplayOptions options;
  options.directory = dir;
  options.tracePath = dir + "/trace.json";
  return runReplay(bound(script, dir), options, err);
}

}  // namespace lw::fuzz
