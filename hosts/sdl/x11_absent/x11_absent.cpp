// Where the build found no X11: what the window asks of an X desktop answers as a desktop without
// one does.
#include <SDL_video.h>

#include "hosts/sdl/host_window.h"
#include "hosts/sdl/x11_desktop.h"
#include "hosts/sdl/x11_errors.h"
#include "hosts/sdl/presenter.h"

namespace lw {

bool windowManagerRuns(SDL_Window*) { return true; }
bool frameSizesTold(SDL_Window*) { return false; }
void setWindowTitle(SDL_Window* window, const char* utf8, const char*) { SDL_SetWindowTitle(window, utf8); }
bool windowExists(std::uint64_t) { return true; }
std::optional<std::uint64_t> rootWindowId() { return std::nullopt; }
int eventConnectionOf(SDL_Window*) { return -1; }
bool eventsQueuedFor(SDL_Window*) { return false; }
void takeXErrors() {}
void expectLossOf(std::uint64_t) {}
bool expectedWindowLost() { return false; }
void followHostWindow(SDL_Window*) {}
bool hostWindowEnded(const SDL_Event&, SDL_Window*) { return false; }

std::unique_ptr<Presenter> sharedImagePresenter(SDL_Window*) { return nullptr; }

}  // namespace lw
