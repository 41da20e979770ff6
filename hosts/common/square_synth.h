// The machine's tones as square waves in 16-bit mono samples. Tones that follow each other in
// machine time follow each other sample for sample; only the edges of a run of tones are ramped.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/platform.h"

namespace lw {

inline constexpr int toneAmplitude = 4000;        // of 32767: a moderate volume
inline constexpr double toneRampSeconds = 0.002;  // edges without clicks
inline constexpr double toneLeadSeconds = 0.05;   // head start over the machine's pace jitter

class SquareSynth {
 public:
  SquareSynth(int sampleRate, Steps stepsPerSecond);

  // Queue a tone. One that starts where the last one ended follows it directly; any other starts
  // a lead-in after the current position.
  void add(const Tone& tone);
  // Produce the next `count` samples.
  void render(std::int16_t* out, int count);
  // Every queued tone has been played.
  bool idle() const { return queue_.empty(); }

 private:
  struct Scheduled {
    std::int64_t start = 0, end = 0;  // samples
    double hz = 0;
    bool rampIn = true;
  };
  std::int64_t sampleAt(Steps step) const;  // within the current run
  double envelope(const Scheduled& tone) const;

  int sampleRate_;
  Steps stepsPerSecond_;
  std::int64_t rampSamples_, leadSamples_;
  std::deque<Scheduled> queue_;
  std::int64_t position_ = 0;
  double phase_ = 0;  // of the square wave, in periods
  // The current run: its first step and sample, and where its last tone ends.
  Steps runStep_ = 0;
  std::int64_t runSample_ = 0;
  Steps lastEndStep_ = -1;
  std::int64_t lastEndSample_ = 0;
};

}  // namespace lw
