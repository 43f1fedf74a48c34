/*
 * Binds the process to the platform's current renderer and forwards texture work to it. The
 * pointers are static and shared: until initialize finds a renderer, uploads and clears do nothing
 * and createNewTexture gives null.
 */
#include "zorbyne/graphics/GLUtil.h"

#include "platform/gl/GLContext.h"
#include "platform/gl/Renderer.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::graphics {

using platform::bitmap::BitmapData;

void GLUtil::initialize() {
  // The guard is gl, so a call that finds no renderer leaves it null and a later call tries again.
  if (gl) return;
  renderer = platform::gl::Renderer::current();
  context = context3D = renderer;
  gl = renderer ? &renderer->gl() : nullptr;
  std::string limit = "null";
  if (renderer) {
    int v = renderer->maxTextureSize();
    // A renderer limit of 0 or less falls back to asking GL; if that is not positive either, the
    // log says "null".
    if (v <= 0) v = gl->getParameter(platform::gl::GLContext::MAX_TEXTURE_SIZE);
    if (v > 0) limit = std::to_string(v);
  }
  utils::Log::debug("GL value of MAX_TEXTURE_SIZE: " + limit);
  if (renderer) {
    // The first texture settles the pixel format the renderer uploads with.
    BitmapData probe(1, 1, true, 0);
    renderer->textureFor(probe);
  }
}

void GLUtil::uploadTexture(BitmapData& image, bool disposeSoftware) {
  if (!renderer) return;
  renderer->uploadTexture(image, disposeSoftware);
}

void GLUtil::disposeSoftwareBuffer(BitmapData& image) { image.disposeSoftwareBuffer(); }

std::shared_ptr<BitmapData> GLUtil::createNewTexture(std::int32_t size) {
  if (!renderer) return nullptr;
  return renderer->createTextureBitmap(size);
}

void GLUtil::clearTexture(BitmapData& image) {
  if (renderer) renderer->clearTexture(image);
}

void GLUtil::resetStatics() {
  gl = nullptr;
  renderer = context = context3D = nullptr;
}

}  // namespace zorbyne::graphics
