// The command line of the clock on Windows: the window's options, as on Linux, or the arguments
// Windows gives a screensaver (/s, /p HWND, /c).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/command_line.h"
#include "hosts/common/window_choices.h"
#include "hosts/win32/win32_window.h"

namespace lw {

struct Win32Options : WindowChoices {
  WindowRole role = WindowRole::Desktop;
  HWND previewParent = nullptr;  // /p: the preview window to draw into
  bool settings = false;         // /c, or a screensaver started without arguments
};

// Read the arguments after the program name; `screensaver` when the program runs as lumenwatch.scr.
// False with the reason.
bool parseWin32Options(const std::vector<std::string_view>& args, bool screensaver, Win32Options& options,
                       UsageError& error);

// The usage text, for --help: the manual's content, as Windows has no man.
std::string win32Usage(std::string_view program);

}  // namespace lw
