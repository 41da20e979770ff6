// The whole replay run on any script the parser accepts, bounded in machine time and in pictures,
// its files kept in a private directory.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "hosts/headless/replay_run.h"
#include "hosts/headless/replay_script.h"
#include "tests/fuzz/bounded_script.h"
#include "tests/fuzz/fuzz_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lw::ScriptError error;
  std::optional<lw::ReplayScript> script =
      lw::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  std::ostringstream err;
  int status = lw::fuzz::runBounded(*script, lw::fuzz::scratchDirectory(), err);
  if (status != lw::exitOk && status != lw::exitOutputFailed) std::abort();
  lw::fuzz::emptyScratchDirectory();
  return 0;
}
