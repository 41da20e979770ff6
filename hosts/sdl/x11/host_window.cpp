#include "hosts/sdl/host_window.h"

#include <SDL_syswm.h>

#include "hosts/sdl/x11/sdl_x11_window.h"
#include "hosts/sdl/x11_errors.h"

namespace lw {

void followHostWindow(SDL_Window* window) {
  X11Window x = x11WindowOf(window);
  if (x.display == nullptr) return;
  // Our requests may meet the window after its end, before we hear of it.
  expectLossOf(x.window);
  // Its end comes as an X event that SDL passes on only as a raw one.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  XWindowAttributes attributes;
  long selected = XGetWindowAttributes(x.display, x.window, &attributes) != 0 ? attributes.your_event_mask : 0;
  XSelectInput(x.display, x.window, selected | StructureNotifyMask | ExposureMask);
  XFlush(x.display);
}

bool hostWindowEnded(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == x11WindowOf(window).window;
}

}  // namespace lw
