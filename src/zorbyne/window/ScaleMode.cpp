/*
 * Converts scale modes and asset scales to and from text. Unknown text falls back to NO_SCALING or
 * the shared 1x instance, so neither parser returns an error or a null.
 */
#include "zorbyne/window/ScaleMode.h"

namespace zorbyne::graphics {

SKV_STATIC_CLASS_DEFINE(ScaleMode)
SKV_CLASS_DEFINE(Scale)

namespace {
// The position is the mode number, so the order must match the ScaleMode constants: index 3 is
// SCALE_TO_FIT_LETTERBOX.
const char* const kModeNames[] = {"NO_SCALING",        "FULLSCREEN",
                                  "STRETCH_TO_FIT",    "SCALE_TO_FIT_LETTERBOX",
                                  "SCALE_TO_FIT_FILL", "SCALE_TO_FIT_FULLSCREEN"};
}

std::int32_t ScaleMode::fromString(const runtime::Dynamic& text) {
  if (!text.isString()) return NO_SCALING;
  const std::string& s = text.getString();
  for (std::int32_t i = 0; i < 6; ++i)
    if (s == kModeNames[i]) return i;
  return NO_SCALING;
}

std::string ScaleMode::toString(std::int32_t mode) {
  return (mode >= 0 && mode <= 5) ? kModeNames[mode] : kModeNames[0];
}

std::shared_ptr<Scale> Scale::fromString(const runtime::Dynamic& text) {
  if (!text.isString()) return _1X;
  const std::string& s = text.getString();
  if (s == "1x") return _1X;
  if (s == "1.5x") return _1_5X;
  if (s == "2x") return _2X;
  if (s == "3x") return _3X;
  if (s == "4x") return _4X;
  return _1X;
}

// Exact comparison works because all five values, 1.5 included, have exact binary forms.
std::string Scale::toString() const {
  if (value == 1.0) return "1x";
  if (value == 1.5) return "1.5x";
  if (value == 2.0) return "2x";
  if (value == 3.0) return "3x";
  if (value == 4.0) return "4x";
  return "";
}

}  // namespace zorbyne::graphics
