/*
 * Decides what the program is to do from its arguments and leaves the answer in Win32Options.
 * parseWin32Options looks at the first argument to choose between a screensaver's form, which
 * parseScreensaver reads, and the window's options, which are split against the known names and
 * taken one by one. The screensaver form is tried under either program name. A false return ends
 * the reading at once, and options may by then hold what was taken before.
 */
#include "hosts/win32/win32_options.h"

#include <cctype>
#include <charconv>
#include <iterator>

namespace lw {

namespace {
// Windows passes a window as a decimal number.
bool parseWindowHandle(std::string_view text, HWND& window) {
  // from_chars takes neither blanks nor a sign, and its end must be the text's end: "1234" passes,
  // "12ab" stops early and fails, as do 0 and a number too large for a pointer. The window is
  // written on success alone.
  std::uintptr_t id = 0;
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || fault != std::errc() || end != text.data() + text.size() || id == 0) return false;
  window = reinterpret_cast<HWND>(id);
  return true;
}

// "/s", "-S", "/p:1234": the letter of a screensaver's argument, and its value after a colon.
bool screensaverArgument(std::string_view arg, char& letter, std::string_view& value) {
  // Two characters, or a colon as the third: "/p:1234" gives 'p' and "1234", while "--scale" and
  // "/scale" fail here and are left to the window's options. The letter may be written even when
  // the result is false.
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-') || (arg.size() > 2 && arg[2] != ':')) return false;
  letter = char(std::tolower(static_cast<unsigned char>(arg[1])));
  value = arg.size() > 2 ? arg.substr(3) : std::string_view{};
  return letter == 's' || letter == 'p' || letter == 'c' || letter == 'a';
}

// args must not be empty and args[0] must have passed screensaverArgument, which is called again
// here for its letter and value. Arguments beyond those used are not looked at.
bool parseScreensaver(const std::vector<std::string_view>& args, Win32Options& options, UsageError& error) {
  char letter = 0;
  std::string_view value;
  screensaverArgument(args[0], letter, value);
  if (letter == 's') {
    options.role = WindowRole::Screensaver;
  } else if (letter == 'c' || letter == 'a') {
    options.settings = true;  // no settings, no password of ours
  } else {
    // The handle comes in the same argument, "/p:1234", or in the next, "/p 1234".
    if (value.empty() && args.size() > 1) value = args[1];
    if (!parseWindowHandle(value, options.previewParent)) {
      error = badValue("/p", value, "the number of the preview window is wanted");
      return false;
    }
    options.role = WindowRole::Preview;
  }
  return true;
}

const std::vector<KnownOption>& knownOptions() {
  // Built at the first call and kept, so the reference stays valid.
  static const std::vector<KnownOption> known(std::begin(windowChoiceOptions), std::end(windowChoiceOptions));
  return known;
}
}  // namespace

bool parseWin32Options(const std::vector<std::string_view>& args, bool screensaver, Win32Options& options,
                       UsageError& error) {
  char letter = 0;
  std::string_view value;
  if (!args.empty() && screensaverArgument(args[0], letter, value)) return parseScreensaver(args, options, error);
  // A plain start of the window program also has no arguments; it goes on below with the defaults.
  if (args.empty() && screensaver) {
    options.settings = true;
    return true;
  }
  std::vector<CommandArg> split;
  if (!splitArguments(args, knownOptions(), split, error)) return false;
  for (const CommandArg& arg : split) {
    // A value without a name is a bare word, which the clock refuses.
    if (arg.name.empty()) {
      error = unexpectedArgument(arg.value);
      return false;
    }
    if (takeWindowChoice(arg, options, error) != OptionUse::Taken) return false;
  }
  // Checked after the loop, so that the start options may come in any order.
  return checkStartChoices(options.start, error);
}

// In ASCII alone: a console's code page need not be UTF-8 (the title's dash is written as "-").
std::string win32Usage(std::string_view program) {
  // The pointer's 2 s in this text is pointerStillSeconds in win32_window.cpp; change both
  // together.
  std::string p(program);
  return "Usage: " + p + " [options]\n"
         "LumenWatch, a desk clock with drifting stars, an alarm and a graphic show, in a window.\n"
         "\n"
         "The clock runs on an emulated 640x480, 16-colour and 320x200, 256-colour display, shown at\n"
         "a 4:3 picture with sharp pixels. The title screen offers two faces: a windowed face, with\n"
         "stars drifting inside a framed window above an alarm panel and a bank of blinking lights,\n"
         "and a full-screen face, with the stars over the whole screen. Both show the time, the date\n"
         "and the state of the alarm. The time of day is the computer's.\n"
         "\n"
         "Tones are square waves; without a sound device the clock runs silently and says so once. While\n"
         "the alarm rings, the window's title reads \"LumenWatch - alarm\" and its taskbar button\n"
         "flashes; in full screen without sound the bars beside the picture light up in red.\n"
         "\n"
         "Options:\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "  --fullscreen      start in full screen: the picture centred at the largest whole scale\n"
         "                    that fits, smoothed the rest of the way; the pointer hides after 2 s\n"
         "  --scale N         window size as N times 640x480 (1 to 16; default: the largest that fits)\n"
         "  --face 1|2        start on the windowed (1) or full-screen (2) face\n"
         "  --alarm TIME      set the alarm on that face, e.g. 7:30am or \"7:30 pm\" (needs --face)\n"
         "  --rate N          machine steps per second (1 to 1000000000; default 1000000); the stars\n"
         "                    drift faster at a higher rate\n"
         "  --stats           at the end, print the pace, the start-up time, the frames and pixels\n"
         "                    sent and the renderer on standard error\n"
         "\n"
         "Keys of the window:\n"
         "  Alt+Enter, F11    full screen on or off\n"
         "  F12               screenshot: lumenwatch-YYYYMMDD-HHMMSS.png in the current folder\n"
         "\n"
         "Keys of the clock:\n"
         "  title screen      1 windowed face, 2 full-screen face, Esc end\n"
         "  faces             F1 key assignments, F2 set the alarm, F3 graphic show, F4 title,\n"
         "                    F5/F6 faster/slower stars, F7 alarm off, Esc end; while the alarm\n"
         "                    rings, any key snoozes it for 430 seconds\n"
         "  graphic show      Up/Down the figures' speed, F1 back to the face\n"
         "\n"
         "Files: DIDAD.SPD in the current folder keeps the graphic show's speed.\n"
         "\n"
         "As lumenwatch.scr it is a screensaver: /s runs the full-screen face on every monitor until a\n"
         "key, a click or a move of the pointer; /p HWND shows it in the preview; /c says that it has\n"
         "no settings.\n";
}

}  // namespace lw
