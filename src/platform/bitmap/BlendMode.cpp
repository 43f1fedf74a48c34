/*
 * Turns a blend mode into its lower-case name, a string literal the caller must not free.
 */
#include "platform/bitmap/BlendMode.h"

namespace platform::display {

const char* blendModeName(BlendMode m) {
  switch (m) {
    case BlendMode::ADD: return "add";
    case BlendMode::ALPHA: return "alpha";
    case BlendMode::DARKEN: return "darken";
    case BlendMode::DIFFERENCE: return "difference";
    case BlendMode::ERASE: return "erase";
    case BlendMode::HARDLIGHT: return "hardlight";
    case BlendMode::INVERT: return "invert";
    case BlendMode::LAYER: return "layer";
    case BlendMode::LIGHTEN: return "lighten";
    case BlendMode::MULTIPLY: return "multiply";
    case BlendMode::NORMAL: return "normal";
    case BlendMode::OVERLAY: return "overlay";
    case BlendMode::SCREEN: return "screen";
    case BlendMode::SHADER: return "shader";
    case BlendMode::SUBTRACT: return "subtract";
  }
  // Reached only by a value that matches no enumerator, such as a stored 15 cast to BlendMode; it
  // is named as NORMAL is.
  return "normal";
}

}  // namespace platform::display
