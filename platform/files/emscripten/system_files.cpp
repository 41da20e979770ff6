// Emscripten's file systems keep no extended attributes and know no renameat2; the page's storage
// has no other program to lock against.
#include <cerrno>

#include "platform/files/posix/system_files.h"

namespace lw {

bool copyExtendedAttributes(int, int) { return true; }

bool renameNoReplace(const std::string&, const std::string&) {
  errno = ENOSYS;
  return false;
}

int tryRecordLock(int, bool) { return 1; }

void dropRecordLock(int) {}

}  // namespace lw
