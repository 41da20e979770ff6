/*
 * Keeps a copy of the machine pixels last painted and compares new frames with it, so only rows
 * that differ are scaled into the output. paint() goes through adopt() and paintAll() after a
 * change of size, layout or colours, and otherwise through paintChanged(), which relies on the
 * tables adopt() built. Both paths paint from the copy, so it has to be updated before paintRows()
 * runs.
 */
#include "platform/sdl/picture_painter.h"

#include <algorithm>
#include <cstring>

namespace lw {

namespace {
// Blend two 32-bit pixels byte for byte, b weighing w/256.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int w) {
  // Masking out every other byte leaves each channel 16 bits of room: the weights add up to 256,
  // so a sum is at most 255 * 256 = 65280 and cannot carry into its neighbour.
  constexpr std::uint32_t lanes = 0x00FF00FF;
  std::uint32_t keep = std::uint32_t(tapWeightOne - w), take = std::uint32_t(w);
  std::uint32_t even = (((a & lanes) * keep + (b & lanes) * take) >> 8) & lanes;
  std::uint32_t odd = ((((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * take) >> 8) & lanes;
  return even | (odd << 8);
}

// Join a band to the last one when they touch.
void addBand(std::vector<Band>& bands, Band band) {
  // Bands must arrive from top to bottom. Rows 0..4 and 5..9 become 0..9, and a row shared by two
  // bands is painted once.
  if (!bands.empty() && band.top <= bands.back().bottom + 1) {
    bands.back().bottom = std::max(bands.back().bottom, band.bottom);
    return;
  }
  bands.push_back(band);
}
}  // namespace

void PicturePainter::setOutput(int width, int height, PixelLayout layout) {
  outW_ = std::max(0, width);
  outH_ = std::max(0, height);
  layout_ = layout;
  stale_ = true;
}

std::uint32_t PicturePainter::colourOf(std::uint32_t rgb) const {
  std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return (r << layout_.redShift) | (g << layout_.greenShift) | (b << layout_.blueShift) |
         layout_.opaque;
}

std::vector<Band> PicturePainter::paint(const MachineFrame& frame, DirtyRows rows,
                                        bool paletteChanged, std::uint32_t* out, int pitch) {
  bool resized = frame.width != frameW_ || frame.height != frameH_;
  // The flag is only a hint: a palette set to the same colours costs no full repaint.
  bool recoloured = paletteChanged && *frame.palette != shownPalette_;
  if (stale_ || resized || recoloured) {
    adopt(frame);
    return paintAll(out, pitch);
  }
  return paintChanged(frame, rows, out, pitch);
}

void PicturePainter::adopt(const MachineFrame& frame) {
  frameW_ = frame.width;
  frameH_ = frame.height;
  shown_.assign(frame.pixels, frame.pixels + std::size_t(frameW_) * std::size_t(frameH_));
  shownPalette_ = *frame.palette;
  for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = colourOf(shownPalette_[i]);
  picture_ = pictureRect(outW_, outH_);
  columnTaps_ = axisTaps(frameW_, picture_.w);
  rowTaps_ = axisTaps(frameH_, picture_.h);
  // 0..-1 marks a machine row that no picture row uses, as happens when the picture is smaller
  // than the frame.
  rowUsers_.assign(std::size_t(std::max(0, frameH_)), Band{0, -1});
  for (int y = 0; y < int(rowTaps_.size()); ++y) {
    for (int source : {rowTaps_[y].first, rowTaps_[y].second}) {
      Band& users = rowUsers_[source];
      if (users.top > users.bottom) users.top = y;
      users.bottom = y;
    }
  }
  // Sharp means a whole factor and no blending: 640 columns shown on 1280 give 2 if each tap
  // weighs 0.
  bool sharp = frameW_ > 0 && picture_.w % frameW_ == 0;
  for (const Tap& tap : columnTaps_) sharp = sharp && tap.weight == 0;
  sharpFactor_ = sharp ? picture_.w / frameW_ : 0;
  for (auto& row : widenedRows_) row.assign(std::size_t(picture_.w), 0);
  stale_ = false;
}

std::vector<Band> PicturePainter::paintAll(std::uint32_t* out, int pitch) {
  if (outH_ == 0) return {};
  std::uint32_t black = colourOf(0);
  // Black goes first and the picture then covers its part; an empty frame leaves only black.
  for (int y = 0; y < outH_; ++y) std::fill_n(out + std::size_t(y) * pitch, outW_, black);
  if (frameW_ > 0 && frameH_ > 0) paintRows(0, picture_.h - 1, out, pitch);
  return {Band{0, outH_ - 1}};
}

std::vector<Band> PicturePainter::paintChanged(const MachineFrame& frame, DirtyRows rows,
                                               std::uint32_t* out, int pitch) {
  std::vector<Band> bands;
  int top = std::max(rows.top, 0), bottom = std::min(rows.bottom, frameH_ - 1);
  for (int row = top; row <= bottom; ++row) {
    const std::uint8_t* now = frame.pixels + std::size_t(row) * frameW_;
    std::uint8_t* shown = shown_.data() + std::size_t(row) * frameW_;
    if (std::memcmp(now, shown, std::size_t(frameW_)) == 0) continue;
    // paintRows() reads shown_, so the new pixels are stored before any band is painted.
    std::memcpy(shown, now, std::size_t(frameW_));
    if (rowUsers_[row].top <= rowUsers_[row].bottom) addBand(bands, rowUsers_[row]);
  }
  for (Band& band : bands) {
    paintRows(band.top, band.bottom, out, pitch);
    // Bands are counted from the picture's top until here; the caller gets output rows.
    band = {band.top + picture_.y, band.bottom + picture_.y};
  }
  return bands;
}

void PicturePainter::paintRows(int top, int bottom, std::uint32_t* out, int pitch) {
  widenedRow_ = {-1, -1};  // the shown pixels may have changed since the last paint
  for (int y = top; y <= bottom; ++y) {
    std::uint32_t* dst = out + std::size_t(y + picture_.y) * pitch + picture_.x;
    const Tap& tap = rowTaps_[y];
    if (tap.weight == 0) {
      std::memcpy(dst, widened(tap.first), std::size_t(picture_.w) * sizeof *dst);
      continue;
    }
    if (sharpFactor_ > 0) {
      blendSharp(tap, dst);
      continue;
    }
    const std::uint32_t* first = widened(tap.first);
    // This call cannot overwrite first: widened() fills the slot that was not asked for last.
    const std::uint32_t* second = widened(tap.second);
    for (int x = 0; x < picture_.w; ++x) dst[x] = blend(first[x], second[x], tap.weight);
  }
}

void PicturePainter::blendSharp(const Tap& tap, std::uint32_t* dst) const {
  // Sharp columns repeat each blended pixel, so blend at the machine's width and repeat that.
  const std::uint8_t* a = shown_.data() + std::size_t(tap.first) * frameW_;
  const std::uint8_t* b = shown_.data() + std::size_t(tap.second) * frameW_;
  for (int x = 0; x < frameW_; ++x) {
    // fill_n returns the end of what it wrote, which is where the next pixel starts.
    dst = std::fill_n(dst, sharpFactor_, blend(colours_[a[x]], colours_[b[x]], tap.weight));
  }
}

const std::uint32_t* PicturePainter::widened(int row) {
  for (int slot = 0; slot < 2; ++slot) {
    if (widenedRow_[slot] == row) {
      // A hit counts as the last use too, or the next miss could overwrite the row just handed
      // out.
      widenedLast_ = slot;
      return widenedRows_[slot].data();
    }
  }
  widenedLast_ = 1 - widenedLast_;
  widenedRow_[widenedLast_] = row;
  widen(row, widenedRows_[widenedLast_].data());
  return widenedRows_[widenedLast_].data();
}

void PicturePainter::widen(int row, std::uint32_t* dst) const {
  const std::uint8_t* source = shown_.data() + std::size_t(row) * frameW_;
  if (sharpFactor_ > 0) {
    for (int x = 0; x < frameW_; ++x) dst = std::fill_n(dst, sharpFactor_, colours_[source[x]]);
    return;
  }
  for (int x = 0; x < picture_.w; ++x) {
    const Tap& tap = columnTaps_[x];
    std::uint32_t a = colours_[source[tap.first]];
    dst[x] = tap.weight == 0 ? a : blend(a, colours_[source[tap.second]], tap.weight);
  }
}

}  // namespace lw
