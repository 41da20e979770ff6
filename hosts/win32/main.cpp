// lumenwatch.exe: the clock in a window on Windows; as lumenwatch.scr, its screensaver.
#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/clock_state.h"
#include "app/program.h"
#include "hosts/common/byte_streams.h"
#include "hosts/common/end_signals.h"
#include "hosts/common/pace_figures.h"
#include "hosts/win32/console_streams.h"
#include "hosts/win32/wave_audio.h"
#include "hosts/win32/win32_host.h"
#include "hosts/win32/win32_options.h"
#include "hosts/win32/win32_screen.h"
#include "platform/platform.h"

namespace {
constexpr const char* programName = "lumenwatch";
constexpr int exitNoWindow = 1;
// A screensaver's window gets no keys: it starts on the full-screen face by itself.
constexpr int screensaverFace = 2;
constexpr const wchar_t* noSettings = L"LumenWatch has no settings: as a screensaver it shows the full-screen face.";

// The program runs as a screensaver: its file is named *.scr.
bool namedScreensaver() {
  wchar_t path[MAX_PATH] = L"";
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, n);
  for (wchar_t& c : name) c = wchar_t(std::towlower(c));
  return name.size() > 4 && name.compare(name.size() - 4, 4, L".scr") == 0;
}

lw::WindowPlace placeOf(const lw::Win32Options& options) {
  return {options.role, options.scale, options.fullScreen, options.previewParent};
}
}  // namespace

int main(int argc, char** argv) {
  double startSeconds = lw::steadySeconds();
  // First of all: the console whose Ctrl+C, Ctrl+Break and closing end the run like a closed window.
  lw::useParentConsole();
  lw::noteEndSignals();
  lw::standardStreamsAsBytes();
  // The picture is ours to scale, pixel for pixel, on every monitor.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  lw::Win32Options options;
  lw::UsageError usageError;
  if (!lw::parseWin32Options(args, namedScreensaver(), options, usageError)) {
    std::fputs(lw::usageErrorText(programName, usageError).c_str(), stderr);
    return lw::exitUsage;
  }
  if (options.help) {
    std::fputs(lw::win32Usage(programName).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", programName, LW_VERSION);
    return 0;
  }
  if (options.settings) {
    MessageBoxW(nullptr, noSettings, lw::windowTitle, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // Sleeps to the millisecond, as the frames want.
  timeBeginPeriod(1);
  std::string error;
  lw::Win32Screen screen;
  if (!screen.open(placeOf(options), error)) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", programName, error.c_str());
    return exitNoWindow;
  }
  lw::WaveAudio audio(options.stepsPerSecond);
  lw::StartChoices start = options.start;
  if (options.role != lw::WindowRole::Desktop && start.face == 0) start.face = screensaverFace;
  lw::StartKeys startKeys(start);
  lw::Win32Host host(screen, audio, options.stepsPerSecond, startKeys, startSeconds);
  lw::Platform pf(host, options.stepsPerSecond);
  lw::ClockState s{pf};
  lw::runProgram(s);
  if (options.stats) {
    std::fputs(lw::statsLine(host.figures(), pf, startSeconds, {screen.framesSent(), screen.pixelsSent(), "gdi"}).c_str(),
               stderr);
  }
  return 0;
}
