// A directory made unwritable for the length of a test, even for root (through chattr +i).
#pragma once

#include <filesystem>

namespace lw::test {

// Write permission (and, as root, the immutable mark) taken away while the value lives.
class UnwritableDir {
 public:
  // Takes write permission away from `dir`; as root, also marks it immutable when the file system lets it.
  explicit UnwritableDir(std::filesystem::path dir);
  // Gives write permission back (and takes the mark off); fails the test when the mark stays.
  ~UnwritableDir();
  UnwritableDir(const UnwritableDir&) = delete;
  UnwritableDir& operator=(const UnwritableDir&) = delete;

  // Whether writes into the directory are now refused: false only for root without the mark.
  bool holds() const { return holds_; }

 private:
  std::filesystem::path dir_;
  bool marked_ = false;
  bool holds_ = false;
};

}  // namespace lw::test
