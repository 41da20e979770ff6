// The two star tables of the faces.
#pragma once

#include <array>
#include <cstdint>

namespace lw {

// Stars in each table, at entries 1..count.
inline constexpr int smallStarCount = 125;
inline constexpr int largeStarCount = 20;

// One star: its pixel, its speed class 1..3 and the colour it is plotted in.
struct Star {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t speedClass = 1;
  std::int16_t colour = 0;
};

// Tables are numbered from 1, as the cursors count; entry 0 is unused.
struct StarField {
  std::array<Star, smallStarCount + 1> smallStars{};
  std::array<Star, largeStarCount + 1> largeStars{};
  std::int16_t smallCursor = 1;
  std::int16_t largeCursor = 1;
};

}  // namespace lw
