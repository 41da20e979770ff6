/*
 * Makes one temporary directory on the first request, hands out the same path from then on,
 * empties it on demand and deletes it at normal exit. An abort skips exit handlers, so a failing
 * input's files stay on disk.
 */
#include "tests/fuzz/fuzz_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace lw::fuzz {

namespace {
void removeAtExit() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchDirectory(), ignored);
}
}  // namespace

const std::string& scratchDirectory() {
  // Never destroyed, so that the exit handler still finds it.
  static const std::string* path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "lw-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit(removeAtExit);
    return new std::string(pattern);
  }();
  return *path;
}

void emptyScratchDirectory() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratchDirectory(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace lw::fuzz
