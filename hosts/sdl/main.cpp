// lumenwatch: the clock in a window.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/clock_state.h"
#include "app/program.h"
#include "hosts/common/end_signals.h"
#include "platform/platform.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/session_bus.h"
#include "hosts/sdl/window_options.h"

namespace {
constexpr const char* programName = "lumenwatch";
constexpr int exitNoWindow = 1;
// A screensaver's window gets no keys: it starts on the full-screen face by itself.
constexpr int screensaverFace = 2;

void printStats(const lw::PaceFigures& f, const lw::SdlScreen& screen, const lw::Platform& pf,
                double startSeconds) {
  std::fputs(lw::statsLine(f, pf, startSeconds, {screen.framesSent(), screen.pixelsSent(), screen.presenting()}).c_str(),
             stderr);
}
}  // namespace

int main(int argc, char** argv) {
  // First of all: a signal that comes while the window starts ends the run like a closed window
  // too, and SDL, finding them taken, leaves the signals to us.
  lw::noteEndSignals();
  lw::ignoreBrokenPipes();
  lw::refuseOwnSessionBus();
  double startSeconds = lw::steadySeconds();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  lw::WindowOptions options;
  lw::UsageError usageError;
  if (!lw::parseWindowOptions(args, options, usageError)) {
    std::fputs(lw::usageErrorText(programName, usageError).c_str(), stderr);
    return lw::exitUsage;
  }
  if (options.help) {
    std::fputs(lw::windowUsage(programName).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", programName, LW_VERSION);
    return 0;
  }
  std::string error;
  lw::SdlScreen screen;
  if (!screen.open(options, error)) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", programName,
                 error.c_str());
    return exitNoWindow;
  }
  lw::SdlAudio audio(options.stepsPerSecond);
  lw::StartChoices start = options.start;
  if (screen.frame().foreign() && start.face == 0) start.face = screensaverFace;
  lw::StartKeys startKeys(start);
  lw::SdlHost host(screen, audio, options.stepsPerSecond, startKeys, startSeconds);
  lw::Platform pf(host, options.stepsPerSecond);
  lw::ClockState s{pf};
  lw::runProgram(s);
  if (options.stats) printStats(host.figures(), screen, pf, startSeconds);
  return host.exitStatus();
}
