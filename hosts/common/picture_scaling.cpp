/*
 * Places a 4:3 picture in an output and maps output pixels to source pixels. columnsRepeatWhole
 * checks wholeFactor against the width from pictureRect, and axisTaps builds its blends on the
 * same factor. Sizes of zero or less give an empty result, false or a factor of 1.
 */
#include "hosts/common/picture_scaling.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {
constexpr int aspectW = 4, aspectH = 3;
}  // namespace

Rect pictureRect(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {};
  // Widest first; a too-tall result means the height limits.
  int w = outW, h = outW * aspectH / aspectW;
  if (h > outH) {
    h = outH;
    w = outH * aspectW / aspectH;
  }
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

int wholeFactor(int sourceSize, int outputSize) {
  return sourceSize <= 0 ? 1 : std::max(1, outputSize / sourceSize);
}

bool columnsRepeatWhole(int sourceWidth, int outW, int outH) {
  const int pictureW = pictureRect(outW, outH).w;
  return sourceWidth > 0 && pictureW > 0 && wholeFactor(sourceWidth, pictureW) * sourceWidth == pictureW;
}

std::vector<Tap> axisTaps(int sourceSize, int outputSize) {
  if (sourceSize <= 0 || outputSize <= 0) return {};
  std::vector<Tap> taps(outputSize);
  int factor = wholeFactor(sourceSize, outputSize);
  int repeated = sourceSize * factor;
  // With 2 source pixels over 5, the factor is 2 and the step 0.8: output pixel 2 lies at 1.5,
  // halfway between repeated pixels 1 and 2, so it blends source pixels 0 and 1 at weight 128.
  double step = double(repeated) / double(outputSize);
  for (int i = 0; i < outputSize; ++i) {
    // Centre of output pixel i in the repeated picture, pixel centres at whole numbers.
    double u = std::clamp((i + 0.5) * step - 0.5, 0.0, double(repeated - 1));
    int at = int(std::floor(u));
    int next = std::min(at + 1, repeated - 1);
    int weight = int(std::lround((u - at) * tapWeightOne));
    // Rounding can reach 256, outside a tap's range, so the pixel then sits wholly on the next
    // one.
    if (weight == tapWeightOne) at = next;
    Tap tap{at / factor, next / factor, weight % tapWeightOne};
    if (tap.first == tap.second || tap.weight == 0) tap = {tap.first, tap.first, 0};
    taps[i] = tap;
  }
  return taps;
}

}  // namespace lw
