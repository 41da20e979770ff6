// The part of a presenter whose buffers the display server or compositor shares with us: paint
// the changes into the buffer of the window's size and send them as the clip of one request.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/screen_changes.h"
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/send_rects.h"

namespace lw {

// `buffers` gives pixels(w, h) (nullptr when no buffer can be had), pitch(), layout(), send(rects).
template <class Buffers>
Presented sendPainted(const Platform& pf, ScreenChanges& changes, Buffers& buffers, int w, int h) {
  std::uint32_t* out = buffers.pixels(w, h);
  // No buffer of this size can be shared: the screen turns to SDL's own way.
  if (out == nullptr) return {Presented::Unable};
  PaintTarget target{out, w, h, buffers.pitch(), buffers.layout(), &buffers};
  std::vector<Rect> painted = changes.paint(pf, target);
  if (painted.empty()) return {};
  std::vector<Rect> sent = clipToSend(std::move(painted));
  buffers.send(sent);
  Presented presented{Presented::Sent};
  for (const Rect& r : sent) presented.pixels += static_cast<long long>(r.w) * r.h;
  return presented;
}

}  // namespace lw
