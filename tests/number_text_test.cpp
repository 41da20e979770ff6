// Our own conversions stand in for <charconv>'s, which the browser's C++ library lacks: they must
// write and read the same.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/number_text.h"

namespace lw {
namespace {

// With neither format nor precision, to_chars writes the fewest digits that read back to the same
// float, in whichever notation is shorter. It writes no terminating NUL, so the returned ptr marks
// the end of the text.
std::string charconvShortest(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(NumberText, ShortestIsCharconvsForTonesAndForAnySingle) {
  // Both zeros, both ends of the range, a subnormal, and powers of ten on either side of a change
  // of notation: 0.001f comes out as 0.001, but 0.0001f as 1e-04, one character shorter than
  // 0.0001.
  std::vector<float> values{0.0f, -0.0f, 1.0f, 0.5f, 523.25f, 18.2f, 1e6f, 1e5f, 123456.0f, 1234567.0f,
                            0.0001f, 0.001f, 1e-10f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -2.5f, 0.1f};
  // The seed is fixed, so a failing value comes back on the next run.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    // Random bits rather than random numbers reach all exponents evenly; the infinities and NaNs
    // among them are dropped below.
    std::uint32_t bits = random();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (int i = 0; i < 20000; ++i) values.push_back(float(i) / 8.0f);
  for (float value : values) ASSERT_EQ(shortestText(value), charconvShortest(value)) << value;
}

// Nothing when out of range.
std::optional<double> charconvDouble(const std::string& text) {
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
  return value;
}

std::string charconvFixed(double value, int decimals) {
  // Room for the longest text asked for: 5e-324 to 1074 decimals takes 1076 characters, and the
  // largest double has 309 digits before its point.
  char text[1200];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

// Doubles of every size: random bits, and the edges of the range.
std::vector<double> someDoubles(int count) {
  std::mt19937_64 random(11);
  std::vector<double> values{0.0, 1.0, 0.1, 5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
                             1.7976931348623157e308, 9007199254740993.0, 0.5, 2.5, 1e22, 1e23};
  while (int(values.size()) < count) {
    std::uint64_t bits = random() & ~(std::uint64_t(1) << 63);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

TEST(NumberText, ReadsTheNearestDoubleAsCharconvDoes) {
  // Texts at a rounding edge. 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes
  // to the even ...992, while the 1 far behind its point tips it to ...994. The 2000 zeros and
  // e2001 cancel to exactly 1, so neither a long text nor a large exponent alone may count as out
  // of range.
  std::vector<std::string> texts{"2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "1e309",
                                 "1.7976931348623158e308", "1.7976931348623159e308", "0.000000000000000000000001",
                                 "9007199254740993", "9007199254740993.000000000000000000000000001",
                                 std::string(900, '1') + "e-880", "0." + std::string(2000, '0') + "1e2001",
                                 "123456789012345678901234567890", "4.9406564584124654e-324"};
  for (double value : someDoubles(3000)) {
    char text[32];
    texts.emplace_back(text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr);
    texts.emplace_back(text, std::to_chars(text, text + sizeof text, value).ptr);
    // Halfway to the next double, exact in a long double, must round to even.
    const double up = std::nextafter(value, HUGE_VAL);
    if (std::isfinite(up)) {
      // The cast comes before the sum: in double the sum would itself be rounded, or overflow near
      // the top, and the tie would be lost.
      const long double half = ((long double)value + up) / 2;
      char exact[1500];
      texts.emplace_back(exact, std::to_chars(exact, exact + sizeof exact, half, std::chars_format::fixed, 1100).ptr);
    }
  }
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    // The exponents run from -350 to 349, past both ends of what a double holds.
    std::string text = std::to_string(random() % 100000) + "." + std::to_string(random()) + "e" +
                       std::to_string(int(random() % 700) - 350);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    bool outOfRange = false;
    std::optional<double> value = doubleOfText(text, outOfRange);
    ASSERT_TRUE(value.has_value()) << text;
    std::optional<double> expected = charconvDouble(text);
    // For a text out of range from_chars gives no number to compare, so only the flag is checked.
    if (expected) EXPECT_EQ(*value, *expected) << text;
    else EXPECT_TRUE(outOfRange) << text;
  }
}

TEST(NumberText, ReadsWholeDecimalTextsOnly) {
  struct Case {
    const char* text;
    bool number;
    double value;
    bool outOfRange;
  };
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

TEST(NumberText, FixedIsCharconvsForAnyDouble) {
  for (double value : someDoubles(5000)) {
    for (int decimals : {0, 1, 6, 8, 17, 40}) {
      ASSERT_EQ(fixedText(value, decimals), charconvFixed(value, decimals)) << value << ' ' << decimals;
      ASSERT_EQ(fixedText(-value, decimals), charconvFixed(-value, decimals)) << value << ' ' << decimals;
    }
  }
  // 5e-324 is 2^-1074 and has exactly 1074 decimals, so nothing is rounded off here.
  EXPECT_EQ(fixedText(5e-324, 1074), charconvFixed(5e-324, 1074));
}

// -1.5 is an exact tie and goes to the even -2; 0.3f widened to double is 0.3000000119..., which
// shows in the eighth decimal.
TEST(NumberText, FixedRoundsCorrectly) {
  EXPECT_EQ(fixedText(0.1, 6), "0.100000");
  EXPECT_EQ(fixedText(2.0000005, 6), "2.000001");
  EXPECT_EQ(fixedText(double(0.3f), 8), "0.30000001");
  EXPECT_EQ(fixedText(-1.5, 0), "-2");
}

}  // namespace
}  // namespace lw
