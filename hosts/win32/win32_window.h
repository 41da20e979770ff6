// One window of the clock, painted from a DIB section of its client area's size: a window of the
// desktop (placed at the largest 640x480 multiple that fits, full screen on its monitor at will),
// a screensaver's window over one monitor, or a child drawn into a screensaver's preview.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/picture_scaling.h"
#include "hosts/common/screen_changes.h"
#include "platform/platform.h"

namespace lw {

inline constexpr const wchar_t* windowTitle = L"LumenWatch";

enum class WindowRole { Desktop, Screensaver, Preview };

// What the window was told since it was last asked.
struct WindowInput {
  enum class Kind { Key, ToggleFullScreen, Screenshot, Close };
  Kind kind = Kind::Key;
  KeyPress press{};
};

class Win32Window {
 public:
  Win32Window() = default;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;
  ~Win32Window();

  // A window of the desktop, `scale` times 640x480 (0: the largest that fits), centred on the main
  // monitor's work area; false with the reason.
  bool openDesktop(int scale, std::string& error);
  // A topmost window without a frame over `area`, for the screensaver.
  bool openCovering(const RECT& area, std::string& error);
  // A child over the whole of `parent`, for a screensaver's preview.
  bool openPreview(HWND parent, std::string& error);

  // The window being made is this one's: from its first message on.
  void attach(HWND hwnd) { hwnd_ = hwnd; }
  // The window procedure's work for this window.
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  // What came since the last call.
  std::vector<WindowInput> takeInputs();
  // The window's size changed, or it is new, since the last call: everything is to be painted.
  bool takeResized();
  // The DIB section, for the painter.
  PaintTarget target() const;
  // Send these rectangles of the DIB section to the window; the pixels sent.
  long long send(const std::vector<Rect>& rects);
  // Full screen on the window's monitor on or off; leaving brings back its size and place.
  void toggleFullScreen();
  bool fullScreen() const { return fullScreen_; }
  // The title, and the taskbar button flashing or not.
  void setTitle(const std::wstring& title);
  void flash(bool on);
  // Hide the pointer once it has been still long enough in full screen.
  void tick(double nowSeconds);
  // When tick next has something to do, in steadySeconds; a very large number when nothing.
  double nextTickSeconds() const;
  // The window; none once destroyed.
  HWND hwnd() const { return hwnd_; }
  // The window has been destroyed (a preview's parent went away).
  bool destroyed() const { return hwnd_ == nullptr; }

 private:
  bool create(DWORD exStyle, DWORD style, HWND parent, const RECT& r, std::string& error);
  void makeDib(int w, int h);
  void freeDib();
  void paint();
  bool key(WPARAM virtualKey, LPARAM flags, bool system);
  void pointerMoved(LPARAM at);
  void showPointer(bool shown);
  void push(WindowInput::Kind kind, KeyPress press = {}) { inputs_.push_back({kind, press}); }

  WindowRole role_ = WindowRole::Desktop;
  HWND hwnd_ = nullptr;
  HDC memDc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int dibW_ = 0, dibH_ = 0;
  bool resized_ = true;
  std::vector<WindowInput> inputs_;
  bool fullScreen_ = false;
  WINDOWPLACEMENT windowed_{};
  bool pointerShown_ = true;
  double lastMotionSeconds_ = 0;
  bool pointerSeen_ = false;
  POINT pointer_{};  // where the pointer was last seen
  POINT firstPointer_{};  // for the screensaver: where it was first seen
};

}  // namespace lw
