// The file service's promises on every system it has a backend for (these run under wine too): a
// save abandoned at any step, or among other savers and readers, leaves the old value or the new
// one; a held lock fails a save soon, holds no read, and follows a file replaced meanwhile; hard
// links and read-only files keep what they are; names stay inside the directory; what a gone
// process left is swept.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "hosts/headless/headless_host.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"
#include "platform/files/write_steps.h"
#include "platform/last_number.h"
#include "tests/support/files_fixture.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t window = maxReadBytes;

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct FileService : test::FilesFixture {
  // The value of S as the program reads it, and as a reader that takes no lock does.
  std::vector<std::optional<float>> valuesSeen() {
    std::optional<std::string> read = pf.readFile("S");
    return {read ? lastNumber(*read) : std::nullopt, lastNumber(readText(dir / "S").substr(0, window))};
  }
};

// --- a save abandoned at each step -----------------------------------------------------------------

struct Abandoned {};
int stepsBeforeAbandon = 0;
std::size_t bytesBeforeAbandon = 0;

// The save stops at the chosen step as a crash would stop it; a write lands its first bytes only.
void abandonHook(const WriteStepAt& at) {
  if (--stepsBeforeAbandon > 0) return;
  if (at.step == WriteStep::Write && at.fd >= 0) {
    writeAt(at.fd, at.bytes.data(), std::min(bytesBeforeAbandon, at.bytes.size()), at.offset);
  }
  throw Abandoned{};
}

TEST_F(FileService, ASaveStoppedAtAnyStepLeavesTheOldValueOrTheNew) {
  struct Case {
    const char* what;
    std::string old, bytes;
    bool inPlace;  // a second name makes the save a rewrite in place
  };
  const Case cases[] = {
      {"replaced", ".3\r\n", ".0001\r\n", false},
      {"in place", ".3\r\n", ".0001\r\n", true},
      {"in place, a longer one for a shorter", ".0001\r\n", ".3\r\n", true},
      {"in place, the window full to its number", std::string(window - 4, 'x') + " 7 " + std::string(window, 'y'),
       ".3\r\n", true},
  };
  for (const Case& c : cases) {
    const std::optional<float> before = lastNumber(c.old.substr(0, window)), after = lastNumber(c.bytes);
    bool finished = false;
    for (int step = 1; !finished; ++step) {
      for (std::size_t cut : {std::size_t(0), c.bytes.size() / 2}) {
        fs::remove(dir / "L");
        writeText(dir / "S", c.old);
        if (c.inPlace) fs::create_hard_link(dir / "S", dir / "L");
        stepsBeforeAbandon = step;
        bytesBeforeAbandon = cut;
        setWriteStepHook(abandonHook);
        try {
          finished = save("S", c.bytes);
        } catch (const Abandoned&) {
        }
        setWriteStepHook(nullptr);
        if (finished) break;
        for (std::optional<float> seen : valuesSeen()) {
          EXPECT_TRUE(seen == before || seen == after) << c.what << ", step " << step << ", " << cut << " bytes";
        }
        ASSERT_TRUE(save("S", c.bytes)) << c.what << ": " << reason;
        EXPECT_EQ(readText(dir / (c.inPlace ? "L" : "S")), c.bytes) << c.what << ", step " << step;
      }
    }
    EXPECT_EQ(readText(dir / "S"), c.bytes) << c.what;
  }
}

// --- several at once --------------------------------------------------------------------------------

const char* const speedTexts[] = {".3\r\n", ".08\r\n", ".01\r\n", ".005\r\n", ".0005\r\n", ".0001\r\n"};

bool isSpeed(std::optional<float> value) {
  return value && std::any_of(std::begin(speedTexts), std::end(speedTexts),
                              [&](const char* text) { return lastNumber(text) == value; });
}

// Threads, each with a machine of its own, as our processes would be: savers, readers through the
// service, and readers as another program reads (no lock, the C++ library's streams). Those only
// where saves replace the file: in place, a reader that reads on past a short read can join one
// save's start to the next one's end, which our own reads never do.
TEST_F(FileService, SaversAndReadersAtOnceSeeOnlyWholeValues) {
  constexpr int savers = 3, readers = 2;
  constexpr auto runFor = std::chrono::milliseconds(1500);
  for (bool inPlace : {false, true}) {
    fs::remove(dir / "L");
    writeText(dir / "S", speedTexts[0]);
    if (inPlace) fs::create_hard_link(dir / "S", dir / "L");
    const Clock::time_point end = Clock::now() + runFor;
    std::atomic<long> saved{0}, reads{0}, bad{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < savers; ++i) {
      threads.emplace_back([&, i] {
        HeadlessHost own;
        Platform machine(own);
        machine.setDirectory(dir.string());
        std::string why;
        for (std::size_t k = std::size_t(i); Clock::now() < end; ++k) {
          if (machine.replaceFile("S", speedTexts[k % std::size(speedTexts)], why)) ++saved;
        }
      });
    }
    const int otherReaders = inPlace ? 0 : 2;
    for (int i = 0; i < readers + otherReaders; ++i) {
      threads.emplace_back([&, i] {
        HeadlessHost own;
        Platform machine(own);
        machine.setDirectory(dir.string());
        while (Clock::now() < end) {
          std::optional<std::string> bytes = i < readers ? machine.readFile("S") : readText(dir / "S");
          ++reads;
          if (!bytes || !isSpeed(lastNumber(*bytes))) ++bad;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    const char* way = inPlace ? "in place" : "replaced";
    std::cout << way << ": " << saved << " saves, " << reads << " reads, " << bad << " bad\n";
    EXPECT_EQ(bad, 0) << way;
    EXPECT_GT(saved, 0) << way;
    EXPECT_TRUE(isSpeed(lastNumber(readText(dir / "S")))) << way;
  }
}

// --- locks ----------------------------------------------------------------------------------------

// S open and locked for writing, as another saver holds it; unlocked and closed at the end.
struct HeldLock {
  int fd;
  explicit HeldLock(const fs::path& path) : fd(openFile(path.string(), {OpenFor::reading, Links::followed})) {}
  ~HeldLock() {
    unlockFile(fd);
    closeFile(fd);
  }
  bool take() { return tryLockFile(fd, LockFor::writing) == 1; }
};

TEST_F(FileService, ASaveGivesUpOnAHeldLockAndReadersReadOn) {
  ASSERT_TRUE(save("S", ".3\r\n")) << reason;
  HeldLock held(dir / "S");
  ASSERT_TRUE(held.take());
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(save("S", ".0001\r\n"));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(saveLockWaitMs));
  EXPECT_EQ(reason, "another program holds S locked");
  EXPECT_EQ(pf.readFile("S"), ".3\r\n");
  EXPECT_EQ(readText(dir / "S"), ".3\r\n");
}

// A reader that opened S before a save replaced it locks the file that S names now.
TEST_F(FileService, ALockFollowsTheFileThePathNamesNow) {
  ASSERT_TRUE(save("S", ".3\r\n")) << reason;
  int fd = openFile((dir / "S").string(), {OpenFor::reading, Links::followed});
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(save("S", ".0001\r\n")) << reason;
  if (isSameFile(fd, (dir / "S").string())) {
    closeFile(fd);
    GTEST_SKIP() << "the save rewrote S in place: this system replaces no file that is open (wine)";
  }
  ASSERT_TRUE(
      lockNamedFile(fd, (dir / "S").string(), {OpenFor::reading, Links::followed}, LockFor::reading, saveLockWaitMs));
  EXPECT_TRUE(isSameFile(fd, (dir / "S").string()));
  char bytes[16] = {};
  EXPECT_EQ(readAt(fd, bytes, sizeof bytes, 0), 7);
  EXPECT_EQ(std::string(bytes), ".0001\r\n");
  unlockFile(fd);
  closeFile(fd);
}

// --- what a file is ---------------------------------------------------------------------------------

TEST_F(FileService, AHardLinkStaysOneFileWithTheOtherName) {
  writeText(dir / "S", ".3\r\n");
  fs::create_hard_link(dir / "S", dir / "L");
  EXPECT_TRUE(save("S", ".08\r\n")) << reason;
  EXPECT_TRUE(fs::equivalent(dir / "S", dir / "L"));
  EXPECT_EQ(readText(dir / "L"), ".08\r\n");
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"L", "S"}));
}

TEST_F(FileService, AReadOnlyFileIsSavedAndStaysReadOnly) {
  writeText(dir / "S", ".3\r\n");
  fs::permissions(dir / "S", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(save("S", ".08\r\n")) << reason;
  EXPECT_EQ(readText(dir / "S"), ".08\r\n");
  EXPECT_EQ(fs::status(dir / "S").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(temp.names(), std::vector<std::string>{"S"});
  fs::permissions(dir / "S", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileService, NamesThatLeaveTheDirectoryAreRefused) {
  for (const char* name : {"../S", "a/S", "", ".", ".."}) {
    EXPECT_FALSE(save(name, "x")) << name;
    EXPECT_FALSE(pf.touchFile(name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "S"));
  EXPECT_TRUE(temp.names().empty());
}

// --- temporaries ------------------------------------------------------------------------------------

TEST_F(FileService, AGoneProcesssOldTemporaryIsSweptAndOursStay) {
  const pid_t me = ownProcessId();
  const std::optional<std::uint64_t> started = processStartTicks(me);
  ASSERT_TRUE(started);
  const std::string gone = "S.aB3dE9-999999999-12345.lwtmp";
  const std::string ours = "S.aB3dE8-" + std::to_string(me) + "-" + std::to_string(*started) + ".lwtmp";
  const std::string reused = "S.aB3dE7-" + std::to_string(me) + "-" + std::to_string(*started + 1) + ".lwtmp";
  for (const std::string& name : {gone, ours, reused}) {
    writeText(dir / name, "x");
    fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  EXPECT_TRUE(save("S", ".3\r\n")) << reason;
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"S", ours}));
}

// As the end signals' handler removes them (closed first: Windows keeps the name of an open file).
TEST_F(FileService, LiveTemporariesGoAtTheEnd) {
  TempFile file;
  ASSERT_TRUE(file.create((dir / "S").string(), defaultFileMode(), reason)) << reason;
  ASSERT_TRUE(file.finish(reason)) << reason;
  ASSERT_EQ(temp.names().size(), 1u);
  removeLiveTemporaries();
  EXPECT_TRUE(temp.names().empty());
}

}  // namespace
}  // namespace lw
