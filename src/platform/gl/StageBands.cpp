/*
 * Serves rows of the stage's picture from one reused texture, redrawing the stage only when a row
 * outside the band last drawn is asked for, so callers reading top to bottom draw each band once.
 */
#include "platform/gl/StageBands.h"

#include <algorithm>

#include "platform/gl/RenderTexture.h"
#include "platform/gl/Renderer.h"

namespace platform::gl {

StageBands::StageBands(Renderer& renderer, const display::DisplayObject& stage, std::uint32_t background, int width,
                       int height)
    : renderer_(renderer), stage_(stage), background_(background), width_(width), height_(height) {
  if (width > 0 && height > 0 && width <= renderer.maxTextureSize())
    band_ = std::make_unique<RenderTexture>(width, std::min(kBandRows, height));
}

StageBands::~StageBands() {
  // With no band drawn, the renderer's target was never changed and is left alone.
  if (drawnTop_ >= 0) renderer_.setRenderToBackBuffer();
}

bool StageBands::valid() const { return band_ && band_->valid(); }

void StageBands::draw(int top) {
  renderer_.setRenderToTexture(band_.get());
  renderer_.renderStage(stage_, background_, band_->width(), band_->height(), top);
  drawnTop_ = top;
}

void StageBands::rows(int top, int count, std::uint32_t* out) {
  if (!valid()) return;
  for (const int end = std::min(top + count, height_); top < end;) {
    // Bands start at multiples of kBandRows: rows 100 to 199 take 28 from the band at 0, then 72
    // from the one at 128.
    const int bandTop = top / kBandRows * kBandRows;
    if (bandTop != drawnTop_) draw(bandTop);
    const int n = std::min(end, bandTop + kBandRows) - top;
    renderer_.readRows(band_->framebuffer(), width_, band_->height(), top - bandTop, n, out);
    out += static_cast<std::size_t>(n) * width_;
    top += n;
  }
}

}  // namespace platform::gl
