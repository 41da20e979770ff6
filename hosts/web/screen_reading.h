// What a screen reader says of the machine's screen, from the text it still shows (PrintedText):
// on a face the readout's time and date and the alarm line in words, elsewhere the screen's lines.
#pragma once

#include <string>
#include <vector>

#include "hosts/web/key_screen.h"

namespace lw {

struct ScreenReading {
  std::string text;   // the whole screen, a line a row that shows something
  std::string news;   // for the polite live region: on a face the minute and the alarm, else `text`
  std::string alarm;  // the alarm line of the face last shown ("7:05 PM", "OFF"); "" before any
  bool operator==(const ScreenReading&) const = default;
};

// The reading of `rows` (as PrintedText::shownRows gives them) on that screen; `alarmBefore` is the
// alarm line last read, which stands while none shows (another screen, a prompt, a face redrawn).
ScreenReading readScreen(const std::vector<std::string>& rows, KeyScreen screen, const std::string& alarmBefore);

}  // namespace lw
