// Which parts of the machine's display really changed since they were last shown: the machine's
// marks are a hint, compared pixel by pixel against a copy of what was shown.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/picture_scaling.h"
#include "platform/dirty_area.h"

namespace lw {

// The bounding boxes of the bands of rows the rectangles cover, bands that touch joined; top to bottom.
std::vector<Rect> rowBands(std::vector<Rect> rects);

class ChangedSpans {
 public:
  // Take the display as shown, whole; later changes are measured against it.
  void adopt(const std::uint8_t* pixels, int width, int height);
  // Compare the marked parts with what was shown, take them as shown, and return what changed as
  // rectangles of display pixels: each row's runs of changed pixels (runs a few unchanged pixels
  // apart joined), runs that line up with the row above joined down; in order of their last
  // rows, then of x.
  std::vector<Rect> take(const std::uint8_t* pixels, const DirtyArea& area);
  // A rectangle costs its painting and its sending more than a few pixels do: runs this many
  // unchanged pixels apart are taken as one, unless told otherwise.
  static constexpr int fewPixels = 2;
  // Runs `pixels` unchanged pixels apart or fewer are taken as one.
  void joinRunsApart(int pixels) { joinedGap_ = pixels; }
  // The display as last shown.
  const std::uint8_t* shown() const { return shown_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // The runs of row y within columns left..right, appended to rects_.
  void takeRow(const std::uint8_t* pixels, int y, int left, int right);
  void addRun(int y, int left, int right);

  int width_ = 0, height_ = 0;
  int joinedGap_ = fewPixels;
  std::vector<std::uint8_t> shown_;
  std::vector<Rect> rects_;
  std::size_t above_ = 0, aboveEnd_ = 0;  // the rectangles that reach the row above
  int aboveRow_ = -1;
};

}  // namespace lw
