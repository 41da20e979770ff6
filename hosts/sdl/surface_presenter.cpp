// SDL's window surface: shared memory on X11, so a partial update costs only the rows sent.
#include <SDL.h>

#include <vector>

#include "hosts/sdl/presenter.h"
#include "hosts/sdl/send_rects.h"

namespace lw {

namespace {
constexpr int bytesPerOutputPixel = 4;

PixelLayout layoutOf(const SDL_PixelFormat& format) {
  return {format.Rshift, format.Gshift, format.Bshift, format.Amask};
}

class SurfacePresenter : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;
  ~SurfacePresenter() override {
    if (stage_ != nullptr) SDL_FreeSurface(stage_);
  }

  Presented present(const Platform& pf, ScreenChanges& changes) override;
  std::string name() const override { return "surface"; }

 private:
  SDL_Surface* outputSurface(SDL_Surface* window);  // where to paint: the window's, or a 32-bit copy

  SDL_Window* window_;
  SDL_Surface* stage_ = nullptr;  // 32-bit stand-in for a window surface of another depth
  std::vector<SDL_Rect> rects_;
};

// The stage is kept between frames and remade only when the window's size changes, so it still
// holds what earlier frames painted. Creation can fail, which leaves nullptr for present() to
// catch.
SDL_Surface* SurfacePresenter::outputSurface(SDL_Surface* window) {
  if (window->format->BytesPerPixel == bytesPerOutputPixel) return window;
  if (stage_ == nullptr || stage_->w != window->w || stage_->h != window->h) {
    if (stage_ != nullptr) SDL_FreeSurface(stage_);
    stage_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return stage_;
}

Presented SurfacePresenter::present(const Platform& pf, ScreenChanges& changes) {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr) return {};
  SDL_Surface* out = outputSurface(window);
  if (out == nullptr) return {};
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  // The pitch is told in pixels, not bytes: a row of 3200 bytes is 800 pixels.
  PaintTarget target{static_cast<std::uint32_t*>(out->pixels), out->w, out->h, out->pitch / bytesPerOutputPixel,
                     layoutOf(*out->format), window};
  std::vector<Rect> painted = changes.paint(pf, target);
  // SDL does not blit from a locked surface, so the lock ends before the stage is copied below.
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (painted.empty()) return {};
  Presented presented{Presented::Sent};
  rects_.clear();
  // The rectangles may be wider than what was painted: in a window 800 wide, a band 10 rows high
  // painted 400 wide covers 4000 of 8000 pixels, so it goes whole and counts as 8000. The
  // unpainted rest must already be right in `out` from earlier frames.
  for (const Rect& p : rectsToSend(std::move(painted), out->w)) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    // The blit converts to the window's depth and must come before the update, which shows what
    // the window surface holds.
    if (out != window) SDL_BlitSurface(out, &r, window, &r);
    rects_.push_back(r);
    presented.pixels += static_cast<long long>(p.w) * p.h;
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
  return presented;
}
}  // namespace

std::unique_ptr<Presenter> surfacePresenter(SDL_Window* window) { return std::make_unique<SurfacePresenter>(window); }

}  // namespace lw
