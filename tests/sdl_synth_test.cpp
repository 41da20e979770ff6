// Square waves of the machine's tones: pitch, length, and no gaps between tones in a row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/common/square_synth.h"

namespace lw {
namespace {

constexpr int rate = 48'000;
constexpr Steps steps = 1'000'000;

std::vector<std::int16_t> play(SquareSynth& synth, int count) {
  std::vector<std::int16_t> out(count);
  synth.render(out.data(), count);
  return out;
}

// First and one-past-last sounding sample, and how often the wave crosses zero.
struct Sounded {
  int first = -1, last = -1, crossings = 0, silentInside = 0;
};
Sounded measure(const std::vector<std::int16_t>& s) {
  Sounded m;
  for (int i = 0; i < int(s.size()); ++i) {
    if (s[i] == 0) continue;
    if (m.first < 0) m.first = i;
    m.silentInside += m.last >= 0 ? i - m.last - 1 : 0;
    if (m.last >= 0 && (s[i] > 0) != (s[m.last] > 0)) ++m.crossings;
    m.last = i;
  }
  ++m.last;
  return m;
}

TEST(SquareSynth, PitchAndLengthAreExact) {
  SquareSynth synth(rate, steps);
  synth.add({0, 1000, steps / 2});  // 1000 Hz for half a second
  Sounded m = measure(play(synth, rate));
  int lead = int(std::lround(toneLeadSeconds * rate));
  EXPECT_EQ(m.first, lead);
  EXPECT_EQ(m.last - m.first, rate / 2);
  EXPECT_EQ(m.silentInside, 0);
  EXPECT_NEAR(m.crossings, 2 * 1000 / 2, 1);
  EXPECT_TRUE(synth.idle());
}

TEST(SquareSynth, TonesInARowFollowSampleForSample) {
  // Three tones of one tick each (54945 steps, 2637.36 samples): the boundaries come from the
  // steps, so the run is as long as three ticks together, without rounding gaps.
  SquareSynth synth(rate, steps);
  const Steps tick = 54'945;
  for (int i = 0; i < 3; ++i) synth.add({i * tick, float(400 + 200 * i), tick});
  std::vector<std::int16_t> s = play(synth, rate);
  Sounded m = measure(s);
  EXPECT_EQ(m.last - m.first, std::lround(3.0 * tick * rate / steps));
  EXPECT_EQ(m.silentInside, 0);
  // Full level right across the joins: only the run's two ends are ramped.
  int join = m.first + int(std::lround(double(tick) * rate / steps));
  EXPECT_EQ(std::abs(s[join - 1]), toneAmplitude);
  EXPECT_EQ(std::abs(s[join]), toneAmplitude);
  EXPECT_LT(std::abs(s[m.first]), toneAmplitude / 10);
  EXPECT_LT(std::abs(s[m.last - 1]), toneAmplitude / 10);
}

TEST(SquareSynth, ToneAfterAPauseStartsAfresh) {
  SquareSynth synth(rate, steps);
  synth.add({0, 500, steps / 100});
  play(synth, rate / 10);
  synth.add({steps, 500, steps / 100});  // not where the last one ended
  Sounded m = measure(play(synth, rate / 10));
  EXPECT_EQ(m.first, int(std::lround(toneLeadSeconds * rate)));
  EXPECT_EQ(m.last - m.first, rate / 100);
}

TEST(SquareSynth, InaudibleToneKeepsItsTime) {
  SquareSynth synth(rate, steps);
  synth.add({0, 30'000, steps / 10});  // above half the sample rate: silence for its length
  synth.add({steps / 10, 440, steps / 10});
  Sounded m = measure(play(synth, rate));
  int lead = int(std::lround(toneLeadSeconds * rate));
  EXPECT_EQ(m.first, lead + rate / 10);
  EXPECT_EQ(m.last - m.first, rate / 10);
}

}  // namespace
}  // namespace lw
