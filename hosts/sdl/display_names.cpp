/*
 * Adds the display that was tried to the messages about a window that cannot open, reading the
 * environment at each call. Both public functions walk one table of drivers: videoStartError()
 * picks the driver SDL named and may use its fallback, while noDisplayFound() lists only the
 * variables that are set.
 */
#include "hosts/sdl/display_names.h"

#include <SDL_stdinc.h>

namespace lw {

namespace {
constexpr std::string_view notAvailable = " not available";

struct DriverDisplay {
  std::string_view driver;
  const char* variable;
  const char* fallback;  // what the driver takes when the variable is not set, if anything
};
constexpr DriverDisplay driverDisplays[] = {{"x11", "DISPLAY", nullptr}, {"wayland", "WAYLAND_DISPLAY", "wayland-0"}};

// "DISPLAY=:99", or what the driver falls back on; empty when it has nothing to try.
std::string named(const DriverDisplay& d) {
  const char* value = SDL_getenv(d.variable);
  // An empty variable counts as unset. Without WAYLAND_DISPLAY this gives
  // "WAYLAND_DISPLAY=wayland-0"; without DISPLAY, nothing.
  if (value == nullptr || *value == '\0') value = d.fallback;
  return value == nullptr ? std::string() : std::string(d.variable) + "=" + value;
}
}  // namespace

std::string videoStartError(std::string_view sdlError) {
  std::string error(sdlError);
  if (!sdlError.ends_with(notAvailable)) return error;
  std::string_view driver = sdlError.substr(0, sdlError.size() - notAvailable.size());
  for (const DriverDisplay& d : driverDisplays) {
    // Copied into strings because SDL needs a terminating zero, and the view of "x11" runs on into
    // " not available".
    if (SDL_strcasecmp(std::string(driver).c_str(), std::string(d.driver).c_str()) != 0) continue;
    std::string display = named(d);
    return error + (display.empty() ? std::string(" (") + d.variable + " is not set)" : " at " + display);
  }
  return error;
}

std::string noDisplayFound() {
  std::string tried;
  for (const DriverDisplay& d : driverDisplays) {
    const char* value = SDL_getenv(d.variable);
    if (value == nullptr || *value == '\0') continue;
    tried += (tried.empty() ? "" : " and ") + std::string(d.variable) + "=" + value;
  }
  // Reached with nothing tried when both variables are unset or empty.
  if (tried.empty()) return "no display found";
  return "no display found (" + tried + (tried.find(" and ") == std::string::npos ? " leads" : " lead") + " to none)";
}

}  // namespace lw
