// A renderer of SDL's, with the picture as a texture of the machine's size.
#include <SDL.h>

#include <cstring>

#include "hosts/sdl/presenter.h"
#include "hosts/sdl/texture_presenter.h"

namespace lw {

namespace {
class GpuPresenter : public Presenter {
 public:
  // Takes over the renderer; the texture only borrows it.
  GpuPresenter(SDL_Renderer* renderer, std::string name)
      : renderer_(renderer), texture_(renderer), name_("gpu/" + std::move(name)) {}
  GpuPresenter(const GpuPresenter&) = delete;
  GpuPresenter& operator=(const GpuPresenter&) = delete;
  ~GpuPresenter() override = default;

  Presented present(const Platform& pf, ScreenChanges& changes) override {
    // Changed bars share one flag with an invalidated picture.
    long long uploaded = texture_.present(frameOf(pf), changes.dirty(), changes.paletteChanged(),
                                          changes.invalidated() || changes.barsChanged(), changes.barColour());
    changes.shown();
    // A negative count is a failure and gives the default result; 0 still counts as sent.
    if (uploaded < 0) return {};
    return {Presented::Sent, uploaded};
  }
  std::string name() const override { return name_; }

 private:
  struct RendererEnd {
    // SDL made the renderer, so SDL has to end it; a plain delete would be wrong.
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  // Declared first: the texture goes before its renderer.
  std::unique_ptr<SDL_Renderer, RendererEnd> renderer_;
  TexturePresenter texture_;
  std::string name_;
};
}  // namespace

std::unique_ptr<Presenter> gpuPresenter(SDL_Window* window, Uint32 flags, bool acceleratedOnly) {
  // With -1 SDL takes the first driver that fits the flags, which may be its software one.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (acceleratedOnly && std::strcmp(info.name, "software") == 0) {
    // No presenter owns the renderer yet, so it is ended by hand before the null return.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  // The name is copied into a string, so "opengl" becomes "gpu/opengl" and `info` may go.
  return std::make_unique<GpuPresenter>(renderer, info.name);
}

}  // namespace lw
