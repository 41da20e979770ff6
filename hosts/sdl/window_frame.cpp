/*
 * Opens the window that holds the picture and afterwards looks after its size, full screen,
 * pointer, title and events. openWayland fills wayland_ and open fills window_; one of them has to
 * succeed before the rest is used, and methods that serve both kinds choose by testing wayland_.
 * open adopts a foreign window or has create make one, which place then fits to the screen once
 * its frame is known. handle notes pointer motion, tick acts on the time since, and
 * nextTickSeconds tells a waiting loop when tick is next due, each on the steadySeconds clock.
 */
#include "hosts/sdl/window_frame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "hosts/sdl/host_window.h"
#include "hosts/sdl/lost_display.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/common/window_placement.h"
#include "hosts/sdl/x11_desktop.h"
#include "hosts/sdl/x11_errors.h"

namespace lw {

namespace {
constexpr const char* screensaverWindowVariable = "XSCREENSAVER_WINDOW";
constexpr int minWindowW = 320, minWindowH = 240;
constexpr double pointerStillSeconds = 2;
constexpr int firstDisplay = 0;
constexpr int frameTries = 3000, frameTryMs = 1;  // three seconds at most: a busy manager is slow

std::string hexId(std::uint64_t id) {
  // Room for "0x", the 16 digits of a 64-bit number and the closing zero; 31457284 becomes
  // "0x1e00004".
  char text[2 + 16 + 1];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
  return text;
}

Rect rectOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Where no display tells its size: the picture's own.
constexpr Rect unknownArea{0, 0, baseWindowWidth, baseWindowHeight};

Rect usableArea() {
  SDL_Rect usable{unknownArea.x, unknownArea.y, unknownArea.w, unknownArea.h};
  // The usable bounds leave out panels and docks; the whole display is second best, and the size
  // set above stays when neither call fills it.
  if (SDL_GetDisplayUsableBounds(firstDisplay, &usable) != 0) SDL_GetDisplayBounds(firstDisplay, &usable);
  return rectOf(usable);
}

// The scale asked for, kept to the largest whose window fits the area with its frame (said, when
// too large); the largest that fits when none is asked for.
int fittedScale(int asked, const Rect& area, const Borders& b) {
  int fitting = fittingWindowScale(area, b);
  // With 2 the largest that fits, 0 gives 2, 1 stays 1, and 3 gives 2 with the message.
  if (asked == 0 || asked <= fitting) return asked == 0 ? fitting : asked;
  std::fprintf(stderr, "lumenwatch: --scale %d does not fit the screen's %dx%d; using --scale %d\n", asked, area.w,
               area.h, fitting);
  return fitting;
}

const char* screensaverWindow() {
  const char* given = SDL_getenv(screensaverWindowVariable);
  // An empty variable counts as unset; otherwise it would be refused as a badly written id.
  return given != nullptr && *given != '\0' ? given : nullptr;
}

// The X window to draw into instead of a window of our own, if any; false when it is named badly.
bool foreignWindow(const WindowOptions& options, std::optional<std::uint64_t>& id, std::string& error) {
  // The order decides: --window-id, then the variable, then --root, so --root reaches the root
  // window only without the variable. True with `id` still empty tells open to make a window of
  // its own.
  id = options.windowId;
  if (id) return true;
  if (const char* given = screensaverWindow()) {
    id = parseWindowId(given);
    if (!id) error = std::string(screensaverWindowVariable) + " names no window: '" + given + "'";
    return id.has_value();
  }
  if (options.root) {
    id = rootWindowId();
    if (!id) error = "no X display for --root";
    return id.has_value();
  }
  return true;
}
}  // namespace

void nameWindowsForDesktop() {
  // SDL reads them from the environment as its video starts.
  setenv("SDL_VIDEO_X11_WMCLASS", LW_APP_ID, 0);
  // The closing 0 keeps a value already in the environment, so the user's own name wins.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", LW_APP_ID, 0);
}

bool foreignWindowAsked(const WindowOptions& options) {
  // Tells only what was asked: a badly written id in the variable counts too, and is reported
  // later by foreignWindow.
  return options.windowId || options.root || screensaverWindow() != nullptr;
}

// Each failure leaves wayland_ null, so that the other methods turn to window_ when open is called
// next.
std::unique_ptr<Presenter> WindowFrame::openWayland(const WindowOptions& options) {
  wayland_ = connectWaylandWindow();
  if (!wayland_) return nullptr;
  Rect area = wayland_->usableArea();
  if (area.w <= 0 || area.h <= 0) area = unknownArea;
  // The empty borders count no frame: this window is sized before it is shown, with no later
  // correction like place.
  int scale = fittedScale(options.scale, area, {});
  // Named as SDL names its windows, the user's name first.
  const char* named = SDL_getenv("SDL_VIDEO_WAYLAND_WMCLASS");
  const char* appId = named != nullptr ? named : LW_APP_ID;
  std::unique_ptr<Presenter> presenter;
  if (wayland_->show(baseWindowWidth * scale, baseWindowHeight * scale, options.fullScreen, windowTitle, appId)) {
    presenter = wayland_->presenter();
  }
  if (!presenter) {
    wayland_.reset();
    return nullptr;
  }
  // show has already been told about full screen, so only the state is noted here. The pointer's
  // still time starts now; counted from 0 it could be over at the first tick.
  fullScreen_ = options.fullScreen;
  lastMotionSeconds_ = steadySeconds();
  return presenter;
}

SDL_Window* WindowFrame::open(const WindowOptions& options, std::string& error) {
  std::optional<std::uint64_t> id;
  if (!foreignWindow(options, id, error)) return nullptr;
  // Checked before SDL adopts the window, so that a stale id gives a clear reason.
  if (id && !windowExists(*id)) {
    error = "there is no X window " + hexId(*id);
    return nullptr;
  }
  if (id) {
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(std::uintptr_t(*id)));
    foreign_ = true;
    if (window_ != nullptr) followHostWindow(window_);
  } else {
    window_ = create(options, error);
  }
  // create leaves its own reason, so SDL's is fetched only where none was given, as after a failed
  // adoption.
  if (window_ == nullptr && error.empty()) error = SDL_GetError();
  if (window_ != nullptr && options.fullScreen && !foreign_) toggleFullScreen();
  return window_;
}

SDL_Window* WindowFrame::create(const WindowOptions& options, std::string& error) {
  // A first guess that counts no frame; place corrects it, and holds an asked scale to the screen
  // as well.
  int scale = options.scale != 0 ? options.scale : fittingWindowScale(usableArea(), {});
  // Hidden at first, so that the window appears with its minimum size and icon already set.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  // Else the renderer remakes the window once it is shown: it would vanish and come back anew.
  if (options.renderer == RendererRequest::Gpu) flags |= SDL_WINDOW_OPENGL;
  window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             baseWindowWidth * scale, baseWindowHeight * scale, flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window_, minWindowW, minWindowH);
  setWindowIcon(window_);
  // Shown first, as the window manager tells its frame only for a window it manages.
  SDL_ShowWindow(window_);
  place(scale, options.scale != 0);
  return window_;
}

Borders WindowFrame::frameBorders() {
  Borders b;
  bool managed = frameSizesTold(window_);
  // The manager tells its frame soon after it takes the window; a frame of nothing at all is rare.
  for (int tries = 0;; ++tries) {
    SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right);
    bool told = b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0;
    // Without a manager that tells frames, the first answer is final. After the last try the
    // borders are still zero, and place treats the window as frameless.
    if (told || !managed || tries == frameTries) return b;
    // Lets SDL take in what has arrived between tries; the events stay queued for the host's loop.
    SDL_PumpEvents();
    SDL_Delay(frameTryMs);
  }
}

void WindowFrame::place(int scale, bool asked) {
  Borders b = frameBorders();
  Rect area = usableArea();
  // A scale nobody asked for is lowered silently and never raised: a guess of 2 becomes 1 when the
  // frame leaves room for 1 only. An asked one goes through fittedScale, which says so when it
  // lowers it.
  scale = asked ? fittedScale(scale, area, b) : std::min(scale, fittingWindowScale(area, b));
  Rect r = centredWindow(area, b, baseWindowWidth * scale, baseWindowHeight * scale);
  SDL_SetWindowSize(window_, r.w, r.h);
  SDL_SetWindowPosition(window_, r.x, r.y);
}

void WindowFrame::toggleFullScreen() {
  if (foreign_) return;
  if (!fullScreen_) {
    enterFullScreen();
    fullScreen_ = true;
    lastMotionSeconds_ = steadySeconds();
    return;
  }
  leaveFullScreen();
  fullScreen_ = false;
  // tick leaves the pointer alone outside full screen, so one hidden there would stay hidden until
  // it moved.
  showPointer(true);
}

void WindowFrame::enterFullScreen() {
  if (wayland_) {
    wayland_->setFullScreen(true);
    return;
  }
  // Saved before anything changes, as leaveOwnFullScreen needs these values to put the window
  // back.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  // Remembered so that leaving undoes the way entering was done, even if a window manager has
  // started or ended in between.
  ownFullScreen_ = !windowManagerRuns(window_);
  if (ownFullScreen_) {
    enterOwnFullScreen();
  } else {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void WindowFrame::leaveFullScreen() {
  if (wayland_) {
    wayland_->setFullScreen(false);
  } else if (ownFullScreen_) {
    leaveOwnFullScreen();
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
}

void WindowFrame::enterOwnFullScreen() {
  SDL_Rect bounds{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayBounds(display < 0 ? firstDisplay : display, &bounds) != 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  // No manager is there to put the window above the others.
  SDL_RaiseWindow(window_);
}

void WindowFrame::leaveOwnFullScreen() {
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void WindowFrame::handle(const SDL_Event& event) {
  // Looked at before the motion test, because the end arrives as another type of event.
  if (foreign_ && hostWindowEnded(event, window_)) ended_ = true;
  if (event.type != SDL_MOUSEMOTION) return;
  lastMotionSeconds_ = steadySeconds();
  if (!pointerShown_) showPointer(true);
}

// Either sign is enough: the end that handle saw, or the loss noted through the X errors when a
// request met the window already gone.
bool WindowFrame::gone() const { return foreign_ && (ended_ || expectedWindowLost()); }

void WindowFrame::tick() {
  if (wayland_) wayland_->repeatKeys(steadySeconds());
  if (fullScreen_ && pointerShown_ && steadySeconds() >= pointerHideSeconds()) showPointer(false);
}

double WindowFrame::pointerHideSeconds() const {
  // The very large number means nothing to hide, and lets nextTickSeconds take a plain minimum.
  if (!fullScreen_ || !pointerShown_) return std::numeric_limits<double>::max();
  return lastMotionSeconds_ + pointerStillSeconds;
}

double WindowFrame::nextTickSeconds() const {
  // The earlier of the two: last motion at 10.5 makes the pointer due at 12.5, but a key repeat at
  // 12.03 comes first.
  return std::min(pointerHideSeconds(), wayland_ ? wayland_->nextRepeatSeconds() : std::numeric_limits<double>::max());
}

void WindowFrame::showPointer(bool shown) {
  // The flag changes nowhere else, so calling SDL or wayland_ directly would leave tick and handle
  // with a wrong idea of the pointer.
  pointerShown_ = shown;
  if (wayland_) {
    wayland_->showPointer(shown);
  } else {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  }
}

void WindowFrame::setTitle(const char* utf8, const char* plain) {
  if (wayland_) {
    wayland_->setTitle(utf8);
  } else {
    setWindowTitle(window_, utf8, plain);
  }
}

bool WindowFrame::focused() const {
  return wayland_ ? wayland_->focused() : (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void WindowFrame::askAttention(bool asked) {
  if (!wayland_) {
    // SDL can take the request back; for our own Wayland window a false `asked` does nothing.
    SDL_FlashWindow(window_, asked ? SDL_FLASH_UNTIL_FOCUSED : SDL_FLASH_CANCEL);
  } else if (asked) {
    wayland_->askAttention();
  }
}

double WindowFrame::refreshSeconds() const {
  if (wayland_) return wayland_->refreshSeconds();
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A rate of 0 is SDL's way of saying unknown, and is caught before the division; 60 gives about
  // 0.0167 seconds.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0;
  return 1.0 / mode.refresh_rate;
}

int WindowFrame::eventConnection() const { return wayland_ ? wayland_->connectionFd() : eventConnectionOf(window_); }

bool WindowFrame::eventsQueued() const { return wayland_ ? wayland_->eventsQueued() : eventsQueuedFor(window_); }

void WindowFrame::pumpEvents() {
  // SDL gathers the events of its own window itself, so nothing is left to do for that one.
  if (wayland_) wayland_->pump();
}

std::optional<std::string> WindowFrame::lostDisplay() const {
  return wayland_ ? wayland_->lostDisplay() : lostWaylandDisplay(window_);
}

}  // namespace lw
