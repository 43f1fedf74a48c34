// The pass and the script-facing shader: uniforms, clock, shader files, the
// engine's chain and creation by name.
#include <gtest/gtest.h>

#include "../EffectsFixture.h"
#include "platform/assets/Assets.h"
#include "zorbyne/graphics/shaders/ColorShaders.h"
#include "zorbyne/graphics/shaders/FilterShaders.h"
#include "zorbyne/utils/motion/TweenManager.h"

using namespace zorbyne::graphics::shaders;
using runtime::Dynamic;
using zorbyne::utils::motion::TweenManager;

namespace {

// The shader-file tests name tint.glslx, swap.frag and nofragment.glslx without a library, so the
// effects folder has to be registered before any of them runs.
class PostProcessTest : public effectstest::EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    platform::Assets::registerLibrary("default",
                                      platform::AssetLibrary::fromFolder(std::string(SKV_FIXTURES) + "/effects"));
  }
  // Undoes SetUp in reverse: the asset statics go first, then the base fixture, so the registered
  // library does not leak into the next test.
  void TearDown() override {
    platform::Assets::resetStatics();
    EffectsTest::TearDown();
  }
};

// Writes its uniforms out as colour bytes: red is uTime and green is weights[0] + weights[2], each
// divided by 255. weights[1] is left out, so an array uploaded with shifted elements would change
// the green.
const char* kTimeFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float uTime;
uniform float weights[3];
void main() {
	gl_FragColor = vec4(uTime / 255.0, (weights[0] + weights[2]) / 255.0, 0.0, 1.0);
}
)";

}  // namespace

TEST_F(PostProcessTest, DefaultVertexSourceAndQuad) {
  EXPECT_EQ(PostProcess::vertexShader.size(), 216u);
  EXPECT_EQ(PostProcess::vertexShader.substr(0, 15), "\n#ifdef GL_ES\n\t");
  EXPECT_EQ(PostProcess::vertexShader.back(), '}');
  auto v = PostProcess::get_vertices();
  ASSERT_EQ(v->size(), 24u);
  // Each vertex takes four numbers, so index 16 (4 x 4) opens the fifth of the six vertices and
  // index 19 closes it.
  EXPECT_EQ(runtime::toNumber((*v)[16]), 1);  // vertex 5 at (1, 1)
  EXPECT_EQ(runtime::toNumber((*v)[19]), 1);
  EXPECT_TRUE(PostProcess::get_isSupported());
}

TEST_F(PostProcessTest, UniformsAreRecordedOnlyForNamesTheProgramHas) {
  auto s = std::make_shared<TintShader>(0xFF0000, 0.5);
  PostProcess& p = *s->model;
  EXPECT_EQ(s->getProperty("amount"), 0.5);
  EXPECT_EQ(s->getProperty("red"), 1.0);
  s->setProperty("missing", 3);
  // A name the program lacks is dropped without an error. Reading it gives -1, so -1 from
  // getProperty can mean "no such uniform".
  EXPECT_EQ(p.uniforms.count("missing"), 0u);
  EXPECT_EQ(s->getProperty("missing"), -1.0);
  s->tweenProperty("missing", 1);
  EXPECT_EQ(p.uniformTweens.count("missing"), 0u);
  // red, green, blue, amount queued by the constructor; three more sets of one uniform.
  EXPECT_EQ(p.changedUniforms.size(), 4u);
  s->setAmount(0.1);
  s->setAmount(0.2);
  s->setAmount(0.3);
  EXPECT_EQ(p.changedUniforms.size(), 7u);
  // The queue is not deduplicated: entries 4 to 6 are the three amount sets, all the same uniform,
  // and the last value is the one read back.
  EXPECT_EQ(p.changedUniforms[4], p.changedUniforms[6]);
  EXPECT_EQ(s->getProperty("amount"), 0.3);
  s->enable();
  // Only a drawn frame empties the queue, which is why the shader has to be enabled first.
  frame(17);
  EXPECT_TRUE(p.changedUniforms.empty());
}

TEST_F(PostProcessTest, TweenedUniformMovesEachStepAndReachesTheScreen) {
  auto s = std::make_shared<TintShader>(0x000000, 0.0);
  s->tweenProperty("amount", 1.0);  // one second, linear
  s->enable();
  // A step is 10 ms and a frame counts 200 ms at most, so longer spans are split over several
  // frames.
  frame(200);  // 20 steps
  frame(50);   // 5 steps
  EXPECT_DOUBLE_EQ(s->getProperty("amount"), 0.25);
  frame(200);
  frame(200);
  // 25 + 20 + 20 + 10 steps make 75. The pixel keeps a quarter of its red: 255 x 0.25 = 63.75,
  // stored as 0x40.
  auto shot = frame(100);  // 75 steps
  EXPECT_DOUBLE_EQ(s->getProperty("amount"), 0.75);
  // Red mixed toward black by 0.75.
  EXPECT_PIXEL(shot, 10, 10, 0xFF400000, 1);
  s->tweenProperty("amount", 0.0, 0.0);
  // A tween of no duration takes effect at the next update, here driven directly without a frame.
  TweenManager::update(10);
  EXPECT_EQ(s->getProperty("amount"), 0.0);
}

TEST_F(PostProcessTest, ClockAndArrayUniforms) {
  auto s = std::make_shared<InlineShader>(kTimeFragment);
  ASSERT_TRUE(s->model->usable());
  // 40 + 60 = 100 gives the green byte 0x64; the middle 1 must not show.
  s->setProperty("weights", Dynamic(runtime::makeArray({Dynamic(40.0), Dynamic(1.0), Dynamic(60.0)})));
  s->enable();
  auto a = frame(20);
  EXPECT_EQ(s->model->time, 20);
  EXPECT_PIXEL(a, 5, 5, 0xFF146400, 1);  // uTime 20, weights 40 + 60
  s->setTimeScale(2);
  frame(30);
  // At double speed the 30 ms count as 60: 20 + 60 = 80, which is 0x50 in the red byte checked
  // below.
  EXPECT_EQ(s->model->time, 80);
  s->setTimeScale(0);
  auto b = frame(30);
  // A time scale of 0 stops the clock while the pass is still drawn.
  EXPECT_EQ(s->model->time, 80);
  EXPECT_PIXEL(b, 5, 5, 0xFF506400, 1);
  // Hidden, the pass is not drawn and its clock stands still.
  s->setTimeScale(1);
  s->model->visible = false;
  frame(30);
  EXPECT_EQ(s->model->time, 80);
  s->model->visible = true;
  // Stopped again so that the next frame's 10 ms leave red at 0x50.
  s->setTimeScale(0);
  // An empty array is recorded and uploads nothing.
  s->setProperty("weights", Dynamic(runtime::makeArray({})));
  // Green is still 0x64: the weights uploaded earlier stay in the program.
  EXPECT_PIXEL(frame(10), 5, 5, 0xFF506400, 1);
  // Disabled, the clock stands still.
  s->disable();
  // Running speed is restored so that only the disabling can account for the clock standing still.
  s->setTimeScale(1);
  frame(50);
  EXPECT_EQ(s->model->time, 80);
}

TEST_F(PostProcessTest, ShaderFilesAndPlainFragmentFiles) {
  auto file = std::make_shared<ExternalShader>("tint.glslx");
  ASSERT_TRUE(file->model->usable());
  file->setProperty("level", 1.0);
  auto shot = shade(file);
  // With level at 1 the red block comes out yellow, so both the file and its uniform took effect.
  EXPECT_PIXEL(shot, 10, 10, 0xFFFFFF00, 0);

  // A .frag file holds bare fragment source, with no XML around it.
  auto plain = std::make_shared<ExternalShader>("swap.frag");
  ASSERT_TRUE(plain->model->usable());
  EXPECT_PIXEL(shade(plain), 10, 10, 0xFF0000FF, 0);

  try {
    ExternalShader bad("nofragment.glslx");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // The message names the file's root element, here "effect".
    EXPECT_STREQ(e.what(), "effect is missing element fragment");
  }
}

TEST_F(PostProcessTest, ShaderFileContentRules) {
  // The pair is always vertex first, then fragment, whatever their order in the file.
  auto both = PostProcess::readShaderFile("<a><fragment>F</fragment><vertex>V</vertex></a>");
  EXPECT_EQ(both.first, "V");
  EXPECT_EQ(both.second, "F");
  // White space around the CDATA section is ignored, and a file without a vertex element gets the
  // default vertex source.
  auto defaults = PostProcess::readShaderFile("<a>\n <fragment>\n<![CDATA[F]]>\n</fragment></a>");
  EXPECT_EQ(defaults.first, PostProcess::vertexShader);
  EXPECT_EQ(defaults.second, "F");
  // The third case lacks a fragment too, yet the vertex is reported, so the vertex has to be
  // checked first. Text beside a CDATA section, or a second section, is refused.
  struct Case {
    const char* xml;
    const char* error;
  } cases[] = {
      {"<a><vertex/><fragment>F</fragment></a>", "vertex does not have data"},
      {"<a><vertex>V</vertex></a>", "a is missing element fragment"},
      {"<a><vertex><b/></vertex></a>", "vertex does not have data"},
      {"<a><fragment>x<![CDATA[F]]></fragment></a>", "fragment does not only have data"},
      {"<a><fragment><![CDATA[F]]><![CDATA[G]]></fragment></a>", "fragment does not only have data"},
  };
  for (const auto& c : cases) {
    try {
      PostProcess::readShaderFile(c.xml);
      ADD_FAILURE() << c.xml;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.error) << c.xml;
    }
  }
  EXPECT_THROW(PostProcess::readShaderFile("<a><fragment>"), std::exception);
}

TEST_F(PostProcessTest, LiteralSourceWinsOverTheFileEnding) {
  // The ending sits in a GLSL line comment, so the text still compiles if it is taken as source
  // and not as a file name.
  auto s = std::make_shared<InlineShader>(std::string(InvertShader::source) + "// .glslx");
  EXPECT_TRUE(s->model->usable());
}

TEST_F(PostProcessTest, EnablingTheFirstOfAChainDrawsIntoTheUnlistedNext) {
  auto a = std::make_shared<InvertShader>(), b = std::make_shared<InvertShader>();
  a->combine(b);
  a->enable();
  // Only the enabled shader is listed. Enabling the last of a chain instead lists the passes
  // before it as well.
  ASSERT_EQ(engine->shaders->size(), 1u);
  EXPECT_EQ((*engine->shaders)[0], a->model);
  // Another shader's disable removes the active chain all the same.
  auto other = std::make_shared<SepiaShader>();
  other->disable();
  EXPECT_TRUE(engine->shaders->empty());
}

TEST_F(PostProcessTest, RebuildGivesANewTextureOfTheWindowSize) {
  auto s = std::make_shared<SepiaShader>();
  // A raw pointer that owns nothing; it may be used only until resetShaders rebuilds the texture.
  auto* old = s->model->texture.get();
  ASSERT_TRUE(old);
  EXPECT_EQ(old->width(), 82);
  s->enable();
  ShaderLayer::resetShaders();
  EXPECT_EQ(s->model->texture->width(), 82);
  EXPECT_EQ(s->model->texture->height(), 60);
}

TEST_F(PostProcessTest, EffectsCreatedByNameTakeTheirDefaults) {
  auto& reg = runtime::Registry::global();
  registerShaderClasses(reg);
  auto tint = std::dynamic_pointer_cast<TintShader>(reg.create("com.zorbyne.graphics.shaders.TintShader"));
  ASSERT_TRUE(tint);
  EXPECT_EQ(tint->getProperty("red"), 0.0);
  EXPECT_EQ(tint->getProperty("amount"), 1.0);
  // Null arguments count as left out, so the defaults apply.
  auto grain = std::dynamic_pointer_cast<GrainShader>(
      reg.create("com.zorbyne.graphics.shaders.GrainShader", {Dynamic(), Dynamic()}));
  ASSERT_TRUE(grain);
  EXPECT_EQ(grain->getProperty("colored"), 0.0);
  EXPECT_DOUBLE_EQ(grain->getProperty("grainsize"), 1.6);
  auto scan = std::dynamic_pointer_cast<ScanlineShader>(reg.create("com.zorbyne.graphics.shaders.ScanlineShader"));
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->getProperty("scale"), 1.0);
  // A setter called by name with a null number sets 0; setHue keeps degrees by default.
  auto hue = std::make_shared<HueShader>();
  hue->callMethod("setHue", {Dynamic(180.0), Dynamic()});
  // The hue is stored in radians, so 180 degrees reads back as pi.
  EXPECT_DOUBLE_EQ(hue->getProperty("hue"), 180 * (3.141592653589793 / 180));
  hue->callMethod("setHue", {Dynamic(), Dynamic(false)});
  EXPECT_EQ(hue->getProperty("hue"), 0.0);
  // create by name: "Saturation" is no "saturation", so it sets the brightness.
  Dynamic made = CSBShader::staticClass().callStatic("create", {Dynamic("Saturation"), Dynamic(2.0)});
  auto* csb = runtime::castObject<CSBShader>(made);
  ASSERT_TRUE(csb);
  EXPECT_EQ(csb->getProperty("brightness"), 2.0);
  // Saturation keeps its neutral 1, which shows that the name is compared with its case.
  EXPECT_EQ(csb->getProperty("saturation"), 1.0);
  Dynamic plain = CSBShader::staticClass().callStatic("create", {});
  ASSERT_TRUE(runtime::castObject<CSBShader>(plain));
  EXPECT_EQ(runtime::castObject<CSBShader>(plain)->getProperty("contrast"), 1.0);
}
