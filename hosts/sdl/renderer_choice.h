// Which way the picture reaches the window: painted into the window surface by us, or uploaded as a
// small texture that the graphics card scales.
#pragma once

#include <string>
#include <string_view>

namespace lw {

enum class RendererRequest { Automatic, Surface, Gpu };
enum class Presenting { Surface, Gpu };

// What a try at an accelerated renderer found.
struct RendererProbe {
  bool made = false;       // a renderer could be made at all
  std::string name;        // SDL's name of it ("opengl", "software", ...)
  std::string glRenderer;  // the OpenGL implementation's name, "" when unknown
};

// "surface", "gpu" or "auto"; false for anything else.
bool parseRendererRequest(std::string_view text, RendererRequest& request);
// The request's name, for messages.
const char* rendererRequestName(RendererRequest request);
// The probe found a renderer that draws on the processor (SDL's own, or a software OpenGL).
bool softwareRenderer(const RendererProbe& probe);
// Automatic takes the GPU only where a renderer is made and it is not a software one; a request for
// the GPU takes any renderer that can be made.
Presenting choosePresenting(RendererRequest request, const RendererProbe& probe);

}  // namespace lw
