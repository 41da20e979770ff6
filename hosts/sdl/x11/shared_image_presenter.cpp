// Our own shared X image: every changed span goes in the clip of one request, with no round trip.
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/send_painted.h"
#include "hosts/sdl/x11/x11_shared_image.h"

namespace lw {

namespace {
class SharedImagePresenter : public Presenter {
 public:
  SharedImagePresenter(SDL_Window* window, std::unique_ptr<X11SharedImage> image)
      : window_(window), image_(std::move(image)) {}

  Presented present(const Platform& pf, ScreenChanges& changes) override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return sendPainted(pf, changes, *image_, w, h);
  }
  std::string name() const override { return "surface"; }

 private:
  SDL_Window* window_;
  std::unique_ptr<X11SharedImage> image_;
};
}  // namespace

std::unique_ptr<Presenter> sharedImagePresenter(SDL_Window* window) {
  std::unique_ptr<X11SharedImage> image = X11SharedImage::open(window);
  if (!image) return nullptr;
  return std::make_unique<SharedImagePresenter>(window, std::move(image));
}

}  // namespace lw
