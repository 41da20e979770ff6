// The program's files: plain names inside its directory, atomic replacement that keeps what the
// user set, links and hostile files, bounded reading.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>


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
  for (mode_t mode : {0600, 0444, 0640, 0666}) {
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
  EXPECT_EQ(readText(dir / "S"), "old");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"S"});
}

// Left-overs of a process that is gone (kill -9), a minute old, are ours to remove; a live
// process's temporaries wait, however old: a long run keeps its pictures under them to its end.
TEST_F(FilesTest, OurOldLeftOversGoAtTheNextSave) {
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  const std::string gone = "-999999999.lwtmp";
  const std::string alive = std::string("-").append(std::to_string(getpid())).append(".lwtmp");
  struct Case {
    std::string name;
    bool old, stays;
  } cases[] = {{"S.aB3dE9" + gone, true, false},  {"other.Zz0000" + gone, true, false},
               {"S.aB3dE8" + gone, false, true},  {"S.aB3dE7" + alive, true, true},
               {"S.tmp", true, true},             {"S.aB3d" + gone, true, true},
               {"S.aB3dE9" + gone + ".keep", true, true}, {"S.aB3dE9-.lwtmp", true, true}};
  for (const Case& c : cases) {
    writeText(dir / c.name, "x");
    if (c.old) fs::last_write_time(dir / c.name, old);
  }
  EXPECT_TRUE(save("S", "new"));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), c.stays) << c.name;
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
