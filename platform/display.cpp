// Screen modes, palettes, viewport, world window and the bookkeeping of written rows.
#include <algorithm>
#include <cmath>

#include "platform/font.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace lw {

namespace {

struct ModeShape {
  int mode, width, height, cellHeight, maxColour;
};
constexpr ModeShape mode12{12, 640, 480, 16, 15};
constexpr ModeShape mode13{13, 320, 200, 8, 255};

// Mapped coordinates stay within this, far off any screen, so that later arithmetic cannot overflow.
constexpr float coordinateLimit = 1099511627776.0f;  // 2^40

// The DAC holds 6 bits per component; the palette gives 8, the top bits repeated below.
constexpr std::uint32_t rgb6(int r, int g, int b) {
  auto widen = [](int v) { return std::uint32_t(v << 2 | v >> 4); };
  return widen(r) << 16 | widen(g) << 8 | widen(b);
}

// The 16 colours: bit 0 blue, 1 green, 2 red, 3 bright; colour 6 is brown, not dark yellow.
constexpr std::uint32_t cgaColour(int index) {
  const int bright = index & 8 ? 21 : 0;
  auto level = [&](int bit) { return (index & bit ? 42 : 0) + bright; };
  const int green = index == 6 ? 21 : level(2);
  return rgb6(level(4), green, level(1));
}

// The 256-colour default: 16 colours, a 16-step grey ramp, then nine 24-step hue circles (three
// intensities, each at high, medium and low saturation), then black.
void defaultPalette256(std::array<std::uint32_t, 256>& palette) {
  constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  // The five component levels from the hue's own low to its high, per circle.
  constexpr int levels[9][5] = {
      {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  palette.fill(0);
  for (int i = 0; i < 16; ++i) palette[i] = cgaColour(i);
  for (int i = 0; i < 16; ++i) palette[16 + i] = rgb6(greys[i], greys[i], greys[i]);
  for (int circle = 0; circle < 9; ++circle) {
    const int* v = levels[circle];
    // Blue to magenta to red to yellow to green to cyan and back: one component moves per sixth.
    for (int step = 0; step < 24; ++step) {
      const int sixth = step / 4, k = step % 4;
      const int rising = v[k], falling = v[4 - k];
      int r = v[0], g = v[0], b = v[0];
      switch (sixth) {
        case 0: r = rising, b = v[4]; break;
        case 1: r = v[4], b = falling; break;
        case 2: r = v[4], g = rising; break;
        case 3: r = falling, g = v[4]; break;
        case 4: g = v[4], b = rising; break;
        default: g = falling, b = v[4]; break;
      }
      palette[32 + circle * 24 + step] = rgb6(r, g, b);
    }
  }
}

// Nearest whole number, halves to even, kept within the coordinate limit (NaN goes far left/up).
std::int64_t nearestPixel(float value) {
  const float rounded = std::nearbyint(value);
  if (!(rounded > -coordinateLimit)) return -std::int64_t(coordinateLimit);
  if (rounded > coordinateLimit) return std::int64_t(coordinateLimit);
  return std::int64_t(rounded);
}

}  // namespace

void Platform::setScreenMode(int mode) {
  begin();
  if ((mode != mode12.mode && mode != mode13.mode) || mode == mode_) return;
  const ModeShape& shape = mode == mode12.mode ? mode12 : mode13;
  mode_ = mode;
  width_ = shape.width;
  height_ = shape.height;
  cellHeight_ = shape.cellHeight;
  maxColour_ = shape.maxColour;
  textColumns_ = width_ / font::cellWidth;
  textRows_ = height_ / cellHeight_;
  screen_.assign(std::size_t(width_) * std::size_t(height_), 0);
  dirty_.reset(height_);
  if (mode == mode12.mode) {
    palette_.fill(0);
    for (int i = 0; i <= maxColour_; ++i) palette_[i] = cgaColour(i);
  } else {
    defaultPalette256(palette_);
  }
  paletteChanged_ = true;
  clipToScreen();
  worldSet_ = false;
  textColour_ = 15;
  cursorRow_ = 1, cursorColumn_ = 1;
  markRows(0, height_ - 1);
  host_.onMode(*this, mode);
}

void Platform::setViewport(int x1, int y1, int x2, int y2, int fill, int border, bool screenCoords) {
  begin();
  if (mode_ == 0) return;
  const int left = std::clamp(std::min(x1, x2), 0, width_ - 1);
  const int right = std::clamp(std::max(x1, x2), 0, width_ - 1);
  const int top = std::clamp(std::min(y1, y2), 0, height_ - 1);
  const int bottom = std::clamp(std::max(y1, y2), 0, height_ - 1);
  std::int64_t written = 0;
  if (border != noColour) {
    // One pixel outside the viewport, as far as the screen reaches.
    clipToScreen();
    written += outlineRect({left - 1, top - 1}, {right + 1, bottom + 1}, ink(border));
  }
  clipLeft_ = left, clipTop_ = top, clipRight_ = right, clipBottom_ = bottom;
  originX_ = screenCoords ? 0 : left;
  originY_ = screenCoords ? 0 : top;
  if (fill != noColour) written += fillRect({left, top}, {right, bottom}, ink(fill));
  charge(written);
}

void Platform::resetViewport() {
  begin();
  clipToScreen();
}

void Platform::clipToScreen() {
  clipLeft_ = 0, clipTop_ = 0, clipRight_ = width_ - 1, clipBottom_ = height_ - 1;
  originX_ = 0, originY_ = 0;
}

void Platform::setWorldWindow(float x1, float y1, float x2, float y2) {
  begin();
  const bool usable = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  if (!usable || x1 == x2 || y1 == y2) return;
  worldX1_ = std::min(x1, x2), worldX2_ = std::max(x1, x2);
  worldY1_ = std::min(y1, y2), worldY2_ = std::max(y1, y2);
  worldSet_ = true;
}

void Platform::clearScreen() {
  begin();
  if (mode_ == 0) return;
  const std::int64_t written = fillRect({clipLeft_, clipTop_}, {clipRight_, clipBottom_}, 0);
  cursorRow_ = 1, cursorColumn_ = 1;
  charge(written);
}

Platform::Point Platform::mapPoint(float x, float y) const {
  if (!worldSet_) return {originX_ + nearestPixel(x), originY_ + nearestPixel(y)};
  const float spanX = float(clipRight_ - clipLeft_);
  const float spanY = float(clipBottom_ - clipTop_);
  const float column = (x - worldX1_) * spanX / (worldX2_ - worldX1_);
  const float row = (worldY2_ - y) * spanY / (worldY2_ - worldY1_);
  return {clipLeft_ + nearestPixel(column), clipTop_ + nearestPixel(row)};
}

std::int64_t Platform::mapRadius(float radius) const {
  if (!worldSet_) return nearestPixel(radius);
  return nearestPixel(radius * float(clipRight_ - clipLeft_) / (worldX2_ - worldX1_));
}

std::uint8_t Platform::ink(int colour) const {
  // 16 colours saturate at white; 256 colours take the low bits, as do negative values in both.
  if (maxColour_ < 255 && colour > maxColour_) return std::uint8_t(maxColour_);
  return std::uint8_t(colour & maxColour_);
}

void Platform::markRows(int top, int bottom) { dirty_.mark(top, bottom, 0, width_ - 1); }

void Platform::takeDirtyArea(DirtyArea& into) {
  into.merge(dirty_);
  dirty_.clear();
}

bool Platform::takePaletteChange() {
  const bool changed = paletteChanged_;
  paletteChanged_ = false;
  return changed;
}

std::uint8_t Platform::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return screen_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

}  // namespace lw
