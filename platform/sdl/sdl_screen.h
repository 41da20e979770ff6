// The window and the machine's picture in it. The picture goes to the window surface, and only the
// rows that changed are painted and sent.
#pragma once

#include <SDL_video.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/picture_painter.h"
#include "platform/sdl/window_frame.h"
#include "platform/sdl/window_options.h"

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

 private:
  SDL_Surface* outputSurface(SDL_Surface* window);  // where to paint: the window's, or a 32-bit copy

  WindowFrame frame_;
  SDL_Window* window_ = nullptr;
  bool started_ = false;
  PicturePainter painter_;
  DirtyArea dirty_;
  bool paletteChanged_ = false;
  bool invalidated_ = true;
  SDL_Surface* shownSurface_ = nullptr;  // the window surface the painter last painted
  int shownW_ = 0, shownH_ = 0;
  std::vector<SDL_Rect> rects_;
  SDL_Surface* stage_ = nullptr;         // 32-bit stand-in for a window surface of another depth
  long long framesSent_ = 0, pixelsSent_ = 0;
};

}  // namespace lw
