// Both writers go through stdio; the caller flushes and closes, where a full disk shows.
#include "platform/screenshot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;

// Before its first mode the machine shows a black screen of the size it starts in.
constexpr int blankWidth = 640, blankHeight = 480;
int shotWidth(const Platform& pf) { return pf.width() > 0 ? pf.width() : blankWidth; }
int shotHeight(const Platform& pf) { return pf.height() > 0 ? pf.height() : blankHeight; }

std::vector<png_byte> rgbRow(const Platform& pf, int y) {
  std::vector<png_byte> row(std::size_t(shotWidth(pf)) * bytesPerRgb);
  for (int x = 0; x < shotWidth(pf); ++x) {
    std::uint32_t rgb = pf.palette()[pf.pixel(x, y)];
    row[std::size_t(x) * bytesPerRgb + 0] = png_byte(rgb >> 16);
    row[std::size_t(x) * bytesPerRgb + 1] = png_byte(rgb >> 8);
    row[std::size_t(x) * bytesPerRgb + 2] = png_byte(rgb);
  }
  return row;
}

// libpng reports errors by longjmp; nothing with a destructor may live in this frame.
bool encodePng(const Platform& pf, std::FILE* file, std::vector<std::vector<png_byte>>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(shotWidth(pf)), png_uint_32(shotHeight(pf)), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool writePng(const Platform& pf, std::FILE* file) {
  std::vector<std::vector<png_byte>> rows;
  rows.reserve(std::size_t(shotHeight(pf)));
  for (int y = 0; y < shotHeight(pf); ++y) rows.push_back(rgbRow(pf, y));
  return encodePng(pf, file, rows) && std::ferror(file) == 0;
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
