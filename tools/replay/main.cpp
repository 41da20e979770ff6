// lumenwatch-replay: runs the clock on the headless backend from a script (see docs/replay.md).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/end_signals.h"
#include "platform/headless/replay_run.h"
#include "platform/headless/replay_script.h"

namespace {

// Kept apart from the help so that a usage error prints just this line, while --help prints both.
constexpr std::string_view usage = "usage: lumenwatch-replay [--trace FILE] [--dir DIR] SCRIPT\n";
constexpr std::string_view help =
    "Runs LumenWatch on a virtual clock as SCRIPT says and exits at its end.\n"
    "\n"
    "  --trace FILE  write what the program did, one JSON object per line\n"
    "  --dir DIR     the program's current directory (default: the current directory)\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Script lines (# starts a comment):\n"
    "  start YYYY-MM-DD HH:MM:SS   local date and time at the start\n"
    "  rate N                      machine steps per second\n"
    "  at T key K                  press key K at T seconds (a character, Esc, Enter,\n"
    "                              Backspace, Tab, Space, Shift, Up, Down, Left, Right, F1..F10)\n"
    "  at T type TEXT              press the characters of TEXT in turn\n"
    "  at T shot FILE              write the screen to FILE (.png or .pgm)\n"
    "  until T                     end the run at T (default: 10 s after the last at)\n"
    "\n"
    "Exit status: 0 at the end of the run, 1 when an output cannot be written,\n"
    "2 for a script or command-line error.\n";

// Hands back the exit status so that parseArguments can report and stop in one return statement.
int badUsage(std::string_view reason) {
  std::cerr << "lumenwatch-replay: " << reason << '\n' << usage;
  return lw::exitBadInput;
}

// A failed stat counts as "not a directory"; stat follows symbolic links, so a link to a directory
// passes.
bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Arguments {
  lw::ReplayOptions options;
  std::string script;
};

// The arguments; an exit status when the run should not go ahead.
std::optional<int> parseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Acts as soon as it is reached: arguments after it are not looked at, but a bad one before it
    // has already ended the parse.
    if (arg == "--help") {
      std::cout << usage << help;
      return lw::exitOk;
    }
    if (arg == "--version") {
      std::cout << "lumenwatch-replay " << LW_VERSION << '\n';
      return lw::exitOk;
    }
    if (arg == "--trace" || arg == "--dir") {
      // The next argument is taken as it is, even with a leading dash: "--trace --dir" sets the
      // trace path to "--dir". A repeated option keeps its last value.
      if (i + 1 == argc) return badUsage(std::string(arg) + " needs a value");
      (arg == "--trace" ? args.options.tracePath : args.options.directory) = argv[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" does not come here, as its size is 1; it is taken as a script path.
      return badUsage("unknown option " + std::string(arg));
    } else if (!args.script.empty()) {
      return badUsage("one script only");
    } else {
      args.script = arg;
    }
  }
  if (args.script.empty()) return badUsage("no script given");
  // Checked without --dir too, so the default directory in the options must pass as well.
  if (!isDirectory(args.options.directory)) return badUsage("--dir " + args.options.directory + ": not a directory");
  return std::nullopt;
}

// The script's text; nothing, with errno set, when it cannot be read (a directory included).
std::optional<std::string> readScript(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  // A count of 0 ends the loop at the end of the file and on an error alike; ferror tells them
  // apart, and must be asked before fclose.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  lw::removeTemporariesOnEndSignals();
  lw::ignoreBrokenPipes();
  Arguments args;
  // Tests whether a status is present, not its value, so the 0 of --help ends the program too.
  if (std::optional<int> status = parseArguments(argc, argv, args)) return *status;
  // Cleared so that a value left by an earlier call is not reported as the reason; if it is still
  // 0 after a failure, the message says "read error".
  errno = 0;
  std::optional<std::string> text = readScript(args.script);
  if (!text) {
    std::cerr << "lumenwatch-replay: cannot read " << args.script << ": "
              << (errno != 0 ? std::strerror(errno) : "read error") << '\n';
    return lw::exitBadInput;
  }
  lw::ScriptError error;
  // The whole script is parsed before the run starts, so a bad last line stops it before the first
  // step is played.
  std::optional<lw::ReplayScript> script = lw::parseScript(*text, error);
  if (!script) {
    std::cerr << args.script << ':' << error.line << ": " << error.reason << '\n';
    return lw::exitBadInput;
  }
  return lw::runReplay(*script, args.options, std::cerr);
}
