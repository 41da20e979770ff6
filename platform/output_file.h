// An output written under a temporary name beside its final path and renamed onto it only when
// complete, so that a failed run never leaves a partial file under the final name.
#pragma once

#include <string>

namespace lw {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  // Removes the temporary unless committed.
  ~OutputFile();

  // Create the temporary for `path` (through a symbolic link: for its target), which must be a
  // regular file or missing; false with the reason when it cannot be made.
  bool open(const std::string& path, std::string& error);
  // Where to write the content meanwhile.
  const std::string& tempPath() const { return temp_; }
  const std::string& path() const { return path_; }  // the final path, links resolved
  // Move the temporary onto the final path; false with the reason.
  bool commit(std::string& error);

 private:
  void discard();

  std::string path_;
  std::string temp_;
};

}  // namespace lw
