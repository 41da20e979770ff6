// Where the build found no libwayland-client: SDL shows the picture on Wayland its own way.
#include "hosts/sdl/lost_display.h"
#include "hosts/sdl/presenter.h"

namespace lw {

std::unique_ptr<Presenter> waylandPresenter(SDL_Window*) { return nullptr; }
std::optional<std::string> lostWaylandDisplay(SDL_Window*) { return std::nullopt; }

}  // namespace lw
