#include "hosts/headless/replay_run.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <streambuf>
#include <vector>

#include "app/program.h"
#include "platform/files/file_writes.h"
#include "platform/printable_text.h"
#include "hosts/headless/key_feeder.h"
#include "hosts/headless/trace_writer.h"
#include "hosts/common/screenshot.h"

namespace lw {

namespace {
constexpr const char* outputFailedReason = "output failed";

int failed(std::ostream& err, const std::string& path, const std::string& reason) {
  err << "lumenwatch-replay: cannot write " << printable(path) << ": " << reason << '\n';
  return exitOutputFailed;
}

// Screenshots under temporary names until the run has ended well.
class Shots {
 public:
  // False, with the path and reason kept, when the picture cannot be written.
  bool take(const Platform& pf, const Shot& shot) {
    OutputFile file;
    errno = 0;
    bool ok = file.open(shot.path, error_);
    if (ok && !(shot.format == ShotFormat::Png ? writePng(pf, file.stream()) : writePgm(pf, file.stream()))) {
      error_ = errno != 0 ? errorText(errno) : "the picture could not be encoded";
      ok = false;
    }
    if (!ok || !file.finish(error_)) {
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

  // The first shot of the script that was not taken (the program ended before it), or none.
  const ScriptAction* firstMissed(const ReplayScript& script) const {
    std::size_t seen = 0;
    for (const ScriptAction& action : script.actions) {
      if (action.kind != ActionKind::Keys && seen++ == files_.size()) return &action;
    }
    return nullptr;
  }

  const std::string& failedPath() const { return failedPath_; }
  const std::string& error() const { return error_; }

 private:
  std::vector<OutputFile> files_;
  std::string failedPath_;
  std::string error_;
};

// An ostream onto a stdio file, keeping the reason of the first failed write.
class StdioBuffer : public std::streambuf {
 public:
  void attach(std::FILE* file) { file_ = file; }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    errno = 0;
    std::size_t written = std::fwrite(s, 1, std::size_t(n), file_);
    if (written < std::size_t(n) && error_ == 0) error_ = errno != 0 ? errno : EIO;
    return std::streamsize(written);
  }

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// The trace file, written under a temporary name until the run has ended well. A device or pipe
// (/dev/stdout) is written straight through, as a file cannot be renamed onto it; a failed
// run then leaves that trace without its closing "end" record.
struct TraceOutput {
  OutputFile file;
  std::FILE* straight = nullptr;
  StdioBuffer buffer;
  std::ostream stream{&buffer};
  std::optional<TraceWriter> writer;

  TraceOutput() = default;
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;
  ~TraceOutput() {
    if (straight != nullptr) std::fclose(straight);
  }

  bool open(const std::string& path, std::string& error) {
    errno = 0;
    if (writtenStraight(path)) {
      straight = std::fopen(path.c_str(), "wb");
      if (straight == nullptr) {
        error = errorText(errno);
        return false;
      }
    } else if (!file.open(path, error)) {
      return false;
    }
    buffer.attach(straight != nullptr ? straight : file.stream());
    writer.emplace(stream);
    return true;
  }

  // Everything written out and flushed; false with the reason.
  bool finish(std::string& error) {
    if (straight == nullptr) {
      if (file.finish(error)) return true;
      if (buffer.error() != 0) error = errorText(buffer.error());
      return false;
    }
    errno = 0;
    bool ok = std::fflush(straight) == 0 && std::ferror(straight) == 0;
    int code = buffer.error() != 0 ? buffer.error() : errno != 0 ? errno : EIO;
    if (std::fclose(straight) != 0 && ok) {
      ok = false;
      code = errno;
    }
    straight = nullptr;
    if (!ok) error = errorText(code);
    return ok;
  }

  bool commit(std::string& error) { return file.tempPath().empty() || file.commit(error); }

  static bool writtenStraight(const std::string& path) {
    std::optional<FileStatus> st = pathStatus(path, Links::followed);
    return st && st->kind != FileKind::regular && st->kind != FileKind::directory;
  }
};

// Hands the script's actions to the host one at a time, each once the one before has run, so that
// the host holds a few however long the script; then the end, which no action after it passes.
class ActionCursor {
 public:
  ActionCursor(const ReplayScript& script, TracingHost& host, KeyFeeder& keys, Shots& shots)
      : script_(script), host_(host), keys_(keys), shots_(shots) {
    scheduleNext();
  }

 private:
  void scheduleNext() {
    if (next_ == script_.actions.size() || script_.actions[next_].seconds > script_.untilSeconds) {
      host_.endAt(script_.untilSeconds);
      return;
    }
    const ScriptAction& action = script_.actions[next_++];
    host_.at(action.seconds, [this, &action](Platform& pf) {
      run(pf, action);
      scheduleNext();
    });
  }

  void run(Platform& pf, const ScriptAction& action) {
    if (action.kind == ActionKind::Keys) {
      keys_.add(pf, script_.bytesOf(action));
    } else if (!shots_.take(pf, script_.shotOf(action))) {
      pf.requestEnd(outputFailedReason);
    }
  }

  const ReplayScript& script_;
  TracingHost& host_;
  KeyFeeder& keys_;
  Shots& shots_;
  std::size_t next_ = 0;
};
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
  ActionCursor actions(script, host, keys, shots);

  auto state = std::make_unique<ClockState>(ClockState{pf});
  const char* reason = runProgram(*state);
  if (!shots.failedPath().empty()) return failed(err, shots.failedPath(), shots.error());
  if (const ScriptAction* missed = shots.firstMissed(script)) {
    err << "lumenwatch-replay: warning: no shot " << printable(script.bytesOf(*missed)) << " at " << missed->seconds
        << " s: the program ended at " << pf.seconds() << " s\n";
    return exitOutputFailed;
  }

  // Every output complete before any is put in place: all of them or none.
  host.traceEnd(pf, reason);
  if (tracing && !trace.finish(error)) return failed(err, options.tracePath, error);
  if (!shots.commit()) return failed(err, shots.failedPath(), shots.error());
  if (tracing && !trace.commit(error)) return failed(err, options.tracePath, error);
  // The program said why on standard error, once; the trace records it.
  return host.fileWriteFailed() ? exitOutputFailed : exitOk;
}

}  // namespace lw
