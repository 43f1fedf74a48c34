/*
 * Ties textures to the GL context they were made in and turns their contents back into straight
 * ARGB pixels. Each texture is stamped with the context generation when built, and the destructor,
 * settling and readBack use its GL names only while that stamp is current. Textures drawn through
 * a framebuffer wait in a shared list until settleDrawnTextures swaps in plain copies. The shared
 * state has no lock, so these calls belong on one thread.
 */
#include "platform/gl/GLTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/bitmap/Pixel.h"

namespace platform::gl {

namespace {
// Starts at 1 because 0 means that no context is alive.
uint64_t gGeneration = 1;
bool gAlive = false;
// Holds plain pointers without owning them; a waiting texture takes itself out when destroyed.
std::vector<GLTexture*> gAwaitingSettling;
}  // namespace

uint64_t currentContextGeneration() { return gAlive ? gGeneration : 0; }

void setContextAlive(bool alive) {
  // Only the change from alive to dead counts. A texture stamped 1 sees 0 after the loss and 2
  // once a new context is up, so it never matches again.
  if (gAlive && !alive) ++gGeneration;
  gAlive = alive;
}

void setNearestClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLTexture::GLTexture(unsigned int id_, int w, int h, bool pm)
    : id(id_), width(w), height(h), premultiplied(pm), contextGeneration(currentContextGeneration()) {}

GLTexture::~GLTexture() {
  // Done before the generation check: even with the context gone, a pointer left in the list would
  // dangle.
  if (framebuffer) std::erase(gAwaitingSettling, this);
  // The names died with their context, and the same numbers may now belong to other objects.
  if (contextGeneration == 0 || contextGeneration != currentContextGeneration()) return;
  if (framebuffer) {
    GLuint f = framebuffer;
    glDeleteFramebuffers(1, &f);
  }
  if (id) {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }
}

void GLTexture::awaitSettling(unsigned int fbo) {
  framebuffer = fbo;
  if (fbo) gAwaitingSettling.push_back(this);
}

void settleDrawnTextures() {
  if (gAwaitingSettling.empty()) return;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  for (GLTexture* t : gAwaitingSettling) {
    GLuint fbo = t->framebuffer;
    // Cleared even when the context has changed, so the destructor will not try to delete the
    // framebuffer again.
    t->framebuffer = 0;
    if (t->contextGeneration == 0 || t->contextGeneration != currentContextGeneration()) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    GLuint copy = 0;
    glGenTextures(1, &copy);
    // Unit 0 stays active with the last copy bound; only the framebuffer binding is restored at
    // the end.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy);
    setNearestClamped();
    // Copies rows in the order they are stored, so bottomUp and premultiplied still hold for the
    // new texture.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, t->width, t->height, 0);
    glDeleteFramebuffers(1, &fbo);
    GLuint old = t->id;
    glDeleteTextures(1, &old);
    t->id = copy;
    t->filter = GL_NEAREST;
  }
  gAwaitingSettling.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

bool GLTexture::readBack(std::vector<uint32_t>& out, int w, int h) const {
  if (!id || w != width || h != height || w <= 0 || h <= 0) return false;
  if (contextGeneration == 0 || contextGeneration != currentContextGeneration()) return false;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // Resized only once the framebuffer is complete, so a failed read leaves out as it was.
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // On a little-endian machine, B, G, R, A bytes read as one uint32_t give 0xAARRGGBB.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  glDeleteFramebuffers(1, &fbo);
  if (!complete) return false;
  straightenTexels(out.data(), w, h, bottomUp, premultiplied);
  return true;
}

namespace {
// Every straight channel bitmap::pixel::unpremultiply gives, by alpha and
// premultiplied channel, worked out once.
struct StraightChannels {
  // Indexed by alpha * 256 + channel: alpha 128 and channel 64 land at 32832. Row 0 stays zero, as
  // the fill starts at alpha 1.
  std::vector<uint8_t> byAlpha = std::vector<uint8_t>(256 * 256);
  StraightChannels() {
    for (uint32_t a = 1; a < 256; ++a)
      for (uint32_t p = 0; p < 256; ++p)
        byAlpha[a * 256 + p] = static_cast<uint8_t>(
            bitmap::pixel::r(bitmap::pixel::unpremultiply(bitmap::pixel::RGBA{p / 255.0, 0, 0, a / 255.0})));
  }
};
const StraightChannels& straightChannels() {
  static const StraightChannels table;
  return table;
}
}  // namespace

uint32_t unpremultiplied(uint32_t texel) { return channelsByAlpha(straightChannels().byAlpha.data(), texel); }

void straightenTexels(uint32_t* texels, int width, int height, bool bottomUp, bool premultiplied) {
  const auto w = static_cast<size_t>(width);
  // Swaps rows from both ends inwards: height 5 swaps 0 with 4 and 1 with 3, leaving 2. The height
  // test also keeps 0 - 1 from wrapping to a huge index.
  if (bottomUp && height > 1)
    for (size_t a = 0, b = static_cast<size_t>(height) - 1; a < b; ++a, --b)
      std::swap_ranges(texels + a * w, texels + (a + 1) * w, texels + b * w);
  if (!premultiplied) return;
  const uint8_t* table = straightChannels().byAlpha.data();
  for (uint32_t *v = texels, *end = texels + w * static_cast<size_t>(height); v != end; ++v)
    *v = channelsByAlpha(table, *v);
}

}  // namespace platform::gl
