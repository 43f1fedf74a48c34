#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Filters.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/ColorMatrix.h"

namespace platform::render {

// One textured quad: the texel rectangle srcRect of texture, placed by matrix
// (which maps quad space [0, w] x [0, h] to target pixels).
struct DrawQuad {
  const bitmap::BitmapData* texture = nullptr;
  std::shared_ptr<bitmap::BitmapData> keep;  // owns temporary textures
  geom::Rectangle srcRect;
  geom::Matrix matrix;
  geom::ColorTransform colorTransform;
  display::BlendMode blendMode = display::BlendMode::NORMAL;
  bool smooth = false;
  std::optional<geom::Rectangle> clip;  // target pixels
  // When colour-matrix filters are on the way, the whole colour chain (the
  // colour transforms and filters of the object and its ancestors, in order)
  // folded into one map, applied before colorTransform (then the identity).
  std::optional<ColorMatrix> colorMatrix;
  std::shared_ptr<gl::Shader> shader;
  display::DisplayObject* custom = nullptr;  // draws itself with GL calls (no texture)
  // A container drawn as one picture: these quads, in the picture's own
  // pixels (srcRect's size), then placed and blended as this quad.
  std::shared_ptr<std::vector<DrawQuad>> group;
  // Filters that look at neighbours, run on the group's picture first.
  std::vector<std::shared_ptr<display::BitmapFilter>> areaFilters;
};

struct DrawListOptions {
  geom::Matrix matrix;                          // target space of the root's content
  geom::ColorTransform colorTransform;          // applied to everything
  std::optional<display::BlendMode> blendMode;  // replaces the root's own
  std::optional<geom::Rectangle> clip;
  bool forceSmoothing = false;
  bool applyRootTransform = false;  // the stage draws its children with their transforms
};

// Flattens a display subtree into quads, back to front. Vector drawing is
// rasterised into temporary textures on the way.
std::vector<DrawQuad> buildDrawList(const display::DisplayObject& root, const DrawListOptions& options);

// Composites quads into a bitmap on the CPU.
void compositeQuad(bitmap::BitmapData& target, const DrawQuad& q);
void composite(bitmap::BitmapData& target, const std::vector<DrawQuad>& quads);

// The route BitmapData::draw takes: a GPU renderer installs one; without
// one the CPU compositor is used.
using DrawBackend = std::function<bool(bitmap::BitmapData& target, const std::vector<DrawQuad>& quads)>;
void setDrawBackend(DrawBackend backend);
const DrawBackend& drawBackend();

}  // namespace platform::render
