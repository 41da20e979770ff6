// Paints the machine's display into a 32-bit window buffer, redrawing only the output pixels that
// depend on machine pixels that really changed (the machine's marks are a hint).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/dirty_area.h"
#include "hosts/common/changed_spans.h"
#include "hosts/common/picture_scaling.h"

namespace lw {

// The display memory and palette to show.
struct MachineFrame {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  const std::array<std::uint32_t, 256>* palette = nullptr;  // 0xRRGGBB
};

// Where the 8-bit channels sit in a 32-bit output pixel; `opaque` is or-ed into every pixel.
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t opaque = 0;
};

// A machine palette colour in an output layout.
std::uint32_t colourIn(const PixelLayout& layout, std::uint32_t rgb);

// The palette as last shown, and its colours in an output layout.
class ShownColours {
 public:
  // Take `palette` as shown, its colours in `layout`.
  void adopt(const std::array<std::uint32_t, 256>& palette, const PixelLayout& layout);
  // `palette` is not the one shown.
  bool differ(const std::array<std::uint32_t, 256>& palette) const { return palette != palette_; }
  // The output colour of each palette index.
  const std::uint32_t* data() const { return colours_.data(); }
  std::uint32_t operator[](std::uint8_t index) const { return colours_[index]; }

 private:
  std::array<std::uint32_t, 256> palette_{};
  std::array<std::uint32_t, 256> colours_{};
};

class PicturePainter {
 public:
  // A new output size or layout: the next paint draws everything, the bars included. With
  // `ownerFills` the buffer holds the picture alone, and neither the bars nor a picture row that
  // repeats the one above are painted, only told: the buffer's owner fills them (rowSources()).
  // With `narrow` too (only where columnsRepeatWhole) its rows hold the machine's columns, each
  // once: the owner repeats them.
  void setOutput(int width, int height, PixelLayout layout, bool ownerFills = false, bool narrow = false);
  // The bars beside the picture in this colour (0xRRGGBB; black at first): the next paint fills
  // them when it changed.
  void setBarColour(std::uint32_t rgb);
  // Paint what changed since the last paint into `out` (pitch in pixels); `area` is what the
  // machine may have changed. Returns the output rectangles painted.
  std::vector<Rect> paint(const MachineFrame& frame, const DirtyArea& area, bool paletteChanged,
                          std::uint32_t* out, int pitch);
  // Where the picture lies in the output (empty while there is none).
  Rect picture() const { return picture_; }
  // Per output row, the row it repeats (itself when painted); the first of a run of repeats is
  // always painted, and every paint covers whole runs.
  const std::vector<int>& rowSources() const { return rowSources_; }

 private:
  void adopt(const MachineFrame& frame);
  // All in the bars' colour, but where the picture goes; the rectangles filled.
  std::vector<Rect> fillBars(std::uint32_t* out, int pitch, bool pictureFollows);
  Rect outputOf(const Rect& machine) const;  // the picture pixels that show these machine pixels
  void paintRect(const Rect& r, std::uint32_t* out, int pitch);  // in picture coordinates
  void paintNarrow(const Rect& r, std::uint32_t* out, int pitch);  // the same, at the machine's columns
  void keep(const Rect& machine);  // keptRows_ of these machine pixels, as shown now
  std::uint32_t* keptRow(int y);
  // Columns first.. of machine row y in output colours: kept, or looked up into `scratch`.
  const std::uint32_t* machineColours(int y, int first, int count, std::uint32_t* scratch);
  void widenSpan(int row, int left, int right, std::uint32_t* dst);
  void blendSharp(const Tap& tap, int left, int right, std::uint32_t* dst);  // two rows, sharp columns

  int outW_ = 0, outH_ = 0;
  PixelLayout layout_;
  bool ownerFills_ = false;
  bool narrow_ = false;
  bool stale_ = true;  // the output is new: bars too
  std::uint32_t barRgb_ = 0;
  bool barsStale_ = false;  // the bars' colour changed
  Rect picture_;
  ChangedSpans spans_;
  ShownColours colours_;
  std::vector<Tap> rowTaps_;
  std::vector<int> rowSources_;
  // Per picture column: the two machine columns and the second's weight (0..255).
  std::vector<std::int32_t> columnFirst_, columnSecond_;
  std::vector<std::uint16_t> columnWeight_;  // four alike per column, one per byte
  bool columnsSharp_ = false;  // every column a whole machine pixel repeated, none blended
  // Where rows blend, the display as shown in output colours, keptW_ pixels a row: at the machine's
  // columns where they are sharp, else widened to the picture's; so that a machine row is made once
  // however many output rows take it. keptW_ 0: not kept.
  std::vector<std::uint32_t> keptRows_;
  int keptW_ = 0;
  // Per machine column and row: the first and last picture pixel that depends on it.
  std::vector<int> columnFrom_, columnTo_, rowFrom_, rowTo_;
  std::vector<std::uint32_t> spanA_, spanB_, spanC_;  // rows widened, before blending
};

}  // namespace lw
