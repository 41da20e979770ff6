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
#include <sstream>

#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"
#include "tests/support/child_process.h"

#include "tests/support/files_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

using FilesTest = test::FilesFixture;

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

// A link named like the file leads a save or a read out of the directory never.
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
    EXPECT_FALSE(pf.readFile("S")) << target << ": read neither";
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
    EXPECT_EQ(pf.readFile("S"), "old") << target;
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

// In a folder that all may write and that has the sticky bit (as /tmp), a link is followed only
// when it is the user's or the folder owner's, as the kernel's protected-symlinks rule has it: another
// user's link to the user's own file neither overwrites nor reads it, nor takes a replay's output.
TEST_F(FilesTest, ASharedStickyFolderFollowsOnlyLinksOfTheUserOrTheFolderOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give links and folders to other users";
  constexpr uid_t me = 0, nobody = 65534, stranger = 65533;
  struct Case {
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } const cases[] = {
      {01777, me, nobody, false},     {01777, stranger, nobody, false}, {01777, nobody, nobody, true},
      {01777, nobody, me, true},      {01777, me, me, true},            {00777, me, nobody, true},
      {01770, me, nobody, true},      {01773, stranger, nobody, false},
  };
  for (const Case& c : cases) {
    std::ostringstream what;
    what << "folder " << std::oct << c.folderMode << std::dec << " of " << c.folderOwner << ", link of " << c.linkOwner;
    writeText(dir / "victim", "mine");
    fs::create_symlink("victim", dir / "S");
    ASSERT_EQ(lchown((dir / "S").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(chown(dir.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(dir.c_str(), c.folderMode), 0);
    EXPECT_EQ(pf.readFile("S"), c.followed ? std::optional<std::string>("mine") : std::nullopt) << what.str();
    EXPECT_EQ(pf.touchFile("S"), c.followed) << what.str();
    EXPECT_EQ(save("S", "new"), c.followed) << what.str();
    if (!c.followed) {
      EXPECT_EQ(reason, "it is a link of another user in a folder that all may write (sticky): such a link is not followed")
          << what.str();
    }
    EXPECT_EQ(readText(dir / "victim"), c.followed ? "new" : "mine") << what.str();
    EXPECT_TRUE(fs::is_symlink(dir / "S")) << what.str();
    OutputFile output;  // a replay's output at a path the user named
    EXPECT_EQ(output.open((dir / "S").string(), reason), c.followed) << what.str() << ": " << reason;
    fs::remove(dir / "S");
    fs::remove(dir / "victim");
  }
  EXPECT_TRUE(temp.names().empty()) << "no temporary left";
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
  fs::create_symlink("SELF", dir / "SELF");
  fs::create_symlink("./PONG", dir / "PING");
  fs::create_symlink(dir / "PING", dir / "PONG");
  fs::create_symlink("SELF/x", dir / "VIA");
  const std::string loop = "its links loop: one leads back to a link before it";
  struct Case {
    std::string name, reason;
  } const cases[] = {{"D", std::strerror(EISDIR)},
                     {"P", "not a regular file"},
                     {"a/b", "not a plain file name"},
                     {"..", "not a plain file name"},
                     {"OUT", "a link leads out of the directory"},
                     {"SUB", "a link leads out of the directory"},
                     {"SELF", loop},
                     {"PING", loop},
                     {"VIA", loop}};
  for (const Case& c : cases) {
    reason.clear();
    EXPECT_FALSE(save(c.name, "x")) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  pf.setDirectory((dir / "missing").string());
  EXPECT_FALSE(save("S", "x"));
  EXPECT_EQ(reason, "the folder is missing (deleted or moved)");
}

// The current folder removed under the running program: the save says so, not just ENOENT.
TEST_F(FilesTest, ASaveInADeletedCurrentFolderSaysItWasDeleted) {
  const fs::path before = fs::current_path();
  fs::create_directory(dir / "here");
  fs::current_path(dir / "here");
  fs::remove(dir / "here");
  pf.setDirectory(".");
  bool saved = save("S", "x");
  fs::current_path(before);
  EXPECT_FALSE(saved);
  EXPECT_EQ(reason, "the folder was deleted");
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

// A member of the file's group who is not its owner saves in place; the write clears setuid, and
// setgid where the group may execute, which only the owner may set again: the save goes ahead and
// says so, the first time of the run alone.
TEST_F(FilesTest, ASaveThatCannotKeepSetgidSaysSoOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to nobody and become it";
  constexpr uid_t nobody = 65534, rootUser = 0;
  constexpr gid_t nogroup = 65534;
  const std::string clears = ": a write by anyone but the file's owner clears ";
  struct Case {
    mode_t mode, after;
    std::string notice;
  } const cases[] = {
      {02775, 0775, "it lost its setgid bit" + clears + "it, and only the owner can set it again"},
      {04775, 0775, "it lost its setuid bit" + clears + "it, and only the owner can set it again"},
      {06775, 0775, "it lost its setuid and setgid bits" + clears + "them, and only the owner can set them again"},
      {02765, 02765, ""},  // setgid without the group's x stays for a member of the group
  };
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  for (const Case& c : cases) {
    writeText(dir / "S", ".3\r\n");
    ASSERT_EQ(chown((dir / "S").c_str(), rootUser, nogroup), 0);
    ASSERT_EQ(chmod((dir / "S").c_str(), c.mode), 0);
    int status = test::inChild([&] {
      if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0) return 2;
      if (!save("S", ".0001\r\n") || reason != c.notice) return 3;
      return save("S", ".002\r\n") && reason.empty() ? 0 : 4;
    });
    EXPECT_EQ(status, 0) << std::oct << c.mode << std::dec
                         << ": 3 the first save or its notice, 4 the second save or a notice again";
    EXPECT_EQ(statOf(dir / "S").st_mode & 07777, c.after) << std::oct << c.mode;
    EXPECT_EQ(readText(dir / "S"), ".002\r\n") << std::oct << c.mode;
    fs::remove(dir / "S");
  }
}

// A lock of another program, flock or fcntl of any kind and range: a save waits for it only a few
// milliseconds, then fails, says who holds the file and leaves its value; a read goes ahead at once.
// (The process's own fcntl locks meet the save's, which are the open file's.)
struct HeldLock {
  const char* what;
  bool (*take)(int fd);
};

bool recordLock(int fd, int command, short type, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_len = length;
  return fcntl(fd, command, &lock) == 0;
}

const HeldLock heldLocks[] = {
    {"flock, exclusive", [](int fd) { return flock(fd, LOCK_EX) == 0; }},
    {"flock, shared", [](int fd) { return flock(fd, LOCK_SH) == 0; }},
    {"fcntl, write", [](int fd) { return recordLock(fd, F_SETLK, F_WRLCK, 0); }},
    {"fcntl, read", [](int fd) { return recordLock(fd, F_SETLK, F_RDLCK, 0); }},
    {"fcntl, write, its first byte", [](int fd) { return recordLock(fd, F_SETLK, F_WRLCK, 1); }},
    {"open file's fcntl, write", [](int fd) { return recordLock(fd, F_OFD_SETLK, F_WRLCK, 0); }},
};

TEST_F(FilesTest, AHeldLockFailsTheSaveSoonAndNeverHoldsARead) {
  for (const HeldLock& c : heldLocks) {
    for (bool linked : {false, true}) {
      const std::string what = std::string(c.what) + (linked ? ", hard-linked" : "");
      ASSERT_TRUE(save("S", ".3\r\n")) << reason;
      if (linked) fs::create_hard_link(dir / "S", dir / "L");
      int held = open((dir / "S").c_str(), O_RDWR);
      ASSERT_TRUE(c.take(held)) << what << ": " << std::strerror(errno);
      EXPECT_FALSE(save("S", ".0001\r\n")) << what;
      EXPECT_EQ(reason, "another program holds S locked") << what;
      EXPECT_EQ(pf.readFile("S"), ".3\r\n") << what;
      close(held);
      EXPECT_TRUE(save("S", ".0001\r\n")) << what << ": " << reason;
      EXPECT_EQ(readText(dir / "S"), ".0001\r\n") << what;
      fs::remove(dir / "L");
    }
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
