/*
 * Reads the window's options from left to right into a WindowOptions and builds the usage text. A
 * value can follow an equals sign or be the next argument. Reading stops at the first bad argument
 * with the reason in error, while options set before it keep their values; a repeated option
 * overrides the earlier one.
 */
#include "platform/sdl/window_options.h"

#include <charconv>

namespace lw {

namespace {
// A whole number from 1 to max, or false.
bool parseCount(std::string_view text, std::int64_t max, std::int64_t& value) {
  // from_chars takes no leading space or plus sign and reports overflow. Comparing end with the
  // end of the text refuses trailing characters, such as the x in 4x.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= max;
}

std::string quoted(std::string_view text) { return std::string("'").append(text).append("'"); }
}  // namespace

bool parseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Without an equals sign find() gives npos and the name is the whole argument; --scale=4
    // splits into --scale and 4.
    std::string_view name = arg.substr(0, arg.find('='));
    bool inlineValue = name.size() < arg.size();
    auto value = [&](std::string_view& out) {
      if (inlineValue) {
        // --scale= gives an empty text here, which parseCount() refuses.
        out = arg.substr(name.size() + 1);
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Moving i makes the loop skip the value, which is taken even if it looks like an option.
      out = args[++i];
      return true;
    };
    auto count = [&](std::int64_t max, std::int64_t& out) {
      std::string_view text;
      if (!value(text)) {
        error = std::string(name) + " needs a value";
        return false;
      }
      if (parseCount(text, max, out)) return true;
      error = std::string(name) + " needs a whole number from 1 to " + std::to_string(max) +
              ", not " + quoted(text);
      return false;
    };
    std::int64_t number = 0;
    if (name == "--scale") {
      if (!count(maxWindowScale, number)) return false;
      // The limit of 16 keeps the number within an int.
      options.scale = int(number);
    } else if (name == "--rate") {
      if (!count(maxStepsPerSecond, number)) return false;
      options.stepsPerSecond = number;
    } else if (inlineValue) {
      error = "option " + quoted(name) + " takes no value";
      return false;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--fullscreen") {
      options.fullScreen = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else {
      error = "unknown option " + quoted(arg);
      return false;
    }
  }
  return true;
}

std::string windowUsage(std::string_view program) {
  std::string p(program);
  return "Usage: " + p + " [options]\n"
         "The LumenWatch desk clock in a window.\n"
         "\n"
         "Options:\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n"
         "  --fullscreen    start in full screen\n"
         "  --scale N       window size as N times 640x480 (1 to 16; default: fits the desktop)\n"
         "  --rate N        machine steps per second (default 1000000)\n"
         "  --stats         at the end, print the pace and the start-up time on standard error\n"
         "\n"
         "Keys of the window: Alt+Enter or F11 full screen, F12 screenshot (PNG in the current\n"
         "directory). The clock's own keys are on its title screen.\n";
}

}  // namespace lw
