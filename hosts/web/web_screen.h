// The machine's picture in the page's canvas: painted into an RGBA buffer of the canvas's size, and
// only the spans that changed are sent.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/screen_changes.h"
#include "platform/platform.h"

namespace lw {

class WebScreen {
 public:
  // Take over what the machine changed since the last call.
  void collect(Platform& pf) { changes_.collect(pf); }
  // Something waits to be shown, or the canvas was resized (which cleared it).
  bool pending() const;
  // Show what waits; true when the canvas was updated.
  bool present(const Platform& pf);
  // Everything is to be painted again (a new run, the page shown again).
  void invalidate() { changes_.forgetOutput(); }

 private:
  ScreenChanges changes_;
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;  // of the canvas last painted
};

}  // namespace lw
