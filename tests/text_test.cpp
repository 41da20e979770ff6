// Text: whole cells from the embedded fonts, cursor rules, wrap and scroll.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/font.h"
#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

struct Text : ::testing::Test {
  test::RecordingHost host;
  Platform pf{host};

  // True when the cell shows `ch` in `colour` on colour 0, pixel for pixel.
  ::testing::AssertionResult cellShows(int row, int column, unsigned char ch, int colour) const {
    const std::uint8_t* glyph = font::glyphRows(ch, pf.cellHeight());
    const int top = (row - 1) * pf.cellHeight(), left = (column - 1) * font::cellWidth;
    for (int y = 0; y < pf.cellHeight(); ++y)
      for (int x = 0; x < font::cellWidth; ++x) {
        const int expected = (glyph[y] >> (7 - x)) & 1 ? colour : 0;
        if (pf.pixel(left + x, top + y) != expected)
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of cell " << row << ","
                                               << column << " is " << int(pf.pixel(left + x, top + y));
      }
    return ::testing::AssertionSuccess();
  }
  void expectCursor(int row, int column) const {
    EXPECT_EQ(pf.cursorRow(), row);
    EXPECT_EQ(pf.cursorColumn(), column);
  }
};

TEST_F(Text, CellsArePaintedWholeInBothModes) {
  for (int mode : {12, 13}) {
    pf.setScreenMode(mode);
    pf.fillBox(0, 0, 100, 60, 9);  // the background of a cell is painted too
    pf.setViewport(200, 100, 250, 150);  // and the viewport does not matter
    pf.setTextColour(14);
    pf.locate(2, 3);
    pf.printText("Ag", false);
    EXPECT_TRUE(cellShows(2, 3, 'A', 14)) << "mode " << mode;
    EXPECT_TRUE(cellShows(2, 4, 'g', 14)) << "mode " << mode;
    EXPECT_EQ(pf.pixel(16 + 16, pf.cellHeight()), 9);  // the next cell is untouched
    pf.resetViewport();
    pf.setScreenMode(mode == 12 ? 13 : 12);
  }
}

TEST_F(Text, GlyphsAreDistinctAndOtherBytesShowOneReplacement) {
  pf.setScreenMode(12);
  pf.printText(std::string("A\x01\n\xC8\x7F", 5), false);
  EXPECT_TRUE(cellShows(1, 1, 'A', 15));
  for (int column = 2; column <= 5; ++column) EXPECT_TRUE(cellShows(1, column, 0, 15)) << column;
  // Every printable character has a glyph of its own in both fonts.
  // Rows held as strings: GCC 12 at -O3 misjudges the bounds of comparing byte vectors.
  std::set<std::string> tall, small;
  auto rows = [](int ch, int height) {
    return std::string(reinterpret_cast<const char*>(font::glyphRows(static_cast<unsigned char>(ch), height)),
                       std::size_t(height));
  };
  for (int ch = font::firstPrintable; ch <= font::lastPrintable; ++ch) {
    tall.insert(rows(ch, 16));
    small.insert(rows(ch, 8));
  }
  EXPECT_EQ(tall.size(), std::size_t(font::printableCount));
  EXPECT_EQ(small.size(), std::size_t(font::printableCount));
}

TEST_F(Text, TextInColourZeroOrBlanksErases) {
  pf.setScreenMode(13);
  pf.locate(5, 5);
  pf.printText("HELLO");
  pf.locate(5, 5);
  pf.setTextColour(0);
  pf.printText("HELLO");
  pf.setTextColour(15);
  pf.locate(6, 1);
  pf.printText("HI");
  pf.locate(6, 1);
  pf.printText("  ");
  EXPECT_EQ(test::litPixels(pf), 0);
}

TEST_F(Text, CursorMovesAndIgnoresOutOfGridPositions) {
  pf.setScreenMode(12);
  pf.locate(4, 7);
  pf.printText("abc", false);
  expectCursor(4, 10);
  pf.printText("d");
  expectCursor(5, 1);
  for (auto [row, column] : {std::pair{0, 1}, {31, 1}, {1, 0}, {1, 81}, {-5, 90}}) {
    pf.locate(row, column);
    expectCursor(5, 1);
  }
  pf.locate(30, 80);
  expectCursor(30, 80);
  pf.clearScreen();
  expectCursor(1, 1);
}

TEST_F(Text, PrintingPastTheLastColumnWraps) {
  pf.setScreenMode(13);
  pf.locate(3, 39);
  pf.printText("abcd", false);
  EXPECT_TRUE(cellShows(3, 39, 'a', 15));
  EXPECT_TRUE(cellShows(3, 40, 'b', 15));
  EXPECT_TRUE(cellShows(4, 1, 'c', 15));
  EXPECT_TRUE(cellShows(4, 2, 'd', 15));
  expectCursor(4, 3);

  // A full row and a line end move down one row, not two.
  pf.locate(10, 1);
  pf.printText(std::string(40, 'x'));
  expectCursor(11, 1);
  ASSERT_EQ(host.prints.size(), 2u);
  EXPECT_EQ(host.prints[1].row, 10);
  EXPECT_EQ(host.prints[1].column, 1);
}

TEST_F(Text, ALineEndOrWrapOnTheLastRowScrollsTheScreen) {
  pf.setScreenMode(13);
  pf.fillBox(0, 0, 319, 7, 4);  // the top text row leaves the screen
  pf.fillBox(0, 8, 7, 15, 5);   // the second one moves to the top
  pf.locate(25, 1);
  pf.printText("Z");
  expectCursor(25, 1);
  EXPECT_EQ(pf.pixel(100, 0), 0);
  EXPECT_EQ(pf.pixel(3, 0), 5);
  EXPECT_EQ(pf.pixel(3, 8), 0);
  EXPECT_TRUE(cellShows(24, 1, 'Z', 15));
  EXPECT_EQ(test::litPixels(pf, {0, 199, 319, 199}), 0);

  pf.locate(25, 40);
  pf.printText("xy", false);
  EXPECT_TRUE(cellShows(24, 40, 'x', 15));
  EXPECT_TRUE(cellShows(25, 1, 'y', 15));
  EXPECT_TRUE(cellShows(23, 1, 'Z', 15));
  expectCursor(25, 2);
  const DirtyRows rows = test::takeDirtyRows(pf);
  EXPECT_EQ(rows.top, 0);
  EXPECT_EQ(rows.bottom, 199);
}

TEST_F(Text, ColoursBeyondTheModeArePaintedAndTracedAsTheyShow) {
  pf.setScreenMode(12);
  pf.setTextColour(20);
  pf.printText("A");
  EXPECT_TRUE(cellShows(1, 1, 'A', 15));
  ASSERT_EQ(host.prints.size(), 1u);
  EXPECT_EQ(host.prints[0].colour, 15);
}

TEST_F(Text, EachCellCostsAStep) {
  pf.setScreenMode(12);
  const Steps before = pf.now();
  pf.printText("twelve chars", false);
  EXPECT_EQ(pf.now() - before, 1 + 12);
}

}  // namespace
}  // namespace lw
