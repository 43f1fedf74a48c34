/*
 * Converts scale modes and asset scales between their enum values and the texts or factors used
 * elsewhere. Matching is exact and case-sensitive, and unknown input falls back to no scaling or
 * to the 1x scale instead of failing.
 */
#include "zorbyne/UniversalScales.h"

namespace zorbyne {

ScaleMode parseScaleMode(std::string_view t) {
  if (t == "FULLSCREEN") return ScaleMode::FULLSCREEN;
  if (t == "STRETCH_TO_FIT") return ScaleMode::STRETCH_TO_FIT;
  if (t == "SCALE_TO_FIT_LETTERBOX") return ScaleMode::SCALE_TO_FIT_LETTERBOX;
  if (t == "SCALE_TO_FIT_FILL") return ScaleMode::SCALE_TO_FIT_FILL;
  if (t == "SCALE_TO_FIT_FULLSCREEN") return ScaleMode::SCALE_TO_FIT_FULLSCREEN;
  return ScaleMode::NO_SCALING;
}

// Takes the raw number, so a value outside 1 to 5 is harmless and reads as NO_SCALING.
std::string scaleModeName(std::int32_t mode) {
  switch (mode) {
    case 1: return "FULLSCREEN";
    case 2: return "STRETCH_TO_FIT";
    case 3: return "SCALE_TO_FIT_LETTERBOX";
    case 4: return "SCALE_TO_FIT_FILL";
    case 5: return "SCALE_TO_FIT_FULLSCREEN";
    default: return "NO_SCALING";
  }
}

AssetScale parseAssetScale(std::string_view t) {
  if (t == "4x") return AssetScale::_4X;
  if (t == "3x") return AssetScale::_3X;
  if (t == "2x") return AssetScale::_2X;
  if (t == "1.5x") return AssetScale::_1_5X;
  return AssetScale::_1X;
}

// Gives the enumerator's name, which parseAssetScale does not accept: "_2X" would parse as _1X.
// Use assetScaleWord for text that must be read back.
std::string assetScaleName(AssetScale s) {
  switch (s) {
    case AssetScale::_4X: return "_4X";
    case AssetScale::_3X: return "_3X";
    case AssetScale::_2X: return "_2X";
    case AssetScale::_1_5X: return "_1_5X";
    default: return "_1X";
  }
}

// The enum's own numbers run from 0 for _4X to 4 for _1X, so they cannot serve as factors.
double assetScaleFactor(AssetScale s) {
  switch (s) {
    case AssetScale::_4X: return 4.0;
    case AssetScale::_3X: return 3.0;
    case AssetScale::_2X: return 2.0;
    case AssetScale::_1_5X: return 1.5;
    default: return 1.0;
  }
}

std::string assetScaleWord(AssetScale s) {
  switch (s) {
    case AssetScale::_4X: return "4x";
    case AssetScale::_3X: return "3x";
    case AssetScale::_2X: return "2x";
    case AssetScale::_1_5X: return "1.5x";
    default: return "1x";
  }
}

}  // namespace zorbyne
