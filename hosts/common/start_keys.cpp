/*
 * Reads the face and alarm options and turns them into stages of key presses. takeStartOption
 * fills the choices one option at a time, and checkStartChoices judges them together. The
 * StartKeys constructor then lays out the stages, and due() hands them out in order, at most one
 * per call, when ready() finds the moment right.
 */
#include "hosts/common/start_keys.h"

#include <cctype>

#include "platform/keys.h"

namespace lw {

namespace {
constexpr int faceCount = 2;
constexpr int setAlarmKey = 2;  // F2
constexpr int lastHour = 12, lastMinute = 59;
// A person presses a face key only once the face is up: its set-up is long over by then.
constexpr double armedSettleSeconds = 0.5;
constexpr const char* alarmForms = "a time such as 7:30am, 7:30 pm or 12:05AM is wanted";

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for a negative char other than EOF.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<StartKey> typed(std::string_view text) {
  std::vector<StartKey> keys;
  for (char c : text) keys.push_back({std::string(1, c), {c, 0}});
  keys.push_back({"Enter", {keyEnter, 0}});
  return keys;
}

// The alarm as the command line writes it: "7:30am".
std::string alarmTime(const AlarmAnswers& alarm) {
  return alarm.hour + ":" + alarm.minute + lower(alarm.halfDay);
}
}  // namespace

std::optional<AlarmAnswers> parseAlarmTime(std::string_view text) {
  std::size_t colon = text.find(':');
  // Two characters must follow the colon; this also keeps substr(colon + 3) below within the text,
  // where it would otherwise throw.
  if (colon == std::string_view::npos || text.size() < colon + 3) return std::nullopt;
  std::optional<std::int64_t> hour = wholeNumber(text.substr(0, colon), 1, lastHour);
  std::string_view minute = text.substr(colon + 1, 2);
  std::optional<std::int64_t> minuteValue = wholeNumber(minute, 0, lastMinute);
  std::string_view rest = text.substr(colon + 3);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string halfDay = lower(rest);
  if (!hour || colon > 2 || !minuteValue || (halfDay != "am" && halfDay != "pm")) return std::nullopt;
  // Rebuilding the hour from its number drops any leading zero, while the minute keeps both its
  // characters, so 5 past stays "05".
  return AlarmAnswers{std::to_string(*hour), std::string(minute), halfDay == "am" ? "AM" : "PM"};
}

OptionUse takeStartOption(const CommandArg& arg, StartChoices& choices, UsageError& error) {
  if (arg.name == "--face") {
    std::optional<std::int64_t> face = wholeNumber(arg.value, 1, faceCount);
    if (!face) {
      error = badValue(arg.name, arg.value, "1 (the windowed face) or 2 (the full-screen face) is wanted");
      return OptionUse::Refused;
    }
    // Face 0 means none chosen yet. Repeating the same face is accepted; a different one is
    // refused.
    if (choices.face != 0 && choices.face != *face) {
      error = conflicting("--face " + std::to_string(choices.face), "--face " + std::string(arg.value),
                          "the clock starts on one face");
      return OptionUse::Refused;
    }
    choices.face = int(*face);
    return OptionUse::Taken;
  }
  if (arg.name == "--alarm") {
    std::optional<AlarmAnswers> alarm = parseAlarmTime(arg.value);
    if (!alarm) {
      error = badValue(arg.name, arg.value, alarmForms);
      return OptionUse::Refused;
    }
    // The parsed answers are compared, not the text, so "7:30am" and "7:30 PM" conflict but
    // "7:30am" and "7:30 AM" do not.
    if (choices.alarm && *choices.alarm != *alarm) {
      error = conflicting("--alarm " + alarmTime(*choices.alarm), "--alarm " + std::string(arg.value),
                          "there is one alarm");
      return OptionUse::Refused;
    }
    choices.alarm = alarm;
    return OptionUse::Taken;
  }
  return OptionUse::NotMine;
}

bool checkStartChoices(const StartChoices& choices, UsageError& error) {
  if (choices.alarm && choices.face == 0) {
    error = {"option '--alarm' needs '--face': the alarm is set on a face", false};
    return false;
  }
  return true;
}

// Face 2 with 7:30am makes five stages: "2", then F2, then "7", "30" and "AM", each of these three
// followed by Enter. Without a face there are no stages and done() is true at once.
StartKeys::StartKeys(const StartChoices& choices) {
  if (choices.face == 0) return;
  char face = char('0' + choices.face);
  stages_.push_back({When::Waiting, {{std::string(1, face), {face, 0}}}});
  if (!choices.alarm) return;
  std::string setAlarmName = std::string("F").append(std::to_string(setAlarmKey));
  stages_.push_back({When::FaceKeysArmed, {{setAlarmName, {0, scanFunction(setAlarmKey)}}}});
  for (const std::string* answer : {&choices.alarm->hour, &choices.alarm->minute, &choices.alarm->halfDay}) {
    stages_.push_back({When::Waiting, typed(*answer)});
  }
}

bool StartKeys::ready(const Stage& stage, const Platform& pf, bool waiting) {
  if (stage.when == When::Waiting) return waiting;
  // Seeing the key disabled starts the settling time afresh, so the half second counts from the
  // latest time it was found enabled after that.
  if (!pf.keyEnabled(setAlarmKey)) {
    armedSince_.reset();
    return false;
  }
  if (!armedSince_) armedSince_ = pf.now();
  return pf.now() - *armedSince_ >= pf.toSteps(armedSettleSeconds);
}

std::vector<StartKey> StartKeys::due(const Platform& pf, bool waiting) {
  // done() is tested first, which keeps next_ within stages_. Handing out one stage per call lets
  // each answer wait for its own read.
  if (done() || !ready(stages_[next_], pf, waiting)) return {};
  return stages_[next_++].keys;
}

bool StartKeys::press(Platform& pf, bool waiting) {
  std::vector<StartKey> keys = due(pf, waiting);
  for (const StartKey& key : keys) pf.pressKey(key.press);
  return !keys.empty();
}

}  // namespace lw
