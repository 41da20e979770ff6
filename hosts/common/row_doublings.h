// How a display server that copies within a window brings sent rectangles on screen when rows
// that repeat the row above were not painted: the painted rows are put, then each repeated row is
// copied from the row 2^k above it, round k after round k-1, so that a run of n rows takes about
// log2(n) copies whatever its width.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/picture_scaling.h"

namespace lw {

// Each list in bands of rows, top to bottom: rectangles of one band share their rows, go left to
// right and neither touch nor overlap (X11's YX-banded order).
struct RowDoublings {
  std::vector<Rect> put;                  // rows the buffer holds
  std::vector<std::vector<Rect>> copies;  // copies[k]: rows copied from 2^k rows above, after round k-1
};

class RowPlanner {
 public:
  // The rounds that show `rects` of an output `height` rows tall, where row y repeats row
  // rowSources[y] (a row past its end: itself). Rows above a rectangle that it copies from are
  // taken as shown already. Spans of a row a few pixels apart are joined.
  const RowDoublings& plan(const std::vector<Rect>& rects, const std::vector<int>& rowSources, int height);

 private:
  struct Span {
    int left, right;  // right is past the last pixel
  };
  void band(std::vector<Rect>& list, int top, int bottom);  // rows top..bottom-1 alike

  std::vector<std::vector<Span>> rows_;  // per output row, the spans sent
  RowDoublings plan_;
};

// Fill the repeated rows of `rects` in a buffer (pitch in pixels) from the rows they repeat; the
// buffer's row 0 is row `top` of rowSources.
void fillRepeatedRows(const std::vector<Rect>& rects, const std::vector<int>& rowSources, int top,
                      std::uint32_t* pixels, int pitch);

}  // namespace lw
