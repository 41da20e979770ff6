// Which parts of the machine's display really changed since they were last shown: the machine's
// marks are a hint, compared tile by tile against a copy of what was shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dirty_area.h"
#include "hosts/common/picture_scaling.h"

namespace lw {

inline constexpr int tileWidth = 4, tileHeight = 2;
// One row of a tile, compared at once.
using TileRow = std::uint32_t;
static_assert(sizeof(TileRow) == tileWidth);

// The bounding boxes of the bands of rows the rectangles cover, bands that touch joined; top to bottom.
std::vector<Rect> rowBands(std::vector<Rect> rects);

class ChangedTiles {
 public:
  // Take the display as shown, whole; later changes are measured against it.
  void adopt(const std::uint8_t* pixels, int width, int height);
  // Compare the marked parts with what was shown, take them as shown, and return the changed
  // tiles as rectangles of display pixels (runs of tiles, joined down when they line up).
  std::vector<Rect> take(const std::uint8_t* pixels, const DirtyArea& area);
  // The display as last shown.
  const std::uint8_t* shown() const { return shown_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool compareTile(const std::uint8_t* pixels, int row, int tile);  // true when it differed
  std::vector<Rect> rectangles();

  int width_ = 0, height_ = 0, tilesAcross_ = 0;
  std::vector<std::uint8_t> shown_;
  std::vector<std::uint8_t> changed_;  // per tile
  std::vector<ColumnSpan> changedSpans_;  // per row of tiles: the first and last changed
  int firstTileRow_ = 0, lastTileRow_ = -1;
};

}  // namespace lw
