// Ready-made effects that look at more than one texel or add noise: a
// directional blur, a sharpen, a bloom glow, an animated film grain and
// scanlines. Each is a single pass; scripts chain them with `combine`.
#pragma once

#include <memory>

#include "zorbyne/graphics/shaders/BasicShader.h"

namespace zorbyne::graphics::shaders {

// Blurs along one line per pass, so softening in both directions takes two chained blurs, for
// example with directions (1, 0) and (0, 1).
class BlurShader : public BasicShader {
  SKV_CLASS(BlurShader, BasicShader, "com.zorbyne.graphics.shaders.BlurShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = BlurShader;
  // The default direction (1, 1) is a diagonal; pass 0 for one axis to blur along the other.
  explicit BlurShader(double radius = 2.0, double dirx = 1.0, double diry = 1.0);
  void setRadius(double value);
  SKV_METHOD(setRadius);
  void setDirectionX(double value);
  SKV_METHOD(setDirectionX);
  void setDirectionY(double value);
  SKV_METHOD(setDirectionY);
  static const char* const source;
};

// Alpha is written as 1, so transparency in the source picture is not carried over.
class SharpenShader : public BasicShader {
  SKV_CLASS(SharpenShader, BasicShader, "com.zorbyne.graphics.shaders.SharpenShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = SharpenShader;
  explicit SharpenShader(double amount = 2.0);
  void setAmount(double value);
  SKV_METHOD(setAmount);
  static const char* const source;
};

// Has no setters of its own: the constructor writes the settings, and a later change has to go
// through the uniform's name.
class BloomShader : public BasicShader {
  SKV_CLASS(BloomShader, BasicShader, "com.zorbyne.graphics.shaders.BloomShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = BloomShader;
  // The multipliers fall as red rises, 0.012 to 0.009 to 0.0075, so bright areas gain less glow
  // relative to their sum.
  explicit BloomShader(double currPixelWeight = 0.25, double neighborPixelWeight = 0.004, double sampleX = 4,
                       double sampleY = 3, double lowThreshold = 0.4, double mediumThreshold = 0.6,
                       double lowMultiplier = 0.012, double mediumMultiplier = 0.009, double highMultiplier = 0.0075);
  static const char* const source;
};

// Grey grain evaluates the noise once per pixel; coloured grain evaluates it three times, which
// costs more on the GPU.
class GrainShader : public BasicShader {
  SKV_CLASS(GrainShader, BasicShader, "com.zorbyne.graphics.shaders.GrainShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = GrainShader;
  explicit GrainShader(double grainAmount = 0.05, bool colored = false, double colorAmount = 0.6,
                       double grainSize = 1.6, double luminance = 1.0);
  void setGrainAmount(double value);
  SKV_METHOD(setGrainAmount);
  void setColorAmount(double value);
  SKV_METHOD(setColorAmount);
  void setGrainSize(double value);
  SKV_METHOD(setGrainSize);
  void setLuminance(double value);
  SKV_METHOD(setLuminance);
  // Colour is a switch apart from setColorAmount, so turning it off and on again keeps the chosen
  // amount.
  void enableColor();
  SKV_METHOD(enableColor);
  void disableColor();
  SKV_METHOD(disableColor);
  static const char* const source;
};

// Half the bands are painted solid black, so the picture as a whole looks darker.
class ScanlineShader : public BasicShader {
  SKV_CLASS(ScanlineShader, BasicShader, "com.zorbyne.graphics.shaders.ScanlineShader")
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = ScanlineShader;
  explicit ScanlineShader(double scale = 1.0);
  void setScale(double value);
  SKV_METHOD(setScale);
  static const char* const source;
};

}  // namespace zorbyne::graphics::shaders
