// The renderer's read-back of the screen: as a picture, or encoded as a PNG a band
// of rows at a time.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "platform/gl/GLTexture.h"

namespace platform::gl {

namespace {
// Rows [top, top + count) of the bound framebuffer of the given height, top row
// first, as straight ARGB: read into `out`, then turned upright and freed of the
// premultiplication in place.
void readRowsUpright(int width, int height, int top, int count, uint32_t* out) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, height - top - count, width, count, GL_BGRA, GL_UNSIGNED_BYTE, out);
  straightenTexels(out, width, count, true, true);
}
}  // namespace

std::shared_ptr<bitmap::BitmapData> Renderer::readScreen(int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  // Read straight into the picture: one copy of the screen, not two.
  auto bd = std::make_shared<bitmap::BitmapData>(width, height, true, 0);
  readRows(0, width, height, 0, height, bd->mutableData().data());
  return bd;
}

void Renderer::readRows(unsigned framebuffer, int width, int height, int top, int count, uint32_t* out) const {
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  readRowsUpright(width, height, top, count, out);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

std::vector<uint8_t> Renderer::screenPNG(int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  // A band of rows at a time: the picture is never held whole.
  constexpr int kBandRows = 32;
  std::vector<uint32_t> band(static_cast<size_t>(width) * kBandRows);
  int bandTop = 0, bandRows = 0;
  return bitmap::encodePNG(width, height, true, [&](int y, uint32_t* out) {
    if (y >= bandTop + bandRows) {
      bandTop = y;
      bandRows = std::min(kBandRows, height - y);
      readRows(0, width, height, bandTop, bandRows, band.data());
    }
    const uint32_t* row = band.data() + static_cast<size_t>(y - bandTop) * width;
    std::copy(row, row + width, out);
  });
}

}  // namespace platform::gl
