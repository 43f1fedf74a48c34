// BitmapData::draw, beside the draw list it builds (pictures know no display tree):
// the source becomes quads, drawn by the GPU when a renderer is up (render to a
// texture, read back) and by the CPU compositor otherwise.
#include "platform/bitmap/BitmapData.h"

#include "platform/render/DrawList.h"

namespace platform::bitmap {

void BitmapData::draw(const display::DisplayObject* source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      display::BlendMode blendMode, const geom::Rectangle* clip, bool smoothing) {
  if (!source || !readable_) return;
  render::DrawListOptions opt;
  if (matrix) opt.matrix = *matrix;
  if (ct) opt.colorTransform = *ct;
  opt.blendMode = blendMode;
  // Vector rasters stop at the bitmap's edges.
  opt.clip = clip ? clip->intersection(rect()) : rect();
  opt.forceSmoothing = smoothing;
  auto quads = render::buildDrawList(*source, opt);
  if (render::drawBackend() && render::drawBackend()(*this, quads)) return;
  render::composite(*this, quads);
}

void BitmapData::draw(const BitmapData& source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      display::BlendMode blendMode, const geom::Rectangle* clip, bool smoothing) {
  if (!readable_ || source.width() <= 0 || source.height() <= 0) return;
  render::DrawQuad q;
  q.texture = &source;
  if (&source == this) {
    // Drawing a bitmap onto itself reads a copy.
    q.keep = clone();
    q.texture = q.keep.get();
  }
  q.srcRect = source.rect();
  if (matrix) q.matrix = *matrix;
  if (ct) q.colorTransform = *ct;
  q.blendMode = blendMode;
  if (clip) q.clip = *clip;
  q.smooth = smoothing;
  std::vector<render::DrawQuad> quads{q};
  if (render::drawBackend() && render::drawBackend()(*this, quads)) return;
  render::composite(*this, quads);
}

}  // namespace platform::bitmap
