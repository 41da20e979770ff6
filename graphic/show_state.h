// The graphic show's working values: fresh for every show.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// The show's two layouts, numbered as the menu offers them.
enum class ShowLayout : std::int16_t { FullScreenShow = 1, WindowShow = 2 };

// Speed, layout and run time as chosen, the window's border colour and the clock hour it shows.
struct ShowState {
  float graphicSpeed = 0;
  ShowLayout showLayout = ShowLayout::FullScreenShow;
  float runMinutes = 0;
  std::int16_t borderColour = 10;
  std::int16_t showClockHour = 0;
  std::string showClockHourText;
};

}  // namespace lw
