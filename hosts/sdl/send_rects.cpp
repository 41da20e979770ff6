#include "hosts/sdl/send_rects.h"

#include <algorithm>

#include "hosts/common/changed_spans.h"

namespace lw {

namespace {
// Past this many rectangles a frame goes as the bounding boxes of its bands of rows: the X server's
// cost grows faster with the number of requests than with their pixels.
constexpr std::size_t maxRequests = 64;
// And past this many, as the clip of one request.
constexpr std::size_t maxClipRects = 4096;
}  // namespace

std::vector<Rect> clipToSend(std::vector<Rect> painted) {
  return painted.size() > maxClipRects ? rowBands(std::move(painted)) : painted;
}

std::vector<Rect> rectsToSend(std::vector<Rect> painted, int outW) {
  if (painted.size() > maxRequests) painted = rowBands(std::move(painted));
  std::sort(painted.begin(), painted.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
  std::vector<Rect> sent;
  for (std::size_t first = 0; first < painted.size();) {
    int top = painted[first].y, bottom = top + painted[first].h;
    long long area = 0;
    std::size_t end = first;
    for (; end < painted.size() && painted[end].y < bottom; ++end) {
      bottom = std::max(bottom, painted[end].y + painted[end].h);
      area += static_cast<long long>(painted[end].w) * painted[end].h;
    }
    if (2 * area >= static_cast<long long>(outW) * (bottom - top)) {
      sent.push_back({0, top, outW, bottom - top});
    } else {
      sent.insert(sent.end(), painted.begin() + std::ptrdiff_t(first), painted.begin() + std::ptrdiff_t(end));
    }
    first = end;
  }
  return sent;
}

}  // namespace lw
