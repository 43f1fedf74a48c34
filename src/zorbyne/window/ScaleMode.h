// How the stage is fitted into the window (a plain integer), and the asset
// scales at which images exist. It sits with the window, whose fitting it names,
// below the drawing that registers it; its namespace and name stay graphics'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace zorbyne::graphics {

class ScaleMode {
  SKV_STATIC_CLASS_EXTERN(ScaleMode, "com.zorbyne.graphics._ScaleMode.ScaleMode_Impl_")

  static constexpr std::int32_t NO_SCALING = 0;
  static constexpr std::int32_t FULLSCREEN = 1;
  static constexpr std::int32_t STRETCH_TO_FIT = 2;
  static constexpr std::int32_t SCALE_TO_FIT_LETTERBOX = 3;
  static constexpr std::int32_t SCALE_TO_FIT_FILL = 4;
  static constexpr std::int32_t SCALE_TO_FIT_FULLSCREEN = 5;

  // Exact names; anything else (null included) is NO_SCALING.
  static std::int32_t fromString(const runtime::Dynamic& text);
  SKV_STATIC(fromString);
  // Modes outside 0..5 are named "NO_SCALING".
  static std::string toString(std::int32_t mode);
  SKV_STATIC(toString);
  static std::int32_t _new(std::int32_t value) { return value; }
  SKV_STATIC(_new);
};

class Scale : public runtime::Object {
  SKV_CLASS_EXTERN(Scale, runtime::Object, "com.zorbyne.graphics.Scale")

  SKV_CONSTRUCTOR(double)
  explicit Scale(double value = 1.0) : value(value) {}

  double value;
  SKV_FIELD(value);

  static inline const std::shared_ptr<Scale> _1X = std::make_shared<Scale>(1.0);
  static inline const std::shared_ptr<Scale> _1_5X = std::make_shared<Scale>(1.5);
  static inline const std::shared_ptr<Scale> _2X = std::make_shared<Scale>(2.0);
  static inline const std::shared_ptr<Scale> _3X = std::make_shared<Scale>(3.0);
  static inline const std::shared_ptr<Scale> _4X = std::make_shared<Scale>(4.0);

  // One of the five shared instances; any other text (null included) gives _1X.
  static std::shared_ptr<Scale> fromString(const runtime::Dynamic& text);
  SKV_STATIC(fromString);
  // "1x", "1.5x", "2x", "3x", "4x", or the empty text for any other value.
  std::string toString() const override;
};

}  // namespace zorbyne::graphics
