#pragma once
// The GPU's normal blend of whole texels done on the CPU, with the results the GPU
// gives (8-bit premultiplied texels, read back and made straight again): a picture
// drawn plainly into a bitmap need not go up to a texture and come back.
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/render/DrawList.h"

namespace platform::gl {

// Whether the quad draws with the GPU's normal blend and nothing else: one quad of
// whole texels at their own size on whole pixels, its colour unchanged, from CPU
// pixels at hand and inside its texture.
bool blendsTexelsOnly(const std::vector<render::DrawQuad>& quads);

// The quad drawn into `area` on the CPU with the GPU's results, when every pixel
// blends plainly; false, with nothing changed, when one does not.
bool copyTexels(const render::DrawQuad& q, bitmap::BitmapData& target, const bitmap::PixelRect& area);

}  // namespace platform::gl
