// The renderer's textures: a bitmap's pixels uploaded when they changed, only the
// area drawn where the rest is one colour, and only the rows that differ where a
// bitmap is redrawn plainly; bound with the sampling a quad asks for.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/RendererInternals.h"

namespace platform::gl {

namespace {
// Pixels premultiplied per texture upload step.
constexpr int kUploadBandPixels = 16384;
}  // namespace

void Renderer::uploadTexture(bitmap::BitmapData& bd, bool disposeSoftware) {
  textureFor(bd);
  if (disposeSoftware && bd.gpu()) bd.disposeSoftwareBuffer();
}

std::shared_ptr<bitmap::BitmapData> Renderer::createTextureBitmap(int size) {
  RenderTexture rt(size, size);
  return rt.releaseAsBitmap();
}

void Renderer::clearTexture(bitmap::BitmapData& bd) {
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  if (!t || t->contextGeneration != currentContextGeneration()) return;
  t->plain = false;  // its texels no longer follow the bitmap's
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

unsigned int Renderer::textureFor(const bitmap::BitmapData& bdc) {
  auto& bd = const_cast<bitmap::BitmapData&>(bdc);
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  if (t && t->contextGeneration != currentContextGeneration()) {
    bd.setGpu(nullptr);
    t = nullptr;
  }
  if (t && (!bd.readable() || t->uploadedVersion == bd.version())) return t->id;
  if (!bd.readable()) return 0;
  bitmap::PixelRect drawn;
  uint32_t plainColour = 0;
  const bool plain = bd.plainOutside(drawn, plainColour);
  GLuint id = t ? t->id : 0;
  // A bitmap cleared to one colour and drawn again (an overlay redrawn every
  // frame) sends only what was drawn then or now; the rest of the texture holds.
  if (t && plain && t->plain && t->plainColour == plainColour && t->width == bd.width() && t->height == bd.height()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    uploadChanged(bd, *t, bitmap::unite(t->plainArea, drawn));
  } else {
    if (!t) {
      glGenTextures(1, &id);
      auto nt = std::make_unique<GLTexture>(id, bd.width(), bd.height(), false);
      t = nt.get();
      bd.setGpu(std::move(nt));
    }
    t->shown = {};
    // Uploads go through unit 0 so the destination copy on unit 1 stays bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    setNearestClamped();
    t->filter = GL_NEAREST;
    // Opaque pixels are premultiplied already and go up as they are.
    const auto& src = bd.pixelsToUpload();
    bool opaque = std::all_of(src.begin(), src.end(), [](uint32_t v) { return (v >> 24) == 255; });
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bd.width(), bd.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 opaque ? src.data() : nullptr);
    if (!opaque) uploadArea(bd, {0, 0, bd.width(), bd.height()});
    // A decoded picture is drawn from its texture; its CPU copy comes back if read.
    if (bd.releasePixels()) noteReleasedMemory();
  }
  t->width = bd.width();
  t->height = bd.height();
  t->premultiplied = true;
  t->uploadedVersion = bd.version();
  t->plain = plain;
  t->plainColour = plainColour;
  t->plainArea = drawn;
  ++stats_.textureUploads;
  return id;
}

void Renderer::uploadChanged(const bitmap::BitmapData& bd, GLTexture& t, const bitmap::PixelRect& area) {
  const auto& now = bd.data();
  if (t.shown.size() != now.size()) {
    uploadArea(bd, area);
    t.shown = now;
    return;
  }
  const auto w = static_cast<size_t>(bd.width());
  // Rows that differ, sent a band of consecutive ones at a time, each band as wide as
  // what differs in its rows.
  bitmap::PixelRect band;
  const auto send = [&] {
    uploadArea(bd, band);
    band = {};
  };
  for (int y = area.y0; y < area.y1; ++y) {
    const uint32_t* row = now.data() + static_cast<size_t>(y) * w;
    uint32_t* was = t.shown.data() + static_cast<size_t>(y) * w;
    int x0 = area.x0, x1 = area.x1;
    if (std::memcmp(row + x0, was + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t)) == 0) {
      if (!band.empty()) send();
      continue;
    }
    while (row[x0] == was[x0]) ++x0;
    while (row[x1 - 1] == was[x1 - 1]) --x1;
    std::copy(row + x0, row + x1, was + x0);
    band = bitmap::unite(band, {x0, y, x1, y + 1});
  }
  if (!band.empty()) send();
}

void Renderer::uploadArea(const bitmap::BitmapData& bd, const bitmap::PixelRect& area) {
  // Textures hold premultiplied colour, as shaders and filtering expect.
  // ARGB words in little-endian memory are B, G, R, A bytes. The area is
  // premultiplied a band of rows at a time, so no copy of the whole image is kept.
  if (area.empty()) return;
  const auto& src = bd.data();
  const int W = bd.width(), w = area.x1 - area.x0;
  const int band = std::max(1, kUploadBandPixels / w);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int y0 = area.y0; y0 < area.y1; y0 += band) {
    const int rows = std::min(band, area.y1 - y0);
    upload_.resize(static_cast<size_t>(rows) * w);
    uint32_t* out = upload_.data();
    for (int y = y0; y < y0 + rows; ++y) {
      const uint32_t* in = src.data() + static_cast<size_t>(y) * W + area.x0;
      for (int x = 0; x < w; ++x) *out++ = premultiplied(in[x]);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x0, y0, w, rows, GL_BGRA, GL_UNSIGNED_BYTE, upload_.data());
  }
}

void Renderer::bindTexture(unsigned int unit, const bitmap::BitmapData& bd, bool smooth, bool* straight) {
  GLuint id = textureFor(bd);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id);
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  GLint f = smooth ? GL_LINEAR : GL_NEAREST;
  if (t && t->filter != f) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    t->filter = f;
  }
  if (straight) *straight = !(t && t->premultiplied);
}

}  // namespace platform::gl
