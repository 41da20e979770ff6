// The command line of the window program. The clock itself takes no options; these are the window's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/renderer_choice.h"

namespace lw {

inline constexpr int maxWindowScale = 16;

struct WindowOptions {
  bool help = false;
  bool version = false;
  bool fullScreen = false;
  bool stats = false;
  int scale = 0;  // window size in multiples of 640x480; 0 fits the desktop
  Steps stepsPerSecond = defaultStepsPerSecond;
  RendererRequest renderer = RendererRequest::Automatic;
};

// Read the arguments after the program name; false with a one-line reason.
bool parseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        std::string& error);

// The usage text, for --help and after an error.
std::string windowUsage(std::string_view program);

}  // namespace lw
