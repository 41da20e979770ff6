// Modes, palettes, colour mapping, viewport, world window and the rows handed to the backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

// Each test draws through a Platform built on its own recording host, then checks the screen
// through the Platform's pixels and getters and checks prints and mode changes through the host's
// log. Apart from the first test, each sets a mode before it draws, because without one the
// drawing calls do nothing. Palette and written-row reports are handed over once by the take
// calls, so a test takes what the mode change left before it looks at its own drawing. The host is
// declared first because the Platform is constructed on it and must be destroyed before it.
struct Display : ::testing::Test {
  test::RecordingHost host;
  Platform pf{host};
};

TEST_F(Display, NothingDrawsBeforeAMode) {
  pf.plot(1, 1, 3);
  pf.drawLine(0, 0, 100, 100, 3);
  pf.fillBox(0, 0, 100, 100, 3);
  pf.drawCircle(10, 10, 5, 3);
  pf.floodFill(1, 1, 3);
  pf.setViewport(0, 0, 10, 10, 3, 4);
  pf.clearScreen();
  pf.locate(2, 2);
  pf.printText("x");
  EXPECT_EQ(pf.screenMode(), 0);
  EXPECT_EQ(pf.pixel(1, 1), 0);
  EXPECT_TRUE(host.prints.empty());
}

TEST_F(Display, ModesSetTheirGeometryAndOnlyARealChangeResets) {
  struct Case {
    int mode, width, height, rows, columns, cell;
  };
  // Rows follow from the cell height: 480 / 16 = 30 in mode 12 and 200 / 8 = 25 in mode 13.
  for (const Case c : {Case{12, 640, 480, 30, 80, 16}, Case{13, 320, 200, 25, 40, 8}}) {
    pf.setScreenMode(c.mode);
    EXPECT_EQ(pf.screenMode(), c.mode);
    EXPECT_EQ(pf.width(), c.width);
    EXPECT_EQ(pf.height(), c.height);
    EXPECT_EQ(pf.textRows(), c.rows);
    EXPECT_EQ(pf.textColumns(), c.columns);
    EXPECT_EQ(pf.cellHeight(), c.cell);
  }
  EXPECT_EQ(host.modes, (std::vector<int>{12, 13}));

  // Dirty the state, then set the same mode and some unknown ones: nothing changes.
  pf.setViewport(10, 10, 50, 50, noColour, noColour, false);
  pf.setTextColour(4);
  pf.locate(3, 5);
  // With the viewport's origin at 10,10 this lands on screen pixel 10,10, which must survive the
  // mode calls below.
  pf.plot(0, 0, 9);
  for (int mode : {13, 0, 1, 7, 12345, -13}) pf.setScreenMode(mode);
  EXPECT_EQ(pf.screenMode(), 13);
  EXPECT_EQ(pf.pixel(10, 10), 9);
  EXPECT_EQ(pf.textColour(), 4);
  EXPECT_EQ(host.modes.size(), 2u);

  // A real change clears screen, viewport, world window, text colour and cursor.
  pf.setWorldWindow(0, 0, 1, 1);
  pf.setScreenMode(12);
  EXPECT_EQ(test::litPixels(pf), 0);
  EXPECT_EQ(pf.textColour(), 15);
  EXPECT_EQ(pf.cursorRow(), 1);
  EXPECT_EQ(pf.cursorColumn(), 1);
  // Had the 0 to 1 world window outlived the mode change, this point would map far off the screen.
  pf.plot(600, 400, 2);  // screen coordinates, no clip, no world window
  EXPECT_EQ(pf.pixel(600, 400), 2);
}

TEST_F(Display, PalettesAreTheVgaDefaults) {
  struct Entry {
    int index;
    std::uint32_t rgb;
  };
  pf.setScreenMode(12);
  EXPECT_TRUE(pf.takePaletteChange());
  // Taking the change clears it, so a second take reports nothing until another mode is set.
  EXPECT_FALSE(pf.takePaletteChange());
  for (const Entry e : {Entry{0, 0x000000}, {1, 0x0000AA}, {4, 0xAA0000}, {6, 0xAA5500}, {7, 0xAAAAAA},
                        {8, 0x555555}, {9, 0x5555FF}, {14, 0xFFFF55}, {15, 0xFFFFFF}}) {
    EXPECT_EQ(pf.palette()[e.index], e.rgb) << "mode 12 colour " << e.index;
  }
  pf.setScreenMode(13);
  EXPECT_TRUE(pf.takePaletteChange());
  for (const Entry e : {Entry{6, 0xAA5500}, {14, 0xFFFF55}, {16, 0x000000}, {23, 0x616161}, {31, 0xFFFFFF},
                        {32, 0x0000FF}, {34, 0x7D00FF}, {36, 0xFF00FF}, {40, 0xFF0000}, {44, 0xFFFF00},
                        {48, 0x00FF00}, {52, 0x00FFFF}, {55, 0x0041FF}, {56, 0x7D7DFF}, {80, 0xB6B6FF},
                        {104, 0x000071}, {128, 0x383871}, {152, 0x515171}, {176, 0x000041}, {200, 0x202041},
                        {247, 0x2C3041}, {248, 0x000000}, {255, 0x000000}}) {
    EXPECT_EQ(pf.palette()[e.index], e.rgb) << "mode 13 colour " << e.index;
  }
}

TEST_F(Display, ColoursMapIntoTheModesRange) {
  struct Case {
    int mode, colour, index;
  };
  // Mode 12 holds colours above 15 at 15, yet a negative one keeps its low four bits: -2 becomes
  // 14. Mode 13 keeps the low eight bits throughout: 300 - 256 = 44 and -1 becomes 255.
  for (const Case c : {Case{12, 9, 9}, {12, 16, 15}, {12, 300, 15}, {12, -2, 14}, {13, 200, 200},
                       {13, 300, 44}, {13, -1, 255}, {13, 256, 0}}) {
    pf.setScreenMode(c.mode);
    pf.plot(5, 5, c.colour);
    EXPECT_EQ(pf.pixel(5, 5), c.index) << "mode " << c.mode << " colour " << c.colour;
  }
}

TEST_F(Display, ViewportClipsFillsFramesAndMovesTheOrigin) {
  pf.setScreenMode(13);
  // The fill is 3 and the frame 5. The frame lies one pixel outside the corners, at columns 19 and
  // 61 and rows 9 and 41, so 18,9 stays black.
  pf.setViewport(60, 40, 20, 10, 3, 5, false);  // corners in any order: 20,10 - 60,40
  for (auto [x, y, colour] : std::vector<std::tuple<int, int, int>>{
           {20, 10, 3}, {60, 40, 3}, {19, 9, 5}, {61, 41, 5}, {40, 9, 5}, {61, 25, 5}, {18, 9, 0}}) {
    EXPECT_EQ(pf.pixel(x, y), colour) << x << "," << y;
  }
  pf.plot(0, 0, 7);  // relative to the top-left corner
  EXPECT_EQ(pf.pixel(20, 10), 7);
  pf.fillBox(-500, -500, 500, 500, 8);
  EXPECT_EQ(pf.pixel(19, 10), 5);  // the frame stays
  // The inside is 41 x 31 pixels. The frame adds two rows of 43, corners included, and two sides
  // of 31.
  EXPECT_EQ(test::litPixels(pf), 41 * 31 + 43 * 2 + 31 * 2);

  pf.clearScreen();  // only the viewport
  EXPECT_EQ(pf.pixel(30, 30), 0);
  EXPECT_EQ(pf.pixel(19, 9), 5);

  pf.setViewport(-10, -10, 5000, 2);  // clamped to the screen; a frame would lie off it
  pf.fillBox(0, 0, 400, 400, 2);
  EXPECT_EQ(pf.pixel(319, 2), 2);
  // The clamped viewport ends at row 2, so the box must not reach row 3.
  EXPECT_EQ(pf.pixel(0, 3), 0);

  pf.resetViewport();
  pf.plot(319, 199, 4);
  EXPECT_EQ(pf.pixel(319, 199), 4);
}

TEST_F(Display, ViewportFrameIsClippedAtTheScreenEdge) {
  pf.setScreenMode(13);
  pf.setViewport(0, 0, 9, 9, noColour, 6);
  // Column 10 gives rows 0 to 10, which is 11 pixels, and row 10 adds columns 0 to 9, which is 10.
  // The left and top sides would fall at -1.
  EXPECT_EQ(test::litPixels(pf), 11 + 10);  // right and bottom only
  EXPECT_EQ(pf.pixel(10, 10), 6);
}

TEST_F(Display, PixelCoordinatesRoundHalvesToEven) {
  pf.setScreenMode(12);
  pf.plot(2.5f, 3.5f, 1);
  pf.plot(5.5f, 0.49f, 2);
  EXPECT_EQ(pf.pixel(2, 4), 1);
  EXPECT_EQ(pf.pixel(6, 0), 2);
  pf.setViewport(100, 100, 200, 200, noColour, noColour, false);
  // 0.5 rounds to 0 and 1.5 to 2. The origin is even, so adding it before or after the rounding
  // gives the same pixel.
  pf.plot(0.5f, 1.5f, 3);
  EXPECT_EQ(pf.pixel(100, 102), 3);
}

TEST_F(Display, WorldWindowMapsOntoTheViewportWithYUp) {
  pf.setScreenMode(12);
  pf.setWorldWindow(1278, 0, 0, 958);  // corners in any order; one unit is half a pixel
  struct Case {
    float x, y;
    int column, row;
  };
  // The window spans 1278 units over 639 pixel steps. For 3,955 both distances from the top left
  // are 3 units, or 1.5 pixels, which rounds to 2; for 5,953 they are 2.5 pixels, which also
  // rounds to 2.
  const Case screenCases[] = {{0, 958, 0, 0},      {1278, 0, 639, 479}, {1, 957, 0, 0},
                              {3, 955, 2, 2},      {5, 953, 2, 2},      {7, 951, 4, 4}};
  for (const Case& c : screenCases) {
    pf.plot(c.x, c.y, 9);
    EXPECT_EQ(pf.pixel(c.column, c.row), 9) << c.x << "," << c.y;
    // Several cases share a pixel, so each is erased lest the next pass on the one before.
    pf.plot(c.x, c.y, 0);
  }

  pf.setViewport(100, 50, 199, 149);  // 100 x 100 pixels
  pf.setWorldWindow(-1, -1, 1, 1);
  // Two units cover 99 pixel steps, 49.5 to a unit. The centre falls at column 149.5 and row 99.5,
  // which round to the even 150 and 100.
  const Case viewCases[] = {{0, 0, 150, 100}, {-1, -1, 100, 149}, {1, 1, 199, 50}, {-0.5f, 0.5f, 125, 75}};
  for (const Case& c : viewCases) {
    pf.plot(c.x, c.y, 10);
    EXPECT_EQ(pf.pixel(c.column, c.row), 10) << c.x << "," << c.y;
  }

  // Radii scale with the window's x axis: 0.5 units are 24.75 pixels, drawn as 25.
  pf.clearScreen();
  pf.drawCircle(0, 0, 0.5f, 11);
  EXPECT_EQ(pf.pixel(150 + 25, 100), 11);
  EXPECT_EQ(pf.pixel(150, 100 - 25), 11);

  pf.setWorldWindow(3, 1, 3, 2);  // empty: passed over
  pf.plot(1, 1, 12);
  // The point 1,1 still maps to the top right corner, so the earlier window stayed in force.
  EXPECT_EQ(pf.pixel(199, 50), 12);
}

TEST_F(Display, WrittenRowsAreReportedOnce) {
  pf.setScreenMode(12);
  const DirtyRows all = test::takeDirtyRows(pf);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.bottom, 479);
  DirtyRows none = test::takeDirtyRows(pf);
  // A top below the bottom is how an empty range shows.
  EXPECT_GT(none.top, none.bottom);

  pf.plot(3, 37, 1);
  pf.drawLine(0, 90, 600, 80, 2);
  // If this marked its row, the range below would stretch to 300.
  pf.plot(-3, 300, 1);  // off the screen: writes nothing
  const DirtyRows drawn = test::takeDirtyRows(pf);
  EXPECT_EQ(drawn.top, 37);
  EXPECT_EQ(drawn.bottom, 90);

  pf.locate(3, 10);
  pf.printText("x", false);
  const DirtyRows text = test::takeDirtyRows(pf);
  // Text row 3 covers pixel rows (3 - 1) * 16 = 32 to 47.
  EXPECT_EQ(text.top, 32);
  EXPECT_EQ(text.bottom, 47);
}

TEST_F(Display, WrittenColumnsAreReportedPerBandOfRows) {
  pf.setScreenMode(12);
  DirtyArea area;
  pf.takeDirtyArea(area);
  EXPECT_EQ(area.columns(479), (ColumnSpan{0, 639})) << "a new mode is written whole";
  // Taking merges into the area instead of replacing it, so the full-screen span has to be cleared
  // here.
  area.clear();
  pf.plot(3, 37, 1);
  pf.plot(300, 37, 1);
  pf.drawLine(10, 90, 600, 80, 2);
  pf.locate(3, 10);
  pf.printText("x", false);
  pf.takeDirtyArea(area);
  // The text cell also crosses row 37, but its columns 72 to 79 already lie within 3 to 300.
  EXPECT_EQ(area.columns(37), (ColumnSpan{3, 300}));
  EXPECT_EQ(area.columns(85), (ColumnSpan{10, 600})) << "a line marks the columns it spans";
  // Text column 10 starts at pixel (10 - 1) * 8 = 72. Rows 37 and 40 fall in different bands, so
  // the plotted points do not widen this span.
  EXPECT_EQ(area.columns(40), (ColumnSpan{72, 79})) << "a text cell marks its own columns";
  EXPECT_TRUE(area.columns(60).empty());
  pf.takeDirtyArea(area);
  EXPECT_EQ(area.rows().top, 32);
  EXPECT_EQ(area.rows().bottom, 90) << "taking nothing new keeps what was merged";
}

}  // namespace
}  // namespace lw
