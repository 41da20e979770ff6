/*
 * Reads a PNG file in two steps with libpng's simplified API: the header gives the size, then the
 * pixels are converted to RGBA into a buffer of that size.
 */
#include "hosts/sdl/png_picture.h"

#include <png.h>

namespace lw {

std::optional<RgbaPicture> readPngPicture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{int(image.width), int(image.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace lw
