// The program's files: plain names inside its directory, atomic replacement.
#include <gtest/gtest.h>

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
  void SetUp() override { pf.setDirectory(dir.string()); }
};

TEST_F(FilesTest, TouchCreatesAndKeepsReplaceWritesWhole) {
  EXPECT_FALSE(pf.readFile("A.TXT"));
  EXPECT_TRUE(pf.touchFile("A.TXT"));
  EXPECT_EQ(pf.readFile("A.TXT"), "");
  EXPECT_TRUE(pf.replaceFile("A.TXT", ".002\r\n"));
  EXPECT_TRUE(pf.touchFile("A.TXT"));
  EXPECT_EQ(pf.readFile("A.TXT"), ".002\r\n");
  EXPECT_TRUE(pf.replaceFile("A.TXT", ".3\r\n"));
  EXPECT_EQ(pf.readFile("A.TXT"), ".3\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(FilesTest, DirectoriesAndPathsAreRefused) {
  fs::create_directory(dir / "D");
  EXPECT_FALSE(pf.readFile("D"));
  EXPECT_FALSE(pf.touchFile("D"));
  EXPECT_FALSE(pf.replaceFile("D", "x"));
  for (const char* name : {"../escape", "a/b", "", ".."}) EXPECT_FALSE(pf.replaceFile(name, "x")) << name;
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
}

TEST_F(FilesTest, UnwritableDirectoryFailsAndKeepsTheOldContent) {
  ASSERT_TRUE(pf.replaceFile("S", "old"));
  test::UnwritableDir unwritable(dir);
  if (!unwritable.holds()) GTEST_SKIP() << "no way to make a directory unwritable for root here";
  EXPECT_FALSE(pf.replaceFile("S", "new"));
  EXPECT_EQ(pf.readFile("S"), "old");
}

}  // namespace
}  // namespace lw
