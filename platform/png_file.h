// PNG files of 8-bit RGB pictures through our own small deflate, so that every build and C library
// writes the same bytes for the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// The whole PNG file of a width x height picture; `rgb` holds its rows top to bottom, 3 bytes a pixel.
std::string pngFile(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace lw
