// soak: days of a random session (every key the clock reads, typed answers, F1-F7, never Esc) in a
// named time zone, checking from the trace that every print lies inside the text grid, that every
// tone is of the alarm's sweep, that the machine never idles while a key waits for room it has, and
// that memory stays flat (the live heap as the sanitizers count it; their quarantine of freed blocks
// makes the resident size creep up to its cap). Run it from the sanitized build (make soak).
//
//   soak [--days N] [--zone TZ] [--start "YYYY-MM-DD HH:MM:SS"] [--rate STEPS] [--seed N]
//
// The default span, from 2007-12-27 in Buenos Aires, crosses the start of daylight saving there at
// midnight of 29 to 30 December, and the new year.
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "app/program.h"
#include "hosts/headless/key_feeder.h"
#include "hosts/headless/replay_script.h"
#include "hosts/headless/trace_writer.h"
#include "hosts/common/local_time.h"

namespace lw {
namespace {

constexpr double secondsPerDay = 86'400;
constexpr double sweepLowHz = 500, sweepHighHz = 900;
constexpr double allowedGrowthMb = 1;  // of the live heap, the last day over day 1
constexpr double bytesPerMb = 1024.0 * 1024.0;

struct Options {
  int days = 7;
  std::string zone = "America/Argentina/Buenos_Aires";
  std::string start = "2007-12-27 12:00:00";
  Steps rate = 50'000;
  unsigned seed = 1;
};

struct Figures {
  long prints = 0, tones = 0, keys = 0, violations = 0;
  int dstChanges = 0, yearChanges = 0;
};

void violation(Figures& f, const std::string& what) {
  if (++f.violations <= 20) std::fprintf(stderr, "soak: VIOLATION %s\n", what.c_str());
}

// A number after `"key":` in a trace line; -1 when absent.
double field(const std::string& line, const std::string& key) {
  std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// Reads the trace as it is written, line by line, and checks each record.
class TraceCheck : public std::streambuf {
 public:
  explicit TraceCheck(Figures& f) : f_(f) {}

 protected:
  int_type overflow(int_type c) override {
    if (c == '\n') {
      check(line_);
      line_.clear();
    } else if (c != traits_type::eof()) {
      line_ += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }

 private:
  void check(const std::string& line) {
    if (line.find("\"op\":\"mode\"") != std::string::npos) {
      bool text = field(line, "mode") == 13;
      rows_ = text ? 25 : 30;
      columns_ = text ? 40 : 80;
    } else if (line.find("\"op\":\"print\"") != std::string::npos) {
      ++f_.prints;
      double row = field(line, "row"), column = field(line, "col");
      if (row < 1 || row > rows_ || column < 1 || column > columns_) violation(f_, "print off the grid: " + line);
    } else if (line.find("\"op\":\"tone\"") != std::string::npos) {
      ++f_.tones;
      double hz = field(line, "hz");
      if (hz < sweepLowHz || hz > sweepHighHz) violation(f_, "tone outside the alarm's sweep: " + line);
    } else if (line.find("\"op\":\"key\"") != std::string::npos) {
      ++f_.keys;
    }
  }

  Figures& f_;
  std::string line_;
  int rows_ = 30, columns_ = 80;
};

// The headless host in the named zone (TZ is set): local time from the UTC instant of the step.
class SoakHost : public TracingHost {
 public:
  SoakHost(std::time_t startUtc, TraceWriter* trace, Figures& f)
      : TracingHost({}, trace), startUtc_(startUtc), f_(f) {}

  void watch(const KeyFeeder& feeder) { feeder_ = &feeder; }

  LocalTime localTime(const Platform& pf) override {
    std::time_t now = startUtc_ + std::time_t(pf.now() / pf.stepsPerSecond());
    std::tm tm{};
    localtime_r(&now, &tm);
    if (lastDst_ >= 0 && tm.tm_isdst != lastDst_) ++f_.dstChanges;
    if (lastYear_ >= 0 && tm.tm_year != lastYear_) ++f_.yearChanges;
    lastDst_ = tm.tm_isdst;
    lastYear_ = tm.tm_year;
    return localTimeOf(tm, double(pf.now() % pf.stepsPerSecond()) / double(pf.stepsPerSecond()));
  }

  Steps idleUntil(Platform& pf, Steps deadline) override {
    bool room = pf.keysWaiting() < keyBufferSize;
    if (feeder_ != nullptr && feeder_->waiting() > 0 && room && deadline > pf.now() + 1)
      violation(f_, "idle at " + std::to_string(pf.seconds()) + " s with a key waiting and room for it");
    return TracingHost::idleUntil(pf, deadline);
  }

 private:
  std::time_t startUtc_;
  Figures& f_;
  const KeyFeeder* feeder_ = nullptr;
  int lastDst_ = -1, lastYear_ = -1;
};

char key(const char* name) { return *keyCode(name); }

// The text as typed, then Enter.
std::string typed(const std::string& text) { return text + key("Enter"); }

// The session: keys at random gaps, each a lone key, a typed answer, an alarm a few minutes ahead,
// or a short graphic show; added to the script.
void session(const Options& o, std::mt19937& random, ReplayScript& script) {
  const char* lone[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Up", "Down", "Left", "Right",
                        "Enter", "Backspace", "Space", "Tab", "Shift", "a", "p", "m", "F1", "F2", "F3",
                        "F4", "F5", "F6", "F7"};
  const char* answers[] = {"1", "7", "12", "0", "30", "45", "am", "pm", "10 30", "x", "2"};
  std::uniform_real_distribution<double> logGap(0, std::log(7200.0));
  std::uniform_int_distribution<int> pick(0, 99);
  for (double t = 1; t < o.days * secondsPerDay; t += std::exp(logGap(random))) {
    int kind = pick(random);
    std::string keys;
    if (kind < 45) {
      keys += key(lone[std::size_t(pick(random)) % std::size(lone)]);
    } else if (kind < 75) {
      keys = typed(answers[std::size_t(pick(random)) % std::size(answers)]);
    } else if (kind < 90) {
      keys += key("F2");
      for (const std::string& answer : {std::to_string(1 + pick(random) % 12), std::to_string(pick(random) % 60),
                                        std::string(pick(random) % 2 ? "am" : "pm")}) {
        keys += typed(answer);
      }
    } else {
      keys = {key("F3"), key(lone[std::size_t(pick(random) % 8)]), key(pick(random) % 2 ? "1" : "2")};
      keys += typed(std::to_string(1 + pick(random) % 3));
    }
    script.add(t, ActionKind::Keys, keys);
  }
}

}  // namespace
}  // namespace lw

// The sanitizers' count of live heap bytes (freed ones in their quarantine left out); null without them.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace lw {
namespace {

double residentMb(const char* which) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(which, 0) == 0) return std::strtod(line.c_str() + std::string(which).size(), nullptr) / 1024;
  }
  return 0;
}

// Live heap under the sanitizers, else the resident size: what must stay flat.
double heldMb() {
  if (__sanitizer_get_current_allocated_bytes != nullptr) return double(__sanitizer_get_current_allocated_bytes()) / bytesPerMb;
  return residentMb("VmRSS:");
}

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--days") o.days = std::atoi(value.c_str());
    else if (arg == "--zone") o.zone = value;
    else if (arg == "--start") o.start = value;
    else if (arg == "--rate") o.rate = std::atoll(value.c_str());
    else if (arg == "--seed") o.seed = unsigned(std::atoi(value.c_str()));
    else return std::nullopt;
  }
  if (argc % 2 == 0 || o.days < 1 || o.rate < 1) return std::nullopt;
  return o;
}

// The UTC instant of a local date and time in the zone set in TZ.
std::optional<std::time_t> startInstant(const std::string& text) {
  ScriptError error;
  std::optional<ReplayScript> parsed = parseScript("start " + text + "\n", error);
  if (!parsed) return std::nullopt;
  std::tm tm{};
  tm.tm_year = parsed->start.year - 1900;
  tm.tm_mon = parsed->start.month - 1;
  tm.tm_mday = parsed->start.day;
  tm.tm_hour = parsed->start.hour;
  tm.tm_min = parsed->start.minute;
  tm.tm_sec = parsed->start.second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

int run(const Options& o) {
  setenv("TZ", o.zone.c_str(), 1);
  tzset();
  std::optional<std::time_t> start = startInstant(o.start);
  if (!start) {
    std::fprintf(stderr, "soak: bad --start %s\n", o.start.c_str());
    return 2;
  }
  std::mt19937 random(o.seed);
  ReplayScript script;
  script.stepsPerSecond = o.rate;
  session(o, random, script);

  Figures f;
  TraceCheck check(f);
  std::ostream traceStream(&check);
  TraceWriter trace(traceStream);
  SoakHost host(*start, &trace, f);
  Platform pf(host, o.rate);
  char dir[] = "/tmp/lw-soak-XXXXXX";
  if (mkdtemp(dir) == nullptr) return 2;
  pf.setDirectory(dir);
  KeyFeeder feeder(host);
  host.watch(feeder);
  for (const ScriptAction& action : script.actions) {
    const std::string_view keys = script.bytesOf(action);
    host.at(action.seconds, [&feeder, keys](Platform& p) { feeder.add(p, keys); });
  }
  const double began = wallSeconds();
  std::vector<double> peakMb, heldByDay;
  for (int day = 1; day <= o.days; ++day) {
    host.at(day * secondsPerDay, [&peakMb, &heldByDay, &o, began, day](Platform& p) {
      peakMb.push_back(residentMb("VmHWM:"));
      heldByDay.push_back(heldMb());
      std::printf("soak: day %d, %.0f simulated hours, %.1f s wall, peak RSS %.1f MB, RSS %.1f MB, held %.2f MB\n",
                  day, p.seconds() / 3600, wallSeconds() - began, peakMb.back(), residentMb("VmRSS:"),
                  heldByDay.back());
      std::fflush(stdout);
      if (day == o.days) p.requestEnd("until");
    });
  }
  auto state = std::make_unique<ClockState>(ClockState{pf});
  const char* reason = runProgram(*state);
  const double wall = wallSeconds() - began;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);

  if (std::string(reason) != "until") violation(f, std::string("the program ended early: ") + reason);
  if (f.dstChanges == 0) violation(f, "the span crossed no daylight-saving change");
  if (f.yearChanges == 0) violation(f, "the span crossed no new year");
  if (heldByDay.size() == std::size_t(o.days) && heldByDay.back() - heldByDay.front() > allowedGrowthMb)
    violation(f, "memory grew from day 1 to the last day");
  std::printf("soak: %.0f simulated hours in %s, %.1f s wall; peak RSS day 1 %.1f MB, day %d %.1f MB; "
              "%ld prints, %ld tones, %ld keys, %d daylight-saving and %d year changes seen; %ld violations\n",
              pf.seconds() / 3600, o.zone.c_str(), wall, peakMb.empty() ? 0 : peakMb.front(), o.days,
              peakMb.empty() ? 0 : peakMb.back(), f.prints, f.tones, f.keys, f.dstChanges, f.yearChanges,
              f.violations);
  return f.violations == 0 ? 0 : 1;
}

}  // namespace
}  // namespace lw

int main(int argc, char** argv) {
  std::optional<lw::Options> options = lw::parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: soak [--days N] [--zone TZ] [--start \"YYYY-MM-DD HH:MM:SS\"] [--rate STEPS] "
                         "[--seed N]\n");
    return 2;
  }
  return lw::run(*options);
}
