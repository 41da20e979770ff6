// Where the build found no Wayland client libraries: SDL's window shows the picture its own way.
#include "hosts/sdl/lost_display.h"
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/wayland_window.h"

namespace lw {

std::unique_ptr<Presenter> waylandPresenter(SDL_Window*) { return nullptr; }
std::optional<std::string> lostWaylandDisplay(SDL_Window*) { return std::nullopt; }
std::unique_ptr<WaylandWindow> connectWaylandWindow() { return nullptr; }

}  // namespace lw
