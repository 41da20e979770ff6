// Where the machine's picture goes in a window: a 4:3 picture, sharp whole-factor pixels, letterboxed.
#pragma once

#include <vector>

namespace lw {

inline constexpr int baseWindowWidth = 640;
inline constexpr int baseWindowHeight = 480;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle centred in an output of outW x outH pixels (empty when the output is).
Rect pictureRect(int outW, int outH);

// How one axis maps: output pixel i blends source pixels first and second, second weighing
// weight/256. Source pixels are repeated by the largest whole factor that fits, and the remainder
// is covered by linear filtering of those repeated pixels.
struct Tap {
  int first = 0, second = 0;
  int weight = 0;  // 0..255
  bool operator==(const Tap&) const = default;
};
inline constexpr int tapWeightOne = 256;

// The taps of an axis of sourceSize pixels shown over outputSize pixels (none when either is 0).
std::vector<Tap> axisTaps(int sourceSize, int outputSize);

// The whole factor of that axis (at least 1).
int wholeFactor(int sourceSize, int outputSize);

// A picture sourceWidth pixels wide, in an output of outW x outH, repeats each column a whole
// number of times, none blended.
bool columnsRepeatWhole(int sourceWidth, int outW, int outH);

}  // namespace lw
