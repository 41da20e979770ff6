// The window and the machine's picture in it, shown by one of the window's presenters: our shared
// X image, our shared Wayland buffers or SDL's window surface, where only the pixels that changed
// are painted and sent; or, where there is a graphics card, a texture that the card scales.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/common/screen_changes.h"
#include "hosts/sdl/gpu_probe.h"
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/window_frame.h"
#include "hosts/sdl/window_options.h"
#include "platform/platform.h"

namespace lw {

class SdlScreen {
 public:
  SdlScreen() = default;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;
  // Closes the window and SDL.
  ~SdlScreen();

  // Open the window: on Wayland our own, with SDL's events alone; else SDL's, with its video.
  // False with the reason.
  bool open(const WindowOptions& options, std::string& error);
  // Take over what the machine changed since the last call.
  void collect(Platform& pf) { changes_.collect(pf); }
  // Something waits to be shown.
  bool pending() { return changes_.pending() || presenter_->owesFrame(); }
  // Show what waits; true when the window was updated.
  bool present(const Platform& pf);
  // Everything is to be painted again (the window was exposed or resized).
  void invalidate() { changes_.invalidate(); }
  // The bars beside the picture in this colour (0xRRGGBB; black unless told).
  void setBarColour(std::uint32_t rgb) { changes_.setBarColour(rgb); }
  // Seconds of one refresh of the window's display; 1/60 when it tells none.
  double refreshSeconds() const;
  // Full screen on or off.
  void toggleFullScreen();
  // Frames and window pixels sent so far.
  long long framesSent() const { return framesSent_; }
  long long pixelsSent() const { return pixelsSent_; }
  // The window's size, place, full screen and pointer.
  WindowFrame& frame() { return frame_; }
  // How the picture is shown: "surface", or "gpu/" and the renderer's name.
  std::string presenting() const { return presenter_->name(); }
  // Reap the graphics card's probe once it has ended, even before a picture takes its finding.
  void reapProbe() { probe_.reapIfEnded(); }

 private:
  bool openWaylandWindow(const WindowOptions& options);  // false: SDL's window it is
  void use(std::unique_ptr<Presenter> presenter);  // from now on, painted anew
  void useSurface();  // paint the picture ourselves: into shared memory where the server or compositor has it
  void takeProbe();   // the probe's finding, once it has come: the GPU where it is accelerated

  WindowFrame frame_;
  SDL_Window* window_ = nullptr;  // SDL's, when not our own
  bool started_ = false;
  ScreenChanges changes_;
  long long framesSent_ = 0, pixelsSent_ = 0;
  ProbeChild probe_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace lw
