/*
 * Holds the GLSL text of a program and its named parameters, with a built-in pair of stages used
 * where the caller gives none. Nothing is compiled or sent to the GPU here: setters store values
 * by name in two maps, one of floats and one of ints, for the getters and the header's map
 * accessors to hand out.
 */
#include "platform/gl/Shader.h"

namespace platform::gl {

namespace {
// The colour varyings are written only under openfl_HasColorTransform, so a fragment stage must
// read them under the same test. An offset of 51 leaves here as 0.2.
const char* kVertex = R"(#ifdef GL_ES
precision mediump float;
#endif
attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
void main() {
  openfl_Alphav = openfl_Alpha;
  openfl_TextureCoordv = openfl_TextureCoord;
  if (openfl_HasColorTransform) {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
  }
  gl_Position = openfl_Matrix * openfl_Position;
}
)";

// The transform works on straight colour, so the texel is divided by its alpha first and
// multiplied by the new alpha after; the alpha test keeps a clear texel from dividing by zero. Red
// 0.25 at alpha 0.5 becomes 0.5, an offset of 0.2 makes it 0.7, and 0.35 is written.
const char* kFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform sampler2D openfl_Texture;
void main() {
  vec4 color = texture2D(openfl_Texture, openfl_TextureCoordv);
  if (openfl_HasColorTransform && color.a > 0.0) {
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
    color = vec4(color.rgb * color.a, color.a);
  }
  gl_FragColor = color * openfl_Alphav;
}
)";
}  // namespace

Shader::Shader() : glVertexSource(kVertex), glFragmentSource(kFragment) {}

Shader::Shader(std::string fragmentSource, std::string vertexSource)
    : glVertexSource(vertexSource.empty() ? std::string(kVertex) : std::move(vertexSource)),
      glFragmentSource(fragmentSource.empty() ? std::string(kFragment) : std::move(fragmentSource)) {}

Shader::~Shader() = default;

const char* Shader::defaultVertexSource() { return kVertex; }
const char* Shader::defaultFragmentSource() { return kFragment; }

void Shader::setFloat(const std::string& name, std::vector<float> values) { floats_[name] = std::move(values); }

// Null for a name never set; otherwise the pointer stays good while the shader lives, and a later
// setFloat of that name changes what it shows.
const std::vector<float>* Shader::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? nullptr : &it->second;
}

void Shader::setInt(const std::string& name, std::vector<int> values) { ints_[name] = std::move(values); }

const std::vector<int>* Shader::getInt(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? nullptr : &it->second;
}

}  // namespace platform::gl
