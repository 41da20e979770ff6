/*
 * Takes the user through the set-up questions and hands over to one of two drawing loops that
 * never return. The state is reset before the speed file is read, so nothing of an earlier show
 * carries over. The show's end is armed last, because armShowEnd works out the timer's interval
 * from the running time just entered.
 */
#include "graphic/graphic_show.h"

#include "app/face_keys.h"
#include "app/flow.h"
#include "graphic/full_screen_show.h"
#include "graphic/setup_screens.h"
#include "graphic/show_end.h"
#include "graphic/speed_file.h"
#include "graphic/window_show.h"

namespace lw {
namespace {

constexpr int showMode = 13;
constexpr int showKey = 3;

// Layout menu and running time, until a running time other than 0; 0 asks for the speed again.
void askLayoutAndTime(ClockState& s) {
  for (;;) {
    chooseShowLayout(s);
    askRunningTime(s);
    if (s.show.runMinutes != 0) return;
    s.pf.clearScreen();
    askGraphicSpeed(s);
  }
}

}  // namespace

void runGraphicShow(ClockState& s) {
  Platform& pf = s.pf;
  rebindKey(pf, showKey, leaveHandler<Target::GraphicShow>);
  s.show = ShowState{};
  pf.setScreenMode(showMode);
  disableFunctionKeys(pf);
  pf.clearScreen();
  loadGraphicSpeed(s);
  // Still 0 from the reset when the file gave no number, or when it held 0.
  if (s.show.graphicSpeed == 0) askGraphicSpeed(s);
  askLayoutAndTime(s);
  if (s.show.showLayout == ShowLayout::FullScreenShow) {
    armShowEnd(s);
    runFullScreenShow(s);
  }
  pf.clearScreen();
  armShowEnd(s);
  runWindowShow(s);
}

}  // namespace lw
