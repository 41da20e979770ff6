// What Windows alone has: names that lead out of the directory by its other separator, its drives,
// its files' streams and its devices (which every folder has); and files that other programs hold
// open without sharing their deletion, which cannot be replaced.
#include <gtest/gtest.h>

#include <fstream>

#include "hosts/headless/headless_host.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

TEST(WindowsNames, BackslashesDrivesStreamsAndDevicesAreRefused) {
  test::TempDir temp;
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(temp.path.string());
  std::string reason;
  for (const char* name : {"..\\S", "a\\S", "C:S", "S:stream", "NUL", "CON"}) {
    EXPECT_FALSE(pf.replaceFile(name, "x", reason)) << name;
    EXPECT_FALSE(pf.touchFile(name)) << name;
    EXPECT_FALSE(pf.readFile(name)) << name;
  }
  EXPECT_TRUE(temp.names().empty());
  EXPECT_FALSE(std::filesystem::exists(temp.path.parent_path() / "S"));
}

// The C++ library's streams open so: the save rewrites the file in place instead, as for a hard link.
TEST(WindowsFiles, AFileHeldOpenByAnotherProgramIsRewrittenInPlace) {
  test::TempDir temp;
  HeadlessHost host;
  Platform pf(host);
  pf.setDirectory(temp.path.string());
  std::string reason;
  ASSERT_TRUE(pf.replaceFile("S", ".3\r\n", reason)) << reason;
  std::ifstream held(temp.path / "S", std::ios::binary);
  ASSERT_TRUE(held);
  EXPECT_TRUE(pf.replaceFile("S", ".0001\r\n", reason)) << reason;
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), ".0001\r\n");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"S"});
}

}  // namespace
}  // namespace lw
