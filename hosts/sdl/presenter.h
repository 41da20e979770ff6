// How frames reach the window. Four ways implement one interface: SDL's window surface, our own
// X11 shared image, our own Wayland shared buffers, and a texture that the graphics card scales.
// The screen picks one when the window is made or remade.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string>

#include "hosts/common/screen_changes.h"
#include "platform/platform.h"

namespace lw {

// What one present did.
struct Presented {
  enum Outcome { Nothing, Sent, Unable } outcome = Nothing;  // Unable: this way cannot go on
  long long pixels = 0;                                        // window or texture pixels sent
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Show what `changes` holds of the machine's picture, and take it.
  virtual Presented present(const Platform& pf, ScreenChanges& changes) = 0;
  // A frame is owed though nothing changed (what was sent did not all reach the window).
  virtual bool owesFrame() { return false; }
  // How the picture is shown, for --stats: "surface", or "gpu/" and the renderer's name.
  virtual std::string name() const = 0;
};

// We paint the window's surface and SDL sends the changed rectangles.
std::unique_ptr<Presenter> surfacePresenter(SDL_Window* window);
// We paint an image shared with the X server and send it ourselves; nullptr where there is none
// (off X11, a remote server, a visual not of 32 bits).
std::unique_ptr<Presenter> sharedImagePresenter(SDL_Window* window);
// We paint buffers shared with the Wayland compositor and damage what changed; nullptr where there
// are none (off Wayland, a compositor without shared memory).
std::unique_ptr<Presenter> waylandPresenter(SDL_Window* window);
// A renderer of SDL's scales a texture of the machine's size; nullptr when none can be made, or
// (with `acceleratedOnly`) when the one made draws on the processor.
std::unique_ptr<Presenter> gpuPresenter(SDL_Window* window, Uint32 flags, bool acceleratedOnly);

}  // namespace lw
