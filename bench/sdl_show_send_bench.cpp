// What the graphic show costs the X server per frame as the window sends it to a full-screen
// X11 window (our own shared image, repeated rows and columns left to the server). The show runs
// headless (bench/show_keys.h) and from 5 s to 15 s each of its frames at 60 a second is sent, once
// the server has read the last, back to back (argument 0) or paced at 60 a second as the window
// paces them (argument 60: the server idles between frames, as it does with the window): the same
// frames in every run, so that two builds compare without the show's chance. Run on an X server (DISPLAY) with LW_BENCH_X_SERVER_PID its process, as
// bench/x11-show-send does: counter server_ms_per_frame, the server's processor time per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/clock_state.h"
#include "app/program.h"
#include "bench/show_keys.h"
#include "hosts/common/screen_changes.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/presenter.h"

namespace lw {
namespace {

constexpr double framesPerSecond = 60;
constexpr double firstFrameSeconds = 5, lastFrameSeconds = 15;
constexpr int shownWaits = 200;  // 10 ms each: the window mapped at its full-screen size

// Processor seconds a process has used, all its threads, or -1 when it cannot be read.
double processSeconds(const std::string& pid) {
  std::error_code error;
  double seconds = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    if (stat >> ns) seconds += double(ns) / 1e9, any = true;
  }
  return any ? seconds : -1;
}

struct Window {
  SDL_Window* window = nullptr;
  ~Window() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void showSentToX11(benchmark::State& state) {
  const char* server = std::getenv("LW_BENCH_X_SERVER_PID");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (server == nullptr || SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("needs an X server (DISPLAY) and LW_BENCH_X_SERVER_PID: bench/x11-show-send runs it");
    return;
  }
  Window w;
  SDL_DisplayMode mode;
  SDL_GetDesktopDisplayMode(0, &mode);
  w.window = SDL_CreateWindow("show", 0, 0, mode.w, mode.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
  for (int i = 0; i < shownWaits && w.window != nullptr; ++i) {
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GetWindowSize(w.window, &width, &height);
    if ((SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN) != 0 && width == mode.w && height == mode.h) break;
    SDL_Delay(10);
  }
  std::unique_ptr<Presenter> presenter = w.window != nullptr ? sharedImagePresenter(w.window) : nullptr;
  if (!presenter) {
    state.SkipWithError("no shared image on this X server");
    return;
  }
  const double pace = double(state.range(0));
  long long frames = 0, pixels = 0;
  double serverSeconds = 0;
  for (auto _ : state) {
    HeadlessHost host;
    Platform pf(host);
    ClockState s{pf};
    ScreenChanges changes;
    typeShowKeys(host);
    const double before = processSeconds(server);
    const Uint64 start = SDL_GetTicks64();
    for (double t = firstFrameSeconds; t < lastFrameSeconds; t += 1 / framesPerSecond) {
      host.at(t, [&, t](Platform& p) {
        if (pace > 0) {
          const double dueMs = (t - firstFrameSeconds) * 1000;
          const double nowMs = double(SDL_GetTicks64() - start);
          if (dueMs > nowMs) SDL_Delay(Uint32(dueMs - nowMs));
        }
        changes.collect(p);
        pixels += presenter->present(p, changes).pixels;
        ++frames;
      });
    }
    host.endAt(lastFrameSeconds);
    runProgram(s);
    SDL_PumpEvents();
    serverSeconds += processSeconds(server) - before;
  }
  state.counters["server_ms_per_frame"] = 1000 * serverSeconds / double(frames);
  state.counters["sent_mpx_per_frame"] = double(pixels) / 1e6 / double(frames);
}
BENCHMARK(showSentToX11)->Arg(0)->Arg(framesPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lw
