// Both writers go through stdio so that a failure mid-write (a full disk) is seen at close.
#include "platform/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/png_file.h"

namespace lw {

namespace {
constexpr int bytesPerRgb = 3;

// An open output that removes itself unless finished with success.
class Output {
 public:
  explicit Output(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {}
  ~Output() {
    if (file_ != nullptr) std::fclose(file_);
    if (!done_) std::remove(path_.c_str());
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::FILE* file() const { return file_; }
  // Close and keep the file; false with the reason.
  bool finish(std::string& error) {
    bool ok = std::ferror(file_) == 0;
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (!ok || closed != 0) {
      error = std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    done_ = true;
    return true;
  }

 private:
  std::string path_;
  std::FILE* file_;
  bool done_ = false;
};

// Before its first mode the machine shows a black screen of the size it starts in.
constexpr int blankWidth = 640, blankHeight = 480;
int shotWidth(const Platform& pf) { return pf.width() > 0 ? pf.width() : blankWidth; }
int shotHeight(const Platform& pf) { return pf.height() > 0 ? pf.height() : blankHeight; }

// The screen in true colours, row after row.
std::vector<std::uint8_t> rgbPixels(const Platform& pf) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(shotWidth(pf)) * std::size_t(shotHeight(pf)) * bytesPerRgb);
  for (int y = 0; y < shotHeight(pf); ++y) {
    for (int x = 0; x < shotWidth(pf); ++x) {
      std::uint32_t colour = pf.palette()[pf.pixel(x, y)];
      rgb.push_back(std::uint8_t(colour >> 16));
      rgb.push_back(std::uint8_t(colour >> 8));
      rgb.push_back(std::uint8_t(colour));
    }
  }
  return rgb;
}
}  // namespace

std::string pngOf(const Platform& pf) { return pngFile(shotWidth(pf), shotHeight(pf), rgbPixels(pf)); }

bool writePng(const Platform& pf, const std::string& path, std::string& error) {
  std::string png = pngOf(pf);
  errno = 0;
  Output out(path);
  if (out.file() == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  std::fwrite(png.data(), 1, png.size(), out.file());
  return out.finish(error);
}

bool writePgm(const Platform& pf, const std::string& path, std::string& error) {
  errno = 0;
  Output out(path);
  if (out.file() == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  std::fprintf(out.file(), "P5\n%d %d\n255\n", shotWidth(pf), shotHeight(pf));
  std::vector<std::uint8_t> row(std::size_t(shotWidth(pf)));
  for (int y = 0; y < shotHeight(pf); ++y) {
    for (int x = 0; x < shotWidth(pf); ++x) row[std::size_t(x)] = pf.pixel(x, y);
    std::fwrite(row.data(), 1, row.size(), out.file());
  }
  return out.finish(error);
}

}  // namespace lw
