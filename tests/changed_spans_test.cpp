// Which pixels of the display changed since they were shown, as rectangles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hosts/common/changed_spans.h"

namespace lw {
namespace {

// A word is eight one-byte pixels, so columns 32 to 36 lie past the last whole word of a row, and
// the case at column 36 covers them.
constexpr int width = 37, height = 5;  // a row is four words and a few pixels

struct Case {
  const char* what;
  std::vector<std::pair<int, int>> changed;  // (x, y)
  std::vector<Rect> expected;
};

// Changed pixels with two unchanged ones between them share a run, as 3 and 6 do, while three
// between them split it, as with 3 and 7. Runs in adjacent rows join when both their x and their
// width agree.
TEST(ChangedSpans, RunsOfChangedPixelsRowByRowJoinedDownWhereTheyLineUp) {
  const Case cases[] = {
      {"one pixel", {{5, 2}}, {{5, 2, 1, 1}}},
      {"the first and the last column", {{0, 0}, {36, 0}}, {{0, 0, 1, 1}, {36, 0, 1, 1}}},
      {"on either side of a word's edge", {{7, 1}, {8, 1}}, {{7, 1, 2, 1}}},
      {"two apart: one run", {{3, 1}, {6, 1}}, {{3, 1, 4, 1}}},
      {"three apart: two runs", {{3, 1}, {7, 1}}, {{3, 1, 1, 1}, {7, 1, 1, 1}}},
      {"a column", {{20, 0}, {20, 1}, {20, 2}, {20, 3}, {20, 4}}, {{20, 0, 1, 5}}},
      {"a row between", {{20, 0}, {20, 2}}, {{20, 0, 1, 1}, {20, 2, 1, 1}}},
      {"a wider run below stays apart", {{2, 0}, {3, 0}, {2, 1}, {3, 1}, {4, 1}}, {{2, 0, 2, 1}, {2, 1, 3, 1}}},
      {"a narrower run below stays apart", {{2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}}, {{2, 0, 3, 1}, {2, 1, 2, 1}}},
      {"in order of last rows, then of x",
       {{0, 0}, {9, 0}, {0, 1}, {5, 1}, {9, 1}},
       {{0, 0, 1, 2}, {5, 1, 1, 1}, {9, 0, 1, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pixels(width * height, 0);
    ChangedSpans spans;
    // Adopted while still all 0, so that the pixels set next count as changed.
    spans.adopt(pixels.data(), width, height);
    for (auto [x, y] : c.changed) pixels[std::size_t(y * width + x)] = 7;
    DirtyArea area;
    area.reset(height);
    area.mark(0, height - 1, 0, width - 1);
    EXPECT_EQ(spans.take(pixels.data(), area), c.expected) << c.what;
    // The area is still marked, so an empty result shows that the first take copied the changes
    // into what is held as shown.
    EXPECT_TRUE(spans.take(pixels.data(), area).empty()) << c.what << ": taken as shown";
    EXPECT_EQ(spans.shown()[std::size_t(c.changed.front().second * width + c.changed.front().first)], 7) << c.what;
  }
}

TEST(ChangedSpans, OnlyTheMarkedPartIsLookedAt) {
  std::vector<std::uint8_t> pixels(width * height, 0);
  ChangedSpans spans;
  spans.adopt(pixels.data(), width, height);
  pixels[1 * width + 30] = 3;
  pixels[3 * width + 4] = 3;
  DirtyArea area;
  area.reset(height);
  // Rows 3 to 3 and columns 0 to 10, ends included, so the change at (30, 1) is neither reported
  // nor recorded as shown, and the second take can still find it.
  area.mark(3, 3, 0, 10);
  EXPECT_EQ(spans.take(pixels.data(), area), (std::vector<Rect>{{4, 3, 1, 1}}));
  area.clear();
  area.mark(1, 1, 25, 36);
  EXPECT_EQ(spans.take(pixels.data(), area), (std::vector<Rect>{{30, 1, 1, 1}})) << "seen once marked";
}

}  // namespace
}  // namespace lw
