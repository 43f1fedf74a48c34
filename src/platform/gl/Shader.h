#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::bitmap {
class BitmapData;
}

namespace platform::gl {

// A GLSL program for a display object, in the GLSL 1.10 / ES 1.00 dialect.
// The renderer provides "uImage0" (the object's texture, straight colour),
// "vTexCoord" and the varyings of its own vertex stage when the vertex source
// is left empty; named parameters become uniforms of the same name.
class Shader {
 public:
  Shader() = default;
  Shader(std::string fragmentSource, std::string vertexSource = {})
      : glFragmentSource(std::move(fragmentSource)), glVertexSource(std::move(vertexSource)) {}

  std::string glFragmentSource;
  std::string glVertexSource;
  // Float uniforms: 1 to 4 values, or 16 for a 4 x 4 matrix.
  std::map<std::string, std::vector<float>> floatParameters;
  std::map<std::string, std::vector<int>> intParameters;
  // Extra textures, bound to units 1, 2, ... in name order.
  std::map<std::string, std::shared_ptr<bitmap::BitmapData>> inputs;

  void setFloat(const std::string& name, std::vector<float> v) { floatParameters[name] = std::move(v); ++version; }
  void setInt(const std::string& name, std::vector<int> v) { intParameters[name] = std::move(v); ++version; }

  unsigned long version = 0;
  // Filled by the renderer: compiled program (0 until first use) and any error.
  unsigned int program = 0;
  std::string compileError;
  std::shared_ptr<void> glState;
};

}  // namespace platform::gl
