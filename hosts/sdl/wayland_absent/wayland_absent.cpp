// Where the build found no libwayland-client: SDL shows the picture on Wayland its own way.
#include "hosts/sdl/wayland_shared_buffers.h"

namespace lw {

struct WaylandSharedBuffers::Connection {};

std::unique_ptr<WaylandSharedBuffers> WaylandSharedBuffers::open(SDL_Window*) { return nullptr; }
WaylandSharedBuffers::WaylandSharedBuffers(std::unique_ptr<Connection> connection) : wl_(std::move(connection)) {}
WaylandSharedBuffers::~WaylandSharedBuffers() = default;
bool WaylandSharedBuffers::ready() { return false; }
std::uint32_t* WaylandSharedBuffers::pixels(int, int) { return nullptr; }
int WaylandSharedBuffers::pitch() const { return 0; }
PixelLayout WaylandSharedBuffers::layout() const { return {}; }
void WaylandSharedBuffers::send(const std::vector<Rect>&) {}

}  // namespace lw
