// The window's GL context and renderer, the frames drawn in the window and read back,
// and the pictures behind it.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/window/NativeWindow.h"
#include "platform/app/window/Window.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/files/FileError.h"
#include "platform/files/NamedFile.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/StageBands.h"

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

void Window::makeCurrent() const { SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_)); }

std::string Window::contextType() const { return renderer_ ? "opengl" : ""; }

void Window::swapWhileHidden() {
  if (!glContext_) return;
  makeCurrent();
  // Not held to a display's refresh: a hidden window may have none to wait for.
  SDL_GL_SetSwapInterval(0);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(sdlWindow_);
  SDL_GL_SetSwapInterval(attributes_.context.vsync ? 1 : 0);
}

// ---- frames ----

void Window::drawFrame(int& dw, int& dh) {
  if (toShow()) swapWhileHidden();
  pixelSize(dw, dh);
  renderer_->renderStage(*stage_, stage_->color, dw, dh);
}

void Window::drawToRead(int& dw, int& dh) {
  makeCurrent();
  followRealSize();
  drawFrame(dw, dh);
}

void Window::swapFrame(int dw, int dh) {
  showWithFrame(dw, dh);
  SDL_GL_SwapWindow(sdlWindow_);
  // The offscreen driver's swap does not hand the frame over: without a
  // flush, a software driver keeps every frame's commands queued.
  glFlush();
  afterSwap();
  onShown.dispatch();
}

std::shared_ptr<bitmap::BitmapData> Window::captureFrame() {
  if (!renderer_ || !sdlWindow_) return nullptr;
  int dw = 0, dh = 0;
  drawToRead(dw, dh);
  auto shot = renderer_->readScreen(dw, dh);
  swapFrame(dw, dh);
  return shot;
}

bool Window::saveScreenshot(const files::NamedFile& file, std::string* error) {
  if (!renderer_ || !sdlWindow_) {
    if (error) *error = "there is no picture to take: the run has no GL renderer";
    return false;
  }
  int dw = 0, dh = 0;
  drawToRead(dw, dh);
  const std::vector<uint8_t> png = renderer_->screenPNG(dw, dh);
  swapFrame(dw, dh);
  if (png.empty()) {
    if (error) *error = "there is no picture to take: the window has no pixels";
    return false;
  }
  // The file is the user's: written as a file the user names is, never through
  // whatever else stands there.
  try {
    file.write(std::string(png.begin(), png.end()));
  } catch (const files::FileError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

// ---- the picture behind ----

void Window::paintBehind(int w, int h, const std::function<void(int top, int count, std::uint32_t* out)>& rows) {
  if (!native::paintWith(sdlWindow_, w, h, rows)) return;
  behind_.painted = true;
  behind_.swappedStanding = false;
}

void Window::paintStageBehind(int w, int h) {
  const int pw = static_cast<int>(std::lround(w * scale_)), ph = static_cast<int>(std::lround(h * scale_));
  makeCurrent();
  gl::StageBands picture(*renderer_, *stage_, stage_->color, pw, ph);
  if (!picture.valid()) return;
  paintBehind(pw, ph, [&](int top, int count, std::uint32_t* out) { picture.rows(top, count, out); });
}

void Window::afterSwap() {
  // Once the window stands on its screen and a picture has been swapped since, the window
  // system paints nothing more: a window that grows keeps its picture where it was,
  // without a flash of an old one, until the next is drawn.
  if (!behind_.painted) return;
  if (!behind_.swappedStanding) {
    behind_.swappedStanding = native::viewable(sdlWindow_);
    return;
  }
  native::paintNothing(sdlWindow_);
  behind_.painted = false;
}

}  // namespace platform::app
