// Advisory locks (flock) on the files the machine reads and saves: saves by several of our
// processes come one after another, and our readers never see one half done.
#pragma once

#include <string>

namespace lw {

inline constexpr int fileLockWaitMs = 1000;  // then a save fails, and a read goes ahead unlocked

// Lock `fd`, open at `path`, with `operation` (LOCK_SH or LOCK_EX) within fileLockWaitMs. When the
// path names another file once locked (one saved by rename meanwhile), that one is opened with
// `flags` into `fd` and locked instead. True when locked, or when the file system has no locks;
// false with errno (EWOULDBLOCK: still held at the end of the wait; ENOENT: the path is gone).
bool lockNamedFile(int& fd, const std::string& path, int flags, int operation);

}  // namespace lw
