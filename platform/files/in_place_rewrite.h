// A file that must stay the same file (other hard links, another owner) rewritten where it is, so
// that read as the program reads it (its last number within the first maxReadBytes) it holds the
// old value or the new one at every moment: to a reader that takes no lock, and after a crash at
// any instant. The format stays as it is read, with no journal beside it:
//   1. append a line end, blanks, then the new content behind a mark ('#'): a word with the mark is
//      no number, so the old value stays the last one however much of the append is written;
//   2. overwrite the mark with a blank, one byte: the new content's number is now the last one;
//   3. write the new content at the start, where anything may stand before the last number;
//   4. cut the file after it: what is left is the new content alone.
// Each step is flushed to the disk before the next. A file whose reading window has no room left
// for the append is first cut after its last number, which it keeps; one with an end-of-file mark
// is first cut there. This holds for a new content
// of one number and its line end, as the speed file's; the file ends as that content in any case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// One change: `bytes` written at `offset`, or (`cut`) the file cut to `offset` bytes.
struct RewriteStep {
  bool cut = false;
  std::uint64_t offset = 0;
  std::string bytes;
};

// The changes that turn a file of `size` bytes, of which `head` holds the first (up to
// maxReadBytes; nothing when unreadable), into `bytes`; nothing with `error` (EACCES: the head was
// needed; EFBIG: the number that counts fills the reading window).
std::optional<std::vector<RewriteStep>> rewriteSteps(std::uint64_t size, std::optional<std::string_view> head,
                                                     std::string_view bytes, int& error);

// Rewrite the open file `fd` so, each change flushed before the next; false with errno.
bool rewriteInPlace(int fd, std::string_view bytes);

}  // namespace lw
