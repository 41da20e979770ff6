// Pictures of the screen as the machine holds it, at its native resolution.
#pragma once

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace lw {

// The PNG file of the screen in true colours (8-bit RGB) of the current palette.
std::string pngOf(const Platform& pf);
// PNG in true colours (8-bit RGB) of the current palette, into the open file; false on failure.
bool writePng(const Platform& pf, std::FILE* file);
// Binary PGM (P5, maxval 255) with one byte per pixel, its palette index; false on failure.
bool writePgm(const Platform& pf, std::FILE* file);

}  // namespace lw
