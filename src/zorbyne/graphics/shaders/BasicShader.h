// The base of the shaders that scripts create and switch on. Each owns one
// full-screen pass; `combine` strings shaders into a chain, each working on the
// output of the one before, and `enable` hands the chain to the engine.
#pragma once

#include <memory>
#include <string>

#include "runtime/Object.h"
#include "runtime/Registry.h"
#include "zorbyne/graphics/shaders/PostProcess.h"
#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::graphics::shaders {

class BasicShader : public runtime::Object, public std::enable_shared_from_this<BasicShader> {
  SKV_CLASS(BasicShader, runtime::Object, "com.zorbyne.graphics.shaders.BasicShader")

  // The shader whose pass draws into this one's; it is kept alive by this link.
  std::shared_ptr<BasicShader> multipassParent;
  SKV_FIELD(multipassParent);
  // The shader into whose pass this one draws; empty: onto the screen.
  std::weak_ptr<BasicShader> multipassTarget;
  std::shared_ptr<PostProcess> model;

  BasicShader() = default;
  ~BasicShader() override;

  void setProperty(const std::string& name, const runtime::Dynamic& value);
  SKV_METHOD(setProperty);
  double getProperty(const std::string& name);
  SKV_METHOD(getProperty);
  void tweenProperty(const std::string& name, double targetValue, double duration = 1.0,
                     const utils::motion::EasingFunction* easing = nullptr);
  SKV_METHOD_DEFAULTS(tweenProperty, 1.0, runtime::Dynamic());
  void enable();
  SKV_METHOD(enable);
  void disable();
  SKV_METHOD(disable);
  void setTimeScale(double scale);
  SKV_METHOD(setTimeScale);
  // Makes `shader` the next stage after this one and returns it.
  std::shared_ptr<BasicShader> combine(const std::shared_ptr<BasicShader>& shader);
  SKV_METHOD(combine);

 protected:
  // Builds this shader's pass from fragment text.
  void makePass(const std::string& source, bool literal);
};

class InlineShader : public BasicShader {
  SKV_CLASS(InlineShader, BasicShader, "com.zorbyne.graphics.shaders.InlineShader")
  SKV_CONSTRUCTOR(std::string)
  explicit InlineShader(const std::string& source);
};

// Built from a file under "assets/data/": a ".glslx" shader file or plain
// fragment text.
class ExternalShader : public BasicShader {
  SKV_CLASS(ExternalShader, BasicShader, "com.zorbyne.graphics.shaders.ExternalShader")
  SKV_CONSTRUCTOR(std::string)
  explicit ExternalShader(const std::string& path);
};

// The engine's one active chain of passes, in its shader layer.
struct ShaderLayer {
  // Installs the chain that ends at the pass's shader, replacing any active one.
  static void addShader(const std::shared_ptr<PostProcess>& pass);
  // Removes every pass; the passes keep their state.
  static void clearShaders();
  // New textures of the window's size for every pass of the active chain.
  static void resetShaders();
};

// Registers the shader classes by name.
void registerShaderClasses(runtime::Registry& registry);

}  // namespace zorbyne::graphics::shaders
