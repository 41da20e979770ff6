// Running the whole program on the headless backend as a replay script says.
#pragma once

#include <ostream>
#include <string>

#include "hosts/headless/replay_script.h"
#include "hosts/common/start_keys.h"

namespace lw {

inline constexpr int exitOk = 0;
inline constexpr int exitOutputFailed = 1;  // an output, or a file of the program, could not be written
inline constexpr int exitBadInput = 2;      // a script or command-line error

struct ReplayOptions {
  std::string tracePath;        // empty: no trace
  std::string directory = ".";  // the program's current directory
  StartChoices start;           // keys pressed for the start-up choices
};

// Run to `until` or the program's end. The outputs (trace, screenshots) appear together at the end
// of a good run and none after a failed one; a failure names the path and reason on `err`. A file
// the program could not save fails the run too, once its outputs are in place (the trace shows it).
int runReplay(const ReplayScript& script, const ReplayOptions& options, std::ostream& err);

}  // namespace lw
