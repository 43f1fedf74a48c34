// The window's GL context and renderer.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "platform/Trace.h"
#include "platform/app/window/Window.h"
#include "platform/gl/Renderer.h"

namespace platform::app {

namespace {
// Keeps the GL driver modules loaded for the rest of the process: a window
// made again later does not pay for loading them twice, and leak checkers
// can still name the driver's one-time allocations at exit.
void pinGLDriver() {
  static bool done = false;
  if (done) return;
  done = true;
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void*) -> int {
        const char* n = info->dlpi_name;
        if (n && (std::strstr(n, "/dri/") || std::strstr(n, "libLLVM") || std::strstr(n, "libgallium")))
          dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
}  // namespace

void Window::askForContext(const ContextAttributes& c) {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth with stencil comes packed in 32 bits a pixel; alone, 16 bits take half.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? (c.stencil ? 24 : 16) : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
  const int bits = c.colorDepth >= 32 ? 8 : 5;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.antialiasing > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.antialiasing > 0 ? c.antialiasing : 0);
}

void Window::makeContext(bool vsync) {
  glContext_ = SDL_GL_CreateContext(sdlWindow_);
  if (!glContext_) {
    noPicture_ = std::string("no GL context (") + SDL_GetError() + ")";
    trace(2, "No GL context: " + std::string(SDL_GetError()));
    return;
  }
  pinGLDriver();
  SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_));
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  renderer_ = std::make_unique<gl::Renderer>();
  if (!gl::Renderer::available()) {
    renderer_.reset();
    noPicture_ = "the graphics driver cannot run the game's shaders";
  }
}

}  // namespace platform::app
