// A look at the accelerated renderer this display offers. Starting an OpenGL implementation can
// take tens of milliseconds, so the look runs in a child process while the window starts.
#pragma once

#include <sys/types.h>

#include <optional>

#include "hosts/sdl/renderer_choice.h"

namespace lw {

// What an OpenGL context of the current video driver runs on, in a hidden window; made false when
// none can be made. SDL's video must be started.
RendererProbe probeAcceleratedRenderer();

class ProbeChild {
 public:
  ProbeChild() = default;
  ProbeChild(const ProbeChild&) = delete;
  ProbeChild& operator=(const ProbeChild&) = delete;
  // Waits for the child if it still runs.
  ~ProbeChild();

  // Start the look in a child; call before SDL starts in this process. False when no child could start.
  bool start();
  // The child's finding once it has come; nothing while it is still looking.
  std::optional<RendererProbe> poll();

 private:
  void reap();

  pid_t child_ = -1;
  int pipe_ = -1;
};

}  // namespace lw
