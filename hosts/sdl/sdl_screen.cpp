#include "hosts/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hosts/common/real_time_pace.h"
#include "hosts/sdl/display_names.h"
#include "hosts/sdl/video_driver.h"
#include "hosts/sdl/x_screen.h"
#include "hosts/sdl/x11_errors.h"

namespace lw {

namespace {
// SDL falls back to drivers without a screen when no display can be reached; those count only when
// asked for by name.
bool realDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool screenless = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  return !screenless || (asked != nullptr && SDL_strcasecmp(asked, driver) == 0);
}
}  // namespace

SdlScreen::~SdlScreen() {
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (started_) SDL_Quit();
}

bool SdlScreen::open(const WindowOptions& options, std::string& error) {
  // A desk clock should leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!chooseVideoDriver(error)) return false;
  keepToNamedXScreen();
  nameWindowsForDesktop();
  if (openWaylandWindow(options)) return true;
  takeXErrors();
  // The look at the graphics card runs beside the start of the window, not before it, and only
  // where there is a display to look at. A window of someone else's (a screensaver's) stays on the
  // surface: a renderer might want to remake it.
  if (options.renderer == RendererRequest::Automatic && !foreignWindowAsked(options)) probe_.start();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = videoStartError(SDL_GetError());
    return false;
  }
  started_ = true;
  if (!realDisplay()) {
    error = noDisplayFound();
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
    if (std::unique_ptr<Presenter> gpu = gpuPresenter(window_, 0, false)) {
      use(std::move(gpu));
      return true;
    }
    std::fprintf(stderr, "lumenwatch: no renderer for the GPU path (%s); painting the window surface\n",
                 SDL_GetError());
  }
  useSurface();
  return true;
}

bool SdlScreen::openWaylandWindow(const WindowOptions& options) {
  // SDL's renderers need SDL's window, and someone else's window is an X one.
  if (!waylandChosen() || options.renderer == RendererRequest::Gpu || foreignWindowAsked(options)) return false;
  // Our window's input comes as SDL's events.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
  started_ = true;
  std::unique_ptr<Presenter> shared = frame_.openWayland(options);
  if (!shared) return false;
  use(std::move(shared));
  return true;
}

void SdlScreen::use(std::unique_ptr<Presenter> presenter) {
  presenter_ = std::move(presenter);
  changes_.forgetOutput();
}

void SdlScreen::useSurface() {
  std::unique_ptr<Presenter> shared = sharedImagePresenter(window_);
  if (!shared) shared = waylandPresenter(window_);
  use(shared ? std::move(shared) : surfacePresenter(window_));
}

void SdlScreen::takeProbe() {
  std::optional<RendererProbe> probe = probe_.poll();
  if (!probe || choosePresenting(RendererRequest::Automatic, *probe) != Presenting::Gpu) return;
  // A renderer may make the window anew: the shared image or buffers go first.
  presenter_.reset();
  std::unique_ptr<Presenter> gpu = gpuPresenter(window_, SDL_RENDERER_ACCELERATED, true);
  if (gpu) {
    use(std::move(gpu));
  } else {
    useSurface();
  }
}

double SdlScreen::refreshSeconds() const {
  double seconds = frame_.refreshSeconds();
  return seconds > 0 ? seconds : frameSeconds;
}

bool SdlScreen::present(const Platform& pf) {
  takeProbe();
  Presented presented = presenter_->present(pf, changes_);
  if (presented.outcome == Presented::Unable && window_ != nullptr) {
    use(surfacePresenter(window_));
    presented = presenter_->present(pf, changes_);
  }
  if (presented.outcome != Presented::Sent) return false;
  pixelsSent_ += presented.pixels;
  ++framesSent_;
  return true;
}

void SdlScreen::toggleFullScreen() {
  frame_.toggleFullScreen();
  changes_.invalidate();
}

}  // namespace lw
