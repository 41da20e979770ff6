/*
 * Finds out in a forked child what OpenGL renderer the display offers, and brings the answer back
 * through a pipe. start() forks; the child runs the probe, writes three lines of text and exits,
 * while the parent keeps the read end. poll() checks that end without blocking and, once it has
 * data or is closed, reads it, reaps the child and decodes the text. A child that dies without
 * writing therefore counts as a probe with made false.
 */
#include "hosts/sdl/gpu_probe.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace lw {

namespace {
constexpr std::size_t maxReport = 512;

// The report: made, then the name and the OpenGL renderer, each on a line.
std::string reportOf(const RendererProbe& p) {
  return std::string(p.made ? "1" : "0") + "\n" + p.name + "\n" + p.glRenderer + "\n";
}

// For "1\nopengl\nllvmpipe\n" the line ends are at 1, 8 and 17, which cuts out "opengl" and
// "llvmpipe". A text with fewer than three line ends, an empty one included, gives the default
// probe.
RendererProbe probeOf(const std::string& report) {
  RendererProbe p;
  std::size_t a = report.find('\n'), b = a == std::string::npos ? a : report.find('\n', a + 1);
  std::size_t c = b == std::string::npos ? b : report.find('\n', b + 1);
  if (c == std::string::npos) return p;
  p.made = report.compare(0, a, "1") == 0;
  p.name = report.substr(a + 1, b - a - 1);
  p.glRenderer = report.substr(b + 1, c - b - 1);
  return p;
}
}  // namespace

RendererProbe probeAcceleratedRenderer() {
  RendererProbe probe;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (window == nullptr) return probe;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  using GetString = const GLubyte* (*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (context != nullptr && getString != nullptr) {
    const GLubyte* name = getString(GL_RENDERER);
    probe.made = name != nullptr;
    probe.name = "opengl";
    if (name != nullptr) probe.glRenderer = reinterpret_cast<const char*>(name);
  }
  if (context != nullptr) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  return probe;
}

ProbeChild::~ProbeChild() { reap(); }

bool ProbeChild::start() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    // What the libraries say while looking is not for the user.
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    RendererProbe probe;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) probe = probeAcceleratedRenderer();
    std::string report = reportOf(probe);
    ssize_t written = write(ends[1], report.data(), report.size());
    _exit(written == ssize_t(report.size()) ? 0 : 1);  // no exit handlers: they are the parent's
  }
  // The parent must drop its write end, or the pipe would not report its end when the child dies
  // without writing.
  close(ends[1]);
  if (child_ < 0) {
    close(ends[0]);
    return false;
  }
  pipe_ = ends[0];
  return true;
}

std::optional<RendererProbe> ProbeChild::poll() {
  // Also the state after an answer was taken, since reap() clears the pipe: a finding is handed
  // out once.
  if (pipe_ < 0) return std::nullopt;
  pollfd ready{pipe_, POLLIN, 0};
  if (::poll(&ready, 1, 0) <= 0) return std::nullopt;
  char text[maxReport];
  ssize_t got = read(pipe_, text, sizeof text);
  reap();
  return probeOf(got > 0 ? std::string(text, std::size_t(got)) : std::string());
}

void ProbeChild::reap() {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  if (child_ > 0) waitpid(child_, nullptr, 0);
  child_ = -1;
}

}  // namespace lw
