// Whether a window on a virtual X server shows, pixel for pixel, what the painter paints of a
// machine screenshot at the window's size. Usage: painted_window_check SCREEN.xwd X Y W H SHOT.png
// (SCREEN: Xvfb's framebuffer file; X Y W H: the window's area on it). Status 0 when they match,
// 1 with the first difference, 2 when a file cannot be read.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "hosts/common/picture_painter.h"

namespace {

constexpr int unreadable = 2;
constexpr std::size_t xwdHeaderWords = 25;
constexpr std::uint32_t rgbMask = 0xFFFFFF;

std::uint32_t bigEndian(const std::string& d, std::size_t word) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.data() + word * 4);
  return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The 0xRRGGBB pixels of an area of Xvfb's screen (XWD, 32 bits a pixel, least significant first).
bool screenArea(const std::string& path, int x, int y, int w, int h, std::vector<std::uint32_t>& out) {
  std::ifstream file(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (d.size() < xwdHeaderWords * 4) return false;
  std::size_t headerSize = bigEndian(d, 0), bytesPerLine = bigEndian(d, 12), colours = bigEndian(d, 19);
  std::size_t base = headerSize + colours * 12;
  out.assign(std::size_t(w) * std::size_t(h), 0);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      std::size_t at = base + std::size_t(y + row) * bytesPerLine + std::size_t(x + col) * 4;
      if (at + 4 > d.size()) return false;
      const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
      out[std::size_t(row) * std::size_t(w) + std::size_t(col)] = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }
  }
  return true;
}

// A screenshot as the machine held it: palette indices and the palette.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<std::uint32_t, 256> palette{};
};

bool readShot(const std::string& path, Shot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  shot.width = int(image.width), shot.height = int(image.height);
  std::map<std::uint32_t, int> index;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    std::uint32_t c = std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    auto [it, added] = index.emplace(c, int(index.size()));
    if (added && it->second > 255) return false;
    shot.palette[std::size_t(it->second)] = c;
    shot.pixels.push_back(std::uint8_t(it->second));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s SCREEN.xwd X Y W H SHOT.png\n", argv[0]);
    return unreadable;
  }
  int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
  std::vector<std::uint32_t> screen;
  Shot shot;
  if (w <= 0 || h <= 0 || !screenArea(argv[1], x, y, w, h, screen)) {
    std::printf("cannot read the %dx%d+%d+%d area of %s\n", w, h, x, y, argv[1]);
    return unreadable;
  }
  if (!readShot(argv[6], shot)) {
    std::printf("cannot read %s as a machine's screenshot\n", argv[6]);
    return unreadable;
  }
  lw::PicturePainter painter;
  painter.setOutput(w, h, lw::PixelLayout{});
  lw::DirtyArea all;
  all.reset(shot.height);
  all.mark(0, shot.height - 1, 0, shot.width - 1);
  std::vector<std::uint32_t> painted(screen.size());
  painter.paint({shot.pixels.data(), shot.width, shot.height, &shot.palette}, all, true, painted.data(), w);
  long differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < painted.size(); ++i) {
    if ((painted[i] & rgbMask) == screen[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return 0;
  std::printf("%ld of %dx%d pixels differ from the painter's picture of %s; first at (%zu, %zu): %06x, not %06x\n",
              differing, w, h, argv[6], first % std::size_t(w), first / std::size_t(w), unsigned(screen[first]),
              unsigned(painted[first] & rgbMask));
  return 1;
}
