// A private directory for a harness's files, emptied between inputs.
#pragma once

#include <string>

namespace lw::fuzz {

// The directory, made on first use and kept for the process.
const std::string& scratchDirectory();
// Remove everything in it.
void emptyScratchDirectory();

}  // namespace lw::fuzz
