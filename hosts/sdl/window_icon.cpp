#include "hosts/sdl/window_icon.h"

#include <SDL_surface.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "hosts/sdl/png_picture.h"

namespace lw {

namespace {
// The largest of the installed sizes: the desktop scales it down for its task bar.
constexpr const char* installedIcon = "256x256/apps/lumenwatch.png";
constexpr const char* sourceIcons = "docs/desktop";
constexpr const char* sourceIcon = "lumenwatch-256.png";
constexpr int bytesPerPixel = 4;

// Where the icon lies: beside the installed program (its folders relative to the program's, so
// that an installation moved whole still finds it), then in the source tree.
std::optional<RgbaPicture> findIcon() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path installed = program.parent_path() / LW_ICONS_FROM_PROGRAM / installedIcon;
    if (std::optional<RgbaPicture> icon = readPngPicture(installed.string())) return icon;
  }
  // The source tree, three levels up from this file's path; a package build maps that path to a
  // relative one (-ffile-prefix-map), so that the packaged program names no folder of the build's.
  const std::filesystem::path thisFile = __FILE__;
  if (!thisFile.is_absolute()) return std::nullopt;
  const std::filesystem::path sourceTree = thisFile.parent_path().parent_path().parent_path();
  return readPngPicture((sourceTree / sourceIcons / sourceIcon).string());
}
}  // namespace

void setWindowIcon(SDL_Window* window) {
  std::optional<RgbaPicture> icon = findIcon();
  if (!icon) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height, 32,
                                                            icon->width * bytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);  // copied: the surface can go
  SDL_FreeSurface(surface);
}

}  // namespace lw
