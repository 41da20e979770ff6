// PNG files read back as 8-bit RGBA pictures, through libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw {

struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, alpha not premultiplied
};

// The picture in the PNG file at `path`, in any of PNG's colour types; nothing when it cannot be read.
std::optional<RgbaPicture> readPngPicture(const std::string& path);

}  // namespace lw
