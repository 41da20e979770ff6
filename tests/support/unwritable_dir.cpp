/*
 * Makes a directory refuse writes through its mode bits and, for root, through an immutable mark,
 * then undoes both in reverse order.
 */
#include "tests/support/unwritable_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lw::test {

namespace fs = std::filesystem;

namespace {
bool chattr(const char* flag, const fs::path& dir) {
  return std::system(("chattr " + std::string(flag) + " '" + dir.string() + "' 2>/dev/null").c_str()) == 0;
}
}  // namespace

UnwritableDir::UnwritableDir(fs::path dir) : dir_(std::move(dir)) {
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores permissions, but not a directory marked immutable.
  const bool root = ::geteuid() == 0;
  marked_ = root && chattr("+i", dir_);
  holds_ = !root || marked_;
}

UnwritableDir::~UnwritableDir() {
  // The mark comes off first: while it is on, the mode change below would be refused, even to
  // root.
  if (marked_ && !chattr("-i", dir_)) ADD_FAILURE() << dir_ << " left immutable";
  std::error_code ignored;
  fs::permissions(dir_, fs::perms::owner_all, ignored);
}

}  // namespace lw::test
