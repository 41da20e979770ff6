#include "platform/files/file_writes.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/files/link_target.h"
#include "platform/files/live_temporaries.h"
#include "platform/files/write_steps.h"

namespace lw {

namespace {
constexpr int maxLinkHops = 40;
constexpr int nameAttempts = 100;
constexpr int randomLetters = 6;
constexpr std::string_view tempSuffix = ".lwtmp";
constexpr std::time_t staleSeconds = 60;
constexpr std::size_t maxNumberDigits = 20;
constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of(pathSeparators());
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends, the last target possibly missing; nothing where a link of
// another user in a shared sticky folder stands in the way (link_target.h). Renaming onto a link
// would replace the link, so the output goes to what it points to. By the service's own calls:
// std::filesystem's narrow names are not UTF-8 on Windows.
std::optional<std::string> linkTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < maxLinkHops; ++hops) {
    std::optional<FileStatus> link = pathStatus(target, Links::taken);
    if (!link || link->kind != FileKind::link) break;
    if (!mayFollow(*link, pathStatus(directoryOf(target), Links::followed))) return std::nullopt;
    std::optional<std::string> next = linkText(target);
    if (!next || next->empty()) break;
    std::size_t slash = target.find_last_of(pathSeparators());
    target = next->front() == '/' || slash == std::string::npos ? *next : target.substr(0, slash + 1) + *next;
  }
  return target;
}

std::string baseOf(const std::string& path) {
  std::size_t slash = path.find_last_of(pathSeparators());
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Letters no one can guess, from the system's entropy.
std::string randomName() {
  unsigned char bytes[randomLetters];
  if (!randomBytes(bytes, sizeof bytes)) {
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());
  }
  std::string name;
  for (unsigned char b : bytes) name += letters[b % letters.size()];
  return name;
}

// The process that made a temporary: its PID, and its start time where /proc told it.
struct Maker {
  pid_t pid = 0;
  std::optional<std::uint64_t> startTicks;
};

bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= maxNumberDigits && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::uint64_t numberOf(std::string_view digits) { return std::strtoull(std::string(digits).c_str(), nullptr, 10); }

// Whether `name` holds ".XXXXXX" (random letters) just before `dash`.
bool randomBefore(std::string_view name, std::size_t dash) {
  if (dash < randomLetters + 1) return false;
  std::string_view random = name.substr(dash - randomLetters, randomLetters);
  return name[dash - randomLetters - 1] == '.' && random.find_first_not_of(letters) == std::string_view::npos;
}

// The maker of NAME.XXXXXX-PID-START.lwtmp (as TempFile::create names them) or of the older
// NAME.XXXXXX-PID.lwtmp; nothing for any other name.
std::optional<Maker> makerOf(std::string_view name) {
  if (!name.ends_with(tempSuffix)) return std::nullopt;
  name.remove_suffix(tempSuffix.size());
  std::size_t last = name.rfind('-');
  if (last == std::string_view::npos || !allDigits(name.substr(last + 1))) return std::nullopt;
  if (randomBefore(name, last)) return Maker{pid_t(numberOf(name.substr(last + 1))), std::nullopt};
  std::size_t first = last == 0 ? std::string_view::npos : name.rfind('-', last - 1);
  if (first == std::string_view::npos || !randomBefore(name, first)) return std::nullopt;
  std::string_view pid = name.substr(first + 1, last - first - 1);
  if (!allDigits(pid)) return std::nullopt;
  return Maker{pid_t(numberOf(pid)), numberOf(name.substr(last + 1))};
}

// A process of that PID lives and, where both start times are known, is the one that started then.
bool alive(const Maker& maker) {
  if (maker.pid <= 0 || !processMayLive(maker.pid)) return false;
  if (!maker.startTicks) return true;
  std::optional<std::uint64_t> started = processStartTicks(maker.pid);
  return !started || *started == *maker.startTicks;
}

// "-PID-START" of this process ("-PID" where the system cannot tell its start), for its temporaries'
// names. Appended piece by piece: GCC 12 takes "-" + string for an overlapping copy at -O3.
std::string makerMark() {
  static const std::optional<std::uint64_t> started = processStartTicks(ownProcessId());
  std::string mark = "-";
  mark += std::to_string(ownProcessId());
  if (started) mark.append("-").append(std::to_string(*started));
  return mark;
}

// Temporaries an interrupted run (kill -9, power loss) left: ours by name and owner, old, and of a
// process that is gone, a PID reused since included (a long run's pictures wait under their
// temporaries until its end).
void removeStaleTemporaries(const std::string& directory) {
  std::optional<std::vector<std::string>> names = namesIn(directory);
  if (!names) return;
  const std::time_t before = std::time(nullptr) - staleSeconds;
  for (const std::string& name : *names) {
    std::optional<Maker> maker = makerOf(name);
    if (!maker || alive(*maker)) continue;
    const std::string path = (directory == "/" ? "" : directory) + "/" + name;
    std::optional<FileStatus> st = pathStatus(path, Links::taken);
    if (st && st->kind == FileKind::regular && st->ours && st->modifiedSeconds < before) removeFile(path.c_str());
  }
}

// False with the reason, in `error` and errno.
bool failWith(std::string& error, int code) {
  error = errorText(code);
  errno = code;
  return false;
}

// A write's result: some bytes went; nothing written (a device that takes no more) says so in errno.
bool wroteSome(std::int64_t n) {
  if (n == 0) errno = EIO;
  return n > 0;
}
}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::int64_t n = writeSome(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (!wroteSome(n)) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

bool writeAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    std::int64_t n = writeAt(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (!wroteSome(n)) return false;
    bytes.remove_prefix(std::size_t(n));
    offset += std::uint64_t(n);
  }
  return true;
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::exchange(other.path_, {})),
      stream_(std::exchange(other.stream_, nullptr)),
      fd_(std::exchange(other.fd_, -1)),
      slot_(std::exchange(other.slot_, -1)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::exchange(other.path_, {});
    stream_ = std::exchange(other.stream_, nullptr);
    fd_ = std::exchange(other.fd_, -1);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

TempFile::~TempFile() { discard(); }

void TempFile::discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  fd_ = -1;
  if (!path_.empty()) removeFile(path_.c_str());
  path_.clear();
  forgetLiveTemporary(slot_);
  slot_ = -1;
}

bool TempFile::create(const std::string& finalPath, mode_t mode, std::string& error) {
  discard();
  const std::string directory = directoryOf(finalPath);
  removeStaleTemporaries(directory);
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    std::string path = (directory == "/" ? "" : directory) + "/" + baseOf(finalPath) + "." + randomName() + makerMark() +
                       std::string(tempSuffix);
    int slot = -1;
    int fd = createLiveTemporary(path, mode, slot);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return failWith(error, errno);
    path_ = std::move(path);
    slot_ = slot;
    // The mode given exactly, whatever the umask.
    stream_ = setMode(fd, mode) ? streamOf(fd) : nullptr;
    if (stream_ == nullptr) {
      int code = errno;
      closeFile(fd);
      discard();
      return failWith(error, code);
    }
    fd_ = fd;
    return true;
  }
  return failWith(error, EEXIST);
}

bool TempFile::finish(std::string& error) {
  if (stream_ == nullptr) return failWith(error, EBADF);
  errno = 0;
  bool ok = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  if (ok) beforeWriteStep({WriteStep::Sync, fd_, 0, {}});
  ok = ok && flushFile(fd_);
  int code = errno != 0 ? errno : EIO;
  ok = std::fclose(stream_) == 0 && ok;
  if (!ok && errno != 0) code = errno;
  stream_ = nullptr;
  fd_ = -1;
  if (ok) return true;
  discard();
  return failWith(error, code);
}

bool TempFile::renameOnto(const std::string& target, std::string& error) {
  if (path_.empty() || stream_ != nullptr) return failWith(error, EBADF);
  beforeWriteStep({WriteStep::Rename, -1, 0, target});
  if (!lw::renameOnto(path_, target)) {
    int code = errno;
    discard();
    return failWith(error, code);
  }
  path_.clear();
  discard();
  return flushDirectory(directoryOf(target)) || failWith(error, errno);
}

bool TempFile::moveToNew(const std::string& target, std::string& error) {
  if (path_.empty() || stream_ != nullptr) return failWith(error, EBADF);
  beforeWriteStep({WriteStep::Rename, -1, 0, target});
  if (!renameToNew(path_, target)) {
    int code = errno;
    if (code != EEXIST) discard();
    return failWith(error, code);
  }
  path_.clear();
  discard();
  return flushDirectory(directoryOf(target)) || failWith(error, errno);
}

bool OutputFile::open(const std::string& path, std::string& error) {
  std::optional<std::string> followed = linkTarget(path);
  if (!followed) {
    error = strangersLink;
    return false;
  }
  std::string target = std::move(*followed);
  std::optional<FileStatus> st = pathStatus(target, Links::followed);
  if (st && st->kind != FileKind::regular) {
    error = st->kind == FileKind::directory ? "Is a directory" : "not a regular file";
    return false;
  }
  if (!temp_.create(target, defaultFileMode(), error)) return false;
  path_ = std::move(target);
  return true;
}

}  // namespace lw
