#include "platform/gl/GLTexture.h"

#include <epoxy/gl.h>

namespace platform::gl {

namespace {
uint64_t gGeneration = 1;
bool gAlive = false;
}  // namespace

uint64_t currentContextGeneration() { return gAlive ? gGeneration : 0; }

void setContextAlive(bool alive) {
  if (gAlive && !alive) ++gGeneration;
  gAlive = alive;
}

GLTexture::GLTexture(unsigned int id_, int w, int h, bool pm)
    : id(id_), width(w), height(h), premultiplied(pm), contextGeneration(currentContextGeneration()) {}

GLTexture::~GLTexture() {
  if (id && contextGeneration != 0 && contextGeneration == currentContextGeneration()) {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }
}

}  // namespace platform::gl
