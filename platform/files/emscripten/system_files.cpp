// Emscripten's file systems keep no extended attributes and know no renameat2.
#include <cerrno>

#include "platform/files/posix/system_files.h"

namespace lw {

bool copyExtendedAttributes(int, int) { return true; }

bool renameNoReplace(const std::string&, const std::string&) {
  errno = ENOSYS;
  return false;
}

}  // namespace lw
