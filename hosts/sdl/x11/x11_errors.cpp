/*
 * Sorts X errors for the whole process: two kinds are swallowed, the rest go to the handler found
 * at installation. An expected window's loss only sets a flag, which callers poll.
 */
#include "hosts/sdl/x11_errors.h"

#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/files/file_writes.h"
#include "platform/printable_text.h"

namespace lw {

namespace {
int (*xlibHandler)(Display*, XErrorEvent*) = nullptr;
Window mayGo = None;
bool mayGoLost = false;

int onError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && mayGo != None && error->resourceid == mayGo) {
    mayGoLost = true;
    return 0;
  }
  return xlibHandler(display, error);
}

// Xlib ends the program once this returns; Xlib's own words would follow ours.
int onLostConnection(Display* display) {
  std::fprintf(stderr, "lumenwatch: the connection to the X display %s was lost\n",
               printable(DisplayString(display)).c_str());  // DISPLAY as the user set it
  // Must come before _Exit, which runs no destructors or atexit handlers that could still delete
  // them.
  removeLiveTemporaries();
  std::_Exit(exitLostDisplay);
}
}  // namespace

void takeXErrors() {
  // A second pass would store onError as its own fallback, and the first unswallowed error would
  // recurse without end.
  if (xlibHandler != nullptr) return;
  xlibHandler = XSetErrorHandler(onError);
  XSetIOErrorHandler(onLostConnection);
}

void expectLossOf(std::uint64_t window) { mayGo = Window(window); }

bool expectedWindowLost() { return mayGoLost; }

}  // namespace lw
