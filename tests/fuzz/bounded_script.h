// A script made cheap to run, as the replay harness runs the corpus.
#pragma once

#include <string>

#include "hosts/headless/replay_script.h"

namespace lw::fuzz {

// A slower machine, an earlier end and a few shots, all written into `dir`.
void bound(ReplayScript& script, const std::string& dir);

}  // namespace lw::fuzz
