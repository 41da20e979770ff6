// The displays the environment names, put into the messages about a window that cannot open, so
// that they say which display was tried.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// SDL's reason for not starting its video with the display named: "x11 not available" becomes
// "x11 not available at DISPLAY=:99". Other reasons are kept as they are.
std::string videoStartError(std::string_view sdlError);

// Why there is no window when SDL found only drivers without a screen: the displays tried named.
std::string noDisplayFound();

}  // namespace lw
