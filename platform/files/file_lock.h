// Advisory locks on the files the machine reads and saves: saves by several of our processes come
// one after another, and a save honours another program's lock, flock or fcntl alike. Neither waits
// long enough to stop the picture: the machine runs between the window's frames.
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace lw {

// How long a save waits for a lock before it fails: what a frame can spare and still come well
// within 100 ms of the one before, with the save's own flushes on top.
inline constexpr int saveLockWaitMs = 30;
// A read waits not at all: a held lock is read past, as every save leaves a whole value in the
// file at every moment.
inline constexpr int readLockWaitMs = 0;

// Lock `fd`, open at `path`, for `lock` within `waitMs`. When the path names another file once
// locked (one saved by rename meanwhile), that one is opened as `how` into `fd` and locked
// instead. True when locked, or when the file system has no locks; false with errno (EWOULDBLOCK:
// still held at the end of the wait; ENOENT: the path is gone).
bool lockNamedFile(int& fd, const std::string& path, Opening how, LockFor lock, int waitMs);

}  // namespace lw
