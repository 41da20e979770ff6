// What Linux's file systems have and the page's (Emscripten's) have not: extended attributes, a
// rename that replaces nothing, and record locks that other programs' fcntl locks meet. The build links one folder's version: linux/ or emscripten/.
#pragma once

#include <string>

namespace lw {

// Give `to` the extended attributes of `from` (POSIX ACLs among them, as system.posix_acl_access),
// dropping those it has and `from` lacks; false with errno when one that `from` has cannot be set.
bool copyExtendedAttributes(int from, int to);

// Rename `from` to `to` only when nothing has that name; false with errno (EEXIST: taken; EINVAL
// or ENOSYS: the file system cannot do it in one call).
bool renameNoReplace(const std::string& from, const std::string& to);

// Lock the whole open file by a record lock (fcntl's, held by the open file, not the process),
// shared or exclusive, without waiting: 1 taken, 0 held by another, -1 failed with errno.
int tryRecordLock(int fd, bool exclusive);
// Drop that lock.
void dropRecordLock(int fd);

}  // namespace lw
