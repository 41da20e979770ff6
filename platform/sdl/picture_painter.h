// Paints the machine's display into a 32-bit window buffer, redrawing only the output rows that
// depend on machine rows whose pixels really changed (the machine's dirty rows are a hint).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/picture_scaling.h"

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

// Output rows top..bottom, inclusive.
struct Band {
  int top = 0, bottom = 0;
  bool operator==(const Band&) const = default;
};

class PicturePainter {
 public:
  // A new output size or layout: the next paint draws everything, black bars included.
  void setOutput(int width, int height, PixelLayout layout);
  // Paint what changed since the last paint into `out` (pitch in pixels); `rows` are the machine
  // rows that may have changed. Returns the output bands painted, top to bottom.
  std::vector<Band> paint(const MachineFrame& frame, DirtyRows rows, bool paletteChanged,
                          std::uint32_t* out, int pitch);
  // Where the picture lies in the output.
  Rect picture() const { return picture_; }

 private:
  void adopt(const MachineFrame& frame);
  std::vector<Band> paintAll(std::uint32_t* out, int pitch);
  std::vector<Band> paintChanged(const MachineFrame& frame, DirtyRows rows, std::uint32_t* out,
                                 int pitch);
  void paintRows(int top, int bottom, std::uint32_t* out, int pitch);
  void blendSharp(const Tap& tap, std::uint32_t* dst) const;  // two rows blended, sharp columns
  const std::uint32_t* widened(int row);  // a machine row at the picture's width, cached
  void widen(int row, std::uint32_t* dst) const;
  std::uint32_t colourOf(std::uint32_t rgb) const;

  int outW_ = 0, outH_ = 0;
  PixelLayout layout_;
  bool stale_ = true;
  Rect picture_;
  std::vector<Tap> columnTaps_, rowTaps_;
  std::vector<Band> rowUsers_;  // per machine row: the picture rows that show it
  int frameW_ = 0, frameH_ = 0;
  std::vector<std::uint8_t> shown_;  // the machine pixels as last painted
  std::array<std::uint32_t, 256> shownPalette_{};
  std::array<std::uint32_t, 256> colours_{};  // shownPalette_ in the output layout
  int sharpFactor_ = 0;  // columns repeated exactly this often, 0 when filtered
  // The last two machine rows widened: rows go top to bottom, and an output row needs at most two.
  std::array<std::vector<std::uint32_t>, 2> widenedRows_;
  std::array<int, 2> widenedRow_{-1, -1};
  int widenedLast_ = 0;  // the slot last asked for, kept when the other is filled
};

}  // namespace lw
