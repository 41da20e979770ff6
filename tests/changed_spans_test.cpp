// Which pixels of the display changed since they were shown, as rectangles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hosts/common/changed_spans.h"

namespace lw {
namespace {

// The width is also the row stride, so pixel (x, y) is at y * width + x. 37 is 4 * 8 + 5, which
// leaves columns 32 to 36 outside the whole words; the cases that change column 36 reach that
// remainder.
constexpr int width = 37, height = 5;  // a row is four words and a few pixels

struct Case {
  const char* what;
  std::vector<std::pair<int, int>> changed;  // (x, y)
  // Each is {x, y, width, height}, in the order take() must return them, since the vectors are
  // compared element by element.
  std::vector<Rect> expected;
};

TEST(ChangedSpans, RunsOfChangedPixelsRowByRowJoinedDownWhereTheyLineUp) {
  // With no gap set, up to two alike pixels are bridged: columns 3 and 6 give one run of width 4,
  // while 3 and 7, with three between, stay two. Runs in neighbouring rows join only when both x
  // and width are equal.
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
    // The all-zero picture becomes the shown one, so only the pixels written after this count as
    // changed.
    spans.adopt(pixels.data(), width, height);
    for (auto [x, y] : c.changed) pixels[std::size_t(y * width + x)] = 7;
    DirtyArea area;
    area.reset(height);
    area.mark(0, height - 1, 0, width - 1);
    EXPECT_EQ(spans.take(pixels.data(), area), c.expected) << c.what;
    // The area is still marked, so an empty result shows that the first take() copied the changes
    // into the shown picture.
    EXPECT_TRUE(spans.take(pixels.data(), area).empty()) << c.what << ": taken as shown";
    EXPECT_EQ(spans.shown()[std::size_t(c.changed.front().second * width + c.changed.front().first)], 7) << c.what;
  }
}

TEST(ChangedSpans, RunsJoinedAcrossAsManyAlikePixelsAsAsked) {
  struct Joined {
    const char* what;
    // The most alike pixels a run may bridge. With 10, columns 3 and 14 join over the ten pixels 4
    // to 13; 3 and 15 have eleven between and stay apart.
    int gap;
    std::vector<int> changed;  // columns of row 0
    std::vector<std::pair<int, int>> runs;  // first and last column
  };
  const Joined cases[] = {
      {"the gap apart: one run", 10, {3, 14}, {{3, 14}}},
      {"one more: two runs", 10, {3, 15}, {{3, 3}, {15, 15}}},
      {"across words, each pixel", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30}, {{1, 13}, {30, 30}}},
      {"alike for a word and more, then joined", 12, {2, 15, 28}, {{2, 28}}},
      {"alike for a word and more, too far", 9, {2, 15, 28}, {{2, 2}, {15, 15}, {28, 28}}},
      {"a word alike, as many asked", 8, {2, 11}, {{2, 11}}},
      {"the last column", 40, {0, 36}, {{0, 36}}},
      {"apart within one word", 2, {8, 9, 13, 14}, {{8, 9}, {13, 14}}},
      {"none joined", 0, {8, 9, 11, 20}, {{8, 9}, {11, 11}, {20, 20}}},
      {"six alike, five asked", 5, {16, 23}, {{16, 16}, {23, 23}}},
      {"six alike, six asked", 6, {16, 23}, {{16, 23}}},
      {"seven alike, seven asked", 7, {16, 24, 26}, {{16, 26}}},
      {"eight alike, seven asked", 7, {16, 25}, {{16, 16}, {25, 25}}},
  };
  for (const Joined& c : cases) {
    std::vector<std::uint8_t> pixels(width * height, 0);
    ChangedSpans spans;
    spans.joinRunsApart(c.gap);
    spans.adopt(pixels.data(), width, height);
    for (int x : c.changed) pixels[std::size_t(x)] = 9;
    DirtyArea area;
    area.reset(height);
    area.mark(0, 0, 0, width - 1);
    std::vector<Rect> expected;
    // Both columns are inclusive, hence the + 1: {3, 14} becomes x 3, width 12.
    for (auto [first, last] : c.runs) expected.push_back({first, 0, last - first + 1, 1});
    EXPECT_EQ(spans.take(pixels.data(), area), expected) << c.what;
  }
}

TEST(ChangedSpans, OnlyTheMarkedPartIsLookedAt) {
  std::vector<std::uint8_t> pixels(width * height, 0);
  ChangedSpans spans;
  spans.adopt(pixels.data(), width, height);
  // This change lies outside the first marked area. The first take() must neither report it nor
  // copy it as shown, or the later mark of row 1 would find nothing.
  pixels[1 * width + 30] = 3;
  pixels[3 * width + 4] = 3;
  DirtyArea area;
  area.reset(height);
  area.mark(3, 3, 0, 10);
  EXPECT_EQ(spans.take(pixels.data(), area), (std::vector<Rect>{{4, 3, 1, 1}}));
  area.clear();
  area.mark(1, 1, 25, 36);
  EXPECT_EQ(spans.take(pixels.data(), area), (std::vector<Rect>{{30, 1, 1, 1}})) << "seen once marked";
}

}  // namespace
}  // namespace lw
