// The inner loops of scaling against the plain loops they stand for.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "hosts/common/pixel_rows.h"

namespace lw {
namespace {

constexpr std::uint32_t untouched = 0xDEADBEEF;

// Every factor a window can need, with counts that end mid-chunk and a single pixel; each source
// pixel differs from its neighbours, and nothing past the last copy is written.
TEST(Repeat, EveryFactorCopiesEachPixelThatManyTimesAndNoFurther) {
  std::array<std::uint32_t, 256> colours{};
  for (std::uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | (i * 0x010203u);
  std::vector<std::uint8_t> source(37);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 7 + 3);
  std::vector<std::uint32_t> pixels(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) pixels[i] = colours[source[i]];
  for (int factor = 1; factor <= 12; ++factor) {
    for (int count : {1, 2, 5, 37}) {
      std::vector<std::uint32_t> expected(std::size_t(count * factor + 8), untouched);
      for (int i = 0; i < count * factor; ++i) expected[std::size_t(i)] = pixels[std::size_t(i / factor)];
      std::vector<std::uint32_t> fromColours(expected.size(), untouched), fromPixels(expected.size(), untouched);
      repeatColours(source.data(), colours.data(), factor, fromColours.data(), count);
      repeatPixels(pixels.data(), factor, fromPixels.data(), count);
      EXPECT_EQ(fromColours, expected) << "colours, factor " << factor << ", count " << count;
      EXPECT_EQ(fromPixels, expected) << "pixels, factor " << factor << ", count " << count;
    }
  }
}

}  // namespace
}  // namespace lw
