// lumenwatch-replay: runs the clock on the headless backend from a script (see docs/replay.md).
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/byte_streams.h"
#include "hosts/common/end_signals.h"
#include "hosts/common/command_line.h"
#include "hosts/headless/replay_run.h"
#include "hosts/headless/replay_script.h"
#include "hosts/common/start_keys.h"
#include "platform/files/file_system.h"
#include "platform/printable_text.h"

namespace {

constexpr const char* programName = "lumenwatch-replay";
constexpr std::string_view usage =
    "Usage: lumenwatch-replay [--trace FILE] [--dir DIR] [--face 1|2 [--alarm TIME]] SCRIPT\n";
constexpr std::string_view help =
    "Runs LumenWatch on a virtual clock as SCRIPT says and exits at its end.\n"
    "\n"
    "  --trace FILE  write what the program did, one JSON object per line\n"
    "  --dir DIR     the program's current directory (default: the current directory)\n"
    "  --face 1|2    start on the windowed (1) or full-screen (2) face, as if typed at the title\n"
    "  --alarm TIME  set the alarm on that face, e.g. 7:30am or \"7:30 pm\", as F2 would\n"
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
    "Scripts are read up to 16 MiB.\n"
    "\n"
    "Exit status: 0 at the end of the run, 1 when an output or a file of the program cannot\n"
    "be written or a shot comes after the program's end, 2 for a script or command-line error.\n";

// A name listed here also needs its branch in takeArgument or takeStartOption; without one it
// comes back as NotMine and ends the run as a usage error with no reason filled in.
constexpr lw::KnownOption knownOptions[] = {{"--help"},       {"--version"},       {"--trace", true},
                                           {"--dir", true}, {"--face", true},    {"--alarm", true}};

// Prints the error and returns the exit status, so that callers can do both in one return
// statement.
int badUsage(const lw::UsageError& error) {
  std::cerr << lw::usageErrorText(programName, error);
  return lw::exitBadInput;
}

// A link to a directory counts as one; a path whose status cannot be had does not.
bool isDirectory(const std::string& path) {
  std::optional<lw::FileStatus> st = lw::pathStatus(path, lw::Links::followed);
  return st && st->kind == lw::FileKind::directory;
}

struct Arguments {
  lw::ReplayOptions options;
  std::string script;
};

// One option or operand taken in; an exit status when the run should not go ahead.
std::optional<int> takeArgument(const lw::CommandArg& arg, Arguments& args) {
  lw::UsageError error;
  // A status returned here stops parseArguments at once, so arguments after --help are not taken
  // in, though splitArguments has already been through the whole line.
  if (arg.name == "--help") {
    std::cout << usage << help;
    return lw::exitOk;
  }
  if (arg.name == "--version") {
    std::cout << programName << ' ' << LW_VERSION << '\n';
    return lw::exitOk;
  }
  // A repeated --trace or --dir replaces the earlier value, unlike --face and --alarm, which
  // refuse a different second one.
  if (arg.name == "--trace" || arg.name == "--dir") {
    (arg.name == "--trace" ? args.options.tracePath : args.options.directory) = arg.value;
  } else if (arg.name.empty()) {
    // An operand arrives with an empty name. One script is allowed, and an empty string counts as
    // none, both here and in the final check.
    if (!args.script.empty()) return badUsage(lw::unexpectedArgument(arg.value));
    args.script = arg.value;
  } else if (lw::takeStartOption(arg, args.options.start, error) != lw::OptionUse::Taken) {
    return badUsage(error);
  }
  return std::nullopt;
}

// The arguments; an exit status when the run should not go ahead.
std::optional<int> parseArguments(int argc, char** argv, Arguments& args) {
  std::vector<lw::CommandArg> split;
  lw::UsageError error;
  if (!lw::splitArguments({argv + 1, argv + argc}, knownOptions, split, error)) return badUsage(error);
  for (const lw::CommandArg& arg : split) {
    if (std::optional<int> status = takeArgument(arg, args)) return status;
  }
  // Checked after the loop because --alarm may come before its --face on the command line.
  if (!lw::checkStartChoices(args.options.start, error)) return badUsage(error);
  if (args.script.empty()) return badUsage({"no script given"});
  // The directory is checked even when --dir was not given, so the default goes through the same
  // test.
  if (!isDirectory(args.options.directory)) {
    return badUsage(lw::badValue("--dir", args.options.directory, "no such directory"));
  }
  return std::nullopt;
}

// The script's text, up to maxScriptBytes; nothing, with the reason, when it cannot be read (a
// directory included) or is longer.
std::optional<std::string> readScript(const std::string& path, std::string& reason) {
  // Cleared first, so that a value found after reading does not stem from some earlier call.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = lw::errorText(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  // The size is tested before each read, so the text grows at most one buffer, 4096 bytes, past
  // the limit: enough to tell that it is too long without holding a huge file in memory.
  for (std::size_t n; text.size() <= lw::maxScriptBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, n);
  }
  // The error flag and errno are both read before fclose, which ends the stream and may change
  // errno. The reason is filled in even after a good read, so it means something only when no text
  // is returned.
  bool ok = std::ferror(file) == 0;
  reason = errno != 0 ? lw::errorText(errno) : "read error";
  std::fclose(file);
  if (!ok) return std::nullopt;
  if (text.size() > lw::maxScriptBytes) {
    // Shifting by 20 bits turns bytes into MiB: 16777216 gives 16.
    reason = "longer than " + std::to_string(lw::maxScriptBytes >> 20) + " MiB";
    return std::nullopt;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // The streams are switched before parseArguments, which may already print help or an error, and
  // end signals are handled before the run starts to write files.
  lw::standardStreamsAsBytes();
  lw::removeTemporariesOnEndSignals();
  lw::ignoreBrokenPipes();
  Arguments args;
  // A status here is not always a failure: --help and --version end the program this way with
  // exitOk.
  if (std::optional<int> status = parseArguments(argc, argv, args)) return *status;
  std::string reason;
  std::optional<std::string> text = readScript(args.script, reason);
  if (!text) {
    std::cerr << "lumenwatch-replay: cannot read " << lw::printable(args.script) << ": " << reason << '\n';
    return lw::exitBadInput;
  }
  lw::ScriptError error;
  std::optional<lw::ReplayScript> script = lw::parseScript(*text, error);
  text.reset();  // the script holds all it needs: the run's memory is the script's, not twice it
  if (!script) {
    // Names the script and line in the form "file:line: reason"; the path goes through printable()
    // because it comes from the command line as typed.
    std::cerr << lw::printable(args.script) << ':' << error.line << ": " << error.reason << '\n';
    return lw::exitBadInput;
  }
  // Errors of the run go to stderr, and its result becomes the exit status.
  return lw::runReplay(*script, args.options, std::cerr);
}
