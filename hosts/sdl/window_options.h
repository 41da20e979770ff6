// The command line of the window program. The clock itself takes no options; these are the window's,
// and the start-up choices that press the clock's keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/command_line.h"
#include "hosts/common/window_choices.h"
#include "hosts/sdl/renderer_choice.h"

namespace lw {

struct WindowOptions : WindowChoices {
  std::optional<std::uint64_t> windowId;  // an existing X window to draw into (a screensaver's)
  bool root = false;                      // --root: the screensaver's window, else the whole screen
  RendererRequest renderer = RendererRequest::Automatic;
};

// Read the arguments after the program name; false with the reason.
bool parseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        UsageError& error);

// An X window id as screensavers give it: decimal, or hexadecimal after 0x.
std::optional<std::uint64_t> parseWindowId(std::string_view text);

// The usage text, for --help.
std::string windowUsage(std::string_view program);

}  // namespace lw
