// The picture's place and scaling in a window, and the painting of only what changed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/sdl/picture_painter.h"
#include "platform/sdl/picture_scaling.h"

namespace lw {
namespace {

TEST(PictureRect, LargestCentred4To3) {
  struct Case { int w, h; Rect expected; };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},     // the default window
      {1920, 1080, {240, 0, 1440, 1080}}, // wide: bars left and right
      {800, 1000, {0, 200, 800, 600}},    // tall: bars above and below
      {641, 481, {0, 0, 641, 480}},       // odd sizes round down
      {0, 480, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(AxisTaps, WholeFactorsAreSharpCopies) {
  // 640 over 1280 and 200 over 1200 (320x200 shown at 4:3 in 1600x1200): plain repetition.
  for (auto [source, output] : {std::pair{640, 1280}, std::pair{200, 1200}, std::pair{320, 320}}) {
    int factor = output / source;
    std::vector<Tap> taps = axisTaps(source, output);
    ASSERT_EQ(int(taps.size()), output);
    for (int i = 0; i < output; ++i) EXPECT_EQ(taps[i], (Tap{i / factor, i / factor, 0})) << i;
  }
}

TEST(AxisTaps, RemainderBlendsOnlyAtPixelEdges) {
  // 200 rows over 960 (320x200 in a 1280x960 window): factor 4, the rest 960/800 filtered.
  EXPECT_EQ(wholeFactor(200, 960), 4);
  std::vector<Tap> taps = axisTaps(200, 960);
  int blended = 0;
  for (int i = 0; i < 960; ++i) {
    const Tap& t = taps[i];
    EXPECT_TRUE(t.weight == 0 || t.second == t.first + 1) << i;
    EXPECT_GE(t.first, i > 0 ? taps[i - 1].first : 0) << "monotonic at " << i;
    if (t.weight != 0) ++blended;
  }
  EXPECT_EQ(taps.front().first, 0);
  EXPECT_EQ(taps.back().first, 199);
  // Each of the 199 inner edges is softened by at most one or two output rows, never more.
  EXPECT_GT(blended, 0);
  EXPECT_LE(blended, 2 * 199);
}

// A small machine display: 8x4 pixels of palette indices.
struct PainterFixture : ::testing::Test {
  static constexpr int w = 8, h = 4;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(w * h, 0);
  std::array<std::uint32_t, 256> palette{};
  PicturePainter painter;
  int outW = 16, outH = 14;  // the 4:3 picture is 16x12: 2x across, 3x down, a bar row above and below
  std::vector<std::uint32_t> out = std::vector<std::uint32_t>(outW * outH, 0xDEADBEEF);

  PainterFixture() {
    palette[0] = 0x000000;
    palette[1] = 0x0000AA;
    palette[12] = 0xFF5555;
    painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0xFF000000});
  }
  MachineFrame frame() { return {pixels.data(), w, h, &palette}; }
  std::vector<Band> paint(DirtyRows rows, bool paletteChanged = false) {
    return painter.paint(frame(), rows, paletteChanged, out.data(), outW);
  }
  std::uint32_t at(int x, int y) const { return out[y * outW + x]; }
};

TEST_F(PainterFixture, FirstPaintFillsBarsAndScalesSharply) {
  pixels[1 * w + 3] = 12;
  EXPECT_EQ(paint({0, -1}), (std::vector<Band>{{0, outH - 1}}));
  EXPECT_EQ(painter.picture(), (Rect{0, 1, 16, 12}));
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      bool red = (x == 6 || x == 7) && y >= 4 && y <= 6;
      EXPECT_EQ(at(x, y), red ? 0xFFFF5555u : 0xFF000000u) << x << "," << y;
    }
  }
}

TEST_F(PainterFixture, OnlyRowsThatReallyChangedArePainted) {
  paint({0, -1});
  std::fill(out.begin(), out.end(), 0xDEADBEEF);
  pixels[2 * w + 0] = 1;
  // The machine's hint covers every row; only row 2 differs, shown on output rows 7 to 9.
  EXPECT_EQ(paint({0, h - 1}), (std::vector<Band>{{7, 9}}));
  for (int y = 0; y < outH; ++y) {
    std::uint32_t expected = y >= 7 && y <= 9 ? 0xFF000000u : 0xDEADBEEFu;
    EXPECT_EQ(at(5, y), expected) << y;
  }
  EXPECT_EQ(at(0, 9), 0xFF0000AAu);
  EXPECT_TRUE(paint({0, h - 1}).empty()) << "nothing new";
}

TEST_F(PainterFixture, ChangedPaletteOrModeRepaintsAll) {
  paint({0, -1});
  palette[0] = 0x102030;
  EXPECT_EQ(paint({0, -1}, true), (std::vector<Band>{{0, outH - 1}}));
  EXPECT_EQ(at(0, 0), 0xFF000000u) << "the bars stay black";
  EXPECT_EQ(at(0, 1), 0xFF102030u);
  std::vector<std::uint8_t> wide(16 * 4, 12);
  MachineFrame other{wide.data(), 16, 4, &palette};
  EXPECT_EQ(painter.paint(other, {0, -1}, false, out.data(), outW),
            (std::vector<Band>{{0, outH - 1}}));
  EXPECT_EQ(at(15, 1), 0xFFFF5555u);
}

TEST_F(PainterFixture, FilteredRestBlendsNeighbours) {
  // 8 columns over 12 output columns: factor 1, then linear filtering.
  outW = 12;
  outH = 9;
  out.assign(outW * outH, 0);
  painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0});
  for (int y = 0; y < h; ++y) pixels[y * w + 4] = 12;
  paint({0, -1});
  int y = painter.picture().y + 1;
  std::uint32_t seen = 0;
  for (int x = 0; x < outW; ++x) seen |= at(x, y) != 0 && at(x, y) != 0xFF5555 ? 1 : 0;
  EXPECT_EQ(seen, 1u) << "some column mixes red and black";
}

// Painting changes bit by bit must give the same picture as painting the final frame afresh, for
// sharp and for filtered sizes.
TEST(PicturePainter, PartialPaintsMatchAFreshPaint) {
  std::array<std::uint32_t, 256> palette{};
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010305u;
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (auto [outW, outH] : {std::pair{1280, 960}, std::pair{500, 377}, std::pair{300, 190}}) {
    const int w = 320, h = 200;
    std::vector<std::uint8_t> pixels(w * h);
    for (auto& p : pixels) p = std::uint8_t(next() >> 24);
    MachineFrame frame{pixels.data(), w, h, &palette};
    std::vector<std::uint32_t> out(outW * outH), fresh(outW * outH);
    PicturePainter painter;
    painter.setOutput(outW, outH, PixelLayout{});
    painter.paint(frame, {0, -1}, false, out.data(), outW);
    for (int round = 0; round < 20; ++round) {
      int top = int(next() % h), bottom = std::min(h - 1, top + int(next() % 8));
      for (int y = top; y <= bottom; ++y) pixels[y * w + next() % w] = std::uint8_t(next() >> 24);
      painter.paint(frame, {top, bottom}, false, out.data(), outW);
    }
    PicturePainter again;
    again.setOutput(outW, outH, PixelLayout{});
    again.paint(frame, {0, -1}, false, fresh.data(), outW);
    EXPECT_EQ(out, fresh) << outW << "x" << outH;
  }
}

}  // namespace
}  // namespace lw
