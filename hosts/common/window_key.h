// The keys that belong to a window, not to the clock.
#pragma once

namespace lw {

// Alt+Enter and F11: full screen; F12: screenshot. They never reach the machine.
enum class WindowKey { None, ToggleFullScreen, Screenshot };

}  // namespace lw
