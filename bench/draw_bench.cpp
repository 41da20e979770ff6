// Drawing speed of the emulated display: far-off lines, boxes, flood fills and text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"

namespace lw {
namespace {

struct Line {
  float x1, y1, x2, y2;
};

// Lines through the screen whose ends lie up to 40000 pixels away, as steep tangents give.
std::vector<Line> farLines(int count) {
  // The fixed seed repeats the same lines from run to run, so timings stay comparable.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> far(-40000, 40000), onX(0, 319), onY(0, 199);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    const float px = onX(random), py = onY(random), ax = far(random), ay = far(random);
    // The second end is the first mirrored through (px, py), which puts the line's midpoint on the
    // screen: px = 100 and ax = -30000 give 30200, and the two average 100.
    lines.push_back({ax, ay, 2 * px - ax, 2 * py - ay});
  }
  return lines;
}

void drawLineFarOff(benchmark::State& state) {
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(13);
  const std::vector<Line> lines = farLines(1024);
  std::size_t next = 0;
  for (auto _ : state) {
    // The 1024 lines are a multiple of the 256 colours, so a line keeps its colour each time the
    // list starts over.
    const Line& l = lines[next++ % lines.size()];
    pf.drawLine(l.x1, l.y1, l.x2, l.y2, int(next & 255));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(drawLineFarOff);

void fillBoxFullScreen(benchmark::State& state) {
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(int(state.range(0)));
  int colour = 0;
  for (auto _ : state) pf.fillBox(0, 0, float(pf.width() - 1), float(pf.height() - 1), ++colour & 15);
  // Items are pixels, which makes the rates of the two screen modes comparable despite their
  // different sizes.
  state.SetItemsProcessed(state.iterations() * pf.width() * pf.height());
}
BENCHMARK(fillBoxFullScreen)->Arg(12)->Arg(13);

// A disc inside a circle outline, refilled in alternating colours.
void floodFillDisc(benchmark::State& state) {
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(12);
  pf.drawCircle(320, 240, 200, 15);
  int colour = 1;
  for (auto _ : state) {
    // After the first fill, each one meets a disc of the other colour. Neither colour may be 15,
    // the border that stops the fill.
    colour = colour == 1 ? 2 : 1;
    pf.floodFill(320, 240, colour, 15);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(floodFillDisc);

void printTextLines(benchmark::State& state) {
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(12);
  const std::string line = "TIME 12:34:56  DATE 01-02-2003  ALARM  7:30 AM  SNOOZE";
  for (auto _ : state) {
    // Placing the cursor again each time prints over the same spot instead of moving down the
    // screen. Items are characters here.
    pf.locate(10, 5);
    pf.printText(line, false);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(line.size()));
}
BENCHMARK(printTextLines);

}  // namespace
}  // namespace lw
