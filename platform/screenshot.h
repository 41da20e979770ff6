// Pictures of the screen as the machine holds it, at its native resolution.
#pragma once

#include <string>

#include "platform/platform.h"

namespace lw {

// The PNG file of the screen in true colours (8-bit RGB) of the current palette.
std::string pngOf(const Platform& pf);
// PNG in true colours (8-bit RGB) of the current palette; false with the reason, no file left.
bool writePng(const Platform& pf, const std::string& path, std::string& error);
// Binary PGM (P5, maxval 255) with one byte per pixel: its palette index; false with the reason.
bool writePgm(const Platform& pf, const std::string& path, std::string& error);

}  // namespace lw
