// The picture's place and scaling in a window, and the painting of only what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/common/picture_scaling.h"
#include "hosts/sdl/send_rects.h"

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

// A small machine display: 40x30 pixels of palette indices, five tiles across and eight down.
struct PainterFixture : ::testing::Test {
  static constexpr int w = 40, h = 30;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(w * h, 0);
  std::array<std::uint32_t, 256> palette{};
  PicturePainter painter;
  int outW = 80, outH = 62;  // the 4:3 picture is 80x60, 2x both ways, a bar row above and below
  std::vector<std::uint32_t> out = std::vector<std::uint32_t>(outW * outH, 0xDEADBEEF);
  DirtyArea area;

  PainterFixture() {
    palette[0] = 0x000000;
    palette[1] = 0x0000AA;
    palette[12] = 0xFF5555;
    painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0xFF000000});
    area.reset(h);
  }
  MachineFrame frame() { return {pixels.data(), w, h, &palette}; }
  std::vector<Rect> paint(bool paletteChanged = false) {
    std::vector<Rect> painted = painter.paint(frame(), area, paletteChanged, out.data(), outW);
    area.clear();
    return painted;
  }
  std::uint32_t at(int x, int y) const { return out[y * outW + x]; }
};

TEST_F(PainterFixture, FirstPaintFillsBarsAndScalesSharply) {
  pixels[1 * w + 3] = 12;
  EXPECT_EQ(paint(), (std::vector<Rect>{{0, 0, outW, outH}}));
  EXPECT_EQ(painter.picture(), (Rect{0, 1, 80, 60}));
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      bool red = (x == 6 || x == 7) && (y == 3 || y == 4);
      EXPECT_EQ(at(x, y), red ? 0xFFFF5555u : 0xFF000000u) << x << "," << y;
    }
  }
}

TEST_F(PainterFixture, OnlyPixelsThatReallyChangedArePainted) {
  paint();
  std::fill(out.begin(), out.end(), 0xDEADBEEF);
  pixels[10 * w + 20] = 1;
  pixels[29 * w + 39] = 12;
  pixels[29 * w + 36] = 12;
  // The machine's hint covers every pixel; only (20, 10) differs, and two pixels of the bottom row
  // two apart, which go as one run.
  area.mark(0, h - 1, 0, w - 1);
  EXPECT_EQ(paint(), (std::vector<Rect>{{40, 21, 2, 2}, {72, 59, 8, 2}}));
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      bool bottomRun = y == 59 || y == 60;
      std::uint32_t expected = x / 2 == 20 && (y - 1) / 2 == 10               ? 0xFF0000AAu
                               : bottomRun && (x / 2 == 39 || x / 2 == 36)      ? 0xFFFF5555u
                               : bottomRun && (x / 2 == 37 || x / 2 == 38)      ? 0xFF000000u
                                                                                : 0xDEADBEEFu;
      ASSERT_EQ(at(x, y), expected) << x << "," << y;
    }
  }
  area.mark(0, h - 1, 0, w - 1);
  EXPECT_TRUE(paint().empty()) << "nothing new";
}

TEST_F(PainterFixture, RunsInLineJoinDown) {
  paint();
  for (int y = 0; y < 20; ++y) pixels[y * w + 17] = 12;
  area.mark(0, 19, 17, 17);
  EXPECT_EQ(paint(), (std::vector<Rect>{{34, 1, 2, 40}})) << "twenty rows down, one rectangle";
}

TEST_F(PainterFixture, ChangedPaletteOrModeRepaintsThePictureNotTheBars) {
  paint();
  std::fill(out.begin(), out.end(), 0xDEADBEEF);
  palette[0] = 0x102030;
  EXPECT_EQ(paint(true), (std::vector<Rect>{{0, 1, 80, 60}}));
  EXPECT_EQ(at(0, 0), 0xDEADBEEFu) << "the bars are not painted again";
  EXPECT_EQ(at(0, 1), 0xFF102030u);
  std::vector<std::uint8_t> wide(80 * 30, 12);
  MachineFrame other{wide.data(), 80, 30, &palette};
  EXPECT_EQ(painter.paint(other, area, false, out.data(), outW), (std::vector<Rect>{{0, 1, 80, 60}}));
  EXPECT_EQ(at(79, 1), 0xFFFF5555u);
}

TEST_F(PainterFixture, BarsTakeTheirColourAloneThroughEveryKindOfPaint) {
  struct Case { int outW, outH; std::vector<Rect> bars; };
  const Case cases[] = {
      {80, 62, {{0, 0, 80, 1}, {0, 61, 80, 1}}},    // above and below
      {100, 60, {{0, 0, 10, 60}, {90, 0, 10, 60}}},  // beside
  };
  for (const Case& c : cases) {
    outW = c.outW, outH = c.outH;
    out.assign(std::size_t(outW) * outH, 0xDEADBEEF);
    painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0xFF000000});
    pixels[5 * w + 7] = 12;
    paint();
    const std::vector<std::uint32_t> quiet = out;
    const Rect p = painter.picture();
    auto inBar = [&](int x, int y) { return x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h; };
    // Each time: the bars in the colour, the picture as without them.
    auto expectBars = [&](std::uint32_t colour, const char* after) {
      for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
          ASSERT_EQ(at(x, y), inBar(x, y) ? colour : quiet[std::size_t(y) * outW + x])
              << after << ": " << x << "," << y << " in " << outW << "x" << outH;
        }
      }
    };
    painter.setBarColour(0x00AA00);
    EXPECT_EQ(paint(), c.bars) << "the bars alone";
    expectBars(0xFF00AA00u, "lit");
    painter.setBarColour(0x00AA00);
    EXPECT_TRUE(paint().empty()) << "the same colour again";
    painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0xFF000000});
    EXPECT_EQ(paint(), (std::vector<Rect>{{0, 0, outW, outH}}));
    expectBars(0xFF00AA00u, "a new output");
    // Back to black with a new palette (of a colour the picture does not show): the bars and the
    // picture.
    painter.setBarColour(0);
    palette[1] ^= 0x000100;
    std::vector<Rect> both = c.bars;
    both.push_back(p);
    EXPECT_EQ(paint(true), both);
    expectBars(0xFF000000u, "black again");
    painter.setBarColour(0xFF5555);
    pixels[5 * w + 7] = 0;
    area.mark(5, 5, 7, 7);
    std::vector<Rect> painted = paint();
    EXPECT_EQ(painted.size(), c.bars.size() + 1) << "the bars and the changed tile";
    pixels[5 * w + 7] = 12;
    area.mark(5, 5, 7, 7);
    paint();
    expectBars(0xFFFF5555u, "beside a change");
  }
}

TEST_F(PainterFixture, FilteredRestBlendsNeighbours) {
  // 40 columns over 60 output columns: factor 1, then linear filtering.
  outW = 60;
  outH = 45;
  out.assign(outW * outH, 0);
  painter.setOutput(outW, outH, PixelLayout{16, 8, 0, 0});
  for (int y = 0; y < h; ++y) pixels[y * w + 4] = 12;
  paint();
  int y = painter.picture().y + 1;
  std::uint32_t seen = 0;
  for (int x = 0; x < outW; ++x) seen |= at(x, y) != 0 && at(x, y) != 0xFF5555 ? 1 : 0;
  EXPECT_EQ(seen, 1u) << "some column mixes red and black";
}

TEST(RectsToSend, MostlyPaintedBandsGoWholeAcross) {
  // Two stars far apart; a band half painted in two pieces; a band a quarter painted.
  std::vector<Rect> painted{{10, 0, 8, 4}, {300, 100, 8, 4}, {0, 50, 200, 10}, {150, 52, 100, 10},
                            {0, 200, 100, 4}};
  std::vector<Rect> sent = rectsToSend(painted, 400);
  EXPECT_EQ(sent, (std::vector<Rect>{{10, 0, 8, 4}, {0, 50, 400, 12}, {300, 100, 8, 4}, {0, 200, 100, 4}}));
  EXPECT_TRUE(rectsToSend({}, 400).empty());
}

// Painting changes bit by bit, and sending only what each paint reports, must give the same
// picture as painting the final frame afresh: both modes, whole, filtered and mixed (whole columns,
// filtered rows) scales, pictures larger and smaller than the display.
TEST(PicturePainter, PartialPaintsOfRandomRectanglesMatchAFreshPaint) {
  std::array<std::uint32_t, 256> palette{};
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010305u;
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  struct Case { int w, h, outW, outH; };
  const Case cases[] = {{640, 480, 1280, 960}, {640, 480, 1440, 1080}, {640, 480, 500, 377},
                        {320, 200, 1600, 1200}, {320, 200, 1280, 960}, {320, 200, 1500, 1100},
                        {320, 200, 300, 190}, {320, 200, 3840, 2160},
                        {640, 480, 128, 96}};  // a fifth: every column a copy, yet no enlargement
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pixels(std::size_t(c.w) * c.h);
    for (auto& p : pixels) p = std::uint8_t(next(256));
    MachineFrame frame{pixels.data(), c.w, c.h, &palette};
    std::vector<std::uint32_t> out(std::size_t(c.outW) * c.outH), sent(out.size()), fresh(out.size());
    PicturePainter painter;
    painter.setOutput(c.outW, c.outH, PixelLayout{});
    DirtyArea area;
    area.reset(c.h);
    auto send = [&](const std::vector<Rect>& rects) {
      for (const Rect& r : rects) {
        for (int y = r.y; y < r.y + r.h; ++y) {
          std::copy_n(out.begin() + std::ptrdiff_t(y) * c.outW + r.x, r.w, sent.begin() + std::ptrdiff_t(y) * c.outW + r.x);
        }
      }
    };
    send(painter.paint(frame, area, false, out.data(), c.outW));
    for (int round = 0; round < 12; ++round) {
      for (int n = int(next(6)); n >= 0; --n) {
        int x = int(next(c.w)), y = int(next(c.h));
        int right = std::min(c.w - 1, x + int(next(40))), bottom = std::min(c.h - 1, y + int(next(40)));
        std::uint8_t ink = std::uint8_t(next(256));
        for (int yy = y; yy <= bottom; ++yy) std::fill(&pixels[yy * c.w + x], &pixels[yy * c.w + right] + 1, ink);
        // The hint may be wider than what was written, as a line's is.
        area.mark(y, bottom, std::max(0, x - int(next(3) * 20)), right);
      }
      send(painter.paint(frame, area, false, out.data(), c.outW));
      area.clear();
    }
    PicturePainter again;
    again.setOutput(c.outW, c.outH, PixelLayout{});
    again.paint(frame, area, false, fresh.data(), c.outW);
    EXPECT_EQ(out, fresh) << c.w << "x" << c.h << " over " << c.outW << "x" << c.outH;
    EXPECT_EQ(sent, fresh) << c.w << "x" << c.h << " over " << c.outW << "x" << c.outH;
  }
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Before the machine's first mode (and while a restart has none) there is no picture: the next
// one is sent where it goes, not where the missing one was.
TEST(PicturePainter, APictureAfterNoneIsSentWhereItGoes) {
  std::array<std::uint32_t, 256> palette{};
  std::vector<std::uint8_t> pixels(320 * 200, 7);
  std::vector<std::uint32_t> out(1600 * 1000);
  PicturePainter painter;
  painter.setOutput(1600, 1000, PixelLayout{});
  DirtyArea area;
  painter.paint(MachineFrame{pixels.data(), 0, 0, &palette}, area, false, out.data(), 1600);
  area.reset(200);
  std::vector<Rect> sent = painter.paint(MachineFrame{pixels.data(), 320, 200, &palette}, area, false, out.data(), 1600);
  EXPECT_NE(std::find(sent.begin(), sent.end(), pictureRect(1600, 1000)), sent.end());
}

}  // namespace
}  // namespace lw
