// A script made cheap to run, as the replay harness runs the corpus.
#pragma once

#include <ostream>
#include <string>

#include "hosts/headless/replay_script.h"

namespace lw::fuzz {

// The script with a slower machine, an earlier end and a few shots, all written into `dir`.
ReplayScript bound(const ReplayScript& script, const std::string& dir);
// Run the script so bound, its files and trace (trace.json) in `dir`; the replay's exit status,
// its complaints on `err`.
int runBounded(const ReplayScript& script, const std::string& dir, std::ostream& err);

}  // namespace lw::fuzz
