// The ready-made effects run for real on the GL window over scene 1, checked
// against golden images and at pixels worked out by hand.
#include <gtest/gtest.h>

#include "../EffectsFixture.h"
#include "zorbyne/graphics/shaders/ColorShaders.h"
#include "zorbyne/graphics/shaders/FilterShaders.h"

using namespace zorbyne::graphics::shaders;
using Shot = std::shared_ptr<platform::bitmap::BitmapData>;

namespace {

constexpr std::uint32_t NAVY = 0xFF204080, RED = 0xFFFF0000, WHITE = 0xFFFFFFFF, GREY = 0xFF808080;

class ShaderEffectTest : public effectstest::EffectsTest {};

}  // namespace

TEST_F(ShaderEffectTest, ColourEffects) {
  auto sepia = shade(std::make_shared<SepiaShader>());
  EXPECT_PIXEL(sepia, 10, 10, 0xFF645945, 1);  // (0.393, 0.349, 0.272) x 255
  EXPECT_PIXEL(sepia, 62, 32, 0xFFFFFFEF, 1);  // (1.351, 1.203, 0.937) stored clamped

  auto grey = shade(std::make_shared<GrayscaleShader>());
  EXPECT_PIXEL(grey, 10, 10, 0xFF4C4C4C, 1);  // 0.299 x 255
  EXPECT_PIXEL(grey, 62, 32, WHITE, 0);

  auto invert = shade(std::make_shared<InvertShader>());
  EXPECT_PIXEL(invert, 10, 10, 0xFF00FFFF, 0);
  EXPECT_PIXEL(invert, 2, 2, 0xFFDFBF7F, 0);

  auto tint = shade(std::make_shared<TintShader>(0x7FFF8000));
  EXPECT_PIXEL(tint, 10, 10, 0xFFFF8000, 0);
  EXPECT_PIXEL(tint, 2, 2, 0xFFFF8000, 0);

  // Red turned by 180 degrees in YIQ: (-0.402, 0.598, 0.598); greys stay.
  auto hue = shade(std::make_shared<HueShader>(180));
  EXPECT_PIXEL(hue, 10, 10, 0xFF009898, 1);
  EXPECT_PIXEL(hue, 10, 40, GREY, 1);

  auto contrast0 = shade(std::make_shared<CSBShader>(0, 1, 1));
  EXPECT_PIXEL(contrast0, 10, 10, 0xFF808080, 1);
  auto saturation0 = shade(CSBShader::create("saturation", 0));
  EXPECT_PIXEL(saturation0, 10, 10, 0xFF363636, 1);  // 0.2125 x 255

  expectGolden({sepia, grey, invert, tint, hue, contrast0, saturation0}, "colour_effects");
}

TEST_F(ShaderEffectTest, FilterEffects) {
  // Flat areas pass the blur and the sharpen unchanged.
  auto blur = shade(std::make_shared<BlurShader>());
  EXPECT_PIXEL(blur, 20, 16, RED, 1);
  EXPECT_PIXEL(blur, 79, 2, NAVY, 1);

  auto sharpen = shade(std::make_shared<SharpenShader>());
  EXPECT_PIXEL(sharpen, 20, 16, RED, 0);
  // The red block's left column: 9 x red minus 2 x (red + navy + 2 red) in red,
  // -2 x navy elsewhere: (255, 0, 0).
  EXPECT_PIXEL(sharpen, 8, 16, RED, 0);
  // The navy next to it: navy x 9 - 2 x (red + 3 navy) = (0, 192, 255).
  EXPECT_PIXEL(sharpen, 7, 16, 0xFF00C0FF, 1);

  // Bloom on flat areas: grey 0.502 -> 0.829, navy -> (0.153, 0.360, 0.937), red stays.
  auto bloom = shade(std::make_shared<BloomShader>());
  EXPECT_PIXEL(bloom, 20, 44, 0xFFD3D3D3, 1);
  EXPECT_PIXEL(bloom, 2, 20, 0xFF275CEF, 1);
  EXPECT_PIXEL(bloom, 20, 16, RED, 0);

  // Scanlines: the bottom row and every other one above it are black.
  auto scan = shade(std::make_shared<ScanlineShader>());
  EXPECT_PIXEL(scan, 20, 59, 0xFF000000, 0);
  EXPECT_PIXEL(scan, 20, 11, 0xFF000000, 0);
  EXPECT_PIXEL(scan, 20, 12, RED, 0);
  auto scan2 = shade(std::make_shared<ScanlineShader>(2));
  EXPECT_PIXEL(scan2, 20, 58, 0xFF000000, 0);
  EXPECT_PIXEL(scan2, 20, 10, 0xFF000000, 0);  // band 24 from the bottom
  EXPECT_PIXEL(scan2, 20, 12, RED, 0);         // band 23

  // Grain leaves pure white (and black) alone.
  auto grain = shade(std::make_shared<GrainShader>());
  EXPECT_PIXEL(grain, 62, 32, WHITE, 0);
  auto noGrain = shade(std::make_shared<GrainShader>(0.0));
  EXPECT_PIXEL(noGrain, 2, 2, NAVY, 0);

  expectGolden({blur, sharpen, bloom, scan, scan2}, "filter_effects");
  // The grain on its own: its noise is the one picture here made of sines of large arguments.
  expectGolden({grain}, "grain");
}

TEST_F(ShaderEffectTest, ChainsDrawEachPassIntoTheNext) {
  auto grey = std::make_shared<GrayscaleShader>();
  auto invert = std::make_shared<InvertShader>();
  EXPECT_EQ(grey->combine(invert), invert);
  auto shot = shade(invert);
  ASSERT_TRUE(engine->shaders);
  ASSERT_EQ(engine->shaders->size(), 2u);
  EXPECT_EQ((*engine->shaders)[0], grey->model);
  // Grey first, then inverted: 255 - 76.
  EXPECT_PIXEL(shot, 10, 10, 0xFFB3B3B3, 1);

  // Two inversions give the frame back.
  auto a = std::make_shared<InvertShader>(), b = std::make_shared<InvertShader>();
  a->combine(b);
  EXPECT_PIXEL(shade(b), 10, 10, RED, 0);
  EXPECT_TRUE(loggedContaining("Enabling a shader over an existing shader. Clearing existing shader first."));

  // Disabled, the frame goes straight to the screen.
  b->disable();
  EXPECT_EQ(engine->shaders->size(), 0u);
  EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
  EXPECT_PIXEL(frame(17), 10, 10, RED, 0);
}

TEST_F(ShaderEffectTest, ChainWithALoopIsCutInsteadOfHanging) {
  auto a = std::make_shared<InvertShader>(), b = std::make_shared<InvertShader>();
  a->combine(b);
  b->combine(a);
  b->enable();
  ASSERT_EQ(engine->shaders->size(), 2u);
  EXPECT_EQ((*engine->shaders)[0], a->model);
  EXPECT_TRUE(b->multipassTarget.expired());
  EXPECT_TRUE(loggedContaining("loops back"));
  // a draws into b, b onto the screen: inverted twice.
  EXPECT_PIXEL(frame(17), 10, 10, RED, 0);
}

TEST_F(ShaderEffectTest, ShaderThatFailsToCompileShowsTheSceneUnshaded) {
  auto broken = std::make_shared<InlineShader>("void main() { gl_FragColor = nonsense; }");
  EXPECT_FALSE(broken->model->usable());
  EXPECT_TRUE(loggedContaining("From source:\nvoid main() { gl_FragColor = nonsense; }"));
  auto shot = shade(broken);
  EXPECT_PIXEL(shot, 10, 10, RED, 0);
  EXPECT_PIXEL(shot, 2, 2, NAVY, 0);
  // In a chain, the broken pass hands its picture on unchanged.
  auto invert = std::make_shared<InvertShader>();
  broken->combine(invert);
  EXPECT_PIXEL(shade(invert), 10, 10, 0xFF00FFFF, 0);
}
