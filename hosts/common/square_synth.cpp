/*
 * Turns queued tones, timed in machine steps, into square-wave samples. add() fixes a tone's first
 * and last sample, and render() plays the queue from the front. Both go by position_, the count of
 * samples produced so far, so where a new run of tones begins depends on how far rendering has
 * come.
 */
#include "hosts/common/square_synth.h"

#include <algorithm>
#include <cmath>

namespace lw {

SquareSynth::SquareSynth(int sampleRate, Steps stepsPerSecond)
    : sampleRate_(std::max(1, sampleRate)),
      stepsPerSecond_(std::max<Steps>(1, stepsPerSecond)),
      rampSamples_(std::max<std::int64_t>(1, std::llround(toneRampSeconds * sampleRate_))),
      leadSamples_(std::llround(toneLeadSeconds * sampleRate_)) {}

// Measured from the run's first step, so rounding does not add up over a run: at 1000 steps and
// 44100 samples a second, step 15 lands on sample 662, where fifteen single steps of 44 would
// reach 660.
std::int64_t SquareSynth::sampleAt(Steps step) const {
  // Long double keeps hours of steps times the sample rate exact.
  long double offset = (long double)(step - runStep_) * sampleRate_ / stepsPerSecond_;
  return runSample_ + std::llround(offset);
}

void SquareSynth::add(const Tone& tone) {
  if (tone.duration <= 0) return;
  bool follows = tone.start == lastEndStep_ && lastEndSample_ >= position_;
  // Once the last tone's closing ramp has begun to play, its successor must ramp in too, or the
  // level would jump.
  bool smooth = follows && lastEndSample_ - rampSamples_ >= position_;
  if (!follows) {
    runStep_ = tone.start;
    runSample_ = std::max(position_ + leadSamples_, lastEndSample_);
  }
  Scheduled s{follows ? lastEndSample_ : runSample_, sampleAt(tone.start + tone.duration),
              double(tone.hz), !smooth};
  if (s.end <= s.start) return;
  lastEndStep_ = tone.start + tone.duration;
  lastEndSample_ = s.end;
  queue_.push_back(s);
}

double SquareSynth::envelope(const Scheduled& tone) const {
  double level = 1;
  if (tone.rampIn) level = std::min(level, (double(position_ - tone.start) + 0.5) / rampSamples_);
  bool followed = queue_.size() > 1 && queue_[1].start == tone.end && !queue_[1].rampIn;
  if (!followed) level = std::min(level, (double(tone.end - position_) - 0.5) / rampSamples_);
  return level;
}

void SquareSynth::render(std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i, ++position_) {
    while (!queue_.empty() && queue_.front().end <= position_) queue_.pop_front();
    out[i] = 0;
    if (queue_.empty() || queue_.front().start > position_) continue;
    const Scheduled& tone = queue_.front();
    // A tone joined without a ramp keeps the running phase, so the wave does not break at the
    // seam.
    if (position_ == tone.start && tone.rampIn) phase_ = 0;
    if (tone.hz <= 0 || tone.hz * 2 >= sampleRate_) continue;  // nothing to hear
    double level = envelope(tone) * toneAmplitude;
    out[i] = std::int16_t(std::lround(phase_ < 0.5 ? level : -level));
    phase_ += tone.hz / sampleRate_;
    phase_ -= std::floor(phase_);
  }
}

}  // namespace lw
