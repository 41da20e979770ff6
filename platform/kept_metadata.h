// What a file saved by replacement keeps of the file it replaces.
#pragma once

#include <sys/stat.h>

namespace lw {

// Give the new file `to` the owner and group of `old` (open as `from`) first, as a change of owner
// drops setgid; then its mode, setgid and sticky bits included; then its ACLs and extended
// attributes. False with errno when something the old file has cannot be given.
bool keepMetadata(int from, const struct stat& old, int to);

}  // namespace lw
