// A connection to the compositor that broke, named as the user knows the display.
#pragma once

#include <optional>
#include <string>

struct wl_display;

namespace lw {

// The name of the display whose connection `display` is, once it broke; none while it holds.
std::optional<std::string> lostDisplayOf(wl_display* display);

}  // namespace lw
