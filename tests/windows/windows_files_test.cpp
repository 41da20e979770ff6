// What Windows alone has: names that lead out of the directory by its other separator, its drives,
// its files' streams and its devices (which every folder has); and files that other programs hold
// open without sharing their deletion, which cannot be replaced.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/files_fixture.h"

namespace lw {
namespace {

using WindowsFiles = test::FilesFixture;

TEST_F(WindowsFiles, BackslashesDrivesStreamsAndDevicesAreRefused) {
  for (const char* name : {"..\\S", "a\\S", "C:S", "S:stream", "NUL", "CON"}) {
    EXPECT_FALSE(save(name, "x")) << name;
    EXPECT_FALSE(pf.touchFile(name)) << name;
    EXPECT_FALSE(pf.readFile(name)) << name;
  }
  EXPECT_TRUE(temp.names().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "S"));
}

// The C++ library's streams open so: the save rewrites the file in place instead, as for a hard link.
TEST_F(WindowsFiles, AFileHeldOpenByAnotherProgramIsRewrittenInPlace) {
  ASSERT_TRUE(save("S", ".3\r\n")) << reason;
  std::ifstream held(dir / "S", std::ios::binary);
  ASSERT_TRUE(held);
  EXPECT_TRUE(save("S", ".0001\r\n")) << reason;
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), ".0001\r\n");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"S"});
}

}  // namespace
}  // namespace lw
