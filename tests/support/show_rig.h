// A machine with a clock state and its own directory, for running the graphic show in tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/flow.h"
#include "graphic/graphic_show.h"
#include "graphic/speed_file.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace lw::test {

// How a run of the show ended: left for a target, or the program ended with a reason.
struct ShowOutcome {
  std::optional<Target> left;
  std::string ended;
  double seconds = 0;
};

struct ShowRig {
  explicit ShowRig(LocalTime start = {}, Steps stepsPerSecond = defaultStepsPerSecond)
      : host(start), pf(host, stepsPerSecond) {
    pf.setDirectory(dir.path.string());
    pf.setHandlerContext(&s);
  }
  ShowRig(const ShowRig&) = delete;
  ShowRig& operator=(const ShowRig&) = delete;

  std::filesystem::path speedPath() const { return dir.path / std::string(speedFileName); }
  void writeSpeedFile(std::string_view bytes) const {
    std::ofstream(speedPath(), std::ios::binary) << bytes;
  }
  std::optional<std::string> speedFile() const {
    std::ifstream in(speedPath(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // Each character as a key press, a hundredth of a second apart from `seconds` on.
  void type(double seconds, std::string_view keys) {
    for (char c : keys) {
      host.pressAt(seconds, KeyPress{c, 0});
      seconds += 0.01;
    }
  }
  void pressScan(double seconds, std::uint8_t scan) { host.pressAt(seconds, KeyPress{0, scan}); }

  // The show until it leaves or the program ends.
  ShowOutcome run() {
    ShowOutcome outcome;
    try {
      runGraphicShow(s);
    } catch (const Leave& leave) {
      outcome.left = leave.target;
    } catch (const ProgramEnded& end) {
      outcome.ended = end.reason;
    }
    outcome.seconds = pf.seconds();
    return outcome;
  }

  TempDir dir;
  RecordingHost host;
  Platform pf;
  ClockState s{pf};
};

}  // namespace lw::test
