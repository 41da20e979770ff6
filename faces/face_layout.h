// Places and colours the faces share with the alarm and speed handlers.
#pragma once

#include <algorithm>
#include <cstdint>

#include <string_view>

#include "app/clock_state.h"
#include "faces/text_at.h"

namespace lw {

// Both faces (and the title) run in 640x480x16.
inline constexpr int faceScreenMode = 12;
// Text rows of that mode: a grid with fewer rows is not the faces'.
inline constexpr int faceTextRows = 30;

// The windowed face's star window, screen coordinates, corners included.
inline constexpr int starWindowLeft = 60, starWindowTop = 50, starWindowRight = 580,
                     starWindowBottom = 380;

// The caption of both faces: the full-screen face prints it, the windowed face's lights do.
inline constexpr int keysCaptionRow = 1, keysCaptionColumn = 33;
inline constexpr const char* keysCaptionText = "F1-KEY ASSIGNMENTS";

// The alarm panel's texts.
inline constexpr int alarmLineRow = 28, alarmLineColumn = 59;
inline constexpr int alarmLabelRow = 27, alarmLabelColumn = 60;
inline constexpr int onRow = 27, onColumn = 68;
inline constexpr int offRow = 28, offColumn = 61;
inline constexpr int snoozeRow = 25, snoozeColumn = 38;
inline constexpr int alarmColour = 12;  // "ALARM", "OFF", the alarm text
inline constexpr int signColour = 10;   // "ON", "SNOOZE"
// Blanks for the alarm line's ten cells.
inline constexpr const char* tenBlanks = "          ";

// The face's background colour: blue around the window, black on the full screen.
constexpr std::int16_t faceBackground(FaceMode face) { return face == FaceMode::Windowed ? 1 : 0; }

// Point the viewport at the windowed face's star window again.
inline void setStarWindow(Platform& pf) {
  pf.setViewport(starWindowLeft, starWindowTop, starWindowRight, starWindowBottom);
}

// Print alarmText in its colour at the alarm line, cut at the end of the row: a long answer at the
// prompts must not run on into the rows below.
inline void printAlarmText(ClockState& s) {
  const int room = s.pf.textColumns() - s.alarmColumn + 1;
  const std::string_view text(s.alarm.alarmText);
  printAt(s.pf, s.alarmRow, s.alarmColumn, alarmColour, text.substr(0, std::size_t(std::max(room, 0))));
}

// Blank ten cells of the alarm row from the label's column, then print alarmText again.
inline void reprintAlarmLine(ClockState& s) {
  printAt(s.pf, s.alarmRow, alarmLabelColumn, signColour, tenBlanks);
  printAlarmText(s);
}

}  // namespace lw
