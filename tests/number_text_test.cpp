// The C library's conversions stand in for <charconv>'s: they must write and read the same.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/number_text.h"

namespace lw {
namespace {

// The reference text. to_chars writes no terminating zero, so the string's end comes from the
// pointer it returns; 32 characters are enough for the shortest form of a float.
std::string charconvShortest(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(NumberText, ShortestIsCharconvsForTonesAndForAnySingle) {
  std::vector<float> values{0.0f, -0.0f, 1.0f, 0.5f, 523.25f, 18.2f, 1e6f, 1e5f, 123456.0f, 1234567.0f,
                            0.0001f, 0.001f, 1e-10f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -2.5f, 0.1f};
  // The fixed seed repeats the same values in every run. Raw bit patterns reach all magnitudes,
  // tiny subnormals included, and the infinities and NaNs among them are dropped.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  // Eighths are exact in a float and need at most three decimals, as 3 / 8 = 0.375.
  for (int i = 0; i < 20000; ++i) values.push_back(float(i) / 8.0f);
  for (float value : values) ASSERT_EQ(shortestText(value), charconvShortest(value)) << value;
}

TEST(NumberText, ReadsWholeDecimalTextsOnly) {
  struct Case {
    const char* text;
    bool number;
    double value;
    bool outOfRange;
  };
  // A number out of range still counts as one, with the flag set: 1e400 gives HUGE_VAL and 1e-400
  // gives 0. A leading blank, "inf" and hexadecimal, which strtod would take, are refused.
  const Case cases[] = {
      {"2.5", true, 2.5, false},   {".25", true, 0.25, false},    {"1e3", true, 1000, false},
      {"1e400", true, HUGE_VAL, true}, {"1e-400", true, 0, true}, {"", false, 0, false},
      {" 1", false, 0, false},     {"1x", false, 0, false},       {"inf", false, 0, false},
      {"0x10", false, 0, false},
  };
  for (const Case& c : cases) {
    bool outOfRange = false;
    std::optional<double> value = doubleOfText(c.text, outOfRange);
    ASSERT_EQ(value.has_value(), c.number) << c.text;
    if (!c.number) continue;
    EXPECT_EQ(*value, c.value) << c.text;
    EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
  }
}

TEST(NumberText, FixedRoundsCorrectly) {
  EXPECT_EQ(fixedText(0.1, 6), "0.100000");
  // The double nearest to 2.0000005 lies slightly above the half, so it rounds up.
  EXPECT_EQ(fixedText(2.0000005, 6), "2.000001");
  EXPECT_EQ(fixedText(double(0.3f), 8), "0.30000001");
  // An exact half goes to the even neighbour, and with no decimals there is no point.
  EXPECT_EQ(fixedText(-1.5, 0), "-2");
}

}  // namespace
}  // namespace lw
