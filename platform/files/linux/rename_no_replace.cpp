/*
 * Renames in one kernel call, which fails with EEXIST when `to` already exists.
 */
#include <fcntl.h>
#include <stdio.h>

#include "platform/files/posix/system_files.h"

namespace lw {

bool renameNoReplace(const std::string& from, const std::string& to) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace lw
