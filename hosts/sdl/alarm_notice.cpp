/*
 * Shows that an alarm is ringing, on the desktop and in the window's title and attention state,
 * from the first tone until the tones have stopped. onTone starts the notice and update, which
 * must be called regularly, takes it down. The window may be null, and then only the desktop
 * notice is used.
 */
#include "hosts/sdl/alarm_notice.h"

#include <unistd.h>

#include "faces/alarm_check.h"
#include "hosts/sdl/window_frame.h"

namespace lw {

namespace {
constexpr std::uint32_t blackRgb = 0;
// The name of the installed icon.
constexpr const char* iconName = "lumenwatch";
}  // namespace

std::string ringingBody(const LocalTime& began) {
  // Always two digits: minute 7 gives "07".
  const std::string minutes{char('0' + began.minute / 10), char('0' + began.minute % 10)};
  return alarmTimeText(began.hour, minutes);
}

AlarmNotice::AlarmNotice(WindowFrame* window) : window_(window), desktop_(windowTitle, iconName) {}

void AlarmNotice::onTone(const Tone& tone, const LocalTime& now) {
  tones_.note(tone);
  // Later tones of the same ringing only extend it; the body keeps the time of the first.
  if (!shown_) show(true, ringingBody(now));
}

void AlarmNotice::update(const Platform& pf) {
  if (shown_ && !tones_.ringing(pf.now(), pf.stepsPerSecond())) show(false, {});
  desktop_.tend();
}

// A focused window was not asked for attention when the ringing began, so it is asked once the
// user leaves it.
void AlarmNotice::handle(const SDL_Event& event) {
  if (shown_ && window_ != nullptr && event.type == SDL_WINDOWEVENT &&
      event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    window_->askAttention(true);
  }
}

std::uint32_t AlarmNotice::barRgb(Steps now, Steps stepsPerSecond, bool unheard) {
  std::optional<Steps> end = unheard ? tones_.soundingUntil(now, stepsPerSecond) : std::nullopt;
  // Keeps the step at which the bar's colour runs out, or neverSteps when it is not lit.
  litUntil_ = end.value_or(neverSteps);
  return end ? ringingBarRgb : blackRgb;
}

void AlarmNotice::tellSilence(const std::string& message) {
  // Only when standard error is not a terminal.
  if (!message.empty() && window_ != nullptr && isatty(STDERR_FILENO) == 0) desktop_.tell(windowTitle, message);
}

void AlarmNotice::show(bool ringing, const std::string& body) {
  shown_ = ringing;
  if (ringing) {
    desktop_.show(ringingSummary, body);
  } else {
    desktop_.withdraw();
  }
  if (window_ == nullptr) return;
  window_->setTitle(ringing ? ringingTitle : windowTitle, ringing ? ringingTitleAscii : windowTitle);
  // Attention is always cleared at the end, but asked for only when the window lacks the focus.
  if (!ringing || !window_->focused()) window_->askAttention(ringing);
}

}  // namespace lw
