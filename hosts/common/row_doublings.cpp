/*
 * Turns changed rectangles into rows to put and rounds of row copies, and can also fill repeated
 * rows directly in a buffer. RowPlanner::plan splits the rectangles into spans per row, joins near
 * spans, then groups neighbouring rows with equal spans and round into bands. The row lists and
 * the plan are members reused between calls, so the returned reference holds its contents only
 * until the next plan.
 */
#include "hosts/common/row_doublings.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace lw {

namespace {
// Spans of a row this close are sent as one: a span of a row costs a display server about what
// some dozens of pixels do.
constexpr int joinedGap = 64;

int sourceOf(const std::vector<int>& rowSources, int y) {
  return y < int(rowSources.size()) ? rowSources[std::size_t(y)] : y;
}

// The round that copies row y, or -1 when it is put.
int roundOf(const std::vector<int>& rowSources, int y) {
  // The highest set bit of the distance picks the round. A row 5 below its source gets round 2 and
  // copies from 4 above, the row at distance 1, which round 0 has already filled.
  unsigned below = unsigned(y - sourceOf(rowSources, y));
  return below == 0 ? -1 : int(std::bit_width(below)) - 1;
}
}  // namespace

const RowDoublings& RowPlanner::plan(const std::vector<Rect>& rects, const std::vector<int>& rowSources, int height) {
  rows_.resize(std::size_t(std::max(0, height)));
  // With no visible rows top stays at or above bottom, and the loops over rows do nothing.
  int top = height, bottom = 0;
  for (const Rect& r : rects) {
    const int from = std::max(0, r.y), to = std::min(height, r.y + r.h);
    for (int y = from; y < to; ++y) rows_[std::size_t(y)].push_back({r.x, r.x + r.w});
    if (from < to) top = std::min(top, from), bottom = std::max(bottom, to);
  }
  plan_.put.clear();
  for (std::vector<Rect>& copies : plan_.copies) copies.clear();
  for (int y = top; y < bottom; ++y) {
    std::vector<Span>& spans = rows_[std::size_t(y)];
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      // Spans 0..10 and 70..80 become 0..80, since 70 is within 10 + 64. The larger right end is
      // kept because a later span may end inside an earlier one.
      if (spans[i].left <= spans[kept].right + joinedGap) {
        spans[kept].right = std::max(spans[kept].right, spans[i].right);
      } else {
        spans[++kept] = spans[i];
      }
    }
    if (!spans.empty()) spans.resize(kept + 1);
  }
  auto alike = [&](int a, int b) {
    const std::vector<Span>& x = rows_[std::size_t(a)];
    const std::vector<Span>& z = rows_[std::size_t(b)];
    return roundOf(rowSources, a) == roundOf(rowSources, b) && x.size() == z.size() &&
           std::equal(x.begin(), x.end(), z.begin(), [](const Span& p, const Span& q) {
             return p.left == q.left && p.right == q.right;
           });
  };
  for (int y = top, end = top; y < bottom; y = end) {
    // The end moves before the test, so a band has at least one row and the outer loop advances.
    while (++end < bottom && alike(y, end)) {
    }
    const int round = roundOf(rowSources, y);
    if (round < 0) {
      band(plan_.put, y, end);
    } else {
      if (plan_.copies.size() <= std::size_t(round)) plan_.copies.resize(std::size_t(round) + 1);
      band(plan_.copies[std::size_t(round)], y, end);
    }
  }
  // Rows must be empty for the next call, which appends to them; clearing keeps their storage.
  for (int y = top; y < bottom; ++y) rows_[std::size_t(y)].clear();
  while (!plan_.copies.empty() && plan_.copies.back().empty()) plan_.copies.pop_back();
  return plan_;
}

void RowPlanner::band(std::vector<Rect>& list, int top, int bottom) {
  for (const Span& s : rows_[std::size_t(top)]) list.push_back({s.left, top, s.right - s.left, bottom - top});
}

void fillRepeatedRows(const std::vector<Rect>& rects, const std::vector<int>& rowSources, int top,
                      std::uint32_t* pixels, int pitch) {
  for (const Rect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      // Rectangles count rows from the buffer's top, rowSources from the output's, hence the shift
      // both ways. The source row must lie in the buffer and already hold its pixels across the
      // rectangle's width.
      const int source = sourceOf(rowSources, y + top) - top;
      if (source == y) continue;
      std::memcpy(pixels + std::size_t(y) * std::size_t(pitch) + std::size_t(r.x),
                  pixels + std::size_t(source) * std::size_t(pitch) + std::size_t(r.x), std::size_t(r.w) * sizeof *pixels);
    }
  }
}

}  // namespace lw
