/*
 * Keeps the machine's picture as a texture and has the renderer scale it into the window.
 * present() either rebuilds everything through adopt(), when the size or the colours changed or
 * there is no texture yet, or uploads just the changed rows; both ways go through convertRows().
 * Then the whole window is drawn, unless nothing was uploaded, the output size is the same and no
 * redraw was asked for.
 */
#include "hosts/sdl/texture_presenter.h"

#include "hosts/common/picture_scaling.h"

namespace lw {

namespace {
constexpr PixelLayout argb{16, 8, 0, 0xFF000000};
}  // namespace

TexturePresenter::~TexturePresenter() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool TexturePresenter::adopt(const MachineFrame& frame) {
  if (texture_ == nullptr || frame.width != spans_.width() || frame.height != spans_.height()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    outW_ = 0;  // the scaling is chosen afresh
  }
  spans_.adopt(frame.pixels, frame.width, frame.height);
  colours_.adopt(*frame.palette, argb);
  converted_.resize(std::size_t(frame.width) * std::size_t(frame.height));
  convertRows(0, frame.height - 1);
  return true;
}

// Both end rows are included: for rows 2 to 4 of a picture 320 wide, pixels 640 up to but not
// including 1600 are converted. spans_ and colours_ must already hold the new frame, since both
// are read here.
void TexturePresenter::convertRows(int top, int bottom) {
  std::size_t from = std::size_t(top) * std::size_t(spans_.width());
  std::size_t to = std::size_t(bottom + 1) * std::size_t(spans_.width());
  const std::uint8_t* shown = spans_.shown();
  for (std::size_t i = from; i < to; ++i) converted_[i] = colours_[shown[i]];
  SDL_Rect rows{0, top, spans_.width(), bottom - top + 1};
  SDL_UpdateTexture(texture_, &rows, converted_.data() + from, spans_.width() * int(sizeof(std::uint32_t)));
}

long long TexturePresenter::present(const MachineFrame& frame, const DirtyArea& area, bool paletteChanged,
                                    bool redraw, std::uint32_t barRgb) {
  if (frame.width <= 0 || frame.height <= 0) return -1;
  long long uploaded = 0;
  bool recoloured = paletteChanged && colours_.differ(*frame.palette);
  if (texture_ == nullptr || recoloured || frame.width != spans_.width() || frame.height != spans_.height()) {
    if (!adopt(frame)) return -1;
    uploaded = static_cast<long long>(frame.width) * frame.height;
  } else {
    // The rows of each band of changed spans are uploaded.
    for (const Rect& band : rowBands(spans_.take(frame.pixels, area))) {
      convertRows(band.y, band.y + band.h - 1);
      uploaded += static_cast<long long>(band.h) * frame.width;
    }
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return -1;
  if (uploaded == 0 && !redraw && w == outW_ && h == outH_) return -1;
  Rect picture = pictureRect(w, h);
  if (w != outW_ || h != outH_) {
    // Pixels stay sharp at whole multiples: 320x200 shown at 960x600 uses nearest; at 1000x625
    // some pixels would come out wider than others, so it is smoothed.
    bool whole = picture.w % frame.width == 0 && picture.h % frame.height == 0;
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    outW_ = w, outH_ = h;
  }
  SDL_SetRenderDrawColor(renderer_, Uint8(barRgb >> 16), Uint8(barRgb >> 8), Uint8(barRgb), 0xFF);
  // A renderer's back buffer is undefined once it was presented, so bars and picture are drawn in
  // full each time.
  SDL_RenderClear(renderer_);
  SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
  return uploaded;
}

}  // namespace lw
