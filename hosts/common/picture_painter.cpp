#include "hosts/common/picture_painter.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "hosts/common/pixel_rows.h"

namespace lw {

namespace {
// Where the display server copies the repeated rows its cost goes by the spans of rows more than
// by their pixels: changed runs this far apart are painted and sent as one.
constexpr int ownerFillsJoinedGap = 40;
// The machine's rows are kept in output colours only while they take no more memory than this (a
// show's do; a 640x480 display's widened to a large picture do not).
constexpr std::size_t keptRowsMaxBytes = std::size_t(2) << 20;

// For each source pixel, the first and last output pixel whose taps reach it (from > to: none).
void usersOf(const std::vector<Tap>& taps, int sourceSize, std::vector<int>& from, std::vector<int>& to) {
  // These starting values leave from > to for a source pixel that no tap reaches, the mark usersIn
  // and paint rely on.
  from.assign(std::size_t(std::max(0, sourceSize)), int(taps.size()));
  to.assign(std::size_t(std::max(0, sourceSize)), -1);
  for (int i = 0; i < int(taps.size()); ++i) {
    for (int s = taps[i].first; s <= taps[i].second; ++s) {
      from[s] = std::min(from[s], i);
      to[s] = std::max(to[s], i);
    }
  }
}

// The output pixels that depend on source pixels first..last: those at either end that no output
// pixel reaches (a picture smaller than the display) are passed over; from > to when none is reached.
std::pair<int, int> usersIn(const std::vector<int>& from, const std::vector<int>& to, int first, int last) {
  while (first < last && to[first] < 0) ++first;
  while (last > first && to[last] < 0) --last;
  // Taps run in rising order, so the first source pixel's lowest user and the last one's highest
  // bound all those between.
  return {from[first], to[last]};
}
}  // namespace

// With red at shift 0 and blue at 16, 0x112233 becomes 0x332211 before the opaque bits are added.
std::uint32_t colourIn(const PixelLayout& layout, std::uint32_t rgb) {
  std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return (r << layout.redShift) | (g << layout.greenShift) | (b << layout.blueShift) | layout.opaque;
}

// The raw palette is kept for differ, which can't see a change of layout; setOutput covers that by
// marking everything stale.
void ShownColours::adopt(const std::array<std::uint32_t, 256>& palette, const PixelLayout& layout) {
  palette_ = palette;
  for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = colourIn(layout, palette_[i]);
}

void PicturePainter::setOutput(int width, int height, PixelLayout layout, bool ownerFills, bool narrow) {
  outW_ = std::max(0, width);
  outH_ = std::max(0, height);
  layout_ = layout;
  ownerFills_ = ownerFills;
  narrow_ = ownerFills && narrow;
  spans_.joinRunsApart(ownerFills ? ownerFillsJoinedGap : ChangedSpans::fewPixels);
  stale_ = true;
}

void PicturePainter::setBarColour(std::uint32_t rgb) {
  if (rgb == barRgb_) return;
  barRgb_ = rgb;
  barsStale_ = true;
}

std::vector<Rect> PicturePainter::paint(const MachineFrame& frame, const DirtyArea& area,
                                        bool paletteChanged, std::uint32_t* out, int pitch) {
  bool resized = frame.width != spans_.width() || frame.height != spans_.height();
  bool recoloured = paletteChanged && colours_.differ(*frame.palette);
  bool pictured = frame.width > 0 && frame.height > 0;
  if (stale_ || resized || recoloured) {
    std::vector<Rect> all{Rect{0, 0, outW_, outH_}};
    if (stale_) {
      fillBars(out, pitch, pictured);
    } else {
      // The bars stay as they are, unless their colour changed.
      all = barsStale_ ? fillBars(out, pitch, pictured) : std::vector<Rect>{};
      all.push_back(pictureRect(outW_, outH_));  // where the picture was or now goes
    }
    adopt(frame);
    if (pictured) paintRect({0, 0, picture_.w, picture_.h}, out, pitch);
    return outH_ > 0 && outW_ > 0 ? all : std::vector<Rect>{};
  }
  std::vector<Rect> rects = spans_.take(frame.pixels, area);
  std::vector<Rect> painted = barsStale_ ? fillBars(out, pitch, pictured) : std::vector<Rect>{};
  // All rows kept first: a rectangle's blended rows reach into rows that others changed.
  if (keptW_ > 0) {
    for (const Rect& changed : rects) keep(changed);
  }
  for (const Rect& changed : rects) {
    Rect r = outputOf(changed);
    if (r.w <= 0 || r.h <= 0) continue;
    paintRect(r, out, pitch);
    painted.push_back({r.x + picture_.x, r.y + picture_.y, r.w, r.h});
  }
  return painted;
}

std::vector<Rect> PicturePainter::fillBars(std::uint32_t* out, int pitch, bool pictureFollows) {
  barsStale_ = false;
  const std::uint32_t colour = colourIn(layout_, barRgb_);
  Rect p = pictureFollows ? pictureRect(outW_, outH_) : Rect{};
  std::vector<Rect> bars;
  for (const Rect& r : {Rect{0, 0, outW_, p.y}, Rect{0, p.y, p.x, p.h}, Rect{p.x + p.w, p.y, outW_ - p.x - p.w, p.h},
                        Rect{0, p.y + p.h, outW_, outH_ - p.y - p.h}}) {
    if (r.w <= 0 || r.h <= 0) continue;
    for (int y = r.y; y < r.y + r.h && !ownerFills_; ++y) std::fill_n(out + std::size_t(y) * std::size_t(pitch) + r.x, r.w, colour);
    bars.push_back(r);
  }
  return bars;
}

void PicturePainter::adopt(const MachineFrame& frame) {
  spans_.adopt(frame.pixels, frame.width, frame.height);
  colours_.adopt(*frame.palette, layout_);
  picture_ = frame.width > 0 && frame.height > 0 ? pictureRect(outW_, outH_) : Rect{};
  std::vector<Tap> columnTaps = axisTaps(frame.width, picture_.w);
  rowTaps_ = axisTaps(frame.height, picture_.h);
  rowSources_.resize(std::size_t(outH_));
  std::iota(rowSources_.begin(), rowSources_.end(), 0);
  for (int y = 1; y < picture_.h; ++y) {
    if (rowTaps_[y] == rowTaps_[y - 1]) rowSources_[picture_.y + y] = rowSources_[picture_.y + y - 1];
  }
  columnFirst_.clear(), columnSecond_.clear(), columnWeight_.clear();
  // Copies of whole machine pixels only where the picture is a whole multiple of the display's width
  // (a shrink by an odd whole number copies too, but no pixel repeats).
  const int factor = wholeFactor(frame.width, picture_.w);
  columnsSharp_ = factor * frame.width == picture_.w;
  for (const Tap& tap : columnTaps) {
    columnFirst_.push_back(tap.first);
    columnSecond_.push_back(tap.second);
    columnWeight_.insert(columnWeight_.end(), 4, std::uint16_t(tap.weight));
    columnsSharp_ = columnsSharp_ && tap.weight == 0;
  }
  usersOf(columnTaps, frame.width, columnFrom_, columnTo_);
  usersOf(rowTaps_, frame.height, rowFrom_, rowTo_);
  spanA_.assign(std::size_t(picture_.w), 0);
  spanB_.assign(std::size_t(picture_.w), 0);
  spanC_.assign(std::size_t(picture_.w), 0);
  // Kept where a row is taken by more than one output row of a paint: where rows blend.
  const bool rowsBlend = std::any_of(rowTaps_.begin(), rowTaps_.end(), [](const Tap& t) { return t.weight != 0; });
  keptW_ = columnsSharp_ ? frame.width : picture_.w;
  const std::size_t keptSize = std::size_t(keptW_) * std::size_t(std::max(0, frame.height));
  if (!rowsBlend || keptSize * sizeof(std::uint32_t) > keptRowsMaxBytes) keptW_ = 0;
  keptRows_.assign(keptW_ > 0 ? keptSize : 0, 0);
  if (keptW_ > 0) keep({0, 0, frame.width, frame.height});
  stale_ = false;
}

Rect PicturePainter::outputOf(const Rect& m) const {
  // Both ends are inclusive: at factor 2, machine columns 10..11 give output columns 20..23, a
  // width of 4.
  auto [left, right] = usersIn(columnFrom_, columnTo_, m.x, m.x + m.w - 1);
  auto [top, bottom] = usersIn(rowFrom_, rowTo_, m.y, m.y + m.h - 1);
  return {left, top, right - left + 1, bottom - top + 1};
}

void PicturePainter::keep(const Rect& m) {
  const std::size_t width = std::size_t(spans_.width());
  auto [left, right] = usersIn(columnFrom_, columnTo_, m.x, m.x + m.w - 1);
  for (int y = m.y; y < m.y + m.h; ++y) {
    if (columnsSharp_) {
      const std::size_t at = std::size_t(y) * width + std::size_t(m.x);
      repeatColours(spans_.shown() + at, colours_.data(), 1, keptRows_.data() + at, m.w);
    } else if (left <= right) {
      widenSpan(y, left, right, keptRow(y) + left);
    }
  }
}

std::uint32_t* PicturePainter::keptRow(int y) { return keptRows_.data() + std::size_t(y) * std::size_t(keptW_); }

const std::uint32_t* PicturePainter::machineColours(int row, int first, int count, std::uint32_t* scratch) {
  if (keptW_ > 0) return keptRow(row) + first;
  repeatColours(spans_.shown() + std::size_t(row) * std::size_t(spans_.width()) + first, colours_.data(), 1, scratch, count);
  return scratch;
}

void PicturePainter::paintNarrow(const Rect& r, std::uint32_t* out, int pitch) {
  const int factor = wholeFactor(spans_.width(), picture_.w);
  const int first = r.x / factor, count = (r.x + r.w - 1) / factor - first + 1;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Tap& tap = rowTaps_[y];
    if (y > r.y && rowTaps_[y - 1] == tap) continue;  // a repeated row: the owner's
    std::uint32_t* dst = out + std::size_t(y) * std::size_t(pitch) + first;
    if (tap.weight == 0) {
      const std::uint32_t* colours = machineColours(tap.first, first, count, dst);
      if (colours != dst) std::memcpy(dst, colours, std::size_t(count) * sizeof *dst);
    } else {
      blendRows(machineColours(tap.first, first, count, spanA_.data()),
                machineColours(tap.second, first, count, spanB_.data()), std::uint32_t(tap.weight), dst, count);
    }
  }
}

void PicturePainter::paintRect(const Rect& r, std::uint32_t* out, int pitch) {
  if (narrow_ && columnsSharp_) return paintNarrow(r, out, pitch);
  std::size_t bytes = std::size_t(r.w) * sizeof *out;
  int left = r.x, right = r.x + r.w - 1;
  // Filtered columns: the two machine rows last widened are kept, as rows go down and each output
  // row needs at most two.
  std::array<std::uint32_t*, 2> slot{spanA_.data(), spanB_.data()};
  std::array<int, 2> slotRow{-1, -1};
  int older = 0;
  auto widened = [&](int row) {
    if (keptW_ > 0) return keptRow(row) + left;
    for (int i = 0; i < 2; ++i) {
      if (slotRow[i] != row) continue;
      older = 1 - i;  // the one not just used goes next
      return slot[i];
    }
    slotRow[older] = row;
    widenSpan(row, left, right, slot[older]);
    std::uint32_t* got = slot[older];
    older = 1 - older;
    return got;
  };
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* dst = ownerFills_ ? out + std::size_t(y) * pitch + r.x
                                     : out + std::size_t(y + picture_.y) * pitch + picture_.x + r.x;
    const Tap& tap = rowTaps_[y];
    if (y > r.y && rowTaps_[y - 1] == tap) {
      if (!ownerFills_) std::memcpy(dst, dst - pitch, bytes);  // a repeated row
    } else if (columnsSharp_ && tap.weight == 0) {
      widenSpan(tap.first, left, right, dst);
    } else if (columnsSharp_) {
      blendSharp(tap, left, right, dst);
    } else if (tap.weight == 0) {
      std::memcpy(dst, widened(tap.first), bytes);
    } else {
      const std::uint32_t* a = widened(tap.first);
      blendRows(a, widened(tap.second), std::uint32_t(tap.weight), dst, r.w);
    }
  }
}

void PicturePainter::blendSharp(const Tap& tap, int left, int right, std::uint32_t* dst) {
  // Columns only repeat: blend at the machine's width, then repeat the blends.
  int factor = wholeFactor(spans_.width(), picture_.w);
  int first = left / factor, count = right / factor - first + 1;
  blendRows(machineColours(tap.first, first, count, spanA_.data()), machineColours(tap.second, first, count, spanB_.data()),
            std::uint32_t(tap.weight), spanC_.data(), count);
  repeatPixels(spanC_.data(), factor, spanA_.data(), count);
  std::memcpy(dst, spanA_.data() + (left - first * factor), std::size_t(right - left + 1) * sizeof *dst);
}

void PicturePainter::widenSpan(int row, int left, int right, std::uint32_t* dst) {
  const std::uint8_t* source = spans_.shown() + std::size_t(row) * std::size_t(spans_.width());
  int n = right - left + 1;
  if (columnsSharp_) {
    // Whole machine pixels repeated; a part of one at either end of the span.
    int factor = wholeFactor(spans_.width(), picture_.w);
    // With factor 3, columns 4..10 split into a head 4..5, the whole pixel 6..8 and a tail 9..10.
    // The min and max keep the parts from going negative when the span lies within one machine
    // pixel.
    int headEnd = std::min(right + 1, (left + factor - 1) / factor * factor);
    int tailStart = std::max(headEnd, (right + 1) / factor * factor);
    gatherColours(source, columnFirst_.data() + left, colours_.data(), dst, headEnd - left);
    repeatColours(source + headEnd / factor, colours_.data(), factor, dst + (headEnd - left),
                  (tailStart - headEnd) / factor);
    gatherColours(source, columnFirst_.data() + tailStart, colours_.data(), dst + (tailStart - left),
                  right + 1 - tailStart);
    return;
  }
  // The first taps' colours go straight to dst and are blended there in place with the second
  // taps' in spanC_, so dst must not be spanC_.
  gatherColours(source, columnFirst_.data() + left, colours_.data(), dst, n);
  gatherColours(source, columnSecond_.data() + left, colours_.data(), spanC_.data(), n);
  blendEach(dst, spanC_.data(), columnWeight_.data() + 4 * std::size_t(left), dst, n);
}

}  // namespace lw
