/*
 * Does exact whole-number arithmetic on a vector of 32-bit limbs, widening to 64 bits wherever a
 * carry, borrow or remainder must pass between limbs. Decimal text comes in and goes out in chunks
 * of nine digits, by repeated multiplyAdd and divideBy. Zero is the empty vector, and the
 * operations keep the top limb non-zero, since isZero, bitLength and compare rely on it.
 */
#include "platform/natural.h"

#include <algorithm>
#include <bit>

namespace lw {

namespace {
constexpr int limbBits = 32;
constexpr std::uint32_t nineDigits = 1000000000;  // the largest power of ten a limb holds
constexpr int nineDigitsCount = 9;
}  // namespace

Natural::Natural(std::uint64_t value) {
  for (; value != 0; value >>= limbBits) limbs_.push_back(std::uint32_t(value));
}

Natural Natural::ofDigits(std::string_view digits) {
  Natural n;
  for (std::size_t at = 0; at < digits.size();) {
    const std::size_t count = std::min<std::size_t>(nineDigitsCount, digits.size() - at);
    std::uint32_t chunk = 0, scale = 1;
    // scale ends as 10 to the count, so a short last chunk shifts the number by just its own
    // digits.
    for (std::size_t i = 0; i < count; ++i) chunk = chunk * 10 + std::uint32_t(digits[at + i] - '0'), scale *= 10;
    n.multiplyAdd(scale, chunk);
    at += count;
  }
  return n;
}

void Natural::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32-1)^2 plus a carry below 2^32 stays under 2^64.
    carry += std::uint64_t(limb) * factor;
    limb = std::uint32_t(carry);
    carry >>= limbBits;
  }
  if (carry != 0) limbs_.push_back(std::uint32_t(carry));
  trim();
}

void Natural::multiplyByPower(std::uint32_t base, int count) {
  while (count > 0) {
    std::uint32_t factor = 1;
    // Gathers as many powers as fit a limb, to pass over the limbs less often: base 10 with count
    // 12 multiplies by 10^9, then by 10^3.
    for (; count > 0 && factor <= UINT32_MAX / base; --count) factor *= base;
    multiplyAdd(factor, 0);
  }
}

void Natural::shiftLeft(int bits) {
  // Zero must stay empty; the insert below would give it zero limbs.
  if (isZero()) return;
  const int whole = bits / limbBits, part = bits % limbBits;
  // A part of 0 would shift a limb right by 32, which is undefined.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (limbBits - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), std::size_t(whole), 0);
}

void Natural::subtract(const Natural& smaller) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t d = std::int64_t(limbs_[i]) - borrow - (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
    borrow = d < 0 ? 1 : 0;
    limbs_[i] = std::uint32_t(d + (borrow << limbBits));
  }
  trim();
}

int Natural::bitLength() const {
  if (isZero()) return 0;
  return int(limbs_.size() - 1) * limbBits + std::bit_width(limbs_.back());
}

std::uint32_t Natural::divideBy(std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // rest is below divisor here, so the quotient fits one limb.
    rest = (rest << limbBits) | limbs_[i];
    limbs_[i] = std::uint32_t(rest / divisor);
    rest %= divisor;
  }
  trim();
  return std::uint32_t(rest);
}

std::string Natural::digits() const {
  if (isZero()) return "0";
  Natural n = *this;
  std::string reversed;
  while (!n.isZero()) {
    std::uint32_t chunk = n.divideBy(nineDigits);
    // Lower chunks give all nine digits, zeros included; the top one stops at its last non-zero
    // digit. 1000000005 gives chunk 5 as "500000000", then "1".
    for (int i = 0; i < nineDigitsCount && (chunk != 0 || !n.isZero()); ++i, chunk /= 10) {
      reversed.push_back(char('0' + chunk % 10));
    }
  }
  return {reversed.rbegin(), reversed.rend()};
}

int compare(const Natural& a, const Natural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void Natural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace lw
