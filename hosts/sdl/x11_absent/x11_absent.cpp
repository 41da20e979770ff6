// Where the build found no X11: what the window asks of an X desktop answers as a desktop without
// one does.
#include <SDL_video.h>

#include "hosts/sdl/x11_desktop.h"
#include "hosts/sdl/x11_shared_image.h"

namespace lw {

bool windowManagerRuns(SDL_Window*) { return true; }
bool frameSizesTold(SDL_Window*) { return false; }
void setWindowTitle(SDL_Window* window, const char* utf8, const char*) { SDL_SetWindowTitle(window, utf8); }
bool windowExists(std::uint64_t) { return true; }
std::optional<std::uint64_t> rootWindowId() { return std::nullopt; }
void loseMessagesToGoneWindows() {}
int eventConnectionOf(SDL_Window*) { return -1; }
bool eventsQueuedFor(SDL_Window*) { return false; }

struct X11SharedImage::Connection {};

std::unique_ptr<X11SharedImage> X11SharedImage::open(SDL_Window*) { return nullptr; }
X11SharedImage::X11SharedImage(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11SharedImage::~X11SharedImage() = default;
void X11SharedImage::release() {}
void X11SharedImage::awaitRead() {}
std::uint32_t* X11SharedImage::pixels(int, int) { return nullptr; }
int X11SharedImage::pitch() const { return 0; }
void X11SharedImage::send(const std::vector<Rect>&) {}

}  // namespace lw
