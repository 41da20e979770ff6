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
  // Something waits to be shown.
  bool pending() const { return changes_.pending(); }
  // Show what waits; true when the canvas was updated.
  bool present(const Platform& pf);
  // Everything is to be painted again (a new run, the page shown again).
  void invalidate() { changes_.forgetOutput(); }

 private:
  ScreenChanges changes_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace lw
