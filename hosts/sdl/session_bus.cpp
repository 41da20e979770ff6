#include "hosts/sdl/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lw {

namespace {
constexpr const char* addressVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport: a library refuses it at once, and starts nothing.
constexpr const char* noBusAddress = "disabled:";

bool nonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// The user's bus where libdbus and sd-bus look when no address is given: a socket of theirs.
bool runtimeBusThere() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!nonEmpty(runtime)) return false;
  struct stat st {};
  std::string bus = std::string(runtime) + "/bus";
  return stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}
}  // namespace

void refuseOwnSessionBus() {
  if (nonEmpty(std::getenv(addressVariable)) || runtimeBusThere()) return;
  setenv(addressVariable, noBusAddress, 1);
}

}  // namespace lw
