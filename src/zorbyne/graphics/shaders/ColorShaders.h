// Ready-made colour effects that work on one texel at a time: sepia, grey
// scale, inversion, a flat tint, a hue rotation, and contrast, saturation and
// brightness. Their settings live only in the uniforms of their passes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zorbyne/graphics/shaders/BasicShader.h"

namespace zorbyne::graphics::shaders {

class SepiaShader : public BasicShader {
  SKV_CLASS(SepiaShader, BasicShader, "com.zorbyne.graphics.shaders.SepiaShader")
  SepiaShader();
  static const char* const source;
};

class GrayscaleShader : public BasicShader {
  SKV_CLASS(GrayscaleShader, BasicShader, "com.zorbyne.graphics.shaders.GrayscaleShader")
  GrayscaleShader();
  static const char* const source;
};

class InvertShader : public BasicShader {
  SKV_CLASS(InvertShader, BasicShader, "com.zorbyne.graphics.shaders.InvertShader")
  InvertShader();
  static const char* const source;
};

class TintShader : public BasicShader {
  SKV_CLASS(TintShader, BasicShader, "com.zorbyne.graphics.shaders.TintShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = TintShader;
  explicit TintShader(std::int32_t color, double amount = 1.0);
  // 0xRRGGBB; the top byte is ignored.
  void setColor(std::int32_t color);
  SKV_METHOD(setColor);
  void setAmount(double amount);
  SKV_METHOD(setAmount);
  static const char* const source;
};

class HueShader : public BasicShader {
  SKV_CLASS(HueShader, BasicShader, "com.zorbyne.graphics.shaders.HueShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = HueShader;
  explicit HueShader(double hue = 0, bool inDegrees = true);
  // The uniform always holds radians.
  void setHue(double hue, bool inDegrees = true);
  SKV_METHOD_DEFAULTS(setHue, true);
  static const char* const source;
};

class CSBShader : public BasicShader {
  SKV_CLASS(CSBShader, BasicShader, "com.zorbyne.graphics.shaders.CSBShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = CSBShader;
  explicit CSBShader(double contrast = 1.0, double brightness = 1.0, double saturation = 1.0);
  void setContrast(double value);
  SKV_METHOD(setContrast);
  void setBrightness(double value);
  SKV_METHOD(setBrightness);
  void setSaturation(double value);
  SKV_METHOD(setSaturation);
  // Changes one property ("contrast", "saturation", anything else brightness)
  // and leaves the other two at 1.
  static std::shared_ptr<CSBShader> create(const std::string& property = "contrast", double value = 1.0);
  SKV_STATIC_DEFAULTS(create, std::string("contrast"), 1.0);
  static const char* const source;
};

// An argument of a by-name creation: a missing or null one takes the default.
double numberArg(const runtime::Args& a, std::size_t i, double fallback);
bool flagArg(const runtime::Args& a, std::size_t i, bool fallback);

}  // namespace zorbyne::graphics::shaders
