// Saves as other processes see them: a crash at any step, several savers and readers at once, and
// kill -9 at any moment leave the old value or the new one, never another, by either way of saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#include "hosts/headless/headless_host.h"
#include "platform/last_number.h"
#include "platform/files/write_steps.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The file cases below are sized around the most that readFile returns, and the unlocked reader
// reads just as far.
constexpr std::size_t window = maxReadBytes;
// 128 + 9 = 137, the way a shell reports a death by SIGKILL; it differs from the 0 and 1 that the
// child returns itself.
constexpr int killedStatus = 128 + SIGKILL;
// The lengths differ, so rewrites in place both grow and shrink the file: ".3\r\n" laid over
// ".0001\r\n" without cutting it would leave ".3\r\n1\r\n", which is none of these.
const char* const speedTexts[] = {".3\r\n", ".08\r\n", ".01\r\n", ".005\r\n", ".002\r\n", ".0008\r\n", ".0005\r\n", ".0001\r\n"};

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The file S as the program reads it, through a machine of its own.
std::optional<float> readValue(const std::string& dir) {
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(dir);
  std::optional<std::string> bytes = pf.readFile("S");
  return bytes ? lastNumber(*bytes) : std::nullopt;
}

// The same, read as another program would: no lock, one read.
std::optional<float> readValueUnlocked(const std::string& dir) {
  std::string bytes(window, '\0');
  int fd = open((dir + "/S").c_str(), O_RDONLY | O_CLOEXEC);
  // One read on purpose: a second could join the start of one save to the end of another. A file
  // that does not open counts as empty.
  ssize_t n = fd < 0 ? 0 : read(fd, bytes.data(), bytes.size());
  if (fd >= 0) close(fd);
  // A failed read returns -1, which as a size_t would ask for a huge string, so it is raised to 0
  // first.
  bytes.resize(std::size_t(std::max<ssize_t>(n, 0)));
  return lastNumber(bytes);
}

bool save(const std::string& dir, std::string_view bytes) {
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(dir);
  std::string reason;
  return pf.replaceFile("S", bytes, reason);
}

// S with `old`, and a second name for it when it must be rewritten in place.
void prepare(const test::TempDir& dir, const std::string& old, bool inPlace) {
  // Writing over an S that still had its second name would keep both names on one file and turn a
  // rename case into one in place. L must go too, since create_hard_link throws when its target
  // exists.
  fs::remove(dir.path / "S");
  fs::remove(dir.path / "L");
  writeText(dir.path / "S", old);
  if (inPlace) fs::create_hard_link(dir.path / "S", dir.path / "L");
}

// --- crash instants ------------------------------------------------------------------------------

int stepsBeforeCrash = 0;
std::size_t bytesBeforeCrash = 0;

// The process dies at the chosen step, as by kill -9; a write lands its first bytes only.
void crashHook(const WriteStepAt& at) {
  // The count includes the current step: with 3, the first two calls return and the third goes on
  // to die.
  if (--stepsBeforeCrash > 0) return;
  if (at.step == WriteStep::Write && at.fd >= 0) {
    // The hook writes the partial bytes itself: a cut of 3 from a write of 7 lands the first 3. A
    // cut longer than this write is held to the write's own size.
    ssize_t landed = pwrite(at.fd, at.bytes.data(), std::min(bytesBeforeCrash, at.bytes.size()), off_t(at.offset));
    (void)landed;
  }
  // SIGKILL cannot be caught, so no destructor or handler tidies up, and the directory stays as
  // the step left it.
  raise(SIGKILL);
}

TEST(FileSaves, ACrashAtAnyStepLeavesTheOldValueOrTheNew) {
  struct Case {
    const char* what;
    std::string old, bytes;
    bool inPlace;
  };
  const Case cases[] = {
      {"replaced by rename", ".3\r\n", ".0001\r\n", false},
      {"in place", ".3\r\n", ".0001\r\n", true},
      {"in place, a longer one for a shorter", ".0001\r\n", ".3\r\n", true},
      {"in place, an empty file", "", ".08\r\n", true},
      {"in place, its number early in a large file", ".5" + std::string(2 * window, ' '), ".3\r\n", true},
      {"in place, the window full to its number", std::string(window - 4, 'x') + " 7 " + std::string(window, 'y'),
       ".3\r\n", true},
  };
  test::TempDir dir;
  int crashes = 0;
  for (const Case& c : cases) {
    // The old text is cut to the window because readers see no further; a number beyond it would
    // never be their value.
    const std::optional<float> before = lastNumber(c.old.substr(0, window)), after = lastNumber(c.bytes);
    bool finished = false;
    // The number of steps need not be known: the loop ends when a save completes before its
    // countdown runs out.
    for (int step = 1; !finished; ++step) {
      // For ".0001\r\n" the cuts are 0, 1, 3 and 7 bytes. They matter only when the chosen step is
      // a write.
      for (std::size_t cut : {std::size_t(0), std::size_t(1), c.bytes.size() / 2, c.bytes.size()}) {
        prepare(dir, c.old, c.inPlace);
        int status = test::inChild([&] {
          stepsBeforeCrash = step;
          bytesBeforeCrash = cut;
          // Set in the child alone, so the parent's own save further down runs without the hook.
          setWriteStepHook(crashHook);
          return save(dir.path.string(), c.bytes) ? 0 : 1;
        });
        if (status == 0) {
          finished = true;
          break;
        }
        // This must stop the test: a save that kept failing with 1 would never set finished, and
        // the step loop would not end.
        ASSERT_EQ(status, killedStatus) << c.what << ", step " << step;
        ++crashes;
        for (std::optional<float> seen : {readValue(dir.path.string()), readValueUnlocked(dir.path.string())}) {
          EXPECT_TRUE(seen == before || seen == after) << c.what << ", step " << step << ", " << cut << " bytes";
        }
        // The next save puts it right.
        ASSERT_TRUE(save(dir.path.string(), c.bytes)) << c.what;
        // L shows the new bytes only if the shared file itself was rewritten; had S been replaced,
        // L would still hold the old text.
        std::ifstream in(dir.path / (c.inPlace ? "L" : "S"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.what << ", step " << step;
      }
    }
  }
  std::cout << "crash instants checked: " << crashes << '\n';
}

// --- several processes at once -------------------------------------------------------------------

struct Counts {
  long reads = 0, bad = 0, saves = 0, failed = 0;
};

bool isSpeed(std::optional<float> value) {
  // Exact float equality is enough, because both sides come from lastNumber. A missing value is no
  // speed, so it counts as bad.
  return value && std::any_of(std::begin(speedTexts), std::end(speedTexts),
                              [&](const char* text) { return lastNumber(text) == value; });
}

enum class Role { saver, reader, unlockedReader };

Counts work(Role role, int index, const std::string& dir, Clock::time_point end) {
  Counts counts;
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(dir);
  std::string reason;
  for (long k = 0; Clock::now() < end; ++k) {
    if (role == Role::saver) {
      ++counts.saves;
      // The index staggers the savers: saver 2 starts at ".01" and wraps to ".3" at k = 6. A
      // failure is only counted, since a save may give up while another holds the lock.
      if (!pf.replaceFile("S", speedTexts[std::size_t(index + k) % std::size(speedTexts)], reason)) ++counts.failed;
      continue;
    }
    std::optional<float> seen;
    if (role == Role::reader) {
      std::optional<std::string> bytes = pf.readFile("S");
      if (bytes) seen = lastNumber(*bytes);
    } else {
      seen = readValueUnlocked(dir);
    }
    ++counts.reads;
    if (!isSpeed(seen)) ++counts.bad;
  }
  return counts;
}

TEST(FileSaves, SaversAndReadersAtOnceSeeOnlyWholeValues) {
  constexpr int savers = 4, readers = 3, unlockedReaders = 2;
  constexpr auto runFor = std::chrono::seconds(3);
  for (bool inPlace : {false, true}) {
    test::TempDir dir;
    prepare(dir, speedTexts[0], inPlace);
    // Fixed before the forks, so that all children stop at the same instant; the steady clock is
    // shared by processes on Linux.
    const Clock::time_point end = Clock::now() + runFor;
    std::vector<std::tuple<Role, pid_t, int>> children;
    auto start = [&](Role role, int index) {
      int out[2];
      ASSERT_EQ(pipe(out), 0);
      // Empties the stdio buffers, so that the child starts without a copy of the parent's
      // unwritten text.
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        close(out[0]);
        Counts counts = work(role, index, dir.path.string(), end);
        // Counts is a few plain longs, small enough for a pipe to take in one write. _exit keeps
        // the child from running the test program's own shutdown.
        _exit(write(out[1], &counts, sizeof counts) == ssize_t(sizeof counts) ? 0 : 1);
      }
      // Closed before the next fork, so that no later child inherits it and a child that dies
      // silently gives end of file instead of a read that blocks forever.
      close(out[1]);
      children.emplace_back(role, pid, out[0]);
    };
    for (int i = 0; i < savers; ++i) start(Role::saver, i);
    for (int i = 0; i < readers; ++i) start(Role::reader, i);
    for (int i = 0; i < unlockedReaders; ++i) start(Role::unlockedReader, i);
    std::map<Role, Counts> total;
    for (auto [role, pid, out] : children) {
      Counts counts;
      EXPECT_EQ(read(out, &counts, sizeof counts), ssize_t(sizeof counts));
      close(out);
      waitpid(pid, nullptr, 0);
      Counts& sum = total[role];
      sum.reads += counts.reads;
      sum.bad += counts.bad;
      sum.saves += counts.saves;
      sum.failed += counts.failed;
    }
    const Counts &saved = total[Role::saver], &locked = total[Role::reader], &unlocked = total[Role::unlockedReader];
    const char* way = inPlace ? "in place" : "by rename";
    std::cout << way << ", " << runFor.count() << " s: " << savers << " savers, " << saved.saves << " saves, "
              << saved.failed << " failed; " << readers << " readers, " << locked.reads << " reads, " << locked.bad
              << " bad; " << unlockedReaders << " unlocked readers, " << unlocked.reads << " reads, " << unlocked.bad
              << " bad\n";
    EXPECT_EQ(locked.bad, 0) << way;
    EXPECT_EQ(unlocked.bad, 0) << way;
    // Without these lower bounds, a run that read or saved nothing would pass with zero bad
    // values.
    EXPECT_GT(locked.reads, 0) << way;
    EXPECT_GT(unlocked.reads, 0) << way;
    EXPECT_GT(saved.saves - saved.failed, 0) << way;
    EXPECT_TRUE(isSpeed(readValue(dir.path.string()))) << way;
  }
}

// --- kill -9 ---------------------------------------------------------------------------------------

// A saver killed at a random moment of a save, after a few.
TEST(FileSaves, KillNineAtAnyMomentLeavesAWholeValue) {
  constexpr int kills = 200;
  std::mt19937 random(19);
  for (bool inPlace : {false, true}) {
    test::TempDir dir;
    prepare(dir, speedTexts[0], inPlace);
    int whole = 0, midway = 0;  // midway: the kill left a rewrite half done, or a temporary
    for (int kill = 0; kill < kills; ++kill) {
      // Even k writes ".0001" and odd k ".3", the 7-byte and the 4-byte text, so successive saves
      // change the file's length.
      test::killDuring([&](long k) { save(dir.path.string(), speedTexts[k % 2 == 0 ? 7 : 0]); },
                       std::uniform_int_distribution<int>(1, 3)(random), random);
      std::optional<float> seen = readValue(dir.path.string());
      if (seen == lastNumber(speedTexts[0]) || seen == lastNumber(speedTexts[7])) ++whole;
      // The unlocked reader must agree with the program's own, even on a file left half rewritten.
      EXPECT_EQ(readValueUnlocked(dir.path.string()), seen) << "kill " << kill;
      std::ifstream in(dir.path / "S", std::ios::binary);
      const std::string left(std::istreambuf_iterator<char>(in), {});
      if (left != speedTexts[0] && left != speedTexts[7]) ++midway;
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
        if (entry.path().extension() == ".lwtmp") {
          ++midway;
          // Removed here because a save sweeps only left-overs that are a minute old; this one
          // would be counted again after the next kill.
          fs::remove(entry.path());
        }
      }
    }
    const char* way = inPlace ? "in place" : "by rename";
    // The midway count is printed but not checked, as timing decides how many kills land inside a
    // save.
    std::cout << way << ": " << kills << " kills -9 during saves, " << midway << " of them inside one, " << whole
              << " left a whole value\n";
    EXPECT_EQ(whole, kills) << way;
  }
}

}  // namespace
}  // namespace lw
