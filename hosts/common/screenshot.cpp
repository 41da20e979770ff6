// Both writers go through stdio; the caller flushes and closes, where a full disk shows.
#include "hosts/common/screenshot.h"

#include <cstdio>
#include <vector>

#include "hosts/common/png_file.h"

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;

// Before its first mode the machine shows a black screen of the size it starts in.
constexpr int blankWidth = 640, blankHeight = 480;
int shotWidth(const Platform& pf) { return pf.width() > 0 ? pf.width() : blankWidth; }
int shotHeight(const Platform& pf) { return pf.height() > 0 ? pf.height() : blankHeight; }

// The screen in true colours, row after row.
std::vector<std::uint8_t> rgbPixels(const Platform& pf) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(shotWidth(pf)) * std::size_t(shotHeight(pf)) * bytesPerRgb);
  for (int y = 0; y < shotHeight(pf); ++y) {
    for (int x = 0; x < shotWidth(pf); ++x) {
      std::uint32_t colour = pf.palette()[pf.pixel(x, y)];
      rgb.push_back(std::uint8_t(colour >> 16));
      rgb.push_back(std::uint8_t(colour >> 8));
      rgb.push_back(std::uint8_t(colour));
    }
  }
  return rgb;
}
}  // namespace

std::string pngOf(const Platform& pf) { return pngFile(shotWidth(pf), shotHeight(pf), rgbPixels(pf)); }

bool writePng(const Platform& pf, std::FILE* file) {
  std::string png = pngOf(pf);
  std::fwrite(png.data(), 1, png.size(), file);
  return std::ferror(file) == 0;
}

bool writePgm(const Platform& pf, std::FILE* file) {
  std::fprintf(file, "P5\n%d %d\n255\n", shotWidth(pf), shotHeight(pf));
  std::vector<std::uint8_t> row(std::size_t(shotWidth(pf)));
  for (int y = 0; y < shotHeight(pf); ++y) {
    for (int x = 0; x < shotWidth(pf); ++x) row[std::size_t(x)] = pf.pixel(x, y);
    std::fwrite(row.data(), 1, row.size(), file);
  }
  return std::ferror(file) == 0;
}

}  // namespace lw
