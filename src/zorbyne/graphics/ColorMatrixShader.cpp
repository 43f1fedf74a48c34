/*
 * Turns a chain of colour-matrix filters into one shader pass. composeColorMatrixFilters folds the
 * chain into 20 numbers, init splits these into a 4 x 4 multiplier matrix and four offsets, and
 * the fragment source applies both to each pixel.
 */
#include "zorbyne/graphics/ColorMatrixShader.h"

#include "platform/render/ColorMatrix.h"

namespace zorbyne::graphics {

namespace {
// Texture colours are taken as already multiplied by their alpha, so they are divided by it before
// the matrix and multiplied again after. Alpha 0 is handled apart, as it would divide by zero.
const char* kFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D openfl_Texture;
uniform mat4 uMultipliers;
uniform vec4 uOffsets;
void main() {
  vec4 color = texture2D(openfl_Texture, openfl_TextureCoordv);
  if (color.a == 0.0) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
  } else {
    color = vec4(color.rgb / color.a, color.a);
    color = uOffsets + color * uMultipliers;
    gl_FragColor = vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  }
}
)";
}  // namespace

ColorMatrixShader::ColorMatrixShader() : platform::gl::Shader(kFragment) {}

ColorMatrixShader::ColorMatrixShader(std::string fragment, std::string vertex)
    : platform::gl::Shader(fragment.empty() ? std::string(kFragment) : std::move(fragment), std::move(vertex)) {}

const char* ColorMatrixShader::fragmentSource() { return kFragment; }

void ColorMatrixShader::init(const std::optional<std::vector<double>>& matrix) {
  if (!matrix || !getFloat("uMultipliers")) {
    setFloat("uMultipliers", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    setFloat("uOffsets", {0, 0, 0, 0});
    if (!matrix) return;
  }
  const std::vector<double>& m = *matrix;
  auto at = [&](size_t i) { return i < m.size() ? static_cast<float>(m[i]) : 0.0f; };
  // Column j of the uniform holds the multipliers of output channel j.
  static const int kPlaces[16] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18};
  std::vector<float> mult(16);
  // Every fifth matrix entry is an offset and is skipped here, so mult[4] takes m[5].
  for (int i = 0; i < 16; ++i) mult[i] = at(kPlaces[i]);
  setFloat("uMultipliers", std::move(mult));
  // Offsets count in 0 to 255 while shader colours run from 0 to 1: 51 becomes 0.2.
  setFloat("uOffsets", {at(4) / 255.0f, at(9) / 255.0f, at(14) / 255.0f, at(19) / 255.0f});
}

std::optional<std::array<double, 20>> composeColorMatrixFilters(const platform::display::FilterList& filters) {
  platform::render::ColorMatrix result{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  for (const auto& f : filters) {
    auto* cm = dynamic_cast<const platform::display::ColorMatrixFilter*>(f.get());
    // One filter of another kind, or a null entry, rules out the single matrix for the whole list;
    // an empty list gives the identity.
    if (!cm) return std::nullopt;
    result = platform::render::compose(platform::render::colorMatrixOf(cm->matrix), result);
  }
  return result;
}

}  // namespace zorbyne::graphics
