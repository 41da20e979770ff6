// Standard output and error as bytes, the same on every system.
#pragma once

namespace lw {

// Write stdout and stderr as given: no line end turned into another (Windows' text mode).
void standardStreamsAsBytes();

}  // namespace lw
