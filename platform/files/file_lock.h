// Advisory locks on the files the machine reads and saves: saves by several of our processes come
// one after another, and our readers never see one half done.
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace lw {

inline constexpr int fileLockWaitMs = 1000;  // then a save fails, and a read goes ahead unlocked

// Lock `fd`, open at `path`, for `lock` within fileLockWaitMs. When the path names another file
// once locked (one saved by rename meanwhile), that one is opened as `how` into `fd` and locked
// instead. True when locked, or when the file system has no locks; false with errno (EWOULDBLOCK:
// still held at the end of the wait; ENOENT: the path is gone).
bool lockNamedFile(int& fd, const std::string& path, Opening how, LockFor lock);

}  // namespace lw
