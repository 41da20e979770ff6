/*
 * Carries owner, mode and extended attributes from a replaced file to its successor, stopping at
 * the first failure.
 */
#include "platform/kept_metadata.h"

#include <unistd.h>

#include "platform/system_files.h"

namespace lw {

bool keepMetadata(int from, const struct stat& old, int to) {
  return fchown(to, old.st_uid, old.st_gid) == 0 && fchmod(to, old.st_mode & 07777) == 0 &&
         copyExtendedAttributes(from, to);
}

}  // namespace lw
