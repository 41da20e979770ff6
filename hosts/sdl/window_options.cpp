/*
 * Turns the command line into WindowOptions. splitArguments cuts the arguments up by the table of
 * known options, takeOption stores them one by one, and two checks then judge the choices
 * together, since options that conflict may come in either order. The first fault ends the reading
 * with its reason in `error`, and what was stored before it stays in `options`.
 */
#include "hosts/sdl/window_options.h"

#include <charconv>
#include <iterator>

namespace lw {

namespace {
constexpr int hexBase = 16;

const std::vector<KnownOption>& knownOptions() {
  // Built at the first call and kept: this program's three options joined with the shared window
  // choices. `true` marks an option that takes a value. A new option needs its entry here and a
  // branch in takeOption.
  static const std::vector<KnownOption> known = [] {
    std::vector<KnownOption> all{{"--root"}, {"--window-id", true}, {"--renderer", true}};
    all.insert(all.end(), std::begin(windowChoiceOptions), std::end(windowChoiceOptions));
    return all;
  }();
  return known;
}

bool takeOption(const CommandArg& arg, WindowOptions& options, UsageError& error) {
  const std::string_view name = arg.name;
  // A stray word that belongs to no option has no name, and is reported by its own text.
  if (name.empty()) {
    error = unexpectedArgument(arg.value);
    return false;
  }
  if (name == "--root") {
    options.root = true;
  } else if (name == "--renderer") {
    if (!parseRendererRequest(arg.value, options.renderer)) {
      error = badValue(name, arg.value, "surface, gpu or auto is wanted");
      return false;
    }
  } else if (name == "--window-id") {
    options.windowId = parseWindowId(arg.value);
    if (!options.windowId) {
      error = badValue(name, arg.value, "an X window id such as 0x1e00004 is wanted");
      return false;
    }
  } else {
    // Names other than the three above belong to the shared choices; an answer other than Taken
    // stops the reading.
    return takeWindowChoice(arg, options, error) == OptionUse::Taken;
  }
  return true;
}

// A window made by someone else is named once, and keeps the size it is given.
bool checkForeignWindow(const WindowOptions& options, UsageError& error) {
  if (options.root && options.windowId) {
    error = conflicting("--root", "--window-id", "both name the window to draw into");
    return false;
  }
  // One of the two at most is set by now, so the message can name the option really given. A scale
  // of 0 means none was asked for; with both --fullscreen and --scale the message names
  // --fullscreen.
  const char* foreign = options.root ? "--root" : options.windowId ? "--window-id" : nullptr;
  const char* sizing = options.fullScreen ? "--fullscreen" : options.scale != 0 ? "--scale" : nullptr;
  if (foreign != nullptr && sizing != nullptr) {
    error = conflicting(sizing, foreign, "a window made by someone else keeps the size it is given");
    return false;
  }
  return true;
}
}  // namespace

bool parseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        UsageError& error) {
  std::vector<CommandArg> split;
  if (!splitArguments(args, knownOptions(), split, error)) return false;
  for (const CommandArg& arg : split) {
    if (!takeOption(arg, options, error)) return false;
  }
  // The second check runs only if the first passes, so `error` keeps the first reason.
  return checkStartChoices(options.start, error) && checkForeignWindow(options, error);
}

std::optional<std::uint64_t> parseWindowId(std::string_view text) {
  int base = 10;
  // from_chars takes no 0x prefix in base 16, so it is cut off first. A bare "0x" is too short for
  // that, is read as decimal, stops at the x and is refused.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = hexBase;
  }
  std::uint64_t id = 0;
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  // from_chars stops quietly at the first character it cannot use, so the end must be reached:
  // "12ab" would otherwise pass as 12. A number too large for 64 bits sets `fault`, and 0 is X's
  // None, no window. "0x1e00004" gives 31457284.
  if (text.empty() || fault != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

std::string windowUsage(std::string_view program) {
  std::string p(program);
  // Ranges and defaults are plain text here, tied to no constant, so a change to how an option is
  // read has to be repeated in these lines.
  return "Usage: " + p + " [options]\n"
         "The LumenWatch desk clock in a window.\n"
         "\n"
         "Options:\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "  --fullscreen      start in full screen\n"
         "  --scale N         window size as N times 640x480 (1 to 16; default: the largest that fits)\n"
         "  --face 1|2        start on the windowed (1) or full-screen (2) face\n"
         "  --alarm TIME      set the alarm on that face, e.g. 7:30am or \"7:30 pm\" (needs --face)\n"
         "  --window-id ID    draw into the existing X window ID, as a screensaver (see the manual)\n"
         "  --root            draw into XSCREENSAVER_WINDOW, or the whole screen without it\n"
         "  --rate N          machine steps per second (default 1000000)\n"
         "  --renderer R      surface (we scale), gpu (the graphics card scales) or auto (default:\n"
         "                    gpu where it is accelerated, not software)\n"
         "  --stats           at the end, print the pace, the start-up time, the frames and pixels\n"
         "                    sent and the renderer on standard error\n"
         "\n"
         "Keys of the window: Alt+Enter or F11 full screen, F12 screenshot (PNG in the current\n"
         "directory). The clock's own keys are on its title screen.\n";
}

}  // namespace lw
