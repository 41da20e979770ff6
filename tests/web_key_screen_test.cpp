// The page's key bar and taps on the picture, told from the outside of the running program: the
// screen mode, the enabled keys, a line being read, and the menu entries drawn on the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "hosts/web/key_screen.h"
#include "hosts/web/menu_entries.h"
#include "hosts/web/picture_text.h"
#include "platform/keys.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

using test::functionKeyPress;
using test::sameKey;

constexpr unsigned allFaceKeys = 0x7F;

struct Program {
  test::TempDir dir;
  test::RecordingHost host;
  Platform pf{host};
  ClockState s{pf};
  Program() { pf.setDirectory(dir.path.string()); }
  void type(double at, std::string_view text) {
    for (char c : text) host.pressAt(at += 0.01, KeyPress{c, 0});
  }
  // The machine's state at `seconds`, kept for after the run.
  void sample(double seconds, std::vector<KeyScreenState>& into) {
    host.at(seconds, [&into](Platform& m) { into.push_back(keyScreenOf(m)); });
  }
  void run(double untilSeconds) {
    host.endAt(untilSeconds);
    runProgram(s);
  }
};

TEST(KeyScreen, FollowsTheClockFromTheMenuThroughTheAlarmAndTheShow) {
  Program p;
  std::vector<KeyScreenState> seen;
  p.sample(0.5, seen);
  p.host.pressAt(1, KeyPress{'1', 0});
  p.sample(2, seen);
  p.host.pressAt(3, functionKeyPress(2));
  p.sample(3.5, seen);
  p.type(4, "7\r05\rPM\r");
  p.sample(5, seen);
  p.host.pressAt(6, functionKeyPress(3));
  p.sample(6.5, seen);  // the speed dialog
  p.type(7, "5");
  p.sample(7.5, seen);  // the layout menu
  p.type(8, "1");
  p.sample(8.5, seen);  // the running time
  p.type(9, "1\r");
  p.sample(10, seen);
  p.host.pressAt(11, functionKeyPress(1));
  p.sample(12, seen);
  p.host.pressAt(13, functionKeyPress(4));
  p.sample(14, seen);
  p.run(15);
  const std::vector<KeyScreenState> expected{
      {KeyScreen::Menu, 0},        {KeyScreen::Face, allFaceKeys},      {KeyScreen::FaceAnswer, allFaceKeys},
      {KeyScreen::Face, allFaceKeys}, {KeyScreen::ShowSetUp, 0},         {KeyScreen::ShowSetUp, 0},
      {KeyScreen::ShowAnswer, 0},  {KeyScreen::Show, 1},                {KeyScreen::Face, allFaceKeys},
      {KeyScreen::Menu, 0}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].screen, expected[i].screen) << "sample " << i;
    EXPECT_EQ(seen[i].enabledKeys, expected[i].enabledKeys) << "sample " << i;
  }
}

TEST(KeyScreen, AMachineWithoutAPictureOffersNoKeys) {
  test::RecordingHost host;
  Platform pf{host};
  EXPECT_EQ(keyScreenOf(pf), (KeyScreenState{KeyScreen::None, 0}));
}

TEST(MenuEntries, AreReadFromARowOfText) {
  struct Case {
    std::string text;
    std::vector<MenuEntry> entries;
  };
  const Case cases[] = {
      {"   1-VIEWPORT   ", {{3, 13, {'1', 0}}}},
      {"2-FULL SCREEN", {{0, 13, {'2', 0}}}},
      {"  F2-SET ALARM  F3-GRAPHIC  F10-X", {{2, 14, {0, scanFunction(2)}}, {16, 26, {0, scanFunction(3)}},
                                            {28, 33, {0, scanFunction(10)}}}},
      {"PRESS ENTER TO CONTINUE ", {{0, 23, {keyEnter, 0}}}},
      {"DATE 03-01-2024  F11-X  X1-Y  1-  1- X  PRESSENTER", {}},
      {std::string("F1-KEY\0\0", 8), {{0, 6, {0, scanFunction(1)}}}},
      {std::string("\0F2-SET ALARM\0", 14), {{1, 13, {0, scanFunction(2)}}}},  // inside a frame
  };
  for (const Case& c : cases) {
    std::vector<MenuEntry> found = menuEntriesOf(c.text);
    ASSERT_EQ(found.size(), c.entries.size()) << c.text;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].begin, c.entries[i].begin) << c.text;
      EXPECT_EQ(found[i].end, c.entries[i].end) << c.text;
      EXPECT_TRUE(sameKey(found[i].key, c.entries[i].key)) << c.text;
    }
  }
}

// Machine pixels of text cell (row, column), 1-based, in the mode's cells.
struct Cell {
  int row, column;
};
int xOf(const Cell& c) { return (c.column - 1) * 8 + 4; }
int yOf(const Platform& pf, const Cell& c, int down = 0) { return (c.row - 1) * pf.cellHeight() + pf.cellHeight() / 2 + down; }

TEST(MenuEntries, TapsOnTheTitleBandAndShowMenusPressTheirKeys) {
  Program p;
  struct Tap {
    double at;
    Cell cell;
    int down;                       // pixels below the cell's middle
    std::optional<KeyPress> key;
  };
  const Tap taps[] = {
      {0.5, {15, 38}, 0, KeyPress{'1', 0}},       // " 1-VIEWPORT"
      {0.5, {15, 46}, 0, KeyPress{'1', 0}},       // its last letter
      {0.5, {15, 47}, 0, KeyPress{'1', 0}},       // a cell beside it
      {0.5, {15, 48}, 0, std::nullopt},           // two cells beside it
      {0.5, {16, 40}, 7, KeyPress{'2', 0}},       // between the lines, nearer the second
      {0.5, {16, 40}, -7, KeyPress{'1', 0}},      // nearer the first
      {0.5, {17, 36}, 0, KeyPress{'2', 0}},       // "2-FULL SCREEN"
      {0.5, {3, 36}, 0, std::nullopt},            // the title
      {0.5, {25, 10}, 0, std::nullopt},           // nothing there
      {2.5, {2, 5}, 0, functionKeyPress(2)},      // the band's "F2-SET ALARM"
      {2.5, {2, 70}, 0, functionKeyPress(7)},     // "F7-ALARM OFF"
      {2.5, {2, 15}, 0, functionKeyPress(2)},     // the gap after F2's entry, a cell beside it
      {2.5, {6, 40}, 0, KeyPress{keyEnter, 0}},   // "PRESS ENTER TO CONTINUE"
      {6.5, {10, 16}, 0, KeyPress{'1', 0}},       // the show's "1-FULL SCREEN"
      {6.5, {12, 20}, 0, KeyPress{'2', 0}},       // "2-WINDOW"
  };
  std::vector<std::optional<KeyPress>> found;
  for (const Tap& t : taps) {
    p.host.at(t.at, [&found, t](Platform& m) { found.push_back(menuKeyAt(m, xOf(t.cell), yOf(m, t.cell, t.down))); });
  }
  p.host.pressAt(1, KeyPress{'1', 0});
  p.host.pressAt(2, functionKeyPress(1));
  p.host.pressAt(3, KeyPress{keyEnter, 0});
  p.host.pressAt(4, functionKeyPress(3));
  p.type(5, "5");
  p.run(7);
  ASSERT_EQ(found.size(), std::size(taps));
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!taps[i].key) {
      EXPECT_FALSE(found[i]) << "tap " << i;
    } else {
      EXPECT_TRUE(sameKey(found[i], *taps[i].key)) << "tap " << i;
    }
  }
}

TEST(PictureText, ReadsTheGlyphsOfARowAndNothingElse) {
  test::RecordingHost host;
  Platform pf{host};
  pf.setScreenMode(12);
  pf.locate(4, 3);
  pf.printText("AM PM", false);
  pf.fillBox(0, 48, 7, 63, 4);  // a filled cell reads as no glyph
  std::string row = pictureTextRow(pf, 4);
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row.substr(0, 8), std::string("\0 AM PM ", 8));
  EXPECT_EQ(pictureTextRow(pf, 31), "");
  pf.setScreenMode(13);
  pf.locate(25, 40);
  pf.printText("9", false);
  EXPECT_EQ(pictureTextRow(pf, 25).substr(38), " 9");
}

}  // namespace
}  // namespace lw
