// The speed file on any content: read without a crash, and what is read saves and reads back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "app/clock_state.h"
#include "graphic/speed_file.h"
#include "hosts/headless/headless_host.h"
#include "tests/fuzz/fuzz_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lw;
  const std::string& dir = fuzz::scratchDirectory();
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // load opens it.
  std::ofstream(dir + "/" + std::string(speedFileName), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(dir);
  ClockState s{pf};
  s.show.graphicSpeed = 1;
  loadGraphicSpeed(s);
  float read = s.show.graphicSpeed;
  if (!std::isfinite(read)) std::abort();
  saveGraphicSpeed(s);
  // A second state on the same directory shows that the value comes from the file, not from
  // memory.
  ClockState again{pf};
  loadGraphicSpeed(again);
  float back = again.show.graphicSpeed;
  // For 0.3 the two may differ by about 3e-7; the tiny absolute term covers values near zero.
  if (!std::isfinite(back) || std::fabs(back - read) > std::fabs(read) * 1e-6f + 1e-30f) std::abort();
  fuzz::emptyScratchDirectory();
  return 0;
}
