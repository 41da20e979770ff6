// The window's F12 screenshots: a new file every time, never through a link nor over a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/headless/headless_host.h"
#include "hosts/common/screenshot_name.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// In a shared directory anyone may plant a link under the name a screenshot is about to take.
TEST(Screenshot, ANameTakenByALinkOrAFileGetsTheNextNumber) {
  test::TempDir dir, elsewhere;
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(12);
  const LocalTime t{2026, 3, 7, 9, 5, 1, 0.5};
  const std::string stem = "lumenwatch-20260307-090501";
  fs::create_symlink(elsewhere.file("aimed"), dir.path / (stem + ".png"));  // dangling
  std::ofstream(dir.path / (stem + "-2.png")) << "mine";
  std::string error;
  EXPECT_EQ(saveScreenshot(pf, t, dir.path.string(), error), stem + "-3.png") << error;
  EXPECT_EQ(saveScreenshot(pf, t, dir.path.string(), error), stem + "-4.png") << error;
  EXPECT_TRUE(elsewhere.names().empty()) << "nothing written through the link";
  std::ifstream kept(dir.path / (stem + "-2.png"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
  std::ifstream png(dir.path / (stem + "-3.png"), std::ios::binary);
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

TEST(Screenshot, AnUnwritableDirectorySavesNothingAndSaysWhy) {
  HeadlessHost host;
  Platform pf(host);
  std::string error;
  EXPECT_FALSE(saveScreenshot(pf, LocalTime{}, "/nonexistent-dir", error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace lw
