// One full-screen pass: a GLSL fragment program run over a picture of the
// frame. The first pass of the active chain captures the frame into its
// texture; each pass then draws its texture through its program into the next
// pass's texture, the last one onto the screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/Renderer.h"
#include "runtime/Object.h"
#include "zorbyne/graphics/shaders/Shader.h"
#include "zorbyne/utils/motion/EasingFunction.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::shaders {

class BasicShader;

// A custom uniform: its location and the value last set (a number or an array
// of numbers). Shared by the map, the queue of changes and the uniform's tween.
struct UniformRecord {
  std::int32_t id = -1;
  runtime::Dynamic value;
};
using UniformRef = std::shared_ptr<UniformRecord>;

class PostProcess : public platform::display::DisplayObject, public runtime::Object {
  SKV_CLASS(PostProcess, runtime::Object, "com.zorbyne.graphics.shaders.PostProcess")

  static inline std::int32_t UNIFORM_NOT_FOUND = -1;
  SKV_STATIC(UNIFORM_NOT_FOUND);
  static bool get_isSupported() { return true; }
  SKV_STATIC(get_isSupported);
  // The default vertex stage: passes the texture coordinate through.
  static const std::string vertexShader;
  // The full-screen quad: six vertices of (x, y, u, v).
  static runtime::ArrayRef get_vertices();
  SKV_STATIC(get_vertices);

  platform::gl::GLContext* gl = nullptr;
  std::unique_ptr<platform::gl::RenderTexture> texture;
  std::shared_ptr<Shader> fullScreenShader;
  unsigned buffer = 0;
  // The script-facing shader that owns this pass; it decides where the pass
  // draws. Cleared when that shader goes away.
  BasicShader* basicShader = nullptr;
  double time = 0;
  SKV_FIELD(time);
  double timeScale = 1.0;
  SKV_FIELD(timeScale);
  std::int32_t vertexSlot = -1;
  SKV_FIELD(vertexSlot);
  std::int32_t texCoordSlot = -1;
  SKV_FIELD(texCoordSlot);
  std::int32_t imageUniform = -1;
  SKV_FIELD(imageUniform);
  std::int32_t resolutionUniform = -1;
  SKV_FIELD(resolutionUniform);
  std::int32_t resolutionUsUniform = -1;
  SKV_FIELD(resolutionUsUniform);
  std::int32_t timeUniform = -1;
  SKV_FIELD(timeUniform);
  std::map<std::string, UniformRef> uniforms;
  std::vector<UniformRef> changedUniforms;
  std::map<std::string, std::shared_ptr<utils::motion::TweenFloat>> uniformTweens;

  // `source` is the fragment text when `literal` is set, else an asset path:
  // a shader file when it ends in ".glslx", otherwise plain fragment text.
  // A shader file that cannot be read raises an error naming what is wrong.
  PostProcess(BasicShader* basicShader, const std::string& source, bool literal = false);
  ~PostProcess() override;

  void capture();
  void rebuild();
  void createTexture(std::int32_t width, std::int32_t height);
  SKV_METHOD(createTexture);
  void renderGL(platform::gl::Renderer& renderer);

  void setUniform(const std::string& name, const runtime::Dynamic& value);
  SKV_METHOD(setUniform);
  double getUniform(const std::string& name);
  SKV_METHOD(getUniform);
  void tweenUniform(const std::string& name, double targetValue, double duration = 1.0,
                    const utils::motion::EasingFunction* easing = nullptr);
  SKV_METHOD_DEFAULTS(tweenUniform, 1.0, runtime::Dynamic());

  // Whether the pass's own program is usable; otherwise its renders copy the
  // picture through unchanged.
  bool usable() const { return fullScreenShader && fullScreenShader->linked; }

  // Vertex and fragment sources of a ".glslx" shader file; raises an error for
  // a file that does not parse or lacks its fragment source.
  static std::pair<std::string, std::string> readShaderFile(const std::string& xml);

 private:
  std::uint64_t generation_ = 0;
};

}  // namespace zorbyne::graphics::shaders
