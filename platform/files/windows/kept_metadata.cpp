// Windows keeps what it has of the old file itself: ReplaceFileW gives the new one its ACL, and
// renameOnto its read-only attribute. No owner is given (one cannot give away a file), and there
// are no setgid bits or POSIX extended attributes to copy.
#include "platform/files/file_system.h"

namespace lw {

bool keepMetadata(int, const FileStatus&, int) { return true; }

}  // namespace lw
