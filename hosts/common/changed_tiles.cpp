/*
 * Finds which tiles of the display differ from the copy last shown and returns them as few, larger
 * rectangles. adopt sets the copy and the sizes that take clips by, so it comes first and again
 * whenever the size changes. take compares the marked rows, brings the copy up to date and flags
 * changed tiles; rectangles then joins the flags and clears them for the next call.
 */
#include "hosts/common/changed_tiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lw {

std::vector<Rect> rowBands(std::vector<Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
  std::vector<Rect> bands;
  for (const Rect& r : rects) {
    // Sorting by top lets one pass do: a rectangle can only join the last band or start a new one.
    // After a band of rows 0 to 9, one starting at row 10 still joins, and one at row 11 does not.
    if (bands.empty() || r.y > bands.back().y + bands.back().h) {
      bands.push_back(r);
      continue;
    }
    Rect& b = bands.back();
    int left = std::min(b.x, r.x), right = std::max(b.x + b.w, r.x + r.w);
    // An earlier, taller rectangle may reach below this one, so the lower of the two ends counts.
    b = {left, b.y, right - left, std::max(b.y + b.h, r.y + r.h) - b.y};
  }
  return bands;
}

void ChangedTiles::adopt(const std::uint8_t* pixels, int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Rounded up, so a remainder at the right or bottom edge gets a tile of its own.
  tilesAcross_ = (width_ + tileWidth - 1) / tileWidth;
  int tilesDown = (height_ + tileHeight - 1) / tileHeight;
  shown_.assign(pixels, pixels + std::size_t(width_) * std::size_t(height_));
  changed_.assign(std::size_t(tilesAcross_) * std::size_t(tilesDown), 0);
  changedSpans_.assign(std::size_t(tilesDown), ColumnSpan{});
  // First above last means that no tile row has changes.
  firstTileRow_ = 0, lastTileRow_ = -1;
}

// Compares one pixel row of one tile and, where it differs, copies it into shown_ at once, so the
// same change is not reported twice.
bool ChangedTiles::compareTile(const std::uint8_t* pixels, int row, int tile) {
  std::size_t at = std::size_t(row) * std::size_t(width_) + std::size_t(tile) * tileWidth;
  // The last tile across may be narrower than the rest; reading its full width would run into the
  // next row.
  std::size_t bytes = std::size_t(std::min(tileWidth, width_ - tile * tileWidth));
  // A full tile row is compared as one integer; memcpy loads it whatever its alignment.
  if (bytes == sizeof(TileRow)) {
    TileRow now = 0, was = 0;
    std::memcpy(&now, pixels + at, sizeof now);
    std::memcpy(&was, shown_.data() + at, sizeof was);
    if (now == was) return false;
  } else if (std::memcmp(pixels + at, shown_.data() + at, bytes) == 0) {
    return false;
  }
  std::memcpy(shown_.data() + at, pixels + at, bytes);
  return true;
}

std::vector<Rect> ChangedTiles::take(const std::uint8_t* pixels, const DirtyArea& area) {
  DirtyRows rows = area.rows();
  int top = std::max(rows.top, 0), bottom = std::min(rows.bottom, height_ - 1);
  for (int y = top; y <= bottom; ++y) {
    ColumnSpan span = area.columns(y);
    int first = std::max(span.left, 0) / tileWidth;
    int last = std::min(span.right, width_ - 1) / tileWidth;
    // Division rounds towards zero, so a right edge of -1 would otherwise count as tile 0.
    if (span.empty() || span.right < 0) continue;
    std::uint8_t* flags = changed_.data() + std::size_t(y / tileHeight) * std::size_t(tilesAcross_);
    ColumnSpan& changed = changedSpans_[std::size_t(y / tileHeight)];
    bool any = false;
    for (int t = first; t <= last; ++t) {
      // Tiles already flagged are compared again for each further row, or shown_ would fall behind
      // the display.
      if (!compareTile(pixels, y, t)) continue;
      flags[t] = 1, any = true;
      changed.add(t, t);
    }
    if (!any) continue;
    // Rows come in rising order, so the first is set once and the last simply overwritten.
    if (firstTileRow_ > lastTileRow_) firstTileRow_ = y / tileHeight;
    lastTileRow_ = y / tileHeight;
  }
  return rectangles();
}

std::vector<Rect> ChangedTiles::rectangles() {
  std::vector<Rect> rects;
  std::size_t rowStart = 0;  // rects of the tile row above begin here
  for (int ty = firstTileRow_; ty <= lastTileRow_; ++ty) {
    std::uint8_t* flags = changed_.data() + std::size_t(ty) * std::size_t(tilesAcross_);
    // Positions are kept as indices because push_back may move the rectangles in memory.
    std::size_t above = rowStart, aboveEnd = rects.size();
    rowStart = rects.size();
    int y = ty * tileHeight, h = std::min(tileHeight, height_ - y);
    // Takes the span and leaves an empty one behind for the next call.
    ColumnSpan changed = std::exchange(changedSpans_[std::size_t(ty)], ColumnSpan{});
    for (int t = changed.left; t <= changed.right;) {
      if (flags[t] == 0) {
        ++t;
        continue;
      }
      int end = t;
      while (end <= changed.right && flags[end] != 0) flags[end++] = 0;
      int x = t * tileWidth, w = std::min(end * tileWidth, width_) - x;
      t = end;
      // Rows above are in order of x: a run that lines up with one of them extends it down.
      while (above < aboveEnd && rects[above].x < x) ++above;
      // Only a run with the same left edge and width, directly below, is joined, so a rectangle
      // never covers a tile without changes.
      if (above < aboveEnd && rects[above].x == x && rects[above].w == w &&
          rects[above].y + rects[above].h == y) {
        rects[above].h += h;
        rects.push_back(rects[above]);  // keep it where the next row looks
        // Width 0 marks the old entry as moved. It is erased after the loop, since erasing here
        // would shift the indices in use.
        rects[above].w = 0;
        ++above;
        continue;
      }
      rects.push_back({x, y, w, h});
    }
  }
  firstTileRow_ = 0, lastTileRow_ = -1;
  std::erase_if(rects, [](const Rect& r) { return r.w == 0; });
  return rects;
}

}  // namespace lw
