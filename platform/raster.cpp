// Pixels, lines, boxes, circles and flood fill, all clipped to the viewport.
//
// Lines and circles are defined by closed formulas, so the visible part of a shape is found
// arithmetically: end points far off the screen cost nothing and draw exactly the pixels of the
// unclipped shape.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/platform.h"

namespace lw {

namespace {

using Wide = __int128;
// Up to this 2n the fixed-point walk of a visible run (at most 1024 pixels) is exact.
constexpr std::int64_t fixedPointMaxTwoN = (std::int64_t(1) << 32) / 1025;  // products of coordinates up to 2^42 in magnitude

template <class T>
T floorDiv(T a, T b) {  // b > 0
  const T q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class T>
T ceilDiv(T a, T b) {  // b > 0
  return -floorDiv<T>(-a, b);
}

// The steps i in [0, n] for which start + step * i (step is +1 or -1) lies in [lo, hi].
std::pair<std::int64_t, std::int64_t> stepRange(std::int64_t start, int step, std::int64_t n,
                                                std::int64_t lo, std::int64_t hi) {
  const std::int64_t first = step > 0 ? lo - start : start - hi;
  const std::int64_t last = step > 0 ? hi - start : start - lo;
  return {std::max<std::int64_t>(first, 0), std::min(last, n)};
}

struct Axis {
  std::int64_t start;  // coordinate at step 0
  int step;            // +1 or -1
  std::int64_t lo, hi; // visible coordinates
};

// A line runs n steps along its major axis; step i moves the minor axis by
// q(i) = floor((2 i d + n) / (2 n)) with d <= n, i.e. i d / n rounded, halves away from the start.
// Its visible steps are one run: from step `first`, `count` steps, with q and the remainder of the
// first visible step, so that the walk touches no invisible pixel.
struct LineRun {
  std::int64_t first = 0, count = 0;
  std::int64_t q = 0, remainder = 0, twoN = 2, twoD = 0;
  std::int64_t lastQ = 0;
};

// T holds products of two coordinates: 64 bits for lines near the screen, 128 for far-off ones.
template <class T>
LineRun visibleRun(const Axis& major, const Axis& minor, std::int64_t n, std::int64_t d) {
  const auto [majorFirst, majorLast] = stepRange(major.start, major.step, n, major.lo, major.hi);
  const auto [qFirst, qLast] = stepRange(minor.start, minor.step, d, minor.lo, minor.hi);
  T first = majorFirst, last = majorLast;
  if (d == 0) {
    if (qFirst > 0 || qLast < 0) return {};
  } else {
    // q(i) >= k exactly from i = ceil((2k - 1) n / 2d); q(i) <= k up to ceil((2k + 1) n / 2d) - 1.
    first = std::max(first, ceilDiv<T>(T(2 * qFirst - 1) * n, T(2) * d));
    last = std::min(last, ceilDiv<T>(T(2 * qLast + 1) * n, T(2) * d) - 1);
  }
  if (first > last) return {};
  LineRun run;
  run.twoN = 2 * std::max<std::int64_t>(n, 1);
  run.twoD = 2 * d;
  const T start = T(2) * first * d + n;
  run.first = std::int64_t(first);
  run.count = std::int64_t(last - first) + 1;
  run.q = std::int64_t(start / run.twoN);
  run.remainder = std::int64_t(start % run.twoN);
  run.lastQ = std::int64_t((T(2) * last * d + n) / run.twoN);
  return run;
}

Wide isqrt(Wide value) {  // value >= 0
  Wide root = Wide(std::sqrt(static_cast<long double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

// The midpoint circle's octant from the top: at column u the row is the largest v whose
// midpoint (u, v - 1/2) lies inside the circle of radius r.
std::int64_t circleRow(std::int64_t r, std::int64_t u) {  // 0 <= u < r
  const Wide inside = 4 * (Wide(r) * r - Wide(u) * u);
  return std::int64_t((isqrt(inside - 1) + 1) / 2);
}

// The last column of the octant: the largest u with u <= circleRow(r, u).
std::int64_t octantEnd(std::int64_t r) {  // r >= 1
  std::int64_t lo = 0, hi = r - 1;
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo + 1) / 2;
    if (mid <= circleRow(r, mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace

bool Platform::putPixel(std::int64_t x, std::int64_t y, std::uint8_t index) {
  if (x < clipLeft_ || x > clipRight_ || y < clipTop_ || y > clipBottom_) return false;
  screen_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = index;
  markArea(y, y, x, x);
  return true;
}

void Platform::drawSpan(int y, int x1, int x2, std::uint8_t index) {
  std::memset(&screen_[std::size_t(y) * std::size_t(width_) + std::size_t(x1)], index,
              std::size_t(x2 - x1 + 1));
  markArea(y, y, x1, x2);
}

std::int64_t Platform::fillRect(Point topLeft, Point bottomRight, std::uint8_t index) {
  const std::int64_t left = std::max<std::int64_t>(topLeft.x, clipLeft_);
  const std::int64_t right = std::min<std::int64_t>(bottomRight.x, clipRight_);
  const std::int64_t top = std::max<std::int64_t>(topLeft.y, clipTop_);
  const std::int64_t bottom = std::min<std::int64_t>(bottomRight.y, clipBottom_);
  if (left > right || top > bottom) return 0;
  // One mark for the whole rectangle records what a mark per row would.
  for (std::int64_t y = top; y <= bottom; ++y) {
    std::memset(&screen_[std::size_t(y) * std::size_t(width_) + std::size_t(left)], index,
                std::size_t(right - left + 1));
  }
  markArea(top, bottom, left, right);
  return (right - left + 1) * (bottom - top + 1);
}

void Platform::plot(float x, float y, int colour) {
  begin();
  if (mode_ == 0) return;
  const Point p = mapPoint(x, y);
  charge(putPixel(p.x, p.y, ink(colour)));
}

void Platform::drawLine(float x1, float y1, float x2, float y2, int colour) {
  begin();
  if (mode_ == 0) return;
  const Point a = mapPoint(x1, y1), b = mapPoint(x2, y2);
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const Axis xs{a.x, dx < 0 ? -1 : 1, clipLeft_, clipRight_};
  const Axis ys{a.y, dy < 0 ? -1 : 1, clipTop_, clipBottom_};
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const Axis& major = xMajor ? xs : ys;
  const Axis& minor = xMajor ? ys : xs;
  const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy), d = xMajor ? std::abs(dy) : std::abs(dx);
  constexpr std::int64_t narrowLimit = std::int64_t(1) << 29;
  const bool narrow = n < narrowLimit && std::abs(a.x) < narrowLimit && std::abs(a.y) < narrowLimit;
  const LineRun run = narrow ? visibleRun<std::int64_t>(major, minor, n, d) : visibleRun<Wide>(major, minor, n, d);
  if (run.count == 0) return;
  // Walk display memory by index: every step of the run is visible, so no pixel needs a clip test.
  const std::ptrdiff_t rowStride = width_;
  const std::ptrdiff_t majorStride = xMajor ? xs.step : ys.step * rowStride;
  const std::ptrdiff_t minorStride = xMajor ? ys.step * rowStride : xs.step;
  const std::int64_t majorAt = major.start + major.step * run.first;
  const std::int64_t minorAt = minor.start + minor.step * run.q;
  std::ptrdiff_t at = xMajor ? minorAt * rowStride + majorAt : majorAt * rowStride + minorAt;
  const std::uint8_t index = ink(colour);
  std::uint8_t* const pixels = screen_.data();
  if (run.twoN <= fixedPointMaxTwoN) {
    // The minor position in 32.32 fixed point, rounded up: it overshoots the exact (remainder + k 2d) / 2n
    // by less than (k + 1) / 2^32, too little to reach the next whole number while 2n stays this small.
    // One add per pixel carries from pixel to pixel, instead of a compare and a branch.
    const Wide twoN = run.twoN;
    std::uint64_t fraction = std::uint64_t(ceilDiv<Wide>(Wide(run.remainder) << 32, twoN));
    const std::uint64_t step = std::uint64_t(ceilDiv<Wide>(Wide(run.twoD) << 32, twoN));
    const std::ptrdiff_t start = at;
    for (std::int64_t k = 0; k < run.count; ++k) {
      pixels[start + k * majorStride + std::ptrdiff_t(fraction >> 32) * minorStride] = index;
      fraction += step;
    }
  } else {
    std::int64_t remainder = run.remainder;
    for (std::int64_t k = 0; k < run.count; ++k) {
      pixels[at] = index;
      at += majorStride;
      remainder += run.twoD;
      if (remainder >= run.twoN) {
        remainder -= run.twoN;
        at += minorStride;
      }
    }
  }
  const std::int64_t firstY = xMajor ? minorAt : majorAt;
  const std::int64_t lastY = xMajor ? minor.start + minor.step * run.lastQ : majorAt + major.step * (run.count - 1);
  const std::int64_t firstX = xMajor ? majorAt : minorAt;
  const std::int64_t lastX = xMajor ? majorAt + major.step * (run.count - 1) : minor.start + minor.step * run.lastQ;
  markArea(std::min(firstY, lastY), std::max(firstY, lastY), std::min(firstX, lastX), std::max(firstX, lastX));
  charge(run.count);
}

void Platform::drawBox(float x1, float y1, float x2, float y2, int colour) {
  begin();
  if (mode_ == 0) return;
  const Point a = mapPoint(x1, y1), b = mapPoint(x2, y2);
  charge(outlineRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)},
                     ink(colour)));
}

std::int64_t Platform::outlineRect(Point topLeft, Point bottomRight, std::uint8_t index) {
  const std::int64_t left = topLeft.x, right = bottomRight.x, top = topLeft.y, bottom = bottomRight.y;
  std::int64_t written = fillRect({left, top}, {right, top}, index);
  if (bottom > top) written += fillRect({left, bottom}, {right, bottom}, index);
  if (bottom - top > 1) {
    written += fillRect({left, top + 1}, {left, bottom - 1}, index);
    if (right > left) written += fillRect({right, top + 1}, {right, bottom - 1}, index);
  }
  return written;
}

void Platform::fillBox(float x1, float y1, float x2, float y2, int colour) {
  begin();
  if (mode_ == 0) return;
  const Point a = mapPoint(x1, y1), b = mapPoint(x2, y2);
  charge(fillRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)},
                  ink(colour)));
}

void Platform::drawCircle(float cx, float cy, float radius, int colour) {
  begin();
  if (mode_ == 0) return;
  const Point c = mapPoint(cx, cy);
  const std::int64_t r = mapRadius(radius);
  const std::uint8_t index = ink(colour);
  if (r <= 0) {
    if (r == 0) charge(putPixel(c.x, c.y, index));
    return;
  }
  const std::int64_t end = octantEnd(r);
  std::int64_t written = 0;
  // Eight mirror images of the octant; `swap` exchanges the axes. Each pixel is written once.
  for (int image = 0; image < 8; ++image) {
    const int sx = image & 1 ? -1 : 1, sy = image & 2 ? -1 : 1;
    const bool swap = image & 4;
    // Step u moves the centre's column (or row when swapped) by one, so only visible steps are taken.
    const auto [first, last] = swap ? stepRange(c.y, sy, end, clipTop_, clipBottom_)
                                    : stepRange(c.x, sx, end, clipLeft_, clipRight_);
    for (std::int64_t u = first; u <= last; ++u) {
      const std::int64_t v = circleRow(r, u);
      if (swap && (u == v || (u == 0 && sy < 0))) continue;
      if (!swap && u == 0 && sx < 0) continue;
      written += swap ? putPixel(c.x + sx * v, c.y + sy * u, index)
                      : putPixel(c.x + sx * u, c.y + sy * v, index);
    }
  }
  charge(written);
}

void Platform::floodFill(float x, float y, int paint, int border) {
  begin();
  if (mode_ == 0) return;
  const Point start = mapPoint(x, y);
  if (start.x < clipLeft_ || start.x > clipRight_ || start.y < clipTop_ || start.y > clipBottom_) return;
  const std::uint8_t paintIndex = ink(paint);
  const std::uint8_t borderIndex = border == noColour ? paintIndex : ink(border);
  const std::size_t w = std::size_t(width_);
  if (screen_[std::size_t(start.y) * w + std::size_t(start.x)] == borderIndex) return;

  // Every pixel is claimed once, so the stack never holds more entries than the screen has pixels.
  if (fillSeen_.size() < screen_.size()) {
    fillSeen_.assign(screen_.size(), 0);
    fillStack_.reserve(screen_.size());
    fillGeneration_ = 0;
  }
  if (++fillGeneration_ == 0) {
    std::fill(fillSeen_.begin(), fillSeen_.end(), 0);
    fillGeneration_ = 1;
  }
  auto open = [&](std::size_t at) { return fillSeen_[at] != fillGeneration_ && screen_[at] != borderIndex; };
  auto claim = [&](std::size_t at) { fillSeen_[at] = fillGeneration_; };

  fillStack_.clear();
  const std::size_t first = std::size_t(start.y) * w + std::size_t(start.x);
  claim(first);
  fillStack_.push_back(std::uint32_t(first));
  std::int64_t written = 0;
  while (!fillStack_.empty()) {
    const std::size_t seed = fillStack_.back();
    fillStack_.pop_back();
    const int row = int(seed / w);
    const std::size_t rowStart = std::size_t(row) * w;
    int left = int(seed % w), right = left;
    while (left > clipLeft_ && open(rowStart + std::size_t(left - 1))) claim(rowStart + std::size_t(--left));
    while (right < clipRight_ && open(rowStart + std::size_t(right + 1))) claim(rowStart + std::size_t(++right));
    drawSpan(row, left, right, paintIndex);
    written += right - left + 1;
    // One seed per open run of the rows above and below.
    for (const int next : {row - 1, row + 1}) {
      if (next < clipTop_ || next > clipBottom_) continue;
      bool inRun = false;
      for (int column = left; column <= right; ++column) {
        const std::size_t at = std::size_t(next) * w + std::size_t(column);
        const bool isOpen = open(at);
        if (isOpen && !inRun) {
          claim(at);
          fillStack_.push_back(std::uint32_t(at));
        }
        inRun = isOpen;
      }
    }
  }
  charge(written);
}

}  // namespace lw
