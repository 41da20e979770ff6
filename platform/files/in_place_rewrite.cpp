#include "platform/files/in_place_rewrite.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"
#include "platform/files/write_steps.h"
#include "platform/last_number.h"
#include "platform/platform.h"

namespace lw {

namespace {
constexpr char pendingMark = '#';
constexpr std::string_view lineEnd = "\r\n";

struct Append {
  RewriteStep step;
  std::uint64_t mark = 0;  // where the mark stands
};

// The new content behind its mark at `end`, far enough out that writing the content at the start
// leaves the mark's place alone.
Append appendAt(std::uint64_t end, std::string_view bytes) {
  std::uint64_t before = end + lineEnd.size();
  std::uint64_t blanks = bytes.size() > before ? bytes.size() - before : 0;
  std::string tail = std::string(lineEnd) + std::string(blanks, ' ') + pendingMark + std::string(bytes);
  return {{false, end, std::move(tail)}, before + blanks};
}

bool fits(const Append& append) { return append.step.offset + append.step.bytes.size() <= maxReadBytes; }

std::vector<RewriteStep> switchOver(std::optional<RewriteStep> cutFirst, Append append, std::string_view bytes) {
  std::vector<RewriteStep> steps;
  if (cutFirst) steps.push_back(*cutFirst);
  steps.push_back(std::move(append.step));
  steps.push_back({false, append.mark, " "});
  steps.push_back({false, 0, std::string(bytes)});
  steps.push_back({true, bytes.size(), {}});
  return steps;
}

// The first maxReadBytes of the file; nothing when it cannot be read (opened for writing only).
std::optional<std::string> headOf(int fd, std::uint64_t size) {
  std::string head(std::min<std::uint64_t>(size, maxReadBytes), '\0');
  std::size_t have = 0;
  while (have < head.size()) {
    std::int64_t n = readAt(fd, head.data() + have, head.size() - have, have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += std::size_t(n);
  }
  head.resize(have);
  return head;
}

bool apply(int fd, const RewriteStep& step) {
  beforeWriteStep({step.cut ? WriteStep::Truncate : WriteStep::Write, fd, step.offset, step.bytes});
  bool done = step.cut ? resizeFile(fd, step.offset) : writeAllAt(fd, step.bytes, step.offset);
  if (!done) return false;
  beforeWriteStep({WriteStep::Sync, fd, 0, {}});
  return flushFile(fd);
}
}  // namespace

std::optional<std::vector<RewriteStep>> rewriteSteps(std::uint64_t size, std::optional<std::string_view> head,
                                                     std::string_view bytes, int& error) {
  // Nothing after an end-of-file mark is read: cut it off first, unseen, then as any file.
  if (head && textEnd(*head) < head->size()) {
    const std::size_t end = textEnd(*head);
    std::optional<std::vector<RewriteStep>> steps = rewriteSteps(end, head->substr(0, end), bytes, error);
    if (steps) steps->insert(steps->begin(), RewriteStep{true, end, {}});
    return steps;
  }
  if (Append append = appendAt(size, bytes); fits(append)) return switchOver(std::nullopt, std::move(append), bytes);
  if (!head) {
    error = EACCES;
    return std::nullopt;
  }
  // Cut after the number that counts (or to nothing without one): the value stays, room is made.
  std::optional<NumberWord> last = lastNumberWord(*head);
  const std::uint64_t end = last ? last->end : 0;
  if (Append append = appendAt(end, bytes); fits(append)) {
    return switchOver(RewriteStep{true, end, {}}, std::move(append), bytes);
  }
  // No room after it: the new content goes before it, where it changes nothing, then the cut.
  if (last && last->begin > bytes.size()) {
    return std::vector<RewriteStep>{{false, 0, std::string(bytes)}, {true, bytes.size(), {}}};
  }
  error = EFBIG;
  return std::nullopt;
}

bool rewriteInPlace(int fd, std::string_view bytes) {
  std::optional<FileStatus> st = openStatus(fd);
  if (!st) return false;
  const std::uint64_t size = st->sizeBytes;
  std::optional<std::string> head = headOf(fd, size);  // nothing when write-only: needed only when large
  int error = 0;
  std::optional<std::vector<RewriteStep>> steps = rewriteSteps(size, head, bytes, error);
  if (!steps) {
    errno = error;
    return false;
  }
  return std::all_of(steps->begin(), steps->end(), [fd](const RewriteStep& step) { return apply(fd, step); });
}

}  // namespace lw
