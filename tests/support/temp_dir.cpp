#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace lw::test {

namespace fs = std::filesystem;

namespace {
constexpr int nameAttempts = 100;
}  // namespace

// A random name that no one else has made yet, private to us as mkdtemp's are (std::filesystem, so
// that the Windows tests have it too).
TempDir::TempDir() {
  std::random_device entropy;
  std::error_code error;
  const fs::path under = fs::temp_directory_path(error);
  for (int attempt = 0; !error && attempt < nameAttempts; ++attempt) {
    fs::path made = under / ("lw-test-" + std::to_string(entropy()));
    if (fs::create_directory(made, error)) {
      fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
      path = made;
      return;
    }
  }
  const std::string reason = error ? error.message() : "every name taken";
  ADD_FAILURE() << "no temporary directory: " << reason;
  throw std::runtime_error("no temporary directory: " + reason);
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
