/*
 * Decides between the window surface and the graphics card from the user's request and what a
 * probe found. One table of names serves both parsing and printing, so the two directions cannot
 * drift apart.
 */
#include "hosts/sdl/renderer_choice.h"

#include <array>

namespace lw {

namespace {
struct Named {
  RendererRequest request;
  const char* name;
};
constexpr std::array<Named, 3> requestNames{{{RendererRequest::Automatic, "auto"},
                                             {RendererRequest::Surface, "surface"},
                                             {RendererRequest::Gpu, "gpu"}}};
// OpenGL implementations that run on the processor.
constexpr std::array<std::string_view, 5> softwareGl{"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                     "SwiftShader"};
}  // namespace

// The match is exact and case-sensitive; on false, request keeps its old value.
bool parseRendererRequest(std::string_view text, RendererRequest& request) {
  for (const Named& n : requestNames) {
    if (text == n.name) {
      request = n.request;
      return true;
    }
  }
  return false;
}

const char* rendererRequestName(RendererRequest request) {
  for (const Named& n : requestNames) {
    if (n.request == request) return n.name;
  }
  return "?";
}

bool softwareRenderer(const RendererProbe& probe) {
  if (probe.name == "software") return true;
  for (std::string_view soft : softwareGl) {
    // Matches anywhere in the string, as OpenGL renderer names often carry more, such as a
    // version, around the driver's name.
    if (probe.glRenderer.find(soft) != std::string::npos) return true;
  }
  return false;
}

Presenting choosePresenting(RendererRequest request, const RendererProbe& probe) {
  switch (request) {
    case RendererRequest::Surface:
      return Presenting::Surface;
    case RendererRequest::Gpu:
      return probe.made ? Presenting::Gpu : Presenting::Surface;
    case RendererRequest::Automatic:
      break;
  }
  // With llvmpipe, Automatic falls back to Surface here, while an explicit Gpu request above keeps
  // the renderer.
  return probe.made && !softwareRenderer(probe) ? Presenting::Gpu : Presenting::Surface;
}

}  // namespace lw
