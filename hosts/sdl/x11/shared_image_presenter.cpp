// Our own shared X image: every changed span goes in the clip of one request, with no round trip;
// repeated rows are the image's to fill.
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/send_rects.h"
#include "hosts/sdl/x11/x11_shared_image.h"

namespace lw {

namespace {
class SharedImagePresenter : public Presenter {
 public:
  SharedImagePresenter(SDL_Window* window, std::unique_ptr<X11SharedImage> image)
      : window_(window), image_(std::move(image)) {}

  Presented present(const Platform& pf, ScreenChanges& changes) override;
  bool owesFrame() override { return image_->owesWhole(); }
  std::string name() const override { return "surface"; }

 private:
  SDL_Window* window_;
  std::unique_ptr<X11SharedImage> image_;
};

Presented SharedImagePresenter::present(const Platform& pf, ScreenChanges& changes) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Columns the server can repeat are painted once each.
  const int narrowW = image_->repeatsColumns() && columnsRepeatWhole(pf.width(), w, h) ? pf.width() : 0;
  std::uint32_t* out = image_->pixels(w, h, narrowW);
  // No image of this size can be shared: the screen turns to SDL's own way.
  if (out == nullptr) return {Presented::Unable};
  if (image_->owesWhole()) changes.invalidate();
  PaintTarget target{out, w, h, image_->pitch(), image_->layout(), image_.get(), true, narrowW > 0};
  std::vector<Rect> painted = changes.paint(pf, target);
  if (painted.empty()) return {};
  std::vector<Rect> sent = clipToSend(std::move(painted));
  image_->send(sent, {changes.picture(), colourIn(image_->layout(), changes.barColour()), &changes.rowSources()});
  Presented presented{Presented::Sent};
  for (const Rect& r : sent) presented.pixels += static_cast<long long>(r.w) * r.h;
  return presented;
}
}  // namespace

std::unique_ptr<Presenter> sharedImagePresenter(SDL_Window* window) {
  std::unique_ptr<X11SharedImage> image = X11SharedImage::open(window);
  if (!image) return nullptr;
  return std::make_unique<SharedImagePresenter>(window, std::move(image));
}

}  // namespace lw
