// Files of the program's current directory. Names are plain file names: no path reaches outside
// it, and neither does a symbolic link that the program reads or writes through (link_target.h).
#include <algorithm>
#include <cerrno>

#include "platform/files/file_lock.h"
#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"
#include "platform/files/in_place_rewrite.h"
#include "platform/files/link_target.h"
#include "platform/files/write_steps.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace lw {

namespace {
constexpr std::size_t readChunkBytes = 64 * 1024;
constexpr mode_t setuidBit = 04000, setgidBit = 02000;
constexpr std::string_view folderDeleted = "the folder was deleted";
constexpr std::string_view folderMissing = "the folder is missing (deleted or moved)";

bool failWith(std::string& reason, std::string_view why) {
  reason = why;
  return false;
}

bool failWithErrno(std::string& reason) { return failWith(reason, errorText(errno)); }

// The file a save replaces or rewrites, open and locked against our other savers and readers while
// it lasts.
class HeldFile {
 public:
  HeldFile() = default;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (fd_ >= 0) closeFile(fd_);  // the lock goes with it
  }

  // Open the regular file at `path` for reading and writing where allowed, else either, and lock it;
  // false with errno (ENOENT: it went away meanwhile; EWOULDBLOCK: another program holds it).
  bool open(const std::string& path) {
    for (OpenFor access : {OpenFor::readingAndWriting, OpenFor::reading, OpenFor::writing}) {
      how_ = {access, Links::taken};
      fd_ = openFile(path, how_);
      if (fd_ >= 0 || errno != EACCES) break;
    }
    if (fd_ < 0 || !lockNamedFile(fd_, path, how_, LockFor::writing, saveLockWaitMs)) return false;
    std::optional<FileStatus> st = openStatus(fd_);
    if (!st) return false;
    st_ = *st;
    if (st_.kind == FileKind::regular) return true;
    errno = EINVAL;
    return false;
  }
  int fd() const { return fd_; }
  const FileStatus& status() const { return st_; }
  bool writable() const { return how_.access != OpenFor::reading; }

 private:
  int fd_ = -1;
  Opening how_;
  FileStatus st_;
};

// metadataLost: the new file cannot be given the old one's; inUse: another program holds the old
// one so that it cannot be replaced (Windows, where it did not open it sharing deletion).
enum class Saved { done, failed, metadataLost, inUse };

// Whether the open file `fd` has `mode` now.
bool hasMode(int fd, mode_t mode) {
  std::optional<FileStatus> st = openStatus(fd);
  return st && st->mode == mode;
}

// Written beside it and renamed over it, so that a crash or a full disk never loses the old content;
// the new file gets the old one's owner, group, mode, ACLs and attributes, or is not used (a system
// may drop setgid from a chmod without a word).
Saved replaceByRename(const std::string& path, std::string_view bytes, const HeldFile* old, std::string& reason) {
  constexpr mode_t privateMode = 0600;  // until it has the old file's metadata
  TempFile temp;
  if (!temp.create(path, old != nullptr ? privateMode : defaultFileMode(), reason)) return Saved::failed;
  if (old != nullptr && !(keepMetadata(old->fd(), old->status(), temp.fd()) && hasMode(temp.fd(), old->status().mode))) {
    return Saved::metadataLost;
  }
  beforeWriteStep({WriteStep::Write, temp.fd(), 0, bytes});
  if (!writeAll(temp.fd(), bytes)) {
    failWithErrno(reason);
    return Saved::failed;
  }
  if (!temp.finish(reason)) return Saved::failed;
  if (temp.renameOnto(path, reason)) return Saved::done;
  return errno == EBUSY ? Saved::inUse : Saved::failed;
}

// What a rewrite cleared of setuid and setgid and could not put back, said for a notice.
std::string lostBitsNotice(mode_t lost, bool ours) {
  const bool both = (lost & setuidBit) != 0 && (lost & setgidBit) != 0;
  const std::string bits = both ? "setuid and setgid bits" : (lost & setuidBit) != 0 ? "setuid bit" : "setgid bit";
  const std::string them = both ? "them" : "it";
  if (ours) return "it lost its " + bits + ", which the system did not let its owner set again";
  return "it lost its " + bits + ": a write by anyone but the file's owner clears " + them +
         ", and only the owner can set " + them + " again";
}

// Rewritten where it is (see in_place_rewrite.h), for a file whose hard links or owner a
// replacement would lose, whose metadata we cannot give a new file, or that cannot be replaced.
// `notice` tells the setuid
// and setgid bits the write cleared and that could not be put back.
bool rewriteKept(const HeldFile& old, std::string_view bytes, std::string& reason, std::string& notice) {
  if (!old.writable()) return failWith(reason, errorText(EACCES));
  if (!rewriteInPlace(old.fd(), bytes)) return failWithErrno(reason);
  // A write by a process without the right to keep them drops setuid and setgid: the owner puts them back.
  const mode_t mode = old.status().mode;
  std::optional<FileStatus> after = openStatus(old.fd());
  if (!after || after->mode == mode) return true;
  if (after->ours && !setMode(old.fd(), mode)) return failWithErrno(reason);
  after = openStatus(old.fd());
  if (after && after->mode != mode) notice = lostBitsNotice(mode & ~after->mode & (setuidBit | setgidBit), after->ours);
  return true;
}

// Save `bytes` as the file the plain `name` reaches in `directory`; false with the reason; true
// with `notice` saying what the file could not keep, if anything.
bool saveFile(const std::string& directory, std::string_view name, std::string_view bytes, std::string& reason,
              std::string& notice) {
  const LinkTarget target = targetInside(directory, name);
  if (!target.path) return failWith(reason, target.refusal);
  const std::string& path = *target.path;
  // Looked at before it is opened: a pipe or device never is.
  const std::optional<FileStatus> st = pathStatus(path, Links::taken);
  const bool there = st.has_value();
  if (there && st->kind != FileKind::regular) {
    return failWith(reason, st->kind == FileKind::directory ? errorText(EISDIR) : "not a regular file");
  }
  HeldFile old;
  if (!there || !old.open(path)) {  // missing, or removed meanwhile: a new file
    if (errno == EWOULDBLOCK) return failWith(reason, "another program holds " + std::string(name) + " locked");
    if (errno != ENOENT) return failWithErrno(reason);
    return replaceByRename(path, bytes, nullptr, reason) == Saved::done;
  }
  bool kept = old.status().links > 1 || !old.status().ours;
  if (!kept) {
    Saved saved = replaceByRename(path, bytes, &old, reason);
    if (saved != Saved::metadataLost && saved != Saved::inUse) return saved == Saved::done;
  }
  return rewriteKept(old, bytes, reason, notice);
}

bool isRegularOrMissing(const std::string& path) {
  std::optional<FileStatus> st = pathStatus(path, Links::taken);
  if (!st) return errno == ENOENT;
  return st->kind == FileKind::regular;
}

// Why nothing can be saved in `directory` when it is gone: the current one removed (it lives on,
// with no name) or a path that names nothing now; nothing while it stands.
std::optional<std::string_view> folderGone(const std::string& directory) {
  std::optional<FileStatus> st = pathStatus(directory, Links::followed);
  if (!st) return errno == ENOENT ? std::optional(folderMissing) : std::nullopt;
  return st->links == 0 ? std::optional(folderDeleted) : std::nullopt;
}
}  // namespace

void Platform::setDirectory(std::string path) { directory_ = path.empty() ? "." : std::move(path); }

std::optional<std::string> Platform::readFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = targetInside(directory_, name).path;
  // A pipe or device is never opened: that could wait for ever or set a device going.
  std::optional<FileStatus> st;
  if (path) st = pathStatus(*path, Links::taken);
  if (!st || st->kind != FileKind::regular) return std::nullopt;
  constexpr Opening how{OpenFor::reading, Links::taken};
  int fd = openFile(*path, how);
  if (fd < 0) return std::nullopt;
  // A save under way is read past, never waited for: the file holds a whole value at every moment.
  // A free lock is taken, so that our saves wait for the read.
  lockNamedFile(fd, *path, how, LockFor::reading, readLockWaitMs);
  if (fd < 0) return std::nullopt;
  std::string content;
  st = openStatus(fd);
  bool ok = st && st->kind == FileKind::regular;
  // A read short of what was asked found the end: reading on could join the start of one save's
  // content to the end of the next one's, where the read went ahead unlocked.
  while (ok && content.size() < maxReadBytes) {
    std::size_t had = content.size(), asked = std::min(readChunkBytes, maxReadBytes - had);
    content.resize(had + asked);
    std::int64_t n = readAt(fd, content.data() + had, asked, had);
    content.resize(had + std::size_t(std::max<std::int64_t>(n, 0)));
    if (n >= 0 && std::size_t(n) < asked) break;
    if (n < 0 && errno != EINTR) ok = false;
  }
  closeFile(fd);
  if (!ok) return std::nullopt;
  return content;
}

bool Platform::touchFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = targetInside(directory_, name).path;
  if (!path || !isRegularOrMissing(*path)) return false;
  int fd = createNewFile(*path, defaultFileMode());
  if (fd < 0) return errno == EEXIST;
  return closeFile(fd) == 0;
}

bool Platform::replaceFile(std::string_view name, std::string_view bytes, std::string& reason) {
  begin();
  std::string notice;
  bool ok = saveFile(directory_, name, bytes, reason, notice);
  if (ok) {
    reason.clear();
    if (!notice.empty() && !toldKeptLess_) reason = std::move(notice);
    toldKeptLess_ = toldKeptLess_ || !reason.empty();
    host_.onFileWrite(*this, name, bytes.size());
  } else {
    if (std::optional<std::string_view> gone = folderGone(directory_)) reason = *gone;
    host_.onFileWriteFailed(*this, name, reason);
  }
  return ok;
}

}  // namespace lw
