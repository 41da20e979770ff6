// Our zlib streams read back whole with zlib itself, whatever the bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "hosts/common/png_deflate/deflate.h"

namespace lw {
namespace {

std::vector<std::uint8_t> inflated(const std::string& stream, std::size_t size) {
  std::vector<std::uint8_t> out(size + 1);
  uLongf length = uLongf(out.size());
  int status = uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
  EXPECT_EQ(status, Z_OK);
  out.resize(length);
  return out;
}

TEST(Deflate, ZlibReadsBackEveryKindOfData) {
  std::mt19937 random(3);
  std::vector<std::vector<std::uint8_t>> cases{{}, {7}, {0, 0}, std::vector<std::uint8_t>(100000, 0)};
  std::vector<std::uint8_t> noise(70000), text, rows;
  for (auto& b : noise) b = std::uint8_t(random());
  for (int i = 0; i < 50000; ++i) text.push_back(std::uint8_t("LUMENWATCH 10:00:01 AM "[random() % 23]));
  for (int y = 0; y < 480; ++y) {  // rows of a screen: mostly black, some stars, one row repeated
    for (int x = 0; x < 1921; ++x) rows.push_back(x % 97 == y % 97 ? 255 : y % 7 == 0 ? std::uint8_t(x) : 0);
  }
  // Frequencies so skewed that a plain Huffman tree would need codes longer than 15 bits.
  std::vector<std::uint8_t> skewed;
  for (int s = 0; s < 40; ++s) skewed.insert(skewed.end(), std::size_t(1) << std::min(s, 17), std::uint8_t(s * 5));
  std::shuffle(skewed.begin(), skewed.end(), random);
  for (auto* data : {&noise, &text, &rows, &skewed}) cases.push_back(*data);
  for (const auto& data : cases) {
    std::string stream = zlibStream(data);
    EXPECT_EQ(inflated(stream, data.size()), data) << data.size() << " bytes";
  }
}

TEST(Deflate, AScreenShrinksToAFewKilobytes) {
  std::vector<std::uint8_t> screen(641 * 480 * 3, 0);
  for (int i = 0; i < 300; ++i) screen[std::size_t(i) * 3001 % screen.size()] = 255;
  EXPECT_LT(zlibStream(screen).size(), 4000u);
}

}  // namespace
}  // namespace lw
