// The window's F12 screenshots: a new file every time, never through a link nor over a file, and
// never in part under its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "hosts/common/screenshot.h"
#include "hosts/common/screenshot_name.h"
#include "hosts/headless/headless_host.h"
#include "platform/files/write_steps.h"
#include "tests/support/child_process.h"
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

// A name taken between the look and the move (here by a file made at that very moment) is left as
// it is: the picture takes the next one.
std::string plantAt;  // the directory where the hook plants a file under the name being moved to

void plantUnderTheTarget(const WriteStepAt& at) {
  if (at.step == WriteStep::Rename && !plantAt.empty()) {
    std::ofstream(std::string(at.bytes)) << "planted";
    plantAt.clear();
  }
}

TEST(Screenshot, ANameTakenAtTheMomentOfTheMoveIsNotReplaced) {
  test::TempDir dir;
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(12);
  const LocalTime t{2026, 3, 7, 9, 5, 1, 0.5};
  const std::string stem = "lumenwatch-20260307-090501";
  plantAt = dir.path.string();
  setWriteStepHook(plantUnderTheTarget);
  std::string error;
  std::optional<std::string> name = saveScreenshot(pf, t, dir.path.string(), error);
  setWriteStepHook(nullptr);
  EXPECT_EQ(name, stem + "-2.png") << error;
  std::ifstream planted(dir.path / (stem + ".png"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), {}), "planted");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{stem + "-2.png", stem + ".png"})) << "no temporary left";
}

// kill -9 while a picture is saved never leaves a part of one under a screenshot's name.
TEST(Screenshot, KillNineNeverLeavesAPartialPicture) {
  constexpr int kills = 40;
  test::TempDir dir;
  HeadlessHost host;
  Platform pf(host);
  pf.setScreenMode(12);
  const std::string whole = pngOf(pf);
  std::mt19937 random(12);
  int pictures = 0;
  for (int kill = 0; kill < kills; ++kill) {
    test::killDuring(
        [&](long k) {
          std::string error;
          saveScreenshot(pf, LocalTime{2026, 3, 7, 9, 5, int(k % 60), 0}, dir.path.string(), error);
        },
        1, random);
  }
  for (const std::string& name : dir.names()) {
    if (!name.ends_with(".png")) continue;
    ++pictures;
    std::ifstream in(dir.path / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), whole) << name;
  }
  EXPECT_GT(pictures, 0);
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
