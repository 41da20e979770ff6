// The inner loops of scaling: straight loops over arrays, written so that the compiler vectorises
// the blends.
#pragma once

#include <cstdint>

namespace lw {

// dst[i] = colours[source[index[i]]].
void gatherColours(const std::uint8_t* source, const std::int32_t* index,
                   const std::uint32_t* colours, std::uint32_t* dst, int n);
// Each of `count` source pixels' colour `factor` times over.
void repeatColours(const std::uint8_t* source, const std::uint32_t* colours, int factor,
                   std::uint32_t* dst, int count);
// Each of `count` pixels `factor` times over.
void repeatPixels(const std::uint32_t* source, int factor, std::uint32_t* dst, int count);
// dst[i] = a[i] and b[i] blended byte for byte, b weighing weight/256 (0..256).
void blendRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* dst, int n);
// The same with a weight per byte: byteWeight has 4 * n entries, four alike per pixel.
void blendEach(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* byteWeight,
               std::uint32_t* dst, int n);

}  // namespace lw
