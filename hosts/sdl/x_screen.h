// An X display named with a screen other than the first (DISPLAY=:0.1): SDL, listing the monitors
// of every screen, would open the window on the first screen's whatever the name says.
#pragma once

#include <optional>
#include <string_view>

namespace lw {

// The screen an X display name names after its display number ("host:0.1" names 1), if any.
std::optional<int> xScreenNamed(std::string_view display);

// Where DISPLAY names a screen other than the first, SDL is kept to that screen (its monitors as
// one display). Call before SDL starts its video.
void keepToNamedXScreen();

}  // namespace lw
