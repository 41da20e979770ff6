/*
 * Turns tones into window signals: onTone raises title and flash at once, update lowers them when
 * the ringing ends, and barRgb answers for the bars independently of both.
 */
#include "hosts/win32/alarm_cue.h"

#include "platform/files/windows/wide_names.h"

namespace lw {

namespace {
constexpr std::uint32_t blackRgb = 0;
}  // namespace

void AlarmCue::onTone(const Tone& tone) {
  tones_.note(tone);
  // Later tones of the same ringing leave the window alone.
  if (!shown_) show(true);
}

void AlarmCue::update(const Platform& pf) {
  if (shown_ && !tones_.ringing(pf.now(), pf.stepsPerSecond())) show(false);
}

std::uint32_t AlarmCue::barRgb(Steps now, Steps stepsPerSecond, bool unheard) {
  std::optional<Steps> end = unheard ? tones_.soundingUntil(now, stepsPerSecond) : std::nullopt;
  litUntil_ = end.value_or(neverSteps);
  return end ? ringingBarRgb : blackRgb;
}

void AlarmCue::show(bool ringing) {
  shown_ = ringing;
  window_.setTitle(ringing ? wideOf(ringingTitle) : std::wstring(windowTitle));
  window_.flash(ringing);
}

}  // namespace lw
