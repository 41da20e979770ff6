// What painting the graphic show into a 3840x2160 full-screen window costs per frame, against a
// floor of writing the whole picture once by memset. The show's frames are taken from a headless
// run (F3, speed 5, layout 1, 30 minutes) at 60 a second, then painted as the window paints them.
// Counters: pixels painted and sent (the shared image's clip) per frame, as shares of the picture;
// the rectangles painted per frame; machine pixels that changed, as a share of the display. The
// X11 window's own way is measured too: the picture alone, repeated rows and (at 4K) columns left
// to the server, the rounds planned, at 3840x2160 and 1920x1080.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/clock_state.h"
#include "app/program.h"
#include "bench/show_keys.h"
#include "hosts/headless/headless_host.h"
#include "hosts/common/picture_painter.h"
#include "hosts/common/row_doublings.h"
#include "hosts/sdl/send_rects.h"

namespace lw {
namespace {

constexpr int screenWidth = 3840, screenHeight = 2160;
constexpr double framesPerSecond = 60;
constexpr double firstFrameSeconds = 5, lastFrameSeconds = 15;

struct ShowFrame {
  std::vector<std::uint8_t> pixels;
  DirtyArea area;
  bool paletteChanged = false;
};

struct RecordedShow {
  int width = 0, height = 0;
  std::array<std::uint32_t, 256> palette{};
  std::vector<ShowFrame> frames;
  double changedShare = 0;  // machine pixels changed per frame, over the display's
};

RecordedShow recordShow() {
  RecordedShow show;
  HeadlessHost host;
  Platform pf(host);
  ClockState s{pf};
  typeShowKeys(host);
  std::vector<std::uint8_t> before;
  long long changed = 0;
  for (double t = firstFrameSeconds; t < lastFrameSeconds; t += 1 / framesPerSecond) {
    host.at(t, [&](Platform& p) {
      ShowFrame frame;
      frame.area.reset(p.height());
      p.takeDirtyArea(frame.area);
      frame.paletteChanged = p.takePaletteChange();
      frame.pixels.assign(p.pixels(), p.pixels() + std::size_t(p.width()) * std::size_t(p.height()));
      if (before.size() == frame.pixels.size()) {
        for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != frame.pixels[i];
      }
      before = frame.pixels;
      show.width = p.width(), show.height = p.height(), show.palette = p.palette();
      show.frames.push_back(std::move(frame));
    });
  }
  host.endAt(lastFrameSeconds);
  runProgram(s);
  if (show.frames.size() > 1) {
    show.changedShare = double(changed) / double(show.frames.size() - 1) / double(before.size());
  }
  return show;
}

const RecordedShow& recorded() {
  static const RecordedShow show = recordShow();
  return show;
}

void showPaintedAt4K(benchmark::State& state) {
  const RecordedShow& show = recorded();
  std::vector<std::uint32_t> out(std::size_t(screenWidth) * screenHeight);
  long long painted = 0, sent = 0, frames = 0, rectangles = 0;
  Rect picture;
  for (auto _ : state) {
    PicturePainter painter;
    painter.setOutput(screenWidth, screenHeight, PixelLayout{});
    for (const ShowFrame& f : show.frames) {
      MachineFrame frame{f.pixels.data(), show.width, show.height, &show.palette};
      std::vector<Rect> rects = painter.paint(frame, f.area, f.paletteChanged, out.data(), screenWidth);
      if (frames++ < std::ssize(show.frames)) {
        for (const Rect& r : rects) painted += static_cast<long long>(r.w) * r.h;
        rectangles += std::ssize(rects);
        for (const Rect& r : clipToSend(rects)) sent += static_cast<long long>(r.w) * r.h;
      }
    }
    benchmark::DoNotOptimize(out.data());
    picture = painter.picture();
  }
  double area = double(picture.w) * picture.h * double(show.frames.size());
  state.SetItemsProcessed(state.iterations() * std::int64_t(show.frames.size()));
  state.counters["painted_share"] = double(painted) / area;
  state.counters["sent_share"] = double(sent) / area;
  state.counters["rectangles_per_frame"] = double(rectangles) / double(show.frames.size());
  state.counters["machine_changed_share"] = show.changedShare;
}
BENCHMARK(showPaintedAt4K)->Unit(benchmark::kMillisecond);

// As the X11 shared image paints and plans a frame: the picture alone in its buffer, rows that
// repeat left out, columns once each where they repeat whole (at 4K), then the rounds planned.
void showPaintedForServer(benchmark::State& state, int screenW, int screenH) {
  const RecordedShow& show = recorded();
  const Rect picture = pictureRect(screenW, screenH);
  const bool narrow = columnsRepeatWhole(show.width, screenW, screenH);
  const int imageW = narrow ? show.width : picture.w;
  std::vector<std::uint32_t> out(std::size_t(imageW) * std::size_t(picture.h));
  long long sent = 0, frames = 0, rounds = 0;
  for (auto _ : state) {
    PicturePainter painter;
    RowPlanner planner;
    painter.setOutput(screenW, screenH, PixelLayout{}, true, narrow);
    for (const ShowFrame& f : show.frames) {
      MachineFrame frame{f.pixels.data(), show.width, show.height, &show.palette};
      std::vector<Rect> rects = clipToSend(painter.paint(frame, f.area, f.paletteChanged, out.data(), imageW));
      const RowDoublings& plan = planner.plan(rects, painter.rowSources(), screenH);
      if (frames++ < std::ssize(show.frames)) {
        for (const Rect& r : rects) sent += static_cast<long long>(r.w) * r.h;
        rounds += std::ssize(plan.put);
        for (const std::vector<Rect>& copies : plan.copies) rounds += std::ssize(copies);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(show.frames.size()));
  state.counters["sent_share"] = double(sent) / (double(picture.w) * picture.h * double(show.frames.size()));
  state.counters["server_rects_per_frame"] = double(rounds) / double(show.frames.size());
}
BENCHMARK_CAPTURE(showPaintedForServer, at4K, screenWidth, screenHeight)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(showPaintedForServer, at1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);

// The floor: each frame's whole picture written once, by memset.
void wholePictureWrittenAt4K(benchmark::State& state) {
  const RecordedShow& show = recorded();
  std::vector<std::uint32_t> out(std::size_t(screenWidth) * screenHeight);
  Rect picture = pictureRect(screenWidth, screenHeight);
  for (auto _ : state) {
    for (std::size_t f = 0; f < show.frames.size(); ++f) {
      for (int y = picture.y; y < picture.y + picture.h; ++y) {
        std::memset(out.data() + std::size_t(y) * screenWidth + picture.x, int(f), std::size_t(picture.w) * 4);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(show.frames.size()));
}
BENCHMARK(wholePictureWrittenAt4K)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lw
