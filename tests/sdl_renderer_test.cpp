// The choice between painting the window surface and a texture that the renderer scales, and the
// texture path's picture against the painted one (SDL's software renderer standing in for a GPU).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/sdl/renderer_choice.h"
#include "hosts/sdl/texture_presenter.h"

namespace lw {
namespace {

TEST(RendererChoice, GpuOnlyWhereAcceleratedUnlessAskedFor) {
  const RendererProbe none{}, card{true, "opengl", "AMD Radeon RX 580 (radeonsi)"},
      llvmpipe{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, soft{true, "software", ""};
  struct Case { RendererRequest request; const RendererProbe& probe; Presenting expected; };
  const Case cases[] = {
      {RendererRequest::Automatic, card, Presenting::Gpu},
      {RendererRequest::Automatic, llvmpipe, Presenting::Surface},
      {RendererRequest::Automatic, soft, Presenting::Surface},
      {RendererRequest::Automatic, none, Presenting::Surface},
      {RendererRequest::Gpu, llvmpipe, Presenting::Gpu},
      {RendererRequest::Gpu, soft, Presenting::Gpu},
      {RendererRequest::Gpu, none, Presenting::Surface},
      {RendererRequest::Surface, card, Presenting::Surface},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosePresenting(c.request, c.probe), c.expected)
        << rendererRequestName(c.request) << " with " << c.probe.name << " " << c.probe.glRenderer;
  }
  RendererRequest r = RendererRequest::Surface;
  EXPECT_TRUE(parseRendererRequest("gpu", r));
  EXPECT_EQ(r, RendererRequest::Gpu);
  EXPECT_TRUE(parseRendererRequest("auto", r));
  EXPECT_EQ(r, RendererRequest::Automatic);
  EXPECT_FALSE(parseRendererRequest("GPU", r));
  EXPECT_FALSE(parseRendererRequest("", r));
}

// A machine picture of blocks of one colour each, a window of outW x outH, and both paths.
struct BothPaths {
  int w, h, outW, outH;
  std::array<std::uint32_t, 256> palette{};
  std::vector<std::uint8_t> pixels;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<std::uint32_t> painted;
  PicturePainter painter;
  DirtyArea area;
  std::uint32_t bars = 0, shownBars = 0;  // the bars' colour, asked for and shown

  BothPaths(int w_, int h_, int outW_, int outH_)
      : w(w_), h(h_), outW(outW_), outH(outH_), pixels(std::size_t(w_) * h_),
        painted(std::size_t(outW_) * outH_) {
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = (i * 0x9E3779B1u) & 0xFFFFFF;
    target = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = target == nullptr ? nullptr : SDL_CreateSoftwareRenderer(target);
    painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0xFF000000});
    area.reset(h);
  }
  ~BothPaths() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (target != nullptr) SDL_FreeSurface(target);
  }
  MachineFrame frame() const { return {pixels.data(), w, h, &palette}; }
  void paintBlocks(int block, int seed) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = std::uint8_t((x / block * 7 + y / block * 13 + seed) % 256);
    }
    area.mark(0, h - 1, 0, w - 1);
  }
  void show(TexturePresenter& texture) {
    painter.setBarColour(bars);
    painter.paint(frame(), area, false, painted.data(), outW);
    texture.present(frame(), area, false, bars != shownBars, bars);
    shownBars = bars;
    area.clear();
  }
  std::uint32_t gpu(int x, int y) const {
    return static_cast<const std::uint32_t*>(target->pixels)[std::size_t(y) * (target->pitch / 4) + x];
  }
  std::uint32_t surface(int x, int y) const { return painted[std::size_t(y) * outW + x]; }
};

TEST(TexturePresenter, WholeScalesShowTheSamePixelsAsThePainter) {
  // 2x; 5x across and 6x down; 1x with bars left and right.
  for (auto [w, h, outW, outH] : {std::array{640, 480, 1280, 960}, std::array{320, 200, 1600, 1200},
                                  std::array{640, 480, 700, 480}}) {
    BothPaths both(w, h, outW, outH);
    ASSERT_NE(both.renderer, nullptr) << SDL_GetError();
    TexturePresenter texture(both.renderer);
    both.paintBlocks(1, 0);
    both.show(texture);
    both.paintBlocks(3, 5);  // a second frame, uploaded over the first
    both.show(texture);
    for (int y = h / 2; y < h / 2 + 9; ++y) {  // and a small change: only its rows go up
      std::fill_n(&both.pixels[std::size_t(y) * w + 20], 30, std::uint8_t(200));
    }
    both.area.mark(h / 2, h / 2 + 8, 20, 49);
    both.show(texture);
    both.bars = 0xFF5555;  // and the bars lit (where there are any)
    both.show(texture);
    int differ = 0;
    for (int y = 0; y < outH; ++y) {
      for (int x = 0; x < outW; ++x) differ += both.gpu(x, y) != both.surface(x, y);
    }
    EXPECT_EQ(differ, 0) << w << "x" << h << " in " << outW << "x" << outH;
  }
}

TEST(TexturePresenter, OtherScalesAgreeInsideEachMachinePixel) {
  // Linear against sharp-and-filtered: the two differ only near pixel edges, so compare each
  // block's centre.
  constexpr int block = 4;
  for (auto [w, h, outW, outH] : {std::array{640, 480, 1440, 1080}, std::array{320, 200, 1920, 1080}}) {
    BothPaths both(w, h, outW, outH);
    ASSERT_NE(both.renderer, nullptr) << SDL_GetError();
    TexturePresenter texture(both.renderer);
    both.paintBlocks(block, 1);
    both.show(texture);
    Rect p = pictureRect(outW, outH);
    for (int by = 0; by < h / block; ++by) {
      for (int bx = 0; bx < w / block; ++bx) {
        int x = p.x + (2 * bx * block + block) * p.w / (2 * w), y = p.y + (2 * by * block + block) * p.h / (2 * h);
        ASSERT_EQ(both.gpu(x, y), both.surface(x, y)) << "block " << bx << "," << by << " of " << outW << "x" << outH;
      }
    }
    EXPECT_EQ(both.gpu(0, 0), both.surface(0, 0)) << "bars";
  }
}

}  // namespace
}  // namespace lw
