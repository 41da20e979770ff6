// The user's session bus, or none: never one of our own. Asked for a session bus that has no
// address, libdbus (SDL's, for the screensaver and the input method) runs dbus-launch, which can
// hold up the first picture for seconds and leaves a bus behind that outlives the clock.
#pragma once

namespace lw {

// Where the user has no session bus (no DBUS_SESSION_BUS_ADDRESS, no socket of theirs at
// $XDG_RUNTIME_DIR/bus), the libraries are told so before any looks, so that none starts one.
// Call first, before any thread or child is started.
void refuseOwnSessionBus();

}  // namespace lw
