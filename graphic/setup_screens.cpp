/*
 * Draws the three set-up screens and waits on each for an answer, which goes into s.show for the
 * figures and the show's end to use. The two menus read single keys and pass over those they don't
 * know, while the running time is read as a number. A chosen speed is also written to the speed
 * file.
 */
#include "graphic/setup_screens.h"

#include <cctype>
#include <string_view>

#include "faces/text_at.h"
#include "graphic/speed_file.h"
#include "platform/keys.h"

namespace lw {
namespace {

constexpr int promptColour = 10;
constexpr int textColumn = 6;

struct PlacedText {
  int row;
  std::string_view text;
};

constexpr PlacedText dialogTexts[] = {
    {5, "TO SET THE GRAPHIC SPEED"}, {7, "ENTER A NUMBER BETWEEN"},
    {9, "1 AND 8. 1 BEING FOR THE"}, {11, "SLOWEST COMPUTERS AND"},
    {13, "8 FOR THE FASTEST. YOU"},  {15, "CAN RESET THE SPEED AS"},
    {17, "OFTEN AS YOU LIKE AND IT"}, {19, "WILL BE REMEMBERED"},
    {21, "UNTIL NEXT CHANGED"},
};

struct Box {
  int x1, y1, x2, y2, colour;
};

constexpr Box runTimeBoxes[] = {{5, 40, 290, 150, 42}, {4, 39, 291, 151, 40}, {3, 38, 292, 152, 37}};

// Prints without clearing, so the caller must have cleared the screen first.
void drawSpeedDialog(Platform& pf) {
  pf.setTextColour(promptColour);
  pf.printText("");
  pf.printText("***************************************");
  for (const PlacedText& t : dialogTexts) {
    printInCurrentColour(pf, t.row, textColumn, t.text);
  }
  pf.printText("");
  pf.printText("**************************************");
}

void drawLayoutMenu(Platform& pf) {
  pf.clearScreen();
  // Four nested boxes, each a pixel further out and two colours lower: from 100,50 to 226,120 in
  // colour 42, out to 97,47 to 229,123 in colour 36.
  for (int i = 0; i < 4; ++i) pf.drawBox(100 - i, 50 - i, 226 + i, 120 + i, 42 - 2 * i);
  pf.setTextColour(promptColour);
  printInCurrentColour(pf, 10, 15, "1-FULL SCREEN");
  printInCurrentColour(pf, 12, 17, "2-WINDOW");
}

std::string capitals(std::string key) {
  // toupper is undefined for negative values other than EOF, which a plain char above 127 may be,
  // hence the cast.
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void askGraphicSpeed(ClockState& s) {
  drawSpeedDialog(s.pf);
  for (;;) {
    std::string key = capitals(s.pf.awaitKey());
    // The length is tested first, so key[0] is read only from a key of exactly one character.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '8') {
      // Key "1" takes entry 0, a step of 0.3, and "8" takes entry 7, 0.0001; a smaller step means
      // more lines in each figure.
      s.show.graphicSpeed = speedTable[std::size_t(key[0] - '1')];
      break;
    }
    if (isEscape(key)) s.pf.endProgram();
  }
  // Reached only with a valid choice, so Escape leaves the saved speed as it was.
  saveGraphicSpeed(s);
}

void chooseShowLayout(ClockState& s) {
  drawLayoutMenu(s.pf);
  for (;;) {
    std::string key = s.pf.awaitKey();
    if (key == "1" || key == "2") {
      s.show.showLayout = key == "1" ? ShowLayout::FullScreenShow : ShowLayout::WindowShow;
      return;
    }
    // Other keys go on waiting without a redraw.
    if (isEscape(key)) drawLayoutMenu(s.pf);
  }
}

void askRunningTime(ClockState& s) {
  Platform& pf = s.pf;
  pf.clearScreen();
  for (const Box& b : runTimeBoxes) pf.drawBox(b.x1, b.y1, b.x2, b.y2, b.colour);
  printAt(pf, 10, 3, promptColour, "ENTER GRAPHIC RUN TIME IN MINUTES");
  printInCurrentColour(pf, 14, 4, "ENTER 0 TO RESET GRAPHIC SPEED");
  pf.locate(16, 18);
  s.show.runMinutes = pf.readNumber("", false);
}

}  // namespace lw
