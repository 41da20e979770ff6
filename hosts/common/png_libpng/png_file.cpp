/*
 * Encodes through libpng into a string in memory: `pngFile` owns the string, `encode` drives
 * libpng, and `append` receives each piece of output. A libpng error jumps back into `encode`,
 * which frees the structs and returns false, and `pngFile` turns that into an exception.
 */
#include "hosts/common/png_file.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;

void append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// libpng reports errors by longjmp: nothing with a destructor is made in this frame after setjmp.
bool encode(int width, int height, const std::uint8_t* rgb, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // A jump from any later libpng call lands here with a nonzero value, so both failures share one
  // cleanup.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + std::size_t(y) * std::size_t(width) * bytesPerRgb);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::string pngFile(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Made here and not in `encode`, so that a jump there passes over no destructor.
  std::string out;
  // libpng fails only when out of memory.
  if (!encode(width, height, rgb.data(), out)) throw std::bad_alloc();
  return out;
}

}  // namespace lw
