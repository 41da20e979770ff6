// What a held lock costs the machine's step, which no frame of the window can pass: a read and a
// save with DIDAD.SPD locked by another program, next to the same on a free file (the peer). A
// held save fails after its wait; its time is the stop the picture sees on top of a frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/headless/headless_host.h"
#include "platform/platform.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// A directory with S in it, locked by another open file while `held`.
struct LockedFile {
  explicit LockedFile(bool held) {
    std::string pattern = (fs::temp_directory_path() / "lw-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    std::ofstream(dir / "S") << ".3\r\n";
    fd = open((dir / "S").c_str(), O_RDWR);
    if (held && flock(fd, LOCK_EX) != 0) std::abort();
  }
  ~LockedFile() {
    close(fd);
    fs::remove_all(dir);
  }
  fs::path dir;
  int fd = -1;
};

void BM_Read(benchmark::State& state) {
  LockedFile file(state.range(0) != 0);
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(file.dir.string());
  for (auto _ : state) benchmark::DoNotOptimize(pf.readFile("S"));
}

void BM_Save(benchmark::State& state) {
  LockedFile file(state.range(0) != 0);
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(file.dir.string());
  std::string reason;
  for (auto _ : state) benchmark::DoNotOptimize(pf.replaceFile("S", ".002\r\n", reason));
}

BENCHMARK(BM_Read)->ArgName("held")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->ArgName("held")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lw
