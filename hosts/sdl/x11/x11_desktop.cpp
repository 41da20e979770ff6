/*
 * Asks Xlib directly for what SDL leaves out. Functions given an SDL window borrow SDL's display
 * through x11WindowOf and take a null display to mean that the desktop is not X11. windowExists
 * and rootWindowId have no window to start from, so they open a short-lived connection and close
 * it before returning. Probes of windows that may be gone run under ignoreError, because Xlib's
 * default handler ends the program on a BadWindow.
 */
#include "hosts/sdl/x11_desktop.h"

#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "hosts/sdl/x11/sdl_x11_window.h"

namespace lw {

namespace {
int ignoreError(Display*, XErrorEvent*) { return 0; }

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
    // Xlib hands format 32 data over as an array of longs, so one whole Window is read here even
    // where a long has 64 bits.
    found = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return found;
}
}  // namespace

bool windowManagerRuns(SDL_Window* window) {
  Display* display = x11WindowOf(window).display;
  if (display == nullptr) return true;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  std::optional<Window> wm = windowProperty(display, DefaultRootWindow(display), check);
  if (!wm) return false;
  // A manager that died leaves the root's property behind; its own window is gone with it.
  XSync(display, False);
  // The XSync above has brought in the errors of earlier requests, so ignoreError swallows the
  // probe's alone.
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
  std::optional<Window> self = windowProperty(display, *wm, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  // A living manager's window carries the same property naming itself; an empty `self` compares
  // unequal to `wm`.
  return self == wm;
}

bool frameSizesTold(SDL_Window* window) {
  return x11WindowOf(window).display != nullptr && windowManagerRuns(window);
}

void setWindowTitle(SDL_Window* window, const char* utf8, const char* plain) {
  SDL_SetWindowTitle(window, utf8);
  X11Window x = x11WindowOf(window);
  if (x.display == nullptr) return;
  auto put = [&](const char* property, Atom type, const char* text) {
    XChangeProperty(x.display, x.window, XInternAtom(x.display, property, False), type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
  };
  // Written after SDL's own call, so that these values are the ones that stand.
  put("_NET_WM_NAME", XInternAtom(x.display, "UTF8_STRING", False), utf8);
  put("WM_NAME", XA_STRING, plain);
  XFlush(x.display);
}

bool windowExists(std::uint64_t id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
  XWindowAttributes attributes;
  // This call waits for the server's reply, so a BadWindow arrives while ignoreError is still in
  // place.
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

int eventConnectionOf(SDL_Window* window) {
  Display* display = x11WindowOf(window).display;
  return display == nullptr ? -1 : ConnectionNumber(display);
}

bool eventsQueuedFor(SDL_Window* window) {
  Display* display = x11WindowOf(window).display;
  // QueuedAlready counts what Xlib already holds in memory, without reading the connection;
  // waiting on the descriptor of eventConnectionOf would not show these events.
  return display != nullptr && XEventsQueued(display, QueuedAlready) > 0;
}

}  // namespace lw
