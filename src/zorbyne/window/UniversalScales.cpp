/*
 * Converts scale modes and asset scales to and from text through graphics' own types; a null asset
 * scale counts as factor 1.
 */
#include "zorbyne/window/UniversalScales.h"

namespace zorbyne {

std::int32_t parseScaleMode(std::string_view t) { return ScaleMode::fromString(runtime::Dynamic(t)); }

std::string scaleModeName(std::int32_t mode) { return ScaleMode::toString(mode); }

AssetScale parseAssetScale(std::string_view t) { return graphics::Scale::fromString(runtime::Dynamic(t)); }

double assetScaleFactor(const AssetScale& s) { return s ? s->value : 1.0; }

std::string assetScaleWord(const AssetScale& s) {
  std::string w = s ? s->toString() : "";
  // Catches both a null scale and one whose text is empty.
  return w.empty() ? "1x" : w;
}

}  // namespace zorbyne
