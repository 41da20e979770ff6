// The picture as a streaming texture of the machine's size, scaled by the renderer: only the rows
// that changed are converted and uploaded, the renderer does the rest.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/dirty_area.h"
#include "hosts/common/changed_spans.h"
#include "hosts/common/picture_painter.h"

namespace lw {

class TexturePresenter {
 public:
  // Draws with `renderer` (not owned; it must outlive this).
  explicit TexturePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;
  ~TexturePresenter();

  // Show what changed (`area` is the machine's hint), the bars beside it in `barRgb`; `redraw`
  // draws the frame even when nothing changed (exposed, resized, the bars recoloured). Returns the
  // pixels uploaded, -1 when nothing was drawn.
  long long present(const MachineFrame& frame, const DirtyArea& area, bool paletteChanged, bool redraw,
                    std::uint32_t barRgb);

 private:
  bool adopt(const MachineFrame& frame);  // a texture of the frame's size, all converted
  void convertRows(int top, int bottom);  // shown pixels to texture colours

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  ChangedSpans spans_;
  ShownColours colours_;  // in the texture's layout
  std::vector<std::uint32_t> converted_;  // the frame in texture colours
  int outW_ = 0, outH_ = 0;
};

}  // namespace lw
