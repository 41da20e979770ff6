// A fresh directory for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lw::test {

// Owns the directory: made on construction, removed on destruction.
struct TempDir {
  // A new directory under the system's temporary one; fails the test (throws) when none can be made.
  TempDir();
  // Removes the directory and its content, write permission given back first.
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The path of `name` inside the directory.
  std::string file(const std::string& name) const { return (path / name).string(); }
  // The names of the entries in the directory, sorted.
  std::vector<std::string> names() const;

  std::filesystem::path path;  // the directory itself
};

}  // namespace lw::test
