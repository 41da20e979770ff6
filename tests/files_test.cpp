// The program's files: plain names inside its directory, atomic replacement that keeps what the
// user set (or a rewrite in place where it cannot), links and hostile files, locks, reasons,
// bounded reading.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/files/file_system.h"
#include "tests/support/child_process.h"

#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

struct FilesTest : ::testing::Test {
  test::TempDir temp;
  const fs::path& dir = temp.path;
  HeadlessHost host;
  Platform pf{host};
  std::string reason;  // of the last failed save
  void SetUp() override { pf.setDirectory(dir.string()); }
  bool save(std::string_view name, std::string_view bytes) { return pf.replaceFile(name, bytes, reason); }
};

TEST_F(FilesTest, TouchCreatesAndKeepsReplaceWritesWhole) {
  EXPECT_FALSE(pf.readFile("A.TXT"));
  EXPECT_TRUE(pf.touchFile("A.TXT"));
  EXPECT_EQ(pf.readFile("A.TXT"), "");
  EXPECT_TRUE(save("A.TXT", ".002\r\n"));
  EXPECT_TRUE(pf.touchFile("A.TXT"));
  EXPECT_EQ(pf.readFile("A.TXT"), ".002\r\n");
  EXPECT_TRUE(save("A.TXT", ".3\r\n"));
  EXPECT_EQ(pf.readFile("A.TXT"), ".3\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(FilesTest, DirectoriesAndPathsAreRefused) {
  fs::create_directory(dir / "D");
  EXPECT_FALSE(pf.readFile("D"));
  EXPECT_FALSE(pf.touchFile("D"));
  EXPECT_FALSE(save("D", "x"));
  for (const char* name : {"../escape", "a/b", "", ".."}) EXPECT_FALSE(save(name, "x")) << name;
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
}

TEST_F(FilesTest, UnwritableDirectoryFailsAndKeepsTheOldContent) {
  ASSERT_TRUE(save("S", "old"));
  test::UnwritableDir unwritable(dir);
  if (!unwritable.holds()) GTEST_SKIP() << "no way to make a directory unwritable for root here";
  EXPECT_FALSE(save("S", "new"));
  EXPECT_EQ(pf.readFile("S"), "old");
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat statOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// A link named like the file leads the save out of the directory only never.
TEST_F(FilesTest, ALinkOutOfTheDirectoryIsNotWrittenThrough) {
  test::TempDir outside;
  writeText(outside.path / "victim", "keep");
  const std::string victim = outside.file("victim");
  const std::string links[] = {victim, "../" + outside.path.filename().string() + "/victim",
                               outside.file("missing"), "sub/x"};
  fs::create_directory(dir / "sub");
  for (const std::string& target : links) {
    fs::create_symlink(target, dir / "S");
    EXPECT_FALSE(save("S", "new")) << target;
    EXPECT_FALSE(pf.touchFile("S")) << target;
    EXPECT_TRUE(fs::is_symlink(dir / "S")) << target;
    fs::remove(dir / "S");
  }
  EXPECT_EQ(readText(victim), "keep");
  EXPECT_EQ(outside.names(), std::vector<std::string>{"victim"});
  EXPECT_EQ(temp.names(), std::vector<std::string>{"sub"}) << "no temporary left";
}

TEST_F(FilesTest, ALinkToAFileOfTheSameDirectoryReplacesThatFile) {
  for (const std::string& target : {std::string("real"), dir.string() + "/real", std::string("./real")}) {
    writeText(dir / "real", "old");
    fs::create_symlink(target, dir / "S");
    EXPECT_TRUE(save("S", "new")) << target;
    EXPECT_TRUE(fs::is_symlink(dir / "S")) << target;
    EXPECT_EQ(readText(dir / "real"), "new") << target;
    fs::remove(dir / "S");
  }
  fs::remove(dir / "real");
  fs::create_symlink("fresh", dir / "S");
  EXPECT_TRUE(pf.touchFile("S")) << "a dangling link inside creates its target";
  EXPECT_TRUE(fs::is_regular_file(dir / "fresh"));
}

TEST_F(FilesTest, TheReplacementKeepsTheMode) {
  for (mode_t mode : {0600, 0444, 0640, 0666, 02755, 01644, 04755, 06775}) {
    writeText(dir / "S", "old");
    ASSERT_EQ(chmod((dir / "S").c_str(), mode), 0);
    EXPECT_TRUE(save("S", "new"));
    EXPECT_EQ(statOf(dir / "S").st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(readText(dir / "S"), "new");
    fs::remove(dir / "S");
  }
}

// A file with another name, or someone else's, is rewritten in place: the link and owner stay.
TEST_F(FilesTest, AHardLinkedFileIsRewrittenInPlace) {
  writeText(dir / "S", "older content");
  fs::create_hard_link(dir / "S", dir / "other");
  ino_t inode = statOf(dir / "S").st_ino;
  EXPECT_TRUE(save("S", "new"));
  EXPECT_EQ(statOf(dir / "S").st_ino, inode);
  EXPECT_EQ(readText(dir / "other"), "new");
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"S", "other"}));
}

TEST_F(FilesTest, AFileOfAnotherOwnerIsRewrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t nobody = 65534;
  writeText(dir / "S", "older content");
  ASSERT_EQ(chown((dir / "S").c_str(), nobody, nobody), 0);
  EXPECT_TRUE(save("S", "new"));
  EXPECT_EQ(statOf(dir / "S").st_uid, nobody);
  EXPECT_EQ(readText(dir / "S"), "new");
}

// A write that fails half way (the disk full, here the file size limit) keeps the old file whole.
TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  writeText(dir / "S", "old");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = save("S", "longer than two bytes");
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(saved);
  EXPECT_EQ(reason, std::strerror(EFBIG));
  EXPECT_EQ(readText(dir / "S"), "old");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"S"});
}

// Left-overs of a process that is gone (kill -9), a minute old, are ours to remove; a live
// process's temporaries wait, however old: a long run keeps its pictures under them to its end.
// The maker is known by its PID and start time: a process that took the PID since is not it.
TEST_F(FilesTest, OurOldLeftOversGoAtTheNextSave) {
  const std::optional<std::uint64_t> started = processStartTicks(getpid());
  ASSERT_TRUE(started) << "no /proc/self/stat";
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  const std::string me = "-" + std::to_string(getpid());
  const std::string gone = "-999999999.lwtmp", goneStarted = "-999999999-12345.lwtmp";
  const std::string alive = me + "-" + std::to_string(*started) + ".lwtmp";
  const std::string reused = me + "-" + std::to_string(*started + 1) + ".lwtmp";
  struct Case {
    std::string name;
    bool old, stays;
  } cases[] = {{"S.aB3dE9" + gone, true, false},        {"other.Zz0000" + gone, true, false},
               {"S.aB3dE8" + gone, false, true},        {"S.aB3dE7" + alive, true, true},
               {"S.aB3dE6" + me + ".lwtmp", true, true}, {"S.aB3dE5" + reused, true, false},
               {"S.aB3dE4" + goneStarted, true, false}, {"S.aB3dE3" + reused, false, true},
               {"S.tmp", true, true},                   {"S.aB3d" + gone, true, true},
               {"S.aB3dE9" + gone + ".keep", true, true}, {"S.aB3dE9-.lwtmp", true, true},
               {"S.aB3dE9--1.lwtmp", true, true},       {"S.aB3-dE9" + gone, true, true}};
  for (const Case& c : cases) {
    writeText(dir / c.name, "x");
    if (c.old) fs::last_write_time(dir / c.name, old);
  }
  EXPECT_TRUE(save("S", "new"));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), c.stays) << c.name;
}

// A command name may hold anything, parentheses and blanks too: the start time is found past it.
TEST(ProcessStart, AnOddCommandNameDoesNotShiftTheFields) {
  int named[2], done[2];
  ASSERT_EQ(pipe(named), 0);
  ASSERT_EQ(pipe(done), 0);
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_NAME, "a) b (c) 1 2", 0, 0, 0);
    char byte = 'n';
    if (write(named[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(1);
    _exit(0);
  }
  std::optional<std::uint64_t> before = processStartTicks(child);
  char byte;
  ASSERT_EQ(read(named[0], &byte, 1), 1);
  std::optional<std::uint64_t> after = processStartTicks(child);
  ASSERT_EQ(write(done[1], "d", 1), 1);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(before);
  EXPECT_EQ(after, before);
  EXPECT_GE(*before, processStartTicks(getpid()).value_or(0)) << "the child started after us";
  EXPECT_FALSE(processStartTicks(child)) << "no such process now";
}

// Each failed save says why, in the system's words where the system refused.
TEST_F(FilesTest, AFailedSaveSaysWhy) {
  test::TempDir outside;
  fs::create_directory(dir / "D");
  ASSERT_EQ(mkfifo((dir / "P").c_str(), 0600), 0);
  fs::create_symlink(outside.file("x"), dir / "OUT");
  fs::create_symlink("D/x", dir / "SUB");
  struct Case {
    std::string name, reason;
  } const cases[] = {{"D", std::strerror(EISDIR)},
                     {"P", "not a regular file"},
                     {"a/b", "not a plain file name"},
                     {"..", "not a plain file name"},
                     {"OUT", "a link leads out of the directory"},
                     {"SUB", "a link leads out of the directory"}};
  for (const Case& c : cases) {
    reason.clear();
    EXPECT_FALSE(save(c.name, "x")) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  pf.setDirectory((dir / "missing").string());
  EXPECT_FALSE(save("S", "x"));
  EXPECT_EQ(reason, std::strerror(ENOENT));
}

// The file's attributes and extended attributes as a whole, to compare before and after a save.
struct Metadata {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  std::map<std::string, std::string> attributes;
  bool operator==(const Metadata&) const = default;
};

Metadata metadataOf(const fs::path& path) {
  struct stat st = statOf(path);
  Metadata m{st.st_uid, st.st_gid, st.st_mode & 07777, {}};
  std::string names(64 * 1024, '\0');
  ssize_t n = listxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; n > 0 && at < std::size_t(n);) {
    std::string name(names.c_str() + at), value(64 * 1024, '\0');
    at += name.size() + 1;
    ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(std::size_t(std::max<ssize_t>(size, 0)));
    m.attributes[name] = value;
  }
  return m;
}

std::ostream& operator<<(std::ostream& os, const Metadata& m) {
  os << m.uid << ':' << m.gid << ' ' << std::oct << m.mode << std::dec;
  for (const auto& [name, value] : m.attributes) os << ' ' << name << '(' << value.size() << " bytes)";
  return os;
}

// A way to give S something a replacement must keep; false when this system cannot.
struct Kept {
  const char* what;
  bool (*give)(const fs::path& file);
};

bool runs(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

const Kept keptCases[] = {
    {"the group of another, then setgid",
     [](const fs::path& f) { return geteuid() == 0 && chown(f.c_str(), uid_t(-1), 65534) == 0 && chmod(f.c_str(), 02750) == 0; }},
    {"setgid and sticky", [](const fs::path& f) { return chmod(f.c_str(), 03755) == 0; }},
    {"an extended attribute", [](const fs::path& f) { return setxattr(f.c_str(), "user.note", "kept", 4, 0) == 0; }},
    {"an ACL, its mask as the group bits",
     [](const fs::path& f) { return runs("setfacl -m u:nobody:rw-,g::r-- '" + f.string() + "'"); }},
};

// Owner and group first, then the mode, then ACLs and extended attributes: all of them kept.
TEST_F(FilesTest, TheReplacementKeepsGroupModeACLsAndAttributes) {
  int ran = 0;
  for (const Kept& c : keptCases) {
    writeText(dir / "S", "old");
    if (!c.give(dir / "S")) {
      std::cout << "not here: " << c.what << '\n';
      fs::remove(dir / "S");
      continue;
    }
    ++ran;
    const Metadata before = metadataOf(dir / "S");
    const ino_t inode = statOf(dir / "S").st_ino;
    EXPECT_TRUE(save("S", "new")) << c.what << ": " << reason;
    EXPECT_NE(statOf(dir / "S").st_ino, inode) << c.what << ": replaced, not rewritten";
    EXPECT_EQ(metadataOf(dir / "S"), before) << c.what;
    EXPECT_EQ(readText(dir / "S"), "new") << c.what;
    fs::remove(dir / "S");
  }
  if (ran < int(std::size(keptCases))) GTEST_SKIP() << "only " << ran << " of the cases run here (setfacl, root)";
}

// What a new file cannot be given, the old one keeps by being rewritten in place: a group the
// user is not in, and setgid, which a write by such a user drops and the owner puts back.
TEST_F(FilesTest, AnUnprivilegedSaveKeepsWhatANewFileCannotGet) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to nobody and become it";
  constexpr uid_t nobody = 65534;
  constexpr gid_t nogroup = 65534, rootGroup = 0;
  ASSERT_EQ(chown(dir.c_str(), nobody, nogroup), 0);
  struct Case {
    const char* what;
    gid_t group;
    mode_t mode;
    bool linked;
  } const cases[] = {
      {"a group nobody is not in", rootGroup, 0664, false},
      {"setgid, hard-linked", nogroup, 02775, true},
  };
  for (const Case& c : cases) {
    writeText(dir / "S", ".3\r\n");
    ASSERT_EQ(chown((dir / "S").c_str(), nobody, c.group), 0);
    ASSERT_EQ(chmod((dir / "S").c_str(), c.mode), 0);
    if (c.linked) fs::create_hard_link(dir / "S", dir / "L");
    const ino_t inode = statOf(dir / "S").st_ino;
    int status = test::inChild([&] {
      if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0) return 2;
      return save("S", ".0001\r\n") ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << c.what;
    struct stat st = statOf(dir / "S");
    EXPECT_EQ(st.st_ino, inode) << c.what;
    EXPECT_EQ(st.st_gid, c.group) << c.what;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what << ": " << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(readText(dir / "S"), ".0001\r\n") << c.what;
    fs::remove(dir / "S");
    fs::remove(dir / "L");
  }
}

// Another of our processes saving (here: holding the lock) is waited for, but not for ever: the
// save fails and says why, the file keeps its value, and a read goes ahead.
TEST_F(FilesTest, ASaveWaitsForTheLockOnlySoLong) {
  for (bool linked : {false, true}) {
    ASSERT_TRUE(save("S", ".3\r\n")) << reason;
    if (linked) fs::create_hard_link(dir / "S", dir / "L");
    int held = open((dir / "S").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(save("S", ".0001\r\n"));
    EXPECT_EQ(reason, std::strerror(EWOULDBLOCK));
    EXPECT_EQ(pf.readFile("S"), ".3\r\n");
    close(held);
    EXPECT_TRUE(save("S", ".0001\r\n")) << reason;
    EXPECT_EQ(readText(dir / "S"), ".0001\r\n");
    fs::remove(dir / "L");
  }
}

// Only the first MB of a file is read, so that a huge one costs no more; a pipe is never opened.
TEST_F(FilesTest, ReadingIsBoundedAndOpensNoPipe) {
  {
    std::ofstream big(dir / "S", std::ios::binary);
    big << std::string(maxReadBytes - 1, ' ') << "12 34";
  }
  fs::resize_file(dir / "S", 3 * maxReadBytes);  // 3 MB, most of it a hole
  std::optional<std::string> read = pf.readFile("S");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), maxReadBytes);
  EXPECT_EQ(read->substr(maxReadBytes - 2), " 1");

  ASSERT_EQ(mkfifo((dir / "P").c_str(), 0600), 0);
  EXPECT_FALSE(pf.readFile("P"));
  EXPECT_FALSE(pf.touchFile("P"));
  EXPECT_FALSE(save("P", "x"));
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"P", "S"}));
}

}  // namespace
}  // namespace lw
