/*
 * Holds GLSL fragment programs for five effects and the constructors that feed them their
 * settings. A script call enters through skvCreate, which reads the arguments by position and
 * builds the shader object. The constructor makes the pass from the GLSL text, then hands its
 * numbers to setProperty under the names the GLSL declares as uniforms. The pass must exist before
 * a value is set, because PostProcess::setUniform looks a name up in the linked program and drops
 * it when there is none. uImage0, uResolution and uTime are not set here; PostProcess::renderGL
 * supplies them on each draw.
 */
#include "zorbyne/graphics/shaders/FilterShaders.h"

#include "zorbyne/graphics/shaders/ColorShaders.h"

namespace zorbyne::graphics::shaders {

// The compiler joins this literal to the raw string that follows it. The final newline matters: it
// keeps the first uniform of each effect on a line of its own.
#define SKV_FRAGMENT_HEAD \
  "#ifdef GL_ES\nprecision mediump float;\n#endif\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"

// ---- directional blur: nine taps of binomial weights ----

const char* const BlurShader::source = SKV_FRAGMENT_HEAD R"(uniform vec2 uResolution;
uniform float radius;
uniform float dirx;
uniform float diry;

void main() {
	// One horizontal pixel is the step along both axes.
	float blur = radius / uResolution.x;
	vec2 d = vec2(dirx, diry) * blur;
	vec4 sum = vec4(0.0);
	sum += texture2D(uImage0, vTexCoord - 4.0 * d) * 0.0162162162;
	sum += texture2D(uImage0, vTexCoord - 3.0 * d) * 0.0540540541;
	sum += texture2D(uImage0, vTexCoord - 2.0 * d) * 0.1216216216;
	sum += texture2D(uImage0, vTexCoord - 1.0 * d) * 0.1945945946;
	sum += texture2D(uImage0, vTexCoord) * 0.2270270270;
	sum += texture2D(uImage0, vTexCoord + 1.0 * d) * 0.1945945946;
	sum += texture2D(uImage0, vTexCoord + 2.0 * d) * 0.1216216216;
	sum += texture2D(uImage0, vTexCoord + 3.0 * d) * 0.0540540541;
	sum += texture2D(uImage0, vTexCoord + 4.0 * d) * 0.0162162162;
	gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

// The fallbacks 2.0, 1.0 and 1.0 repeat the constructor defaults in the header, so change both
// together or scripts and C++ callers will start from different blurs.
runtime::ObjectRef BlurShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<BlurShader>(numberArg(a, 0, 2.0), numberArg(a, 1, 1.0), numberArg(a, 2, 1.0));
}

// The nine weights add up to 1, so a flat area keeps its brightness. With radius 2 on a stage 800
// wide, the step is 2 / 800 = 0.0025, and at direction (1, 0) the outermost taps lie 4 * 0.0025 =
// 0.01 away, which is 8 pixels.
BlurShader::BlurShader(double radius, double dirx, double diry) {
  // The flag goes with GLSL text held in memory, as opposed to an asset path.
  makePass(source, true);
  setRadius(radius);
  setDirectionX(dirx);
  setDirectionY(diry);
}

// The string has to match the GLSL uniform letter for letter, since the lookup is by name.
void BlurShader::setRadius(double value) { setProperty("radius", value); }
// The direction is a plain multiplier and is not normalised: (2, 0) reaches twice as far as (1,
// 0), and (0, 0) puts the nine taps on one texel, which leaves the colour as it was.
void BlurShader::setDirectionX(double value) { setProperty("dirx", value); }
void BlurShader::setDirectionY(double value) { setProperty("diry", value); }

// ---- sharpen with the four direct neighbours ----

const char* const SharpenShader::source = SKV_FRAGMENT_HEAD R"(uniform vec2 uResolution;
uniform float amount;

void main() {
	// One horizontal pixel is the reach along both axes.
	float reach = 1.0 / uResolution.x;
	vec4 c = texture2D(uImage0, vTexCoord);
	vec4 sum = c;
	sum += (c - texture2D(uImage0, vTexCoord + vec2(reach, 0.0))) * amount;
	sum += (c - texture2D(uImage0, vTexCoord - vec2(reach, 0.0))) * amount;
	sum += (c - texture2D(uImage0, vTexCoord + vec2(0.0, reach))) * amount;
	sum += (c - texture2D(uImage0, vTexCoord - vec2(0.0, reach))) * amount;
	gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

runtime::ObjectRef SharpenShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<SharpenShader>(numberArg(a, 0, 2.0));
}

// Adds the difference between a texel and its four neighbours, times amount. With amount 2, a
// texel of 0.5 among neighbours of 0.45 becomes 0.5 + 4 * 0.05 * 2 = 0.9, while flat areas do not
// change.
SharpenShader::SharpenShader(double amount) {
  makePass(source, true);
  setAmount(amount);
}

// At 0 the colour passes through unchanged; a negative value pulls a texel towards its neighbours
// and so softens the picture.
void SharpenShader::setAmount(double value) { setProperty("amount", value); }

// ---- bloom: the squared sum of a box of samples, graded by the red channel ----

// The box bounds come from uniforms; the loops run to a fixed limit and stop
// at the bounds, so dialects that want constant loop bounds accept them. The
// limit allows boxes of up to 64 samples a side.
const char* const BloomShader::source = SKV_FRAGMENT_HEAD R"(uniform vec2 uResolution;
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;

void main() {
	vec4 o = texture2D(uImage0, vTexCoord);
	int nx = int(sampleX);
	int ny = int(sampleY);
	vec4 sum = vec4(0.0);
	for (int a = 0; a < 64; a++) {
		if (a >= 2 * nx) break;
		float i = float(a - nx);
		for (int b = 0; b < 64; b++) {
			if (b >= 2 * ny) break;
			float j = float(b - ny);
			sum += texture2D(uImage0, vTexCoord + vec2(j, i) * neighborPixelWeight) * currPixelWeight;
		}
	}
	float m;
	if (o.r < lowThreshold) {
		m = lowMultiplier;
	} else if (o.r < mediumThreshold) {
		m = mediumMultiplier;
	} else {
		m = highMultiplier;
	}
	gl_FragColor = sum * sum * m + o;
}
)";

// Nine positional numbers, in the constructor's order; inserting one in the middle would shift the
// meaning of later arguments in existing scripts.
runtime::ObjectRef BloomShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<BloomShader>(numberArg(a, 0, 0.25), numberArg(a, 1, 0.004), numberArg(a, 2, 4),
                                       numberArg(a, 3, 3), numberArg(a, 4, 0.4), numberArg(a, 5, 0.6),
                                       numberArg(a, 6, 0.012), numberArg(a, 7, 0.009), numberArg(a, 8, 0.0075));
}

// The defaults take offsets -4 to 3 by -3 to 2, so 8 * 6 = 48 samples. On a flat grey of 0.5 the
// sum is 48 * 0.5 * 0.25 = 6; red 0.5 lies between 0.4 and 0.6, so the multiplier is 0.009 and the
// result is 36 * 0.009 + 0.5 = 0.824.
BloomShader::BloomShader(double currPixelWeight, double neighborPixelWeight, double sampleX, double sampleY,
                         double lowThreshold, double mediumThreshold, double lowMultiplier, double mediumMultiplier,
                         double highMultiplier) {
  makePass(source, true);
  // Applied before the sum is squared, so doubling this weight makes the glow four times as
  // strong.
  setProperty("currPixelWeight", currPixelWeight);
  // An offset in texture coordinates, not pixels: 0.004 is 3.2 pixels on a picture 800 wide, so
  // the glow scales with the picture.
  setProperty("neighborPixelWeight", neighborPixelWeight);
  // The shader cuts the fraction off, so 4.9 acts as 4. A value of 0 here or in sampleY takes no
  // samples and leaves the picture without glow.
  setProperty("sampleX", sampleX);
  setProperty("sampleY", sampleY);
  // The low threshold is tested first, so the medium multiplier applies only while lowThreshold is
  // below mediumThreshold.
  setProperty("lowThreshold", lowThreshold);
  setProperty("mediumThreshold", mediumThreshold);
  setProperty("lowMultiplier", lowMultiplier);
  setProperty("mediumMultiplier", mediumMultiplier);
  setProperty("highMultiplier", highMultiplier);
}

// ---- film grain: animated 3D gradient noise, faded in the darkest and brightest tones ----

const char* const GrainShader::source = SKV_FRAGMENT_HEAD R"(uniform vec2 uResolution;
uniform float uTime;
uniform float grainamount;
uniform float colored;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;

const float permTexUnit = 1.0 / 256.0;
const float permTexUnitHalf = 0.5 / 256.0;

vec4 rnm(vec2 tc) {
	float noise = sin(dot(tc + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
	return vec4(fract(noise) * 2.0 - 1.0,
	            fract(noise * 1.2154) * 2.0 - 1.0,
	            fract(noise * 1.3453) * 2.0 - 1.0,
	            fract(noise * 1.3647) * 2.0 - 1.0);
}

float fade(float t) {
	return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float blend(float a, float b, float t) {
	return a * (1.0 - t) + b * t;
}

float corner(vec2 l, float lz, vec3 f, float x, float y, float z) {
	float h = rnm(l + permTexUnit * vec2(x, y)).a;
	vec3 g = rnm(vec2(h, lz + permTexUnit * z)).rgb * 4.0 - 1.0;
	return dot(g, f - vec3(x, y, z));
}

float pnoise3D(vec3 p) {
	vec3 l = permTexUnit * floor(p) + permTexUnitHalf;
	vec3 f = fract(p);
	float n000 = corner(l.xy, l.z, f, 0.0, 0.0, 0.0);
	float n001 = corner(l.xy, l.z, f, 0.0, 0.0, 1.0);
	float n010 = corner(l.xy, l.z, f, 0.0, 1.0, 0.0);
	float n011 = corner(l.xy, l.z, f, 0.0, 1.0, 1.0);
	float n100 = corner(l.xy, l.z, f, 1.0, 0.0, 0.0);
	float n101 = corner(l.xy, l.z, f, 1.0, 0.0, 1.0);
	float n110 = corner(l.xy, l.z, f, 1.0, 1.0, 0.0);
	float n111 = corner(l.xy, l.z, f, 1.0, 1.0, 1.0);
	float fx = fade(f.x);
	float n00 = blend(n000, n100, fx);
	float n01 = blend(n001, n101, fx);
	float n10 = blend(n010, n110, fx);
	float n11 = blend(n011, n111, fx);
	float fy = fade(f.y);
	float n0 = blend(n00, n10, fy);
	float n1 = blend(n01, n11, fy);
	return blend(n0, n1, fade(f.z));
}

vec2 coordRot(vec2 tc, float angle) {
	float aspect = uResolution.x / uResolution.y;
	float rotX = ((tc.x * 2.0 - 1.0) * aspect * cos(angle)) - ((tc.y * 2.0 - 1.0) * sin(angle));
	float rotY = ((tc.y * 2.0 - 1.0) * cos(angle)) + ((tc.x * 2.0 - 1.0) * aspect * sin(angle));
	return vec2((rotX / aspect) * 0.5 + 0.5, rotY * 0.5 + 0.5);
}

void main() {
	vec2 size = vec2(uResolution.x / grainsize, uResolution.y / grainsize);
	float r = pnoise3D(vec3(coordRot(vTexCoord, uTime + 1.425) * size, 0.0));
	vec3 noise = vec3(r, r, r);
	if (colored == 1.0) {
		noise.g = mix(r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 3.892) * size, 1.0)), coloramount);
		noise.b = mix(r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 5.835) * size, 2.0)), coloramount);
	}
	vec3 col = texture2D(uImage0, vTexCoord).rgb;
	float L = lumamount * (0.299 * col.r + 0.587 * col.g + 0.114 * col.b);
	float u = clamp((0.2 - L) / 0.2, 0.0, 1.0);
	float lum = u * u * (3.0 - 2.0 * u) + L;
	float lum2 = lum * lum;
	noise = noise * (1.0 - lum2 * lum2);
	gl_FragColor = vec4(col + noise * grainamount, 1.0);
}
)";

runtime::ObjectRef GrainShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<GrainShader>(numberArg(a, 0, 0.05), flagArg(a, 1, false), numberArg(a, 2, 0.6),
                                       numberArg(a, 3, 1.6), numberArg(a, 4, 1.0));
}

// The noise hash includes uTime, so the grain changes as the pass's clock runs and stands still
// when its timeScale is 0.
GrainShader::GrainShader(double grainAmount, bool colored, double colorAmount, double grainSize, double luminance) {
  makePass(source, true);
  setGrainAmount(grainAmount);
  setColorAmount(colorAmount);
  setGrainSize(grainSize);
  setLuminance(luminance);
  // GLSL receives the flag as a float and compares it with exactly 1.0, so any other value leaves
  // the grain grey.
  if (colored) {
    enableColor();
  } else {
    disableColor();
  }
}

// Scales the noise just before it is added to the colour; 0 adds nothing.
void GrainShader::setGrainAmount(double value) { setProperty("grainamount", value); }
// Mixes the green and blue noise between the red channel's value at 0 and their own noise at 1. It
// has no visible effect while colour is disabled, but the value is kept.
void GrainShader::setColorAmount(double value) { setProperty("coloramount", value); }
// The shader divides the resolution by this, so it must not be 0. At 1.6, a stage 800 wide gets
// 500 noise cells across; larger values give coarser grain.
void GrainShader::setGrainSize(double value) { setProperty("grainsize", value); }
// Scales the brightness that fades the grain. At 1, mid grey 0.5 keeps 1 - 0.5^4, about 94 percent
// of it, while black and white keep none. At 0 every tone counts as black, so the grain
// disappears.
void GrainShader::setLuminance(double value) { setProperty("lumamount", value); }
void GrainShader::enableColor() { setProperty("colored", 1.0); }
void GrainShader::disableColor() { setProperty("colored", 0.0); }

// ---- scanlines: every other band of `scale` rows is black, from the bottom ----

const char* const ScanlineShader::source = SKV_FRAGMENT_HEAD R"(uniform vec2 uResolution;
uniform float scale;

void main() {
	float row = floor(vTexCoord.y * uResolution.y / scale);
	if (mod(row, 2.0) == 0.0) {
		gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
	} else {
		gl_FragColor = texture2D(uImage0, vTexCoord);
	}
}
)";

runtime::ObjectRef ScanlineShader::skvCreate(const runtime::Args& a) {
  return std::make_shared<ScanlineShader>(numberArg(a, 0, 1.0));
}

// With scale 4, rows 0 to 3 fall in band 0 and turn black, rows 4 to 7 fall in band 1 and show the
// picture, and so on upwards.
ScanlineShader::ScanlineShader(double scale) {
  makePass(source, true);
  setScale(scale);
}

// Used as a divisor in the shader, so it must not be 0.
void ScanlineShader::setScale(double value) { setProperty("scale", value); }

}  // namespace zorbyne::graphics::shaders
