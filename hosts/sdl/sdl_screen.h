// The window and the machine's picture in it. The picture goes to the window surface, and only the
// tiles that changed are painted and sent; or, where there is a graphics card, it goes up as a
// texture that the card scales.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "hosts/sdl/gpu_probe.h"
#include "hosts/common/picture_painter.h"
#include "hosts/sdl/window_frame.h"
#include "hosts/sdl/renderer_choice.h"
#include "hosts/sdl/texture_presenter.h"
#include "hosts/sdl/window_options.h"
#include "hosts/sdl/wayland_shared_buffers.h"
#include "hosts/sdl/x11_shared_image.h"

namespace lw {

class SdlScreen {
 public:
  SdlScreen() = default;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;
  // Closes the window and SDL.
  ~SdlScreen();

  // Start SDL's video and open the window; false with the reason.
  bool open(const WindowOptions& options, std::string& error);
  // Take over what the machine changed since the last call.
  void collect(Platform& pf);
  // Something waits to be shown.
  bool pending() const;
  // Show what waits; true when the window was updated.
  bool present(const Platform& pf);
  // Everything is to be painted again (the window was exposed or resized).
  void invalidate() { invalidated_ = true; }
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
  const std::string& presenting() const { return presenting_; }

 private:
  SDL_Surface* outputSurface(SDL_Surface* window);  // where to paint: the window's, or a 32-bit copy
  bool presentSurface(const Platform& pf);
  bool presentShared(const Platform& pf);
  bool presentWayland(const Platform& pf);
  bool leaveShared(const Platform& pf);  // no shared buffer of this size: SDL's own way from now on
  void count(const std::vector<Rect>& sent);  // a frame sent, for --stats
  // Paint what changed into `out` (w x h, pitch in pixels); the rectangles painted.
  std::vector<Rect> paintInto(const Platform& pf, std::uint32_t* out, int w, int h, int pitch,
                              PixelLayout layout, const void* target);
  bool presentTexture(const Platform& pf);
  void useSurface();  // paint the picture ourselves: into shared memory where the server or compositor has it
  bool useGpu(Uint32 flags);  // a renderer for the window; false (and the surface kept) when none
  void takeProbe();  // the probe's finding, once it has come: the GPU where it is accelerated

  WindowFrame frame_;
  SDL_Window* window_ = nullptr;
  bool started_ = false;
  PicturePainter painter_;
  DirtyArea dirty_;
  bool paletteChanged_ = false;
  bool invalidated_ = true;
  const void* shownTarget_ = nullptr;  // the buffer the painter last painted
  int shownW_ = 0, shownH_ = 0;
  std::vector<SDL_Rect> rects_;
  SDL_Surface* stage_ = nullptr;         // 32-bit stand-in for a window surface of another depth
  long long framesSent_ = 0, pixelsSent_ = 0;
  ProbeChild probe_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TexturePresenter> texture_;
  std::unique_ptr<X11SharedImage> shared_;
  std::unique_ptr<WaylandSharedBuffers> wayland_;
  std::string presenting_ = "surface";
};

}  // namespace lw
