// PNG files of 8-bit RGB pictures. Each build links one encoder: libpng where the system has it,
// our own small deflate in the browser build, where it has not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// The whole PNG file of a width x height picture; `rgb` holds its rows top to bottom, 3 bytes a pixel.
std::string pngFile(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace lw
