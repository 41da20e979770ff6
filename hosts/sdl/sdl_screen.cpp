#include "hosts/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hosts/common/picture_scaling.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/sdl/send_rects.h"
#include "hosts/sdl/video_driver.h"
#include "hosts/sdl/x11_desktop.h"

namespace lw {

namespace {
constexpr int bytesPerOutputPixel = 4;

// SDL falls back to drivers without a screen when no display can be reached; those count only when
// asked for by name.
bool realDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool screenless = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  return !screenless || (asked != nullptr && SDL_strcasecmp(asked, driver) == 0);
}

PixelLayout layoutOf(const SDL_PixelFormat& format) {
  return {format.Rshift, format.Gshift, format.Bshift, format.Amask};
}
}  // namespace

SdlScreen::~SdlScreen() {
  texture_.reset();
  wayland_.reset();  // on SDL's display
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (stage_ != nullptr) SDL_FreeSurface(stage_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (started_) SDL_Quit();
}

bool SdlScreen::open(const WindowOptions& options, std::string& error) {
  // A desk clock should leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!chooseVideoDriver(error)) return false;
  loseMessagesToGoneWindows();
  // The look at the graphics card runs beside the start of the window, not before it, and only
  // where there is a display to look at. A window of someone else's (a screensaver's) stays on the
  // surface: a renderer might want to remake it.
  if (options.renderer == RendererRequest::Automatic && !foreignWindowAsked(options)) probe_.start();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  started_ = true;
  if (!realDisplay()) {
    error = "no display found (DISPLAY and WAYLAND_DISPLAY lead to none)";
    return false;
  }
  // On X11 the window surface is shared memory: partial updates cost only the rows sent. The
  // default there would draw every frame whole through a renderer.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  window_ = frame_.open(options, error);
  if (window_ == nullptr) return false;
  SDL_StartTextInput();
  if (options.renderer == RendererRequest::Gpu) {
    if (useGpu(0)) return true;
    std::fprintf(stderr, "lumenwatch: no renderer for the GPU path (%s); painting the window surface\n",
                 SDL_GetError());
  }
  useSurface();
  return true;
}

void SdlScreen::useSurface() {
  shared_ = X11SharedImage::open(window_);
  if (!shared_) wayland_ = WaylandSharedBuffers::open(window_);
  shownTarget_ = nullptr;
  presenting_ = "surface";
  invalidated_ = true;
}

bool SdlScreen::useGpu(Uint32 flags) {
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  texture_ = std::make_unique<TexturePresenter>(renderer_);
  presenting_ = std::string("gpu/") + info.name;
  invalidated_ = true;
  return true;
}

void SdlScreen::takeProbe() {
  std::optional<RendererProbe> probe = probe_.poll();
  if (!probe || choosePresenting(RendererRequest::Automatic, *probe) != Presenting::Gpu) return;
  // A renderer may make the window anew.
  shared_.reset();
  wayland_.reset();
  if (!useGpu(SDL_RENDERER_ACCELERATED)) {
    useSurface();
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  if (std::strcmp(info.name, "software") != 0) return;
  texture_.reset();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  useSurface();
}

void SdlScreen::collect(Platform& pf) {
  pf.takeDirtyArea(dirty_);
  if (pf.takePaletteChange()) paletteChanged_ = true;
}

double SdlScreen::refreshSeconds() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return frameSeconds;
  return 1.0 / mode.refresh_rate;
}

bool SdlScreen::pending() const {
  return invalidated_ || paletteChanged_ || !dirty_.empty();
}

SDL_Surface* SdlScreen::outputSurface(SDL_Surface* window) {
  if (window->format->BytesPerPixel == bytesPerOutputPixel) return window;
  if (stage_ == nullptr || stage_->w != window->w || stage_->h != window->h) {
    if (stage_ != nullptr) SDL_FreeSurface(stage_);
    stage_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return stage_;
}

bool SdlScreen::present(const Platform& pf) {
  if (!texture_) takeProbe();
  if (texture_) return presentTexture(pf);
  if (wayland_) return presentWayland(pf);
  return shared_ ? presentShared(pf) : presentSurface(pf);
}

bool SdlScreen::presentTexture(const Platform& pf) {
  MachineFrame frame{pf.pixels(), pf.width(), pf.height(), &pf.palette()};
  long long uploaded = texture_->present(frame, dirty_, paletteChanged_, invalidated_);
  dirty_.clear();
  paletteChanged_ = false;
  invalidated_ = false;
  if (uploaded < 0) return false;
  pixelsSent_ += uploaded;
  ++framesSent_;
  return true;
}

std::vector<Rect> SdlScreen::paintInto(const Platform& pf, std::uint32_t* out, int w, int h, int pitch,
                                       PixelLayout layout, const void* target) {
  bool resized = target != shownTarget_ || w != shownW_ || h != shownH_;
  if (resized) {
    painter_.setOutput(w, h, layout);
    shownTarget_ = target, shownW_ = w, shownH_ = h;
  }
  MachineFrame frame{pf.pixels(), pf.width(), pf.height(), &pf.palette()};
  std::vector<Rect> painted = painter_.paint(frame, dirty_, paletteChanged_, out, pitch);
  dirty_.clear();
  paletteChanged_ = false;
  // Exposed: what the buffer holds is sent again, not painted again.
  if (invalidated_ && !resized) painted = {Rect{0, 0, w, h}};
  invalidated_ = false;
  return painted;
}

void SdlScreen::count(const std::vector<Rect>& sent) {
  for (const Rect& r : sent) pixelsSent_ += static_cast<long long>(r.w) * r.h;
  ++framesSent_;
}

bool SdlScreen::presentShared(const Platform& pf) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  std::uint32_t* out = shared_->pixels(w, h);
  if (out == nullptr) {
    shared_.reset();
    return leaveShared(pf);
  }
  std::vector<Rect> painted = paintInto(pf, out, w, h, shared_->pitch(), shared_->layout(), shared_.get());
  if (painted.empty()) return false;
  std::vector<Rect> sent = clipToSend(std::move(painted));
  shared_->send(sent);
  count(sent);
  return true;
}

bool SdlScreen::presentWayland(const Platform& pf) {
  // Until the compositor has shown the last frame the changes wait: a frame it would not show costs
  // the painting for nothing.
  if (!wayland_->ready()) return false;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  std::uint32_t* out = wayland_->pixels(w, h);
  if (out == nullptr) {
    wayland_.reset();
    return leaveShared(pf);
  }
  std::vector<Rect> painted = paintInto(pf, out, w, h, wayland_->pitch(), wayland_->layout(), wayland_.get());
  if (painted.empty()) return false;
  std::vector<Rect> sent = clipToSend(std::move(painted));
  wayland_->send(sent);
  count(sent);
  return true;
}

bool SdlScreen::leaveShared(const Platform& pf) {
  shownTarget_ = nullptr;
  invalidated_ = true;
  return presentSurface(pf);
}

bool SdlScreen::presentSurface(const Platform& pf) {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr) return false;
  SDL_Surface* out = outputSurface(window);
  if (out == nullptr) return false;
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  std::vector<Rect> painted = paintInto(pf, static_cast<std::uint32_t*>(out->pixels), out->w, out->h,
                                        out->pitch / bytesPerOutputPixel, layoutOf(*out->format), window);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (painted.empty()) return false;
  std::vector<Rect> sent = rectsToSend(std::move(painted), out->w);
  count(sent);
  rects_.clear();
  for (const Rect& p : sent) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    if (out != window) SDL_BlitSurface(out, &r, window, &r);
    rects_.push_back(r);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
  return true;
}

void SdlScreen::toggleFullScreen() {
  frame_.toggleFullScreen();
  invalidated_ = true;
}

}  // namespace lw
