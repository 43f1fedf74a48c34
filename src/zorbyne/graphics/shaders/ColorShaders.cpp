/*
 * Holds the fragment text of each colour effect and the classes that build passes from it. A
 * constructor makes its pass first and then calls its setters, because these write straight into
 * the pass's uniforms. The names given to setProperty must match the uniforms declared in the
 * fragment text. Creation by name goes through the skvCreate functions, which fill in missing
 * optional arguments.
 */
#include "zorbyne/graphics/shaders/ColorShaders.h"

#include <cmath>
#include <numbers>

namespace zorbyne::graphics::shaders {

// Joined to the front of each fragment as a string literal, so the texts below must not declare
// these names again. GLSL ES gives fragment floats no default precision, which is why one is
// stated there.
#define SKV_FRAGMENT_HEAD \
  "#ifdef GL_ES\nprecision mediump float;\n#endif\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"

// Only null takes the fallback; an explicit 0 is kept.
double numberArg(const runtime::Args& a, std::size_t i, double fallback) {
  const runtime::Dynamic v = runtime::argAt(a, i);
  return v.isNull() ? fallback : runtime::toNumber(v);
}

bool flagArg(const runtime::Args& a, std::size_t i, bool fallback) {
  const runtime::Dynamic v = runtime::argAt(a, i);
  return v.isNull() ? fallback : runtime::toBool(v);
}

// ---- sepia, grey scale, inversion ----

const char* const SepiaShader::source = SKV_FRAGMENT_HEAD R"(
void main() {
	vec4 c = texture2D(uImage0, vTexCoord);
	gl_FragColor = vec4(0.393 * c.r + 0.769 * c.g + 0.189 * c.b,
	                    0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
	                    0.272 * c.r + 0.534 * c.g + 0.131 * c.b,
	                    c.a);
}
)";

// The weights for red and green add up to more than 1: white gives 1.351, 1.203 and 0.937, and an
// ordinary colour buffer cuts the first two to 1.
SepiaShader::SepiaShader() { makePass(source, true); }

// The weights add up to 1, so white stays white and greys keep their level. Alpha is written as 1,
// whatever the texel had.
const char* const GrayscaleShader::source = SKV_FRAGMENT_HEAD R"(
void main() {
	vec4 c = texture2D(uImage0, vTexCoord);
	float grey = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
	gl_FragColor = vec4(grey, grey, grey, 1.0);
}
)";

GrayscaleShader::GrayscaleShader() { makePass(source, true); }

const char* const InvertShader::source = SKV_FRAGMENT_HEAD R"(
void main() {
	vec4 c = texture2D(uImage0, vTexCoord);
	gl_FragColor = vec4(1.0 - c.r, 1.0 - c.g, 1.0 - c.b, c.a);
}
)";

InvertShader::InvertShader() { makePass(source, true); }

// ---- tint ----

const char* const TintShader::source = SKV_FRAGMENT_HEAD R"(uniform float red;
uniform float green;
uniform float blue;
uniform float amount;

float _mix(float a, float b, float t) {
	return a * (1.0 - t) + b * t;
}

void main() {
	vec4 c = texture2D(uImage0, vTexCoord);
	gl_FragColor = vec4(_mix(c.r, red, amount), _mix(c.g, green, amount), _mix(c.b, blue, amount), 1.0);
}
)";

runtime::ObjectRef TintShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<TintShader>(runtime::toInt(runtime::argAt(a, 0)), numberArg(a, 1, 1.0));
}

TintShader::TintShader(std::int32_t color, double amount) {
  makePass(source, true);
  setColor(color);
  setAmount(amount);
}

// Each byte becomes a share of 255: 0xFF8000 gives red 1, green about 0.502 and blue 0.
void TintShader::setColor(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  setProperty("red", static_cast<double>((c >> 16) & 0xFF) / 255);
  setProperty("green", static_cast<double>((c >> 8) & 0xFF) / 255);
  setProperty("blue", static_cast<double>(c & 0xFF) / 255);
}

// 0 keeps the texel's colour and 1 replaces it with the tint. At 0.25, a red of 0.8 under a tint
// without red becomes 0.6. The value is not limited here.
void TintShader::setAmount(double amount) { setProperty("amount", amount); }

// ---- hue rotation in YIQ ----

const char* const HueShader::source = SKV_FRAGMENT_HEAD R"(uniform float hue;

const mat3 rgb2yiq = mat3(0.299, 0.595716, 0.211456,
                          0.587, -0.274453, -0.522591,
                          0.114, -0.321263, 0.311135);
const mat3 yiq2rgb = mat3(1.0, 1.0, 1.0,
                          0.9563, -0.2721, -1.1070,
                          0.6210, -0.6474, 1.7046);

void main() {
	vec4 c = texture2D(uImage0, vTexCoord);
	vec3 yiq = rgb2yiq * c.rgb;
	float theta = atan(yiq.z, yiq.y);
	float chroma = sqrt(yiq.y * yiq.y + yiq.z * yiq.z);
	float angle = theta + hue;
	vec3 rotated = vec3(yiq.x, chroma * cos(angle), chroma * sin(angle));
	gl_FragColor = vec4(yiq2rgb * rotated, 1.0);
}
)";

runtime::ObjectRef HueShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<HueShader>(numberArg(a, 0, 0), flagArg(a, 1, true));
}

HueShader::HueShader(double hue, bool inDegrees) {
  makePass(source, true);
  if (inDegrees) hue = hue * (std::numbers::pi / 180);
  // The angle is in radians by now, so false keeps it from being converted twice.
  setHue(hue, false);
}

// The shader adds this angle to the texel's own angle in the I-Q plane and keeps brightness and
// chroma. 90 degrees is stored as about 1.571, and 0 leaves the hue as it was.
void HueShader::setHue(double hue, bool inDegrees) {
  setProperty("hue", inDegrees ? hue * (std::numbers::pi / 180) : hue);
}

// ---- contrast, saturation, brightness ----

const char* const CSBShader::source = SKV_FRAGMENT_HEAD R"(uniform float contrast;
uniform float brightness;
uniform float saturation;

const vec3 luminanceCoefficient = vec3(0.2125, 0.7154, 0.0721);
const vec3 avgLuminance = vec3(0.5, 0.5, 0.5);

vec3 _mix(vec3 a, vec3 b, float t) {
	return a * (1.0 - t) + b * t;
}

void main() {
	vec3 c = texture2D(uImage0, vTexCoord).rgb * brightness;
	float intensity = dot(c, luminanceCoefficient);
	c = _mix(vec3(intensity), c, saturation);
	c = _mix(avgLuminance, c, contrast);
	gl_FragColor = vec4(c, 1.0);
}
)";

runtime::ObjectRef CSBShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<CSBShader>(numberArg(a, 0, 1.0), numberArg(a, 1, 1.0), numberArg(a, 2, 1.0));
}

// The shader multiplies by brightness first, then mixes with the texel's luminance for saturation,
// and last with mid-grey for contrast. A grey of 0.8 at brightness 0.5 becomes 0.4, and contrast 2
// then takes it to 0.3. A setting of 1 leaves its step without effect.
CSBShader::CSBShader(double contrast, double brightness, double saturation) {
  makePass(source, true);
  setContrast(contrast);
  setBrightness(brightness);
  setSaturation(saturation);
}

void CSBShader::setContrast(double value) { setProperty("contrast", value); }
void CSBShader::setBrightness(double value) { setProperty("brightness", value); }
void CSBShader::setSaturation(double value) { setProperty("saturation", value); }

// Names are compared exactly, so "Contrast" with a capital sets brightness. Saturation is the
// constructor's third argument, not its second.
std::shared_ptr<CSBShader> CSBShader::create(const std::string& property, double value) {
  if (property == "contrast") return std::make_shared<CSBShader>(value, 1.0, 1.0);
  if (property == "saturation") return std::make_shared<CSBShader>(1.0, 1.0, value);
  return std::make_shared<CSBShader>(1.0, value, 1.0);
}

}  // namespace zorbyne::graphics::shaders
