// Lines per second of the show's drawing on the emulated machine, against SDL2's software renderer
// drawing the same lines (same integer ends, SDL clipping itself) on a 320x200 surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphic/figures.h"
#include "hosts/headless/headless_host.h"

namespace lw {
namespace {

constexpr int showWidth = 320;
constexpr int showHeight = 200;
constexpr float benchSpeed = 0.3f;
constexpr int figureSeeds = 24;
constexpr std::size_t sampledLines = 1000;

// One line in two forms: world coordinates for the machine, which maps them itself, and rounded
// pixels for SDL.
struct ShowLine {
  Segment world;
  int colour;
  int x1, y1, x2, y2;  // the ends in screen pixels, as the world window maps them
};

// A world point on the full screen: the world square (-1,-1)-(1,1) over 320x200, y up.
int columnOf(float x) { return int(std::nearbyint((x + 1) * float(showWidth - 1) / 2)); }
// The y axis is flipped: y = 1 gives row 0 and y = -1 gives row 199. A half is rounded to the even
// number in the default rounding mode, so y = 0 gives 99.5 and then row 100.
int rowOf(float y) { return int(std::nearbyint((1 - y) * float(showHeight - 1) / 2)); }

// Every line of F1 (three passes) and F2 for a number of seeds at speed 0.3, in drawing order.
std::vector<ShowLine> showLines() {
  HeadlessHost host;
  Platform pf(host);
  std::vector<ShowLine> lines;
  for (int seed = 0; seed < figureSeeds; ++seed) {
    // Pass 0 stands for F2 and passes 1 to 3 for F1. With seed * 4 + pass, every pair gets a
    // random seed of its own, from 0 to 95.
    for (int pass = 0; pass <= 3; ++pass) {
      pf.seedRandom(float(seed * 4 + pass));
      const Figure figure = pass == 0 ? Figure::F2 : Figure::F1;
      const FigureConstants k = drawFigureConstants(pf, figure, pass);
      forEachFigureStep(figure, k, benchSpeed, [&](StepEnds e, int colour) {
        for (int line = 1; line <= mirrorLineCount; ++line) {
          const Segment g = mirrorLine(line, e);
          lines.push_back({g, colour, columnOf(g.x1), rowOf(g.y1), columnOf(g.x2), rowOf(g.y2)});
        }
      });
    }
  }
  return lines;
}

// Built at the first call and then shared, so both renderers walk the same list in the same order,
// which matters where later lines cover earlier ones.
const std::vector<ShowLine>& lines() {
  static const std::vector<ShowLine> all = showLines();
  return all;
}

// The emulated side of the comparison. host is declared before pf because members are initialised
// in that order and pf is built on it. The world window lets draw pass world coordinates straight
// through.
struct Machine {
  HeadlessHost host;
  Platform pf{host};
  Machine() {
    pf.setScreenMode(13);
    pf.setWorldWindow(-1, -1, 1, 1);
  }
  void draw(const ShowLine& l) { pf.drawLine(l.world.x1, l.world.y1, l.world.x2, l.world.y2, l.colour); }
  void draw() {
    for (const ShowLine& l : lines()) draw(l);
  }
  void clear() { pf.clearScreen(); }
};

// The SDL side, drawing into a surface in memory that it owns. The palette is held by reference,
// so the array passed in must outlive this object.
struct SoftwareRenderer {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  const std::array<std::uint32_t, 256>& palette;
  explicit SoftwareRenderer(int bits, const std::array<std::uint32_t, 256>& rgb)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, showWidth, showHeight, bits,
                                               bits == 8 ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_ARGB8888)),
        renderer(nullptr), palette(rgb) {
    // An indexed surface stores palette positions, so it takes over the machine's 256 colours
    // before anything is drawn. The shifts split an entry into its channels: 0x123456 becomes
    // 0x12, 0x34 and 0x56.
    if (bits == 8) {
      std::array<SDL_Color, 256> colours{};
      for (int i = 0; i < 256; ++i)
        colours[i] = {Uint8(rgb[i] >> 16), Uint8(rgb[i] >> 8), Uint8(rgb[i]), 255};
      SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, 256);
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  ~SoftwareRenderer() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw(const ShowLine& l) {
    const std::uint32_t c = palette[std::size_t(l.colour)];
    SDL_SetRenderDrawColor(renderer, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    SDL_RenderDrawLine(renderer, l.x1, l.y1, l.x2, l.y2);
  }
  void draw() {
    for (const ShowLine& l : lines()) draw(l);
    // SDL queues drawing commands; the flush carries them out, so that the timed loop includes the
    // drawing itself.
    SDL_RenderFlush(renderer);
  }
  void clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
  }
  std::uint32_t rgb(int x, int y) const {
    // pitch counts bytes, so the row is found on a byte pointer before it is read as 32-bit
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 1) return palette[row[x]];
    // Masking off alpha leaves 0xRRGGBB, the form in which compare sets it against the machine's
    // palette entry.
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
  }
};

struct Difference {
  int differ = 0;  // pixels of another colour
  int lit = 0;     // pixels the machine drew
};

// Compares colours rather than indices, so two palette entries of equal colour count as the same.
// lit counts the machine's pixels that are not index 0, a scale for judging differ.
Difference compare(const Machine& machine, const SoftwareRenderer& sdl) {
  Difference d;
  for (int y = 0; y < showHeight; ++y) {
    for (int x = 0; x < showWidth; ++x) {
      d.differ += machine.pf.palette()[machine.pf.pixel(x, y)] != sdl.rgb(x, y);
      d.lit += machine.pf.pixel(x, y) != 0;
    }
  }
  return d;
}

void showLinesOnTheMachine(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) machine.draw();
  state.SetItemsProcessed(state.iterations() * std::int64_t(lines().size()));
}
BENCHMARK(showLinesOnTheMachine)->Unit(benchmark::kMillisecond);

// Arg: bits per pixel of the surface. Counters: pixels whose colour differs from the machine's picture.
void showLinesOnSdlSoftware(benchmark::State& state) {
  // Needed here only for its palette; the timed loop draws nothing on it.
  Machine reference;
  SoftwareRenderer sdl(int(state.range(0)), reference.pf.palette());
  for (auto _ : state) sdl.draw();
  state.SetItemsProcessed(state.iterations() * std::int64_t(lines().size()));

  // A new pair, outside the timed loop, draws the whole list once each for the picture counters.
  Machine machine;
  SoftwareRenderer fresh(int(state.range(0)), machine.pf.palette());
  machine.draw();
  fresh.draw();
  const Difference whole = compare(machine, fresh);
  state.counters["lines"] = double(lines().size());
  state.counters["pixels_differ"] = whole.differ;
  state.counters["pixels_lit"] = whole.lit;

  // Lines one at a time on a black screen: how far the two rasterisers part.
  Difference single;
  int linesDiffering = 0, unclipped = 0, unclippedDiffering = 0;
  // The step spreads the sample over the whole list: 12345 lines give step 12 and 1029 samples.
  // The list must hold at least sampledLines lines, as the integer division would otherwise give a
  // step of 0.
  for (std::size_t i = 0; i < lines().size(); i += lines().size() / sampledLines) {
    machine.clear();
    fresh.clear();
    machine.draw(lines()[i]);
    fresh.draw(lines()[i]);
    // Drawing a single line does not flush, and compare reads the surface's memory directly.
    SDL_RenderFlush(fresh.renderer);
    const Difference d = compare(machine, fresh);
    single.differ += d.differ, single.lit += d.lit;
    linesDiffering += d.differ > 0;
    const ShowLine& l = lines()[i];
    // With both ends on the screen no clipping takes place, so a difference in such a line comes
    // from the rasterisers alone.
    const bool onScreen = std::min({l.x1, l.x2, l.y1, l.y2}) >= 0 && std::max(l.x1, l.x2) < showWidth &&
                          std::max(l.y1, l.y2) < showHeight;
    unclipped += onScreen;
    unclippedDiffering += onScreen && d.differ > 0;
  }
  state.counters["sample_unclipped"] = unclipped;
  state.counters["sample_unclipped_differing"] = unclippedDiffering;
  state.counters["sample_lines_differing"] = linesDiffering;
  state.counters["sample_pixels_differ"] = single.differ;
  state.counters["sample_pixels_lit"] = single.lit;
}
// The argument 8 selects the indexed surface; 32 selects ARGB8888.
BENCHMARK(showLinesOnSdlSoftware)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lw
