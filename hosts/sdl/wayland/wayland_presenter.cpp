// Our own Wayland buffers: a frame only once the compositor has shown the last, the changed spans
// damaged.
#include "hosts/sdl/wayland/wayland_presenter.h"

#include <SDL_syswm.h>

#include "hosts/sdl/send_painted.h"
#include "hosts/sdl/wayland/wayland_shared_buffers.h"

namespace lw {

namespace {
class WaylandPresenter : public Presenter {
 public:
  WaylandPresenter(PixelSize size, std::unique_ptr<WaylandSharedBuffers> buffers)
      : size_(std::move(size)), buffers_(std::move(buffers)) {}

  Presented present(const Platform& pf, ScreenChanges& changes) override {
    // A frame the compositor would not show costs the painting for nothing: the changes wait.
    if (!buffers_->ready()) return {};
    int w = 0, h = 0;
    size_(w, h);
    return sendPainted(pf, changes, *buffers_, w, h);
  }
  std::string name() const override { return "surface"; }

 private:
  PixelSize size_;
  std::unique_ptr<WaylandSharedBuffers> buffers_;
};
}  // namespace

std::unique_ptr<Presenter> sharedBuffersPresenter(wl_display* display, wl_surface* surface, PixelSize size) {
  std::unique_ptr<WaylandSharedBuffers> buffers = WaylandSharedBuffers::open(display, surface);
  if (!buffers) return nullptr;
  return std::make_unique<WaylandPresenter>(std::move(size), std::move(buffers));
}

std::unique_ptr<Presenter> waylandPresenter(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  return sharedBuffersPresenter(info.info.wl.display, info.info.wl.surface,
                                [window](int& w, int& h) { SDL_GetWindowSizeInPixels(window, &w, &h); });
}

}  // namespace lw
