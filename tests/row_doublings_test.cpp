// The rounds of copies that bring repeated rows on screen, played on a model window: whatever the
// rectangles sent, the window must end as the whole buffer with its repeats filled, and each list
// must be in the banded order the X server is told it is in.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/common/row_doublings.h"

namespace lw {
namespace {

constexpr int width = 90, height = 64;

// Runs of 1 to 12 rows, as scaled pictures have them.
std::vector<int> runs() {
  std::vector<int> sources(height);
  for (int y = 0, run = 1; y < height; run = run % 12 + 1) {
    for (int i = 0; i < run && y < height; ++i, ++y) sources[std::size_t(y)] = y - i;
  }
  return sources;
}

bool banded(const std::vector<Rect>& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Rect& a = list[i - 1];
    const Rect& b = list[i];
    bool sameBand = a.y == b.y && a.h == b.h && a.x + a.w < b.x;
    if (!sameBand && b.y < a.y + a.h) return false;
  }
  return true;
}

void apply(const Rect& r, const std::vector<std::uint32_t>& from, int dy, std::vector<std::uint32_t>& to) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) to[std::size_t(y * width + x)] = from[std::size_t((y - dy) * width + x)];
  }
}

TEST(RowDoublings, CopiesBringEveryRepeatedRowOnScreen) {
  const std::vector<int> sources = runs();
  // What the painter leaves: the rows it paints; the repeats hold rubbish.
  std::vector<std::uint32_t> buffer(width * height), whole(width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      whole[std::size_t(y * width + x)] = std::uint32_t(sources[std::size_t(y)] * 1000 + x);
      buffer[std::size_t(y * width + x)] = sources[std::size_t(y)] == y ? whole[std::size_t(y * width + x)] : 7;
    }
  }
  const std::vector<std::vector<Rect>> cases = {
      {{0, 0, width, height}},
      {{3, 0, 10, 20}, {5, 10, 30, 30}, {80, 40, 10, 24}},       // overlapping, spans joined
      {{0, 1, 4, 5}, {20, 1, 4, 5}, {40, 2, 1, 60}, {89, 0, 1, 1}},  // narrow, apart
  };
  RowPlanner planner;
  for (const std::vector<Rect>& rects : cases) {
    // Shown already but for what is sent, which the window holds stale.
    std::vector<std::uint32_t> window = whole;
    for (const Rect& r : rects) apply(r, std::vector<std::uint32_t>(width * height, 0), 0, window);
    const RowDoublings& plan = planner.plan(rects, sources, height);
    EXPECT_TRUE(banded(plan.put));
    for (const Rect& r : plan.put) apply(r, buffer, 0, window);
    for (std::size_t k = 0; k < plan.copies.size(); ++k) {
      EXPECT_TRUE(banded(plan.copies[k])) << "round " << k;
      // The server copies as if the source were read before the destination is written.
      const std::vector<std::uint32_t> before = window;
      for (const Rect& r : plan.copies[k]) apply(r, before, 1 << k, window);
    }
    for (const Rect& r : rects) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
          ASSERT_EQ(window[std::size_t(y * width + x)], whole[std::size_t(y * width + x)]) << x << "," << y;
        }
      }
    }
  }
}

TEST(RowDoublings, FilledInMemoryTheBufferIsTheWholePicture) {
  const std::vector<int> sources = runs();
  std::vector<std::uint32_t> buffer(width * height, 7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (sources[std::size_t(y)] == y) buffer[std::size_t(y * width + x)] = std::uint32_t(y * 1000 + x);
    }
  }
  fillRepeatedRows({{0, 0, width, height}}, sources, 0, buffer.data(), width);
  for (int y = 0; y < height; ++y) {
    EXPECT_EQ(buffer[std::size_t(y * width + 5)], std::uint32_t(sources[std::size_t(y)] * 1000 + 5)) << y;
  }
}

}  // namespace
}  // namespace lw
