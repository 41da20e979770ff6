// The clock's windows and the machine's picture in them: one window on the desktop, or one a
// monitor for the screensaver, or the child in a screensaver's preview. Each window paints only
// the pixels that changed into its DIB section and sends only those.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/common/screen_changes.h"
#include "hosts/win32/win32_window.h"
#include "platform/platform.h"

namespace lw {

// Where the clock shows.
struct WindowPlace {
  WindowRole role = WindowRole::Desktop;
  int scale = 0;                // a desktop window's, in multiples of 640x480; 0 fits
  bool fullScreen = false;      // a desktop window's, from the start
  HWND previewParent = nullptr; // a preview's
};

class Win32Screen {
 public:
  // Open the windows; false with the reason.
  bool open(const WindowPlace& place, std::string& error);
  // Take over what the machine changed since the last call.
  void collect(Platform& pf);
  // Something waits to be shown.
  bool pending() const;
  // Show what waits; true when something was sent.
  bool present(const Platform& pf);
  // The bars beside the picture in this colour (0xRRGGBB).
  void setBarColour(std::uint32_t rgb);
  // What the windows were told since the last call; a window resized is painted anew.
  std::vector<WindowInput> takeInputs();
  // The first window: the desktop's, the preview, or the screensaver's on the main monitor.
  Win32Window& main() { return *surfaces_.front()->window; }
  // Full screen on or off (a desktop window's).
  void toggleFullScreen();
  // The pointer's hiding, for all windows; when next due.
  void tick(double nowSeconds);
  double nextTickSeconds() const;
  // Seconds of one refresh of the main window's monitor; 1/60 when it tells none.
  double refreshSeconds() const;
  // A window was destroyed, or the preview's parent went away.
  bool gone() const;
  long long framesSent() const { return framesSent_; }
  long long pixelsSent() const { return pixelsSent_; }

 private:
  struct Surface {
    std::unique_ptr<Win32Window> window = std::make_unique<Win32Window>();
    ScreenChanges changes;
  };
  std::vector<std::unique_ptr<Surface>> surfaces_;
  HWND previewParent_ = nullptr;
  long long framesSent_ = 0, pixelsSent_ = 0;
};

}  // namespace lw
