// The speed file: its exact bytes, the reading rules, and files that cannot be used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "graphic/setup_screens.h"
#include "graphic/speed_file.h"
#include "platform/last_number.h"
#include "platform/printable_text.h"
#include "tests/support/comma_locale.h"
#include "tests/support/show_rig.h"
#include "tests/support/unwritable_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// In the order of the dialog's keys and of speedTable: key 1 stands for .3, key 8 for .0001.
constexpr const char* speedTexts[] = {".3", ".08", ".01", ".005", ".002", ".0008", ".0005", ".0001"};

// Each speed key's line in the file, read back by a new machine as the same single.
void checkEachDialogKeysLine() {
  for (int i = 0; i < 8; ++i) {
    test::ShowRig rig;
    rig.typeAt(0.1, std::string(1, char('1' + i)));
    rig.host.endAt(0.5);
    EXPECT_EQ(rig.run().endReason, "until");
    EXPECT_EQ(rig.speedFile(), std::string(speedTexts[i]) + "\r\n") << "key " << i + 1;
    EXPECT_EQ(rig.s.show.graphicSpeed, speedTable[std::size_t(i)]);

    HeadlessHost host;  // the first machine has ended
    Platform pf(host);
    pf.setDirectory(rig.dir.path.string());
    ClockState again{pf};
    loadGraphicSpeed(again);
    EXPECT_EQ(again.show.graphicSpeed, speedTable[std::size_t(i)]) << speedTexts[i];
  }
}

TEST(SpeedFile, EachDialogKeyWritesItsLineAndReadsBackTheSameSingle) { checkEachDialogKeysLine(); }

TEST(SpeedFile, ReadingTakesTheLastNumber) {
  struct Case {
    const char* text;
    std::optional<float> number;
  } cases[] = {
      {".3", 0.3f},          {"0.3", 0.3f},          {"1 2 .5", 0.5f},
      {"", std::nullopt},    {"0", 0.0f},            {"garbage", std::nullopt},
      {".002\r\n", 0.002f},  {"1,2\r\n.25 x", 0.25f}, {".5 junk", 0.5f},
      {"3e39", std::nullopt}, {".5 1e39", 0.5f},     {"inf nan", std::nullopt},
      {"-0.2", -0.2f},       {"+.75", 0.75f},        {"1.5e-2", 0.015f},
      {"5.", 5.0f},          {". - e5 1e", std::nullopt}, {"0.3abc", std::nullopt},
      {"0.3 1e-50", 0.0f},   {".3 1e-400", 0.0f},    {"1e-40", 1e-40f},
      {".3 1e400", 0.3f},    {"1e99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lastNumber(c.text), c.number) << '"' << c.text << '"';
}

// As DOS and Windows editors leave a file: an end-of-file mark, a byte-order mark, NUL padding.
TEST(SpeedFile, ReadingTakesFilesAsEditorsLeaveThem) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::optional<float> number;
  } const cases[] = {
      {".5\x1a"s, 0.5f},                   {".5\x1a.7\r\n"s, 0.5f},         {".5\r\n\x1a\x1a\x1a"s, 0.5f},
      {"\xEF\xBB\xBF.5\r\n"s, 0.5f},       {"\xEF\xBB\xBF.5\x1a"s, 0.5f},    {"x\xEF\xBB\xBF.5"s, std::nullopt},
      {".5\0\0\0"s, 0.5f},                 {".4\0.6"s, 0.4f},               {".4\0 .6"s, 0.6f},
      {"\xFF\xFE.\0" "5\0"s, std::nullopt}, {".3\r\n\0\0" "7"s, 0.3f},
  };
  for (const Case& c : cases) EXPECT_EQ(lastNumber(c.text), c.number) << printable(c.text);
}

// A library in our process may set the C locale from the environment: the file stays the same.
TEST(SpeedFile, ACommaLocaleChangesNoByteReadOrWritten) {
  test::CommaLocale comma;
  if (!comma.missing().empty()) GTEST_SKIP() << comma.missing();
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5") << "the C library writes with the locale's comma";
  checkEachDialogKeysLine();
  EXPECT_EQ(lastNumber("0.3"), 0.3f);
  EXPECT_EQ(lastNumber("0,3"), 3.0f) << "the comma separates";
  EXPECT_EQ(speedText(1.25f), "1.25");
}

TEST(SpeedFile, TextsHaveNoLeadingZeroNorTrailingZeros) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(speedText(speedTable[std::size_t(i)]), speedTexts[i]);
  // Beyond the dialog's speeds: the minimum that the speed keys set, a number with a whole part,
  // which keeps it, and zero, which keeps its one digit.
  EXPECT_EQ(speedText(0.0015f), ".0015");
  EXPECT_EQ(speedText(1.25f), "1.25");
  EXPECT_EQ(speedText(0), "0");
}

TEST(SpeedFile, LoadCreatesAMissingFileEmptyAndKeepsAnExistingOne) {
  test::ShowRig rig;
  loadGraphicSpeed(rig.s);
  // An empty file holds no number, so the speed is 0 and the show would ask for it.
  EXPECT_EQ(rig.speedFile(), "");
  EXPECT_EQ(rig.s.show.graphicSpeed, 0);
  // The text differs from what a save writes, so a load that rewrote the file would show.
  rig.writeSpeedFile("1 .08\r\n");
  loadGraphicSpeed(rig.s);
  EXPECT_EQ(rig.speedFile(), "1 .08\r\n");
  EXPECT_EQ(rig.s.show.graphicSpeed, 0.08f);
}

// A file that cannot be used asks for the speed, and a failed save keeps the choice for this show
// and says why, once.
TEST(SpeedFile, UnusableFilesAskAndKeepTheChoice) {
  struct Case {
    const char* what;
    void (*prepare)(test::ShowRig&);
    std::string reason;
  } cases[] = {
      {"a directory", [](test::ShowRig& r) { fs::create_directory(r.speedPath()); }, std::strerror(EISDIR)},
      {"a missing directory", [](test::ShowRig& r) { r.pf.setDirectory((r.dir.path / "gone").string()); },
       "the folder is missing (deleted or moved)"},
      {"an unwritable directory, even for root", [](test::ShowRig& r) { r.pf.setDirectory("/proc"); },
       std::strerror(ENOENT)},
      {"a directory path that is a plain file",
       [](test::ShowRig& r) {
         std::ofstream(r.dir.path / "plain") << "x";
         r.pf.setDirectory((r.dir.path / "plain").string());
       },
       std::strerror(ENOTDIR)},
  };
  for (const Case& c : cases) {
    test::ShowRig rig;
    c.prepare(rig);
    rig.typeAt(0.1, "5");
    rig.typeAt(0.2, "1");
    rig.host.endAt(0.5);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(rig.run().endReason, "until") << c.what;
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig.s.show.graphicSpeed, 0.002f) << c.what;
    EXPECT_EQ(err, "lumenwatch: could not save the graphic speed in DIDAD.SPD: " + c.reason + "\n")
        << c.what;
    EXPECT_EQ(rig.host.printsOf("1-FULL SCREEN").size(), 1u) << c.what << ": the menu follows";
  }
}

// Another program holding the file locked: the save gives up soon, says who holds the file, and
// the show goes on with the choice.
TEST(SpeedFile, AHeldFileKeepsTheChoiceForTheShow) {
  test::ShowRig rig;
  rig.writeSpeedFile("");
  int held = open(rig.speedPath().c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  rig.typeAt(0.1, "5");
  rig.typeAt(0.2, "1");
  rig.host.endAt(0.5);
  ::testing::internal::CaptureStderr();
  rig.run();
  std::string err = ::testing::internal::GetCapturedStderr();
  close(held);
  EXPECT_EQ(err, "lumenwatch: could not save the graphic speed in DIDAD.SPD: another program holds DIDAD.SPD locked\n");
  EXPECT_EQ(rig.s.show.graphicSpeed, 0.002f);
  EXPECT_EQ(rig.host.printsOf("1-FULL SCREEN").size(), 1u) << "the menu follows";
  EXPECT_EQ(rig.speedFile(), "");
}

TEST(SpeedFile, UnwritableDirectoryKeepsTheOldFile) {
  test::ShowRig rig;
  rig.writeSpeedFile(".0005\r\n");
  test::UnwritableDir unwritable(rig.dir.path);
  // Root may write despite the permission bits, so the test is skipped where the directory stays
  // writable.
  if (!unwritable.holds()) GTEST_SKIP() << "no way to make a directory unwritable for root here";
  // The stored .0005 skips the dialog, so the way to it leads through the menu and a running time
  // of 0.
  rig.typeAt(0.1, "1");  // layout menu
  rig.typeAt(0.2, "0\r"); // back to the dialog
  rig.typeAt(0.3, "3");
  rig.host.endAt(0.6);
  ::testing::internal::CaptureStderr();
  rig.run();
  EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
  // The failed save must leave the old line whole, while key 3's 0.01 holds for this show.
  EXPECT_EQ(rig.speedFile(), ".0005\r\n");
  EXPECT_EQ(rig.s.show.graphicSpeed, 0.01f);
}

}  // namespace
}  // namespace lw
