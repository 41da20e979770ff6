// What the machine changed and the host has yet to show, and the painting of it into a buffer of
// the host's: the part of a screen that every real-time host shares.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "platform/dirty_area.h"
#include "platform/platform.h"

namespace lw {

// A host's 32-bit buffer to paint the picture in; `buffer` tells one buffer from another.
struct PaintTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
  PixelLayout layout;
  const void* buffer = nullptr;
  // The buffer holds the picture alone (pictureRect of the size), and the bars and the rows that
  // repeat the row above are the owner's to fill.
  bool ownerFills = false;
  // With ownerFills, where columnsRepeatWhole: each row holds the machine's columns once, which
  // the owner repeats.
  bool narrow = false;
};

class ScreenChanges {
 public:
  // Take over what the machine changed since the last call.
  void collect(Platform& pf);
  // Take over what another screen of the same machine collected and has yet to show.
  void follow(const ScreenChanges& first);
  // Something waits to be shown.
  bool pending() const { return invalidated_ || paletteChanged_ || barsChanged_ || !dirty_.empty(); }
  // All is to be shown again, as the buffer holds it (the window was exposed).
  void invalidate() { invalidated_ = true; }
  // All is to be painted anew (a new canvas, a new presenter).
  void forgetOutput();
  // The bars beside the picture in this colour from now on (0xRRGGBB; black at first).
  void setBarColour(std::uint32_t rgb);

  // Paint what waits into `target` and take it. A new buffer or size is painted whole; after
  // invalidate() all of it is to be sent. The rectangles to send.
  std::vector<Rect> paint(const Platform& pf, const PaintTarget& target);

  // For a presenter that paints by itself: what waits, until shown() takes it.
  const DirtyArea& dirty() const { return dirty_; }
  bool paletteChanged() const { return paletteChanged_; }
  bool invalidated() const { return invalidated_; }
  bool barsChanged() const { return barsChanged_; }
  // Where the picture lies in the buffer last painted (empty while there is none).
  Rect picture() const { return painter_.picture(); }
  // Per row of the buffer last painted, the row it repeats (itself when painted).
  const std::vector<int>& rowSources() const { return painter_.rowSources(); }
  std::uint32_t barColour() const { return barRgb_; }
  void shown();

 private:
  PicturePainter painter_;
  DirtyArea dirty_;
  bool paletteChanged_ = false;
  bool invalidated_ = true;
  std::uint32_t barRgb_ = 0;
  bool barsChanged_ = false;
  const void* shownBuffer_ = nullptr;  // the buffer last painted
  int shownW_ = 0, shownH_ = 0;
  bool shownNarrow_ = false;
};

// The machine's display and palette as the painter takes them.
MachineFrame frameOf(const Platform& pf);

}  // namespace lw
