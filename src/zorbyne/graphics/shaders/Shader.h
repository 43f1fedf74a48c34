// One linked GL program of a full-screen pass, built from its stage sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GLContext.h"
#include "runtime/Object.h"

namespace zorbyne::graphics::shaders {

// One stage of a program: its GLSL text and whether it is the fragment stage.
struct ShaderSource {
  std::string src;
  bool fragment = false;
};

class Shader : public runtime::Object {
  SKV_CLASS(Shader, runtime::Object, "com.zorbyne.graphics.shaders.Shader")

  unsigned program = 0;
  // Whether the program linked; a stage that did not compile leaves it unlinked.
  bool linked = false;

  Shader(platform::gl::GLContext& gl, const std::vector<ShaderSource>& sources);

  // The compiled stage, or 0 (logged) when it did not compile.
  unsigned compile(const std::string& source, unsigned type);
  // Locations in the program; -1 for a name it lacks or an unlinked program.
  std::int32_t attribute(const std::string& name);
  SKV_METHOD(attribute);
  std::int32_t uniform(const std::string& name);
  SKV_METHOD(uniform);
  void bind();
  SKV_METHOD(bind);

 private:
  platform::gl::GLContext* gl_;
};

}  // namespace zorbyne::graphics::shaders
