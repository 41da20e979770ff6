/*
 * Gathers changes from the machine until they are painted or otherwise shown. collect and follow
 * add to the pending state, paint hands it to the painter and returns the rectangles to send, and
 * shown clears it. The remembered buffer, size and narrow flag decide whether the painter's output
 * must be set up again.
 */
#include "hosts/common/screen_changes.h"

namespace lw {

MachineFrame frameOf(const Platform& pf) { return {pf.pixels(), pf.width(), pf.height(), &pf.palette()}; }

void ScreenChanges::collect(Platform& pf) {
  pf.takeDirtyArea(dirty_);
  if (pf.takePaletteChange()) paletteChanged_ = true;
}

// The other screen's state is only read, so this has to run before that screen's paint or shown
// clears it.
void ScreenChanges::follow(const ScreenChanges& first) {
  dirty_.merge(first.dirty_);
  if (first.paletteChanged_) paletteChanged_ = true;
}

void ScreenChanges::forgetOutput() {
  // A null buffer differs from any real one, so the next paint sets the output anew.
  shownBuffer_ = nullptr;
  invalidated_ = true;
}

void ScreenChanges::setBarColour(std::uint32_t rgb) {
  if (rgb == barRgb_) return;
  barRgb_ = rgb;
  barsChanged_ = true;
}

void ScreenChanges::shown() {
  dirty_.clear();
  paletteChanged_ = false;
  invalidated_ = false;
  barsChanged_ = false;
}

std::vector<Rect> ScreenChanges::paint(const Platform& pf, const PaintTarget& target) {
  bool resized = target.buffer != shownBuffer_ || target.width != shownW_ || target.height != shownH_ ||
                 target.narrow != shownNarrow_;
  if (resized) {
    painter_.setOutput(target.width, target.height, target.layout, target.ownerFills, target.narrow);
    shownBuffer_ = target.buffer, shownW_ = target.width, shownH_ = target.height, shownNarrow_ = target.narrow;
  }
  painter_.setBarColour(barRgb_);
  std::vector<Rect> painted = painter_.paint(frameOf(pf), dirty_, paletteChanged_, target.pixels, target.pitch);
  // Exposed: what the buffer holds is sent again, not painted again.
  if (invalidated_ && !resized) painted = {Rect{0, 0, target.width, target.height}};
  shown();
  return painted;
}

}  // namespace lw
