// The steps of an in-place rewrite: after each of them, and within each write after every byte,
// the file read as the program reads it holds the old value or the new one, and at the end the
// new content alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/files/in_place_rewrite.h"
#include "platform/last_number.h"
#include "platform/platform.h"

namespace lw {
namespace {

// The file as the program reads it: the last number of its first maxReadBytes.
std::optional<float> valueOf(const std::string& file) {
  return lastNumber(std::string_view(file).substr(0, std::min(file.size(), maxReadBytes)));
}

void apply(std::string& file, const RewriteStep& step, std::size_t bytes) {
  if (step.cut) {
    file.resize(step.offset);
    return;
  }
  if (file.size() < step.offset + bytes) file.resize(step.offset + bytes, '\0');
  file.replace(step.offset, bytes, step.bytes, 0, bytes);
}

struct Case {
  const char* what;
  std::string old, bytes;
};

// Every moment of the rewrite; the number of moments looked at.
int checkEveryMoment(const Case& c) {
  int error = 0;
  std::optional<std::vector<RewriteStep>> steps = rewriteSteps(c.old.size(), c.old.substr(0, maxReadBytes), c.bytes, error);
  EXPECT_TRUE(steps.has_value()) << c.what << ": " << error;
  if (!steps) return 0;
  const std::optional<float> before = valueOf(c.old), after = valueOf(c.bytes);
  std::string file = c.old;
  int moments = 0;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const RewriteStep& step = (*steps)[i];
    for (std::size_t k = step.cut ? 1 : 0; k <= step.bytes.size() || k == 1; ++k) {
      std::string torn = file;
      apply(torn, step, k);
      std::optional<float> seen = valueOf(torn);
      ++moments;
      EXPECT_TRUE(seen == before || seen == after) << c.what << ": step " << i << ", " << k << " bytes in";
      if (step.cut) break;
    }
    apply(file, step, step.bytes.size());
  }
  EXPECT_EQ(file, c.bytes) << c.what;
  return moments;
}

TEST(InPlaceRewrite, EveryMomentHoldsTheOldValueOrTheNew) {
  const std::size_t window = maxReadBytes;
  const Case cases[] = {
      {"a speed for another", ".3\r\n", ".0001\r\n"},
      {"a longer one for a shorter", ".0001\r\n", ".3\r\n"},
      {"no line end", ".0005", ".08\r\n"},
      {"an empty file", "", ".002\r\n"},
      {"words around the numbers", "1 2 .5 junk\r\n", ".01\r\n"},
      {"a mark of an interrupted rewrite", ".3\r\n\r\n   #.0001\r\n", ".005\r\n"},
      {"commas and tabs", "1,2\t.25,", "-0.2\r\n"},
      {"beyond the window, its number early", ".5" + std::string(2 * window, ' '), ".0008\r\n"},
      {"the window full to its number", std::string(window - 4, 'x') + " 7 " + std::string(window, 'y'), ".3\r\n"},
      {"the window's number cut at its edge", std::string(window - 2, 'x') + " 12345", ".3\r\n"},
      {"a DOS end-of-file mark", std::string(".5\x1a"), ".3\r\n"},
      {"a long number before the mark, numbers after it", std::string("1.2345\x1a 7 8\r\n"), ".3\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBF.0005\r\n", ".3\r\n"},
      {"NUL padding", std::string(".25\0\0\0\0\0\0\0", 10), ".0001\r\n"},
  };
  for (const Case& c : cases) EXPECT_GT(checkEveryMoment(c), 0) << c.what;
}

// A number that fills the reading window leaves no room before or after it: refused, nothing done;
// so is a large file that could not be read when its head is needed.
TEST(InPlaceRewrite, NoRoomOrNoHeadIsRefused) {
  struct Refusal {
    const char* what;
    std::uint64_t size;
    std::optional<std::string> head;
    int error;
  } const cases[] = {
      {"one number fills the window", 2 * maxReadBytes, std::string(maxReadBytes - 1, '0') + "1", EFBIG},
      {"a large file not readable", 2 * maxReadBytes, std::nullopt, EACCES},
  };
  for (const Refusal& c : cases) {
    int error = 0;
    EXPECT_FALSE(rewriteSteps(c.size, c.head, ".3\r\n", error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  int error = 0;
  EXPECT_TRUE(rewriteSteps(7, std::nullopt, ".3\r\n", error)) << "a small file needs no head";
}

}  // namespace
}  // namespace lw
