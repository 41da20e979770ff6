// A machine whose directory is a fresh temporary one, for the tests of its files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "tests/support/temp_dir.h"

namespace lw::test {

struct FilesFixture : ::testing::Test {
  TempDir temp;
  const std::filesystem::path& dir = temp.path;
  HeadlessHost host;
  Platform pf{host};
  std::string reason;  // of the last failed save
  void SetUp() override { pf.setDirectory(dir.string()); }
  // Save `bytes` as `name` through the machine, the reason of a failure in `reason`.
  bool save(std::string_view name, std::string_view bytes) { return pf.replaceFile(name, bytes, reason); }
};

}  // namespace lw::test
