// A desk clock with its own directory, for running the graphic show in tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/desk_clock.h"
#include "tests/support/temp_dir.h"

namespace lw::test {

// A desk clock whose program directory is its own, with the speed file at hand.
struct ShowRig : DeskClock {
  // The machine at the given local time and rate, its directory a fresh one.
  explicit ShowRig(LocalTime start = {}, Steps stepsPerSecond = defaultStepsPerSecond);

  // Where the show keeps its speed.
  std::filesystem::path speedPath() const;
  // Write the speed file with exactly these bytes.
  void writeSpeedFile(std::string_view bytes) const;
  // The speed file's bytes, or nothing when it cannot be read.
  std::optional<std::string> speedFile() const;

  // Run the show until it leaves or the program ends.
  Outcome run();

  TempDir dir;  // the program's directory, removed at the end
};

}  // namespace lw::test
