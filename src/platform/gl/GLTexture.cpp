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

void setNearestClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
