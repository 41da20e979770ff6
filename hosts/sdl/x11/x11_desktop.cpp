#include "hosts/sdl/x11_desktop.h"

#include <SDL_syswm.h>

#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace lw {

namespace {
int ignoreError(Display*, XErrorEvent*) { return 0; }

int (*outerHandler)(Display*, XErrorEvent*) = nullptr;

int loseSendToGoneWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return outerHandler(display, error);
}

// The X display `window` is on, if it is on X11.
Display* displayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// The window named by a WINDOW property, if any.
std::optional<Window> windowProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<Window> found;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    found = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return found;
}
}  // namespace

bool windowManagerRuns(SDL_Window* window) {
  Display* display = displayOf(window);
  if (display == nullptr) return true;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  std::optional<Window> wm = windowProperty(display, DefaultRootWindow(display), check);
  if (!wm) return false;
  // A manager that died leaves the root's property behind; its own window is gone with it.
  XSync(display, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
  std::optional<Window> self = windowProperty(display, *wm, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return self == wm;
}

void setWindowTitle(SDL_Window* window, const char* utf8, const char* plain) {
  SDL_SetWindowTitle(window, utf8);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  auto put = [&](const char* property, Atom type, const char* text) {
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, property, False), type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
  };
  put("_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), utf8);
  put("WM_NAME", XA_STRING, plain);
  XFlush(display);
}

bool windowExists(std::uint64_t id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
  XWindowAttributes attributes;
  bool found = XGetWindowAttributes(display, Window(id), &attributes) != 0;
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found;
}

std::optional<std::uint64_t> rootWindowId() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  std::uint64_t root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

void loseMessagesToGoneWindows() {
  if (outerHandler == nullptr) outerHandler = XSetErrorHandler(loseSendToGoneWindow);
}


int eventConnectionOf(SDL_Window* window) {
  Display* display = displayOf(window);
  return display == nullptr ? -1 : ConnectionNumber(display);
}

bool eventsQueuedFor(SDL_Window* window) {
  Display* display = displayOf(window);
  return display != nullptr && XEventsQueued(display, QueuedAlready) > 0;
}

}  // namespace lw
