// The random source: PCG32 (O'Neill, "PCG: a family of simple fast space-efficient statistically good
// algorithms for random number generation", 2014), the same sequence every run until seeded.
#include <cstring>

#include "platform/platform.h"

namespace lw {

namespace {
constexpr std::uint64_t pcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t pcgIncrement = 1442695040888963407ULL;

std::uint32_t pcgNext(std::uint64_t& state) {
  std::uint64_t old = state;
  state = old * pcgMultiplier + pcgIncrement;
  auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
  auto rot = std::uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}
}  // namespace

void Platform::seedRandom(float seed) {
  begin();
  // The seed's bits, so that equal singles give equal sequences.
  randomState_ = 0;
  pcgNext(randomState_);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  randomState_ += bits;
  pcgNext(randomState_);
}

float Platform::random01() {
  begin();
  // 24 bits: every value is exact in a single and below 1.
  return float(pcgNext(randomState_) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace lw
