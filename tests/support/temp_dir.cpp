/*
 * Makes a uniquely named directory for a test and removes it with its contents when the object
 * ends.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lw::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "lw-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) {
    const std::string reason = std::strerror(errno);
    ADD_FAILURE() << "no temporary directory: " << reason;
    throw std::runtime_error("no temporary directory: " + reason);
  }
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken away the owner's rights, which would stop the removal; errors are
  // dropped so the destructor does not throw.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

std::vector<std::string> TempDir::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(path)) found.push_back(entry.path().filename().string());
  // Directory order is unspecified.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace lw::test
