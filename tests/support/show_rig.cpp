/*
 * Gives a desk clock a directory of its own, so the show reads and writes its speed file there.
 */
#include "tests/support/show_rig.h"

#include <fstream>
#include <sstream>

#include "graphic/graphic_show.h"
#include "graphic/speed_file.h"

namespace lw::test {

ShowRig::ShowRig(LocalTime start, Steps stepsPerSecond) : DeskClock(start, stepsPerSecond) {
  // Set in the body because dir, a member, is built after the DeskClock base.
  pf.setDirectory(dir.path.string());
}

std::filesystem::path ShowRig::speedPath() const { return dir.path / std::string(speedFileName); }

void ShowRig::writeSpeedFile(std::string_view bytes) const { std::ofstream(speedPath(), std::ios::binary) << bytes; }

std::optional<std::string> ShowRig::speedFile() const {
  std::ifstream in(speedPath(), std::ios::binary);
  // An unreadable file gives nothing, while an empty one gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

Outcome ShowRig::run() {
  return DeskClock::run([this] { runGraphicShow(s); });
}

}  // namespace lw::test
