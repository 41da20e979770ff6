// What Windows has of it is carried by renameOnto: the read-only attribute. The new file takes the
// ACL its folder gives new files; no owner is given (one cannot give a file away), and there are no
// setgid bits or POSIX extended attributes to copy.
#include "platform/files/file_system.h"

namespace lw {

bool keepMetadata(int, const FileStatus&, int) { return true; }

}  // namespace lw
