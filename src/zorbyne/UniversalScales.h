// The scale modes and asset scales the root chooses between. The drawing layer
// names them too; these are the values the configuration and the root speak.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbyne {

// Values are fixed: the configuration stores the number.
enum class ScaleMode : std::int32_t {
  NO_SCALING = 0,
  FULLSCREEN = 1,
  STRETCH_TO_FIT = 2,
  SCALE_TO_FIT_LETTERBOX = 3,
  SCALE_TO_FIT_FILL = 4,
  SCALE_TO_FIT_FULLSCREEN = 5,
};

enum class AssetScale : std::int32_t { _4X, _3X, _2X, _1_5X, _1X };

// Any other text gives NO_SCALING.
ScaleMode parseScaleMode(std::string_view text);
std::string scaleModeName(std::int32_t mode);
// "1x", "1.5x", "2x", "3x", "4x"; any other text gives _1X.
AssetScale parseAssetScale(std::string_view text);
std::string assetScaleName(AssetScale s);
double assetScaleFactor(AssetScale s);
// The folder word of the scale: "4x", "3x", ...
std::string assetScaleWord(AssetScale s);

}  // namespace zorbyne
