// Whole numbers of any size: just what exact conversions between binary and decimal need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class Natural {
 public:
  // The number `value`.
  explicit Natural(std::uint64_t value = 0);

  // The number the decimal digits spell ("" is 0).
  static Natural ofDigits(std::string_view digits);

  // Times `base` (2 to 9999) to the `count` (count >= 0).
  void multiplyByPower(std::uint32_t base, int count);
  // Times 2 to the `bits` (bits >= 0).
  void shiftLeft(int bits);
  // Less `smaller`, which must not exceed this.
  void subtract(const Natural& smaller);

  // The count of bits up to the highest set one (0 for zero).
  int bitLength() const;
  bool isZero() const { return limbs_.empty(); }
  // The decimal digits, without leading zeros ("0" for zero).
  std::string digits() const;

  // Negative, zero or positive as a is less than, equal to or greater than b.
  friend int compare(const Natural& a, const Natural& b);

 private:
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
  std::uint32_t divideBy(std::uint32_t divisor);  // the remainder
  void trim();

  std::vector<std::uint32_t> limbs_;  // lowest first, never a zero at the top
};

}  // namespace lw
