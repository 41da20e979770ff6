/*
 * Runs one native window: its messages become WindowInputs in a queue, and its picture lives in a
 * DIB section that the painter and GDI share. windowProcedure finds the object through the
 * handle's user data and passes the message to handle, which queues inputs, makes a section of the
 * new size or repaints from the present one. The owner empties the queue with takeInputs, asks
 * takeResized whether the section is new, paints into target and calls send. The role, set before
 * the handle exists, decides what keys, clicks and moves mean.
 */
#include "hosts/win32/win32_window.h"

#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "hosts/common/pace_figures.h"
#include "hosts/common/window_placement.h"
#include "hosts/win32/win32_keys.h"

namespace lw {

namespace {
constexpr const wchar_t* className = L"LumenWatchWindow";
constexpr int iconResource = 1;
constexpr DWORD desktopStyle = WS_OVERLAPPEDWINDOW;
constexpr double pointerStillSeconds = 2;
// A screensaver ends on a pointer moved farther than this, not on a touch of the desk.
constexpr int screensaverMoveLimit = 4;
constexpr UINT keyRepeatBit = 1u << 30;
constexpr UINT altDownBit = 1u << 29;

// IDC_ARROW is a resource number, named in the narrow form.
HCURSOR arrowPointer() { return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)); }

// CreateWindowExW sends messages before it returns, so the object given as its last argument is
// tied to the handle at WM_NCCREATE. Messages that come before that, or after the destructor has
// cleared the user data, get the default treatment.
LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<Win32Window*>(create->lpCreateParams)->attach(hwnd);
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->handle(message, wParam, lParam);
}

bool registerClass() {
  static const bool registered = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = windowProcedure;
    c.hInstance = instance;
    c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
    c.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    c.hCursor = arrowPointer();
    c.lpszClassName = className;
    return RegisterClassExW(&c) != 0;
  }();
  return registered;
}

std::string lastError(const char* what) { return std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")"; }

Rect rectOf(const RECT& r) { return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)}; }

// The frame Windows puts around a desktop window's client area at that DPI.
Borders frameAt(UINT dpi) {
  // An empty client area grown by the frame: with {-8, -31, 8, 8} the borders are 31 at the top
  // and 8 on the other sides.
  RECT r{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&r, desktopStyle, FALSE, 0, dpi);
  return {int(-r.top), int(-r.left), int(r.bottom), int(r.right)};
}
}  // namespace

Win32Window::~Win32Window() {
  if (hwnd_ != nullptr) {
    // With the user data cleared, WM_DESTROY from DestroyWindow does not reach this object while
    // it is being taken down.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  freeDib();
}

bool Win32Window::create(DWORD exStyle, DWORD style, HWND parent, const RECT& r, std::string& error) {
  if (!registerClass()) {
    error = lastError("RegisterClassEx");
    return false;
  }
  hwnd_ = CreateWindowExW(exStyle, className, windowTitle, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          parent, nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) {
    error = lastError("CreateWindowEx");
    return false;
  }
  return true;
}

bool Win32Window::openDesktop(int scale, std::string& error) {
  role_ = WindowRole::Desktop;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT first{0, 0, baseWindowWidth, baseWindowHeight};
  if (!create(0, desktopStyle, nullptr, first, error)) return false;
  // The frame is known for the DPI of the window's monitor, once the window is made.
  Rect area = rectOf(monitor.rcWork);
  Borders b = frameAt(GetDpiForWindow(hwnd_));
  int fitting = fittingWindowScale(area, b);
  if (scale > fitting) {
    std::fprintf(stderr, "lumenwatch: --scale %d does not fit the screen's %dx%d; using --scale %d\n", scale, area.w,
                 area.h, fitting);
  }
  // 0 takes the fitting scale and a larger one is cut to it: 3 where 2 fits gives a client area of
  // 1280x960.
  scale = scale == 0 || scale > fitting ? fitting : scale;
  Rect r = centredWindow(area, b, baseWindowWidth * scale, baseWindowHeight * scale);
  // r is the client area; SetWindowPos wants the outer frame, so the borders are added on every
  // side.
  SetWindowPos(hwnd_, nullptr, r.x - b.left, r.y - b.top, r.w + b.left + b.right, r.h + b.top + b.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  return true;
}

bool Win32Window::openCovering(const RECT& area, std::string& error) {
  role_ = WindowRole::Screensaver;
  // Set before create, whose messages may already ask for the pointer's shape.
  pointerShown_ = false;
  if (!create(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, nullptr, area, error)) return false;
  SetForegroundWindow(hwnd_);
  return true;
}

bool Win32Window::openPreview(HWND parent, std::string& error) {
  role_ = WindowRole::Preview;
  RECT r{};
  if (!IsWindow(parent) || !GetClientRect(parent, &r)) {
    error = "there is no preview window to draw into";
    return false;
  }
  return create(0, WS_CHILD | WS_VISIBLE, parent, r, error);
}

void Win32Window::freeDib() {
  if (memDc_ != nullptr) {
    // The old bitmap goes back first: GDI does not delete a bitmap that is still selected into a
    // DC.
    SelectObject(memDc_, oldBitmap_);
    DeleteDC(memDc_);
    memDc_ = nullptr;
  }
  if (dib_ != nullptr) DeleteObject(dib_);
  dib_ = nullptr;
  bits_ = nullptr;
  dibW_ = dibH_ = 0;
}

void Win32Window::makeDib(int w, int h) {
  // An empty size keeps the old section, and an unchanged one keeps its pixels too.
  if (w <= 0 || h <= 0 || (w == dibW_ && h == dibH_)) return;
  freeDib();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top row first, as the painter paints
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // bits_ and the sizes are cleared by now, so send and paint draw nothing and takeResized tries
  // again.
  if (dib_ == nullptr) return;
  memDc_ = CreateCompatibleDC(nullptr);
  oldBitmap_ = SelectObject(memDc_, dib_);
  bits_ = static_cast<std::uint32_t*>(bits);
  dibW_ = w, dibH_ = h;
  resized_ = true;
}

PaintTarget Win32Window::target() const {
  // Windows' 32-bit DIB: blue in the low byte, as the painter's default layout.
  return {bits_, dibW_, dibH_, dibW_, PixelLayout{}, dib_};
}

// True once for each new section. If there is none, because making it failed or has not happened
// yet, it is tried at the client area's present size.
bool Win32Window::takeResized() {
  if (hwnd_ != nullptr && bits_ == nullptr) {
    RECT r{};
    GetClientRect(hwnd_, &r);
    makeDib(r.right, r.bottom);
  }
  bool was = resized_ && bits_ != nullptr;
  if (was) resized_ = false;
  return was;
}

long long Win32Window::send(const std::vector<Rect>& rects) {
  if (hwnd_ == nullptr || memDc_ == nullptr) return 0;
  GdiFlush();  // the painter's writes are in the section before GDI reads it
  HDC dc = GetDC(hwnd_);
  long long pixels = 0;
  for (const Rect& r : rects) {
    BitBlt(dc, r.x, r.y, r.w, r.h, memDc_, r.x, r.y, SRCCOPY);
    pixels += (long long)r.w * r.h;
  }
  ReleaseDC(hwnd_, dc);
  return pixels;
}

// Answers from the section alone, without painting the machine's picture anew. BeginPaint must run
// even without a section: it marks the area as valid, and otherwise WM_PAINT would keep coming.
void Win32Window::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (memDc_ != nullptr) {
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memDc_, r.left, r.top, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
}

std::vector<WindowInput> Win32Window::takeInputs() {
  std::vector<WindowInput> taken;
  taken.swap(inputs_);
  return taken;
}

// True means that the message is used up; false lets DefWindowProcW have it. A screensaver closes
// on each key and a preview takes none.
bool Win32Window::key(WPARAM virtualKey, LPARAM flags, bool system) {
  if (role_ == WindowRole::Screensaver) {
    push(WindowInput::Kind::Close);
    return true;
  }
  if (role_ == WindowRole::Preview) return false;
  bool repeat = (UINT(flags) & keyRepeatBit) != 0;
  // F10 alone also comes as WM_SYSKEYDOWN, so the Alt bit decides: without it F10 stays a plain
  // key.
  bool alt = system && (UINT(flags) & altDownBit) != 0;
  switch (windowKeyOfVirtual(unsigned(virtualKey), alt)) {
    case WindowKey::ToggleFullScreen:
      if (!repeat) push(WindowInput::Kind::ToggleFullScreen);
      return true;
    case WindowKey::Screenshot:
      if (!repeat) push(WindowInput::Kind::Screenshot);
      return true;
    case WindowKey::None:
      break;
  }
  std::optional<KeyPress> press = machineKeyOfVirtual(unsigned(virtualKey));
  if (!press) return false;
  bool modifierAlone = press->ch == 0 && press->scan == 0;
  // Other keys may repeat, so that a held Up or Down goes on; a held Shift counts once.
  if (!(modifierAlone && repeat)) push(WindowInput::Kind::Key, *press);
  return true;
}

void Win32Window::pointerMoved(LPARAM at) {
  POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // The first message may come just because the window appeared under the pointer, so it sets the
  // starting place and ends nothing.
  if (!pointerSeen_) {
    pointerSeen_ = true;
    pointer_ = firstPointer_ = p;
    return;
  }
  if (p.x == pointer_.x && p.y == pointer_.y) return;  // Windows repeats a still pointer's place
  pointer_ = p;
  if (role_ == WindowRole::Screensaver) {
    // Measured from the first place, not the last, so that slow moves add up: 4 pixels across is
    // still a touch, 5 closes.
    if (std::abs(p.x - firstPointer_.x) > screensaverMoveLimit || std::abs(p.y - firstPointer_.y) > screensaverMoveLimit) {
      push(WindowInput::Kind::Close);
    }
    return;
  }
  lastMotionSeconds_ = steadySeconds();
  if (!pointerShown_) showPointer(true);
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers it all
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) makeDib(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (key(wParam, lParam, message == WM_SYSKEYDOWN)) return 0;
      break;
    case WM_CHAR:
      if (role_ == WindowRole::Desktop) {
        if (std::optional<KeyPress> press = typedKey(unsigned(wParam))) push(WindowInput::Kind::Key, *press);
      }
      return 0;
    case WM_SYSCHAR:
      return 0;  // no beep for Alt+Enter
    case WM_SYSCOMMAND:
      // Alt alone would open the window's menu, in a loop of its own that stops the clock.
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      // Windows uses the four low bits itself, hence the mask. A screensaver that is already
      // running refuses to have another started.
      if (role_ == WindowRole::Screensaver && ((wParam & 0xFFF0) == SC_SCREENSAVE)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (role_ == WindowRole::Screensaver) push(WindowInput::Kind::Close);
      return 0;
    case WM_MOUSEMOVE:
      pointerMoved(lParam);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(pointerShown_ ? arrowPointer() : nullptr);
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      if (role_ == WindowRole::Desktop && !fullScreen_) {
        // Windows proposes the outer rectangle for the new DPI; the WM_SIZE from this change makes
        // the new section. In full screen the window stays at the monitor's size.
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      push(WindowInput::Kind::Close);  // the window goes with the program
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != 0) push(WindowInput::Kind::Close);
      return 0;
    case WM_DESTROY:
      // The destructor must not destroy the window again, and send has nothing left to draw on.
      hwnd_ = nullptr;
      push(WindowInput::Kind::Close);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Win32Window::toggleFullScreen() {
  if (role_ != WindowRole::Desktop || hwnd_ == nullptr) return;
  DWORD style = DWORD(GetWindowLongW(hwnd_, GWL_STYLE));
  if (!fullScreen_) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The placement must be saved before the window is changed, as the way back restores it. On
    // failure the window stays as it was.
    windowed_.length = sizeof windowed_;
    if (!GetWindowPlacement(hwnd_, &windowed_) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return;
    }
    const RECT& m = monitor.rcMonitor;
    SetWindowLongW(hwnd_, GWL_STYLE, LONG(style & ~DWORD(WS_OVERLAPPEDWINDOW)));
    // The whole monitor, taskbar included, unlike the work area of openDesktop. SWP_FRAMECHANGED
    // makes Windows work out the frame again after the style has changed.
    SetWindowPos(hwnd_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullScreen_ = true;
    lastMotionSeconds_ = steadySeconds();
    return;
  }
  SetWindowLongW(hwnd_, GWL_STYLE, LONG(style | WS_OVERLAPPEDWINDOW));
  SetWindowPlacement(hwnd_, &windowed_);
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  fullScreen_ = false;
  // tick hides the pointer in full screen alone, so it must not stay hidden here.
  showPointer(true);
}

void Win32Window::setTitle(const std::wstring& title) {
  if (hwnd_ != nullptr && role_ == WindowRole::Desktop) SetWindowTextW(hwnd_, title.c_str());
}

void Win32Window::flash(bool on) {
  if (hwnd_ == nullptr || role_ != WindowRole::Desktop) return;
  FLASHWINFO f{};
  f.cbSize = sizeof f;
  f.hwnd = hwnd_;
  f.dwFlags = on ? FLASHW_ALL | FLASHW_TIMER : FLASHW_STOP;
  FlashWindowEx(&f);
}

void Win32Window::tick(double nowSeconds) {
  if (fullScreen_ && pointerShown_ && nowSeconds >= nextTickSeconds()) showPointer(false);
}

// With the last motion at 10 s the pointer is due to hide at 12 s; a pointer already hidden, or a
// window not in full screen, has nothing due.
double Win32Window::nextTickSeconds() const {
  if (!fullScreen_ || !pointerShown_) return std::numeric_limits<double>::max();
  return lastMotionSeconds_ + pointerStillSeconds;
}

// pointerShown_ is what WM_SETCURSOR reads for later moves; the rest acts on the pointer where it
// stands.
void Win32Window::showPointer(bool shown) {
  pointerShown_ = shown;
  POINT p{};
  RECT client{};
  // Windows sets the pointer's shape at its next move: over our window, it changes now.
  if (GetCursorPos(&p) && ScreenToClient(hwnd_, &p) && GetClientRect(hwnd_, &client) && PtInRect(&client, p)) {
    SetCursor(shown ? arrowPointer() : nullptr);
  }
}

}  // namespace lw
