// Our own Wayland buffers: a frame only once the compositor has shown the last, the changed spans
// damaged.
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/send_painted.h"
#include "hosts/sdl/wayland/wayland_shared_buffers.h"

namespace lw {

namespace {
class WaylandPresenter : public Presenter {
 public:
  WaylandPresenter(SDL_Window* window, std::unique_ptr<WaylandSharedBuffers> buffers)
      : window_(window), buffers_(std::move(buffers)) {}

  Presented present(const Platform& pf, ScreenChanges& changes) override {
    // A frame the compositor would not show costs the painting for nothing: the changes wait.
    if (!buffers_->ready()) return {};
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return sendPainted(pf, changes, *buffers_, w, h);
  }
  std::string name() const override { return "surface"; }

 private:
  SDL_Window* window_;
  std::unique_ptr<WaylandSharedBuffers> buffers_;
};
}  // namespace

std::unique_ptr<Presenter> waylandPresenter(SDL_Window* window) {
  std::unique_ptr<WaylandSharedBuffers> buffers = WaylandSharedBuffers::open(window);
  if (!buffers) return nullptr;
  return std::make_unique<WaylandPresenter>(window, std::move(buffers));
}

}  // namespace lw
