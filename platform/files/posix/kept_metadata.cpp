/*
 * Gives `to` the owner first, since fchown may clear set-ID bits that fchmod then restores.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_system.h"
#include "platform/files/posix/system_files.h"

namespace lw {

bool keepMetadata(int from, const FileStatus& old, int to) {
  return fchown(to, old.owner, old.group) == 0 && fchmod(to, old.mode) == 0 && copyExtendedAttributes(from, to);
}

}  // namespace lw
