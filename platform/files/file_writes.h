// The one way the programs write files. New files (temporaries) are created
// O_CREAT | O_EXCL | O_NOFOLLOW, so never through a link nor over a file already there. A
// temporary has an unpredictable name beside its final path that names its maker (PID and start
// time), is removed on every failure path and by removeLiveTemporaries (for a signal handler);
// left-overs of a process that is gone (or whose PID another process has taken since), older than
// a minute, are removed when the next temporary is made in that directory. Whatever is renamed
// into place was flushed to the disk before, and its directory is flushed after.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace lw {

// Write every byte, retrying after interruptions; false with errno.
bool writeAll(int fd, std::string_view bytes);

// Write every byte at `offset`, leaving the file position alone, retrying after interruptions;
// false with errno.
bool writeAllAt(int fd, std::string_view bytes, std::uint64_t offset);

// Unlink every temporary still live. Async-signal-safe: call it from a signal handler.
void removeLiveTemporaries();

// A temporary file beside a final path, written through stream(), then renamed onto a path.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  // Closes and removes the temporary unless it was renamed.
  ~TempFile();

  // Create it in the directory of `finalPath` with `mode`; false with the reason.
  bool create(const std::string& finalPath, mode_t mode, std::string& error);
  // Where to write the content; null before create.
  std::FILE* stream() const { return stream_; }
  // Its descriptor, for its metadata; -1 before create.
  int fd() const { return stream_ != nullptr ? fd_ : -1; }
  const std::string& path() const { return path_; }
  // Write out, flush to the disk and close; false with the reason (the temporary is then removed).
  bool finish(std::string& error);
  // Move the finished temporary onto `target`, replacing what is there; false with the reason, in
  // errno too (the temporary is removed).
  bool renameOnto(const std::string& target, std::string& error);
  // Move the finished temporary to `target` only when nothing has that name; false with the reason
  // (the name taken: the temporary stays, path() still names it, for another name; else it is removed).
  bool moveToNew(const std::string& target, std::string& error);

 private:
  void discard();

  std::string path_;
  std::FILE* stream_ = nullptr;
  int fd_ = -1;    // the stream's
  int slot_ = -1;  // in the registry of live temporaries
};

// An output at a path the user named: written under a temporary and renamed into place when
// complete, so that a failure never leaves a partial file under the final name. A symbolic link
// at the path is kept and the file it points to is written, unless it is another user's in a
// shared sticky folder (link_target.h).
class OutputFile {
 public:
  // Create the temporary for `path`, which must be a regular file or missing; false with the reason.
  bool open(const std::string& path, std::string& error);
  std::FILE* stream() const { return temp_.stream(); }
  const std::string& tempPath() const { return temp_.path(); }
  const std::string& path() const { return path_; }  // the final path, links resolved
  // Flush the content; false with the reason (nothing is left then).
  bool finish(std::string& error) { return temp_.finish(error); }
  // Move the finished temporary onto the final path; false with the reason.
  bool commit(std::string& error) { return temp_.renameOnto(path_, error); }

 private:
  std::string path_;
  TempFile temp_;
};

}  // namespace lw
