#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gl {

// A GLSL program (GLSL 1.10 / ES 1.00 dialect) that draws a display object in
// place of the renderer's own. The renderer feeds these inputs by name:
//   attributes  openfl_Position (vec4, target pixels), openfl_TextureCoord
//               (vec2), openfl_Alpha (float), openfl_ColorMultiplier (vec4),
//               openfl_ColorOffset (vec4, offsets in 0..255)
//   uniforms    openfl_Matrix (mat4, pixels to clip space),
//               openfl_HasColorTransform (bool), openfl_TextureSize (vec2),
//               openfl_Texture (sampler2D, premultiplied colour)
// and every named parameter below as a uniform of that name. The fragment
// stage writes premultiplied colour, blended as the normal mode.
class Shader {
 public:
  Shader();
  explicit Shader(std::string fragmentSource, std::string vertexSource = {});
  virtual ~Shader();

  static const char* defaultVertexSource();
  static const char* defaultFragmentSource();

  std::string glVertexSource;
  std::string glFragmentSource;

  // Float uniforms: 1 to 4 values for float .. vec4, 16 for a mat4.
  void setFloat(const std::string& name, std::vector<float> values);
  const std::vector<float>* getFloat(const std::string& name) const;
  void setInt(const std::string& name, std::vector<int> values);  // int, bool, ivec
  const std::vector<int>* getInt(const std::string& name) const;
  const std::map<std::string, std::vector<float>>& floatParameters() const { return floats_; }
  const std::map<std::string, std::vector<int>>& intParameters() const { return ints_; }

  // The renderer's compiled program; empty until first drawn.
  std::shared_ptr<void> glProgram;
  std::string compileError;

 private:
  std::map<std::string, std::vector<float>> floats_;
  std::map<std::string, std::vector<int>> ints_;
};

}  // namespace platform::gl
