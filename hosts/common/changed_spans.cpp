#include "hosts/common/changed_spans.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace lw {

namespace {

// Pixels compared at once while they are alike.
using Word = std::uint64_t;
constexpr int wordPixels = sizeof(Word);

// The first and the last pixel of a word where `differ` (one word xor another) is not zero.
int lowByte(Word differ) {
  return (std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ)) / 8;
}
int highByte(Word differ) {
  return wordPixels - 1 -
         (std::endian::native == std::endian::little ? std::countl_zero(differ) : std::countr_zero(differ)) / 8;
}

// The first column from x to right (inclusive) where a and b differ; right + 1 when none.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int x, int right) {
  for (; x + wordPixels - 1 <= right; x += wordPixels) {
    Word p = 0, q = 0;
    std::memcpy(&p, a + x, sizeof p);
    std::memcpy(&q, b + x, sizeof q);
    if (p == q) continue;
    return x + lowByte(p ^ q);
  }
  while (x <= right && a[x] == b[x]) ++x;
  return x;
}

// The run of differences from column x (which differs) to `right`, differences at most `gap`
// alike pixels apart joined: its last column, and the first difference after it (right + 1 when
// none).
std::pair<int, int> runFrom(const std::uint8_t* a, const std::uint8_t* b, int x, int gap, int right) {
  int last = x, at = x + 1;
  for (; at + wordPixels - 1 <= right; at += wordPixels) {
    Word p = 0, q = 0;
    std::memcpy(&p, a + at, sizeof p);
    std::memcpy(&q, b + at, sizeof q);
    Word differ = p ^ q;
    if (differ == 0) {
      if (at + wordPixels - last > gap + 1) return {last, firstDifference(a, b, at + wordPixels, right)};
      continue;
    }
    const int first = at + lowByte(differ);
    if (first - last > gap + 1) return {last, first};
    if (gap >= wordPixels - 1) {
      last = at + highByte(differ);  // no two differences in a word are too far apart to join
      continue;
    }
    for (int i = first - at; i < wordPixels; ++i) {
      if (a[at + i] == b[at + i]) continue;
      if (at + i - last > gap + 1) return {last, at + i};
      last = at + i;
    }
  }
  for (; at <= right; ++at) {
    if (a[at] == b[at]) continue;
    if (at - last > gap + 1) return {last, at};
    last = at;
  }
  return {last, right + 1};
}
}  // namespace

std::vector<Rect> rowBands(std::vector<Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
  std::vector<Rect> bands;
  for (const Rect& r : rects) {
    if (bands.empty() || r.y > bands.back().y + bands.back().h) {
      bands.push_back(r);
      continue;
    }
    Rect& b = bands.back();
    int left = std::min(b.x, r.x), right = std::max(b.x + b.w, r.x + r.w);
    b = {left, b.y, right - left, std::max(b.y + b.h, r.y + r.h) - b.y};
  }
  return bands;
}

void ChangedSpans::adopt(const std::uint8_t* pixels, int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  shown_.assign(pixels, pixels + std::size_t(width_) * std::size_t(height_));
}

std::vector<Rect> ChangedSpans::take(const std::uint8_t* pixels, const DirtyArea& area) {
  rects_.clear();
  above_ = aboveEnd_ = 0, aboveRow_ = -1;
  DirtyRows rows = area.rows();
  int top = std::max(rows.top, 0), bottom = std::min(rows.bottom, height_ - 1);
  for (int y = top; y <= bottom; ++y) {
    ColumnSpan span = area.columns(y);
    int left = std::max(span.left, 0), right = std::min(span.right, width_ - 1);
    if (left <= right) takeRow(pixels, y, left, right);
  }
  std::erase_if(rects_, [](const Rect& r) { return r.w == 0; });
  return std::move(rects_);
}

void ChangedSpans::takeRow(const std::uint8_t* pixels, int y, int left, int right) {
  const std::uint8_t* now = pixels + std::size_t(y) * std::size_t(width_);
  std::uint8_t* was = shown_.data() + std::size_t(y) * std::size_t(width_);
  std::size_t rowStart = rects_.size();
  if (aboveRow_ != y - 1) above_ = aboveEnd_ = rowStart;
  int x = firstDifference(now, was, left, right);
  while (x <= right) {
    auto [last, next] = runFrom(now, was, x, joinedGap_, right);
    std::memcpy(was + x, now + x, std::size_t(last - x + 1));
    addRun(y, x, last);
    x = next;
  }
  above_ = rowStart, aboveEnd_ = rects_.size(), aboveRow_ = y;
}

void ChangedSpans::addRun(int y, int left, int right) {
  int w = right - left + 1;
  // The row above's rectangles are in order of x: one that lines up is carried down, and moved
  // to this row's place so that the next row finds it.
  while (above_ < aboveEnd_ && rects_[above_].x < left) ++above_;
  if (above_ < aboveEnd_ && rects_[above_].x == left && rects_[above_].w == w) {
    Rect carried = rects_[above_];
    rects_[above_].w = 0;
    ++above_;
    rects_.push_back({left, carried.y, w, carried.h + 1});
    return;
  }
  rects_.push_back({left, y, w, 1});
}

}  // namespace lw
