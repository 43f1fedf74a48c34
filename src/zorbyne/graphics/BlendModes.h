// Blend-mode names of scene data and scripts, turned into platform blend modes.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/bitmap/BlendMode.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace zorbyne::graphics {

class BlendModes {
  SKV_STATIC_CLASS(BlendModes, "com.zorbyne.graphics.BlendModes")

  // The thirteen names; "layer" and "shader" have none.
  static const std::map<std::string, platform::display::BlendMode>& stringBlendMap();
  // Exact, case-sensitive match; none for any other name.
  static std::optional<platform::display::BlendMode> get(const std::string& name);
  // The same as a value: the mode's number, or null.
  static runtime::Dynamic getValue(const std::string& name);
  SKV_STATIC(getValue);
};

}  // namespace zorbyne::graphics
