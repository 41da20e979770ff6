#include "platform/headless/replay_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/program.h"
#include "platform/headless/trace_writer.h"
#include "platform/keys.h"
#include "platform/output_file.h"
#include "platform/screenshot.h"

namespace lw {

namespace {
constexpr const char* outputFailedReason = "output failed";

int failed(std::ostream& err, const std::string& path, const std::string& reason) {
  err << "lumenwatch-replay: cannot write " << path << ": " << reason << '\n';
  return exitOutputFailed;
}

// The script's keys, pressed in turn: one that would find the key buffer full waits for the first
// step with room, so that typed text is never lost however long it is.
class KeyFeeder {
 public:
  explicit KeyFeeder(TracingHost& host) : host_(host) {}

  void add(Platform& pf, const std::vector<ScriptKey>& keys) {
    for (const ScriptKey& key : keys) waiting_.push_back(&key);
    feed(pf);
  }

 private:
  void feed(Platform& pf) {
    while (!waiting_.empty()) {
      const ScriptKey& key = *waiting_.front();
      if (pf.buffers(key.press) && pf.keysWaiting() >= keyBufferSize) break;
      host_.traceKey(pf, key.name);
      pf.pressKey(key.press);
      waiting_.pop_front();
    }
    if (waiting_.empty() || retrying_) return;
    retrying_ = true;
    host_.at(double(pf.now() + 1) / double(pf.stepsPerSecond()), [this](Platform& p) {
      retrying_ = false;
      feed(p);
    });
  }

  TracingHost& host_;
  std::deque<const ScriptKey*> waiting_;  // into the script, which outlives the run
  bool retrying_ = false;
};

// Screenshots under temporary names until the run has ended well.
class Shots {
 public:
  // False, with the path and reason kept, when the picture cannot be written.
  bool take(const Platform& pf, const Shot& shot) {
    OutputFile file;
    bool ok = file.open(shot.path, error_) &&
              (shot.format == ShotFormat::Png ? writePng(pf, file.tempPath(), error_)
                                              : writePgm(pf, file.tempPath(), error_));
    if (!ok) {
      failedPath_ = shot.path;
      return false;
    }
    files_.push_back(std::move(file));
    return true;
  }

  bool commit() {
    for (OutputFile& file : files_) {
      if (!file.commit(error_)) {
        failedPath_ = file.path();
        return false;
      }
    }
    return true;
  }

  const std::string& failedPath() const { return failedPath_; }
  const std::string& error() const { return error_; }

 private:
  std::vector<OutputFile> files_;
  std::string failedPath_;
  std::string error_;
};

// The trace file, written under a temporary name until the run has ended well. A device or pipe
// (/dev/stdout) is written straight through, as a file cannot be renamed onto it; a failed
// run then leaves that trace without its closing "end" record.
struct TraceOutput {
  OutputFile file;
  std::ofstream stream;
  std::optional<TraceWriter> writer;

  bool open(const std::string& path, std::string& error) {
    if (writtenStraight(path)) {
      stream.open(path, std::ios::binary);
    } else {
      if (!file.open(path, error)) return false;
      stream.open(file.tempPath(), std::ios::binary | std::ios::trunc);
    }
    if (!stream) {
      error = std::strerror(errno);
      return false;
    }
    writer.emplace(stream);
    return true;
  }

  bool finish(std::string& error) {
    errno = 0;
    stream.close();
    if (stream.fail()) {
      error = errno != 0 ? std::strerror(errno) : "write error";
      return false;
    }
    return file.tempPath().empty() || file.commit(error);
  }

  static bool writtenStraight(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  }
};

void schedule(const ReplayScript& script, TracingHost& host, KeyFeeder& keys, Shots& shots) {
  for (const ScriptAction& action : script.actions) {
    if (const auto* pressed = std::get_if<std::vector<ScriptKey>>(&action.what)) {
      host.at(action.seconds, [&keys, pressed](Platform& pf) { keys.add(pf, *pressed); });
    } else {
      const Shot& shot = std::get<Shot>(action.what);
      host.at(action.seconds, [&shots, &shot](Platform& pf) {
        if (!shots.take(pf, shot)) pf.requestEnd(outputFailedReason);
      });
    }
  }
  host.endAt(script.untilSeconds);
}
}  // namespace

int runReplay(const ReplayScript& script, const ReplayOptions& options, std::ostream& err) {
  std::string error;
  TraceOutput trace;
  bool tracing = !options.tracePath.empty();
  if (tracing && !trace.open(options.tracePath, error)) return failed(err, options.tracePath, error);

  TracingHost host(script.start, tracing ? &*trace.writer : nullptr);
  Platform pf(host, script.stepsPerSecond);
  pf.setDirectory(options.directory);
  KeyFeeder keys(host);
  StartKeys startKeys(options.start);
  host.pressStartKeys(startKeys);
  Shots shots;
  schedule(script, host, keys, shots);

  auto state = std::make_unique<ClockState>(ClockState{pf});
  const char* reason = runProgram(*state);
  if (!shots.failedPath().empty()) return failed(err, shots.failedPath(), shots.error());

  host.traceEnd(pf, reason);
  if (!shots.commit()) return failed(err, shots.failedPath(), shots.error());
  if (tracing && !trace.finish(error)) return failed(err, options.tracePath, error);
  return exitOk;
}

}  // namespace lw
