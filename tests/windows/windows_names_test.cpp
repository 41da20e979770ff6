// Names that lead out of the directory on Windows alone: its other separator, its drives, its
// files' streams and its devices, which every folder has.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lw
