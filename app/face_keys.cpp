/*
 * Holds the function-key table of the faces and the code that binds it. Entering a face arms all
 * seven keys from the table by faceMode, while single handlers bind just their own key again
 * through rebindKey. The F1 handler draws a band of labels, waits, and then paints the band over
 * in the face's background.
 */
#include "app/face_keys.h"

#include "alarm/set_alarm.h"
#include "alarm/switch_alarm_off.h"
#include "app/flow.h"
#include "faces/face_layout.h"
#include "faces/text_at.h"
#include "speed/drift_speed.h"

namespace lw {

namespace {
constexpr int bandTextRow = 2;
constexpr int bandTextColour = 13;
constexpr int bandFrameColour = 10;
constexpr int continueRow = 6;
constexpr int continueColumn = 30;
constexpr const char* continueText = "PRESS ENTER TO CONTINUE";

struct BandText {
  int column;
  const char* text;
};

// Two blank columns part neighbouring labels: "F2-SET ALARM" fills columns 3 to 14 and the next
// label starts at 17. A longer label means moving those after it.
constexpr BandText bandTexts[] = {
    {3, "F2-SET ALARM"}, {17, "F3-GRAPHIC"},   {29, "F4-SKINS"},
    {39, "F5-SPEED UP"}, {52, "F6-SLOW DOWN"}, {66, "F7-ALARM OFF"},
};
}  // namespace

// Only F7 needs a different handler on each face; F3 and F4 throw Leave instead of returning.
const std::array<FaceKey, functionKeyCount> faceKeyTable = {{
    {1, handler<showKeyAssignments>, handler<showKeyAssignments>},
    {2, handler<setAlarm>, handler<setAlarm>},
    {3, leaveHandler<Target::GraphicShow>, leaveHandler<Target::GraphicShow>},
    {4, leaveHandler<Target::TitleScreen>, leaveHandler<Target::TitleScreen>},
    {5, handler<speedUp>, handler<speedUp>},
    {6, handler<slowDown>, handler<slowDown>},
    {7, handler<switchAlarmOffWindowed>, handler<switchAlarmOffFullScreen>},
}};

void rebindKey(Platform& pf, int k, Handler handler) {
  pf.disableKey(k);
  pf.enableKey(k);
  pf.onKey(k, handler);
}

void disableFunctionKeys(Platform& pf) {
  for (int k = 1; k <= functionKeyCount; ++k) pf.disableKey(k);
}

void armFaceKeys(ClockState& s) {
  Platform& pf = s.pf;
  disableFunctionKeys(pf);
  for (const FaceKey& row : faceKeyTable) {
    pf.enableKey(row.key);
    pf.onKey(row.key, s.faceMode == FaceMode::Windowed ? row.windowed : row.fullScreen);
  }
}

void showKeyAssignments(ClockState& s) {
  Platform& pf = s.pf;
  pf.resetViewport();
  pf.fillBox(10, 5, 630, 42, 0);
  pf.drawBox(9, 4, 631, 43, bandFrameColour);
  pf.setTextColour(bandTextColour);
  for (const BandText& t : bandTexts) {
    pf.locate(bandTextRow, t.column);
    pf.printText(t.text);
  }
  pf.locate(continueRow, continueColumn);
  pf.printText(continueText);
  pf.waitKeyOrSeconds(0);
  printAt(pf, continueRow, continueColumn, 0, continueText);
  s.bandColour = faceBackground(s.faceMode);
  // This fill reaches past the frame drawn at (9,4)-(631,43), so no edge of the band is left
  // behind.
  pf.fillBox(1, 1, 639, 44, s.bandColour);
  rebindKey(pf, 1, handler<showKeyAssignments>);
}

}  // namespace lw
