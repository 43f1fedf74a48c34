// The scale modes and asset scales as the configuration and the root speak of
// them: graphics' ScaleMode and Scale (ScaleMode.h beside this), under the names
// used here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "zorbyne/window/ScaleMode.h"

namespace zorbyne {

// Integer modes NO_SCALING .. SCALE_TO_FIT_FULLSCREEN; the configuration stores the number.
using ScaleMode = graphics::ScaleMode;
// One of the five shared instances Scale::_1X .. Scale::_4X, compared by identity.
using AssetScale = std::shared_ptr<graphics::Scale>;

// Any other text gives NO_SCALING.
std::int32_t parseScaleMode(std::string_view text);
std::string scaleModeName(std::int32_t mode);
// "1x", "1.5x", "2x", "3x", "4x"; any other text gives Scale::_1X.
AssetScale parseAssetScale(std::string_view text);
// The scale factor; 1 for none.
double assetScaleFactor(const AssetScale& s);
// The folder word of the scale: "4x", "3x", ...; "1x" for none.
std::string assetScaleWord(const AssetScale& s);

}  // namespace zorbyne
