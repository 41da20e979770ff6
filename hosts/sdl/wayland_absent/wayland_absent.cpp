// Where the build found no libwayland-client: SDL shows the picture on Wayland its own way.
#include "hosts/sdl/presenter.h"

namespace lw {

std::unique_ptr<Presenter> waylandPresenter(SDL_Window*) { return nullptr; }

}  // namespace lw
