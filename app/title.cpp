/*
 * Sets up the display and the starting state, then shows the title and its face menu. startUp runs
 * once, whereas titleScreen is entered again whenever a Leave names it, so it first disables the
 * function keys and resets the viewport a face may have left. The menu does not return: a choice
 * throws Leave.
 */
#include "app/title.h"

#include "app/face_keys.h"
#include "app/flow.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"
#include "platform/keys.h"
#include "stars/stars.h"

namespace lw {

namespace {
constexpr std::int16_t startDelayCount = 1000;
constexpr int menuColour = 10;

struct PlacedText {
  int row, column;
  const char* text;
};

constexpr PlacedText titleTexts[] = {
    {3, 34, "KELMOTT SOFTWARE"},
    {5, 37, "LUMENWATCH"},
    {7, 40, "V1.0"},
    {27, 27, "ESC ENDS THE PROGRAM"},
};

struct TitleBox {
  int x1, y1, x2, y2, colour;
};

// Each box lies one pixel outside the one before (x1 goes 210, 209, 208, 207), which together
// makes a frame four pixels thick.
constexpr TitleBox titleBoxes[] = {
    {210, 195, 440, 300, 12},
    {209, 194, 441, 301, 4},
    {208, 193, 442, 302, 5},
    {207, 192, 443, 303, 13},
};

[[noreturn]] void faceMenu(ClockState& s) {
  Platform& pf = s.pf;
  for (;;) {
    // An Escape read below is acted on here, at the top of the next pass. Keys other than "1", "2"
    // and Escape just go round again.
    if (isEscape(s.menuKey)) pf.endProgram();
    s.menuKey = pf.awaitKey();
    if (s.menuKey == "1") {
      // Set before leaving, since armFaceKeys picks each key's handler by faceMode.
      s.faceMode = FaceMode::Windowed;
      pf.clearScreen();
      leaveFor(Target::WindowedFace);
    }
    if (s.menuKey == "2") {
      s.faceMode = FaceMode::FullScreen;
      pf.clearScreen();
      leaveFor(Target::FullScreenFace);
    }
  }
}
}  // namespace

void startUp(ClockState& s) {
  Platform& pf = s.pf;
  pf.setScreenMode(faceScreenMode);
  s.delayCount = startDelayCount;
  scatterStars(pf, s.stars.smallStars);
  plotAllStars(pf, s.stars.smallStars);
  s.stars.smallCursor = 1;
  scatterStars(pf, s.stars.largeStars);
  plotAllStars(pf, s.stars.largeStars);
  s.stars.largeCursor = 1;
  s.alarm.snoozing = 0;
  s.alarm.alarmOn = 0;
  s.readoutCount = 0;
  s.lightsCount = 0;
  s.alarmCheckCount = 0;
}

void titleScreen(ClockState& s) {
  Platform& pf = s.pf;
  disableFunctionKeys(pf);
  pf.resetViewport();
  pf.clearScreen();
  for (const PlacedText& t : titleTexts) printInCurrentColour(pf, t.row, t.column, t.text);
  for (const TitleBox& b : titleBoxes) pf.drawBox(b.x1, b.y1, b.x2, b.y2, b.colour);
  pf.setTextColour(menuColour);
  printInCurrentColour(pf, 15, 36, " 1-VIEWPORT");
  printInCurrentColour(pf, 17, 36, "2-FULL SCREEN");
  faceMenu(s);
}

}  // namespace lw
