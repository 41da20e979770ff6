#include "hosts/common/pixel_rows.h"

#include <array>
#include <cstring>

namespace lw {

namespace {
constexpr unsigned weightOne = 256;

// Byte for byte, each channel on its own: (a * (256 - w) + b * w) / 256 never leaves 16 bits,
// which lets the compiler blend 8 or 16 channels per instruction.
inline std::uint8_t mix(unsigned a, unsigned b, unsigned keep, unsigned take) {
  return std::uint8_t((a * keep + b * take) >> 8);
}
}  // namespace

void gatherColours(const std::uint8_t* source, const std::int32_t* index,
                   const std::uint32_t* colours, std::uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = colours[source[index[i]]];
}

namespace {
// A known factor lets the compiler store each colour's copies as one wide store. `colourOf(i)` is
// the colour of source pixel i.
template <int factor, typename ColourOf>
void repeatBy(ColourOf colourOf, std::uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint32_t c = colourOf(i);
    for (int k = 0; k < factor; ++k) dst[i * factor + k] = c;
  }
}

// Copies per wide store: four fill one 128-bit register, which every x86-64 has.
constexpr int chunk = 4;

// Any factor from `chunk` on: each colour's copies as wide stores, the last one reaching back
// over the one before where the factor is no multiple of the chunk.
template <typename ColourOf>
void repeatInChunks(ColourOf colourOf, int factor, std::uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i) {
    std::array<std::uint32_t, chunk> copies;
    copies.fill(colourOf(i));
    std::uint32_t* at = dst + std::size_t(i) * std::size_t(factor);
    for (int k = 0; k < factor - chunk; k += chunk) std::memcpy(at + k, copies.data(), sizeof copies);
    std::memcpy(at + factor - chunk, copies.data(), sizeof copies);
  }
}

template <typename ColourOf>
void repeat(ColourOf colourOf, int factor, std::uint32_t* dst, int count) {
  switch (factor) {
    case 1: return repeatBy<1>(colourOf, dst, count);
    case 2: return repeatBy<2>(colourOf, dst, count);
    case 3: return repeatBy<3>(colourOf, dst, count);
    default: return repeatInChunks(colourOf, factor, dst, count);
  }
}
}  // namespace

void repeatColours(const std::uint8_t* source, const std::uint32_t* colours, int factor,
                   std::uint32_t* dst, int count) {
  repeat([=](int i) { return colours[source[i]]; }, factor, dst, count);
}

void repeatPixels(const std::uint32_t* source, int factor, std::uint32_t* dst, int count) {
  repeat([=](int i) { return source[i]; }, factor, dst, count);
}

void blendRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* dst, int n) {
  const auto* x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(b);
  auto* out = reinterpret_cast<std::uint8_t*>(dst);
  const std::uint16_t take = std::uint16_t(weight), keep = std::uint16_t(weightOne - weight);
  for (int i = 0; i < 4 * n; ++i) out[i] = mix(x[i], y[i], keep, take);
}

void blendEach(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* byteWeight,
               std::uint32_t* dst, int n) {
  const auto* x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(b);
  auto* out = reinterpret_cast<std::uint8_t*>(dst);
  for (int i = 0; i < 4 * n; ++i) {
    out[i] = mix(x[i], y[i], std::uint16_t(weightOne - byteWeight[i]), byteWeight[i]);
  }
}

}  // namespace lw
