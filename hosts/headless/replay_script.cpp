/*
 * Turns the text of a replay script into time-ordered actions, and key names into one-byte codes
 * and back. parseScript cuts the text into lines and feeds them to one Parser, which fills the
 * ReplayScript it refers to and returns a reason at the first bad line. The Parser remembers the
 * latest time and which single-use commands it has seen, so lines must reach it in order, with
 * finish called after the last. Key codes, typed text and file names all go into one shared
 * string, where each action keeps only an offset and a length.
 */
#include "hosts/headless/replay_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "hosts/common/command_line.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "platform/printable_text.h"

namespace lw {

namespace {
constexpr std::string_view blanks = " \t";
constexpr int functionKeysNamed = 10;

// The position in the table below is the key's code less one, so keyCode and keyOfCode depend on
// its order.
struct NamedKey {
  std::string_view name;
  KeyPress press;
};

// Their codes are 1 on, then F1..F10; Space is the blank.
constexpr std::array<NamedKey, 9> namedKeys{{
    {"Esc", {keyEscape, 0}},
    {"Enter", {keyEnter, 0}},
    {"Backspace", {keyBackspace, 0}},
    {"Tab", {keyTab, 0}},
    {"Shift", {0, 0}},
    {"Up", {0, scanUp}},
    {"Down", {0, scanDown}},
    {"Left", {0, scanLeft}},
    {"Right", {0, scanRight}},
}};
// Nine named keys take codes 1 to 9, so F1 is 10 and F10 is 19, all below the blank at 32 and so
// never mistaken for a printable character.
constexpr int firstFunctionCode = int(namedKeys.size()) + 1;

// A character key, named as the key list names it (a blank is Space).
ScriptKey characterKey(char c) { return {c == ' ' ? std::string("Space") : std::string(1, c), KeyPress{c, 0}}; }

// The casts matter: tolower is undefined for a negative char, which a byte from 128 up can be.
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && sameLetters(text.substr(text.size() - suffix.size()), suffix);
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Text of blanks alone gives an empty view; blanks inside the text stay.
std::string_view trimmed(std::string_view text) {
  std::size_t from = text.find_first_not_of(blanks);
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(blanks) - from + 1);
}

// Splits a line into words from the left; the rest stays available as written.
struct Words {
  std::string_view rest;

  // An empty word means the line has run out. The blank that ended the word stays at the front of
  // rest, and type counts on it.
  std::string_view next() {
    std::size_t from = rest.find_first_not_of(blanks);
    if (from == std::string_view::npos) {
      rest = {};
      return {};
    }
    rest.remove_prefix(from);
    // The last word has no blank after it; the npos found then is cut down to the length left.
    std::size_t end = std::min(rest.find_first_of(blanks), rest.size());
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
  }
  bool atEnd() const { return trimmed(rest).empty(); }
};

// Takes "2", "2.5", ".5" and "2.", but not "." alone, a sign or an exponent: both sides of the dot
// must be digits or empty, and one of them must be there.
std::optional<double> parseSeconds(std::string_view text) {
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  bool digitsOk = (whole.empty() || allDigits(whole)) && (fraction.empty() || allDigits(fraction));
  if (!digitsOk || whole.size() + fraction.size() == 0) return std::nullopt;
  bool outOfRange = false;
  std::optional<double> value = doubleOfText(text, outOfRange);
  if (!value || outOfRange || *value > maxScriptSeconds) return std::nullopt;
  return value;
}

// The caller makes sure of digits, few enough for an int; on a failed conversion the value stays
// 0.
int number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// 2000 and 2024 are leap years, 1900 is not.
bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
  constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : days[std::size_t(month - 1)];
}

// "YYYY-MM-DD HH:MM:SS", every field in range.
std::optional<LocalTime> parseStart(std::string_view text) {
  constexpr std::string_view shape = "0000-00-00 00:00:00";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit; every other character must match exactly. This
    // fixes the offsets used below and keeps signs and blanks out of the numbers.
    if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  LocalTime t;
  t.year = number(text.substr(0, 4));
  t.month = number(text.substr(5, 2));
  t.day = number(text.substr(8, 2));
  t.hour = number(text.substr(11, 2));
  t.minute = number(text.substr(14, 2));
  t.second = number(text.substr(17, 2));
  // The month is checked before the day, since && stops there and daysInMonth is not called with a
  // month outside its table.
  bool inRange = t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
                 t.day <= daysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 && t.second <= 59;
  if (!inRange) return std::nullopt;
  return t;
}

// One line at a time, keeping what the order rules need.
class Parser {
 public:
  explicit Parser(ReplayScript& script) : script_(script) {}

  // Empty when the line is good, else the reason.
  std::string line(std::string_view text) {
    Words words{text};
    std::string_view command = words.next();
    // A '#' opens a comment only at the start of a line's first word; later in a line it is
    // ordinary text.
    if (command.empty() || command.front() == '#') return {};
    // The date and time have a blank between them, so start gets the whole rest of the line
    // instead of a word.
    if (command == "start") return start(trimmed(words.rest));
    if (command == "rate") return rate(words);
    if (command == "at") return at(words);
    if (command == "until") return until(words);
    return "unknown command " + quoted(command) + " (start, rate, at or until)";
  }

  // Without an until line the run goes on past the latest action: a last action at 4 s ends it at
  // 14 s, and a script with no actions ends at 10 s.
  void finish() {
    if (!untilGiven_) script_.untilSeconds = lastSeconds_ + defaultRunAfterLastSeconds;
  }

 private:
  std::string start(std::string_view text) {
    if (startGiven_) return "start given twice";
    std::optional<LocalTime> t = parseStart(text);
    if (!t) return "bad start " + quoted(text) + " (YYYY-MM-DD HH:MM:SS, a real date and time)";
    script_.start = *t;
    startGiven_ = true;
    return {};
  }

  // The script's rate changes only once the whole line has proved good.
  std::string rate(Words& words) {
    if (rateGiven_) return "rate given twice";
    std::string_view text = words.next();
    Steps value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // allDigits turns away an empty word, a minus sign and trailing letters; the conversion error
    // catches a number too large for Steps.
    bool good = allDigits(text) && error == std::errc() && end == text.data() + text.size() && value >= 1 &&
                value <= maxStepsPerSecond;
    if (!good) return "bad rate " + quoted(text) + " (whole steps per second, 1 to 1000000000)";
    if (!words.atEnd()) return "unexpected " + quoted(trimmed(words.rest)) + " after the rate";
    script_.stepsPerSecond = value;
    rateGiven_ = true;
    return {};
  }

  // The time of an `at` or `until` line, checked against the order.
  std::string time(std::string_view text, double& seconds) {
    std::optional<double> value = parseSeconds(text);
    if (!value) return "bad time " + quoted(text) + " (seconds as a decimal number, like 2.5)";
    // Equal times pass, so several actions can share a moment; they keep the order of their lines.
    if (*value < lastSeconds_) return "time " + printable(text) + " is before the time of an earlier line";
    seconds = *value;
    return {};
  }

  std::string at(Words& words) {
    // Nothing may follow the end of the run, not even an action at the same time.
    if (untilGiven_) return "at after until";
    double seconds = 0;
    if (std::string reason = time(words.next(), seconds); !reason.empty()) return reason;
    std::string_view action = words.next();
    ActionKind kind = ActionKind::Keys;
    std::string_view bytes;
    // It is declared out here because bytes points at it until add has copied it into the store.
    char code = 0;  // a key line's one byte
    std::string reason;
    if (action == "key") {
      reason = key(words, code);
      bytes = std::string_view(&code, 1);
    } else if (action == "type") {
      reason = type(words.rest, bytes);
    } else if (action == "shot") {
      bytes = trimmed(words.rest);
      reason = shot(bytes, kind);
    } else {
      reason = "unknown action " + quoted(action) + " (key, type or shot)";
    }
    if (!reason.empty()) return reason;
    // The time moves on only when the whole line is good.
    lastSeconds_ = seconds;
    script_.add(seconds, kind, bytes);
    return {};
  }

  // The name must be the line's last word, so one key line presses one key.
  static std::string key(Words& words, char& code) {
    std::string_view name = words.next();
    if (name.empty()) return "key needs a key name";
    std::optional<char> named = keyCode(name);
    if (!named) return "unknown key " + quoted(name);
    if (!words.atEnd()) return "unexpected " + quoted(trimmed(words.rest)) + " after the key";
    code = *named;
    return {};
  }

  // The text is the rest of the line after the one blank that ends "type", spaces included: its
  // characters are their own codes.
  static std::string type(std::string_view rest, std::string_view& codes) {
    // Only one blank goes: two blanks after "type" leave the second as a typed Space.
    if (!rest.empty()) rest.remove_prefix(1);
    if (rest.empty()) return "type needs text";
    // Printable characters only, since a lower byte would be read back as the code of a named key.
    for (char c : rest) {
      if (!isPrintable(c)) return "type cannot type the character of code " + std::to_string(int(unsigned(c) & 0xff));
    }
    codes = rest;
    return {};
  }

  // The path runs to the end of the line and may hold blanks inside. Its ending, in any letter
  // case, picks the picture format.
  static std::string shot(std::string_view path, ActionKind& kind) {
    if (path.empty()) return "shot needs a file name";
    for (char c : path) {
      if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
        return "shot file name has the control character of code " + std::to_string(int(static_cast<unsigned char>(c)));
    }
    if (endsWith(path, ".pgm")) {
      kind = ActionKind::PgmShot;
    } else if (endsWith(path, ".png")) {
      kind = ActionKind::PngShot;
    } else {
      return "shot file " + quoted(path) + " must end in .png or .pgm";
    }
    return {};
  }

  std::string until(Words& words) {
    if (untilGiven_) return "until given twice";
    double seconds = 0;
    if (std::string reason = time(words.next(), seconds); !reason.empty()) return reason;
    if (!words.atEnd()) return "unexpected " + quoted(trimmed(words.rest)) + " after the time";
    script_.untilSeconds = seconds;
    lastSeconds_ = seconds;
    untilGiven_ = true;
    return {};
  }

  ReplayScript& script_;
  // The time of the latest accepted at or until line; 0 before the first.
  double lastSeconds_ = 0;
  bool startGiven_ = false;
  bool rateGiven_ = false;
  bool untilGiven_ = false;
};
}  // namespace

std::optional<char> keyCode(std::string_view name) {
  if (name.size() == 1) {
    // A blank has to be written as Space, because words are split at blanks.
    if (name[0] == ' ' || !isPrintable(name[0])) return std::nullopt;
    return name[0];
  }
  if (sameLetters(name, "Space")) return ' ';
  for (std::size_t i = 0; i < namedKeys.size(); ++i) {
    if (sameLetters(name, namedKeys[i].name)) return char(i + 1);
  }
  // A lone F was taken above as a character. Up to two digits may follow: "F10" gives n = 10 and
  // code 19, while "F0", "F05" and "F11" name no key.
  if ((name[0] == 'F' || name[0] == 'f') && allDigits(name.substr(1)) && name.size() <= 3) {
    int n = number(name.substr(1));
    if (n >= 1 && n <= functionKeysNamed && name[1] != '0') return char(firstFunctionCode + n - 1);
  }
  return std::nullopt;
}

// The code must come from keyCode: below the blank there is no check, and 0 would index before the
// table. Code 6 gives entry 5, Up; code 12 gives F3.
ScriptKey keyOfCode(char code) {
  if (isPrintable(code)) return characterKey(code);
  if (code < firstFunctionCode) {
    const NamedKey& key = namedKeys[std::size_t(code - 1)];
    return ScriptKey{std::string(key.name), key.press};
  }
  const int n = code - firstFunctionCode + 1;
  return ScriptKey{std::string("F").append(std::to_string(n)), KeyPress{0, scanFunction(n)}};
}

std::optional<ScriptKey> scriptKey(std::string_view name) {
  std::optional<char> code = keyCode(name);
  if (!code) return std::nullopt;
  return keyOfCode(*code);
}

void ReplayScript::add(double seconds, ActionKind kind, std::string_view bytes) {
  // The offset is the store's size before the append, so this line must come first. With an empty
  // store, "abc" gets from 0 and size 3, and "a.png" after it from 3 and size 5.
  actions.push_back({seconds, kind, std::uint32_t(store.size()), std::uint32_t(bytes.size())});
  store.append(bytes);
}

// The view points into the store, so it must not be kept across a later add.
std::string_view ReplayScript::bytesOf(const ScriptAction& action) const {
  return std::string_view(store).substr(action.from, action.size);
}

// For shot actions only: a Keys action would come out as a Png with its key codes for a path.
Shot ReplayScript::shotOf(const ScriptAction& action) const {
  return Shot{std::string(bytesOf(action)), action.kind == ActionKind::PgmShot ? ShotFormat::Pgm : ShotFormat::Png};
}

std::optional<ReplayScript> parseScript(std::string_view text, ScriptError& error) {
  ReplayScript script;
  Parser parser(script);
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The newline goes with its line, but a last line without one has nothing more to remove,
    // hence the limit. A newline at the very end starts no further line.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank and comment lines count too, so the number in an error matches the text.
    ++lineNumber;
    // Lines ending in CR LF read the same as those ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::string reason = parser.line(line); !reason.empty()) {
      error = {lineNumber, std::move(reason)};
      return std::nullopt;
    }
  }
  parser.finish();
  return script;
}

}  // namespace lw
