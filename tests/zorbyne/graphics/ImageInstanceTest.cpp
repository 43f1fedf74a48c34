/*
 * Checks picture instances: a BitmapWrapper holding a bitmap child, its position and origin, its
 * filters and its tweens. Positions are set in scene units and turned into pixels with the engine
 * scale and the parent's anchor. Filter lists made wholly of colour matrices are composed into one
 * matrix and run as a shader, while a list with another kind of filter goes to the software
 * filters. Tweens advance by hand through TweenManager::update, so each expected value follows
 * from the milliseconds passed in.
 */
#include <gtest/gtest.h>

#include "platform/display/Filters.h"
#include "runtime/Trace.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapTweenProperties.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/ColorMatrixShader.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenManager.h"

using platform::bitmap::BitmapData;
using platform::display::BitmapFilter;
using platform::display::ColorMatrixFilter;
using zorbyne::graphics::BitmapWrapper;
using zorbyne::graphics::ColorMatrixShader;
using zorbyne::utils::Log;
using zorbyne::utils::motion::Easing;
using zorbyne::utils::motion::TweenManager;

namespace {

// A filter that is not a colour matrix and leaves pixels as they are. One of these in a list is
// enough to rule out composing a single matrix.
class BlurLike : public BitmapFilter {
 public:
  std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurLike>(); }
  uint32_t applyToPixel(uint32_t argb) const override { return argb; }
};

std::shared_ptr<ColorMatrixFilter> matrixFilter(std::vector<double> m) {
  return std::make_shared<ColorMatrixFilter>(m);
}

class ImageInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetEngineStatics();
    // The tween manager is static, and a test may end with a tween still running, as the last one
    // here does, so it is cleared around each test.
    TweenManager::resetStatics();
    pic = std::make_shared<BitmapData>(16, 8, true, 0xFF336699);
  }
  void TearDown() override {
    testsupport::resetEngineStatics();
    TweenManager::resetStatics();
  }
  std::shared_ptr<BitmapData> pic;
};

// Gives an empty list for a uniform that has not been set, so a comparison fails plainly instead
// of following a null pointer.
std::vector<float> floats(const ColorMatrixShader& s, const char* name) {
  auto* v = s.getFloat(name);
  return v ? *v : std::vector<float>{};
}

}  // namespace

TEST_F(ImageInstance, PositionRuleInSceneUnits) {
  zorbyne::EngineStatics::SCALE = 2;
  auto w = std::make_shared<BitmapWrapper>(nullptr, pic);
  ASSERT_NE(w->img, nullptr);
  EXPECT_FALSE(w->get_smoothing());
  EXPECT_EQ(w->img->bitmapData, pic);
  EXPECT_EQ(w->x, 0);
  w->set_imgX(10);
  EXPECT_EQ(w->x, 20);
  auto anchor = std::make_shared<zorbyne::utils::UtilsPoint>(4, 6);
  w->cacheParentAnchor = anchor;
  w->set_imgY(5);
  // Scaled first, then the anchor is subtracted in pixels: 5 x 2 - 6 = 4.
  EXPECT_EQ(w->y, 10 - 6);
  anchor->x = 8;
  // The wrapper shares the anchor object but does not watch it, so a change counts once the
  // position is worked out again.
  w->updatePosition();
  EXPECT_EQ(w->x, 20 - 8);
  // Overwrites the result to show that updateScale rebuilds x from imgX and the anchor.
  w->x = 0;
  w->updateScale();
  EXPECT_EQ(w->x, 20 - 8);
  // By name through the accessors.
  w->setFieldByName("imgX", runtime::Dynamic(1));
  EXPECT_EQ(w->x, 2 - 8);
  EXPECT_EQ(w->getFieldByName("imgX"), runtime::Dynamic(1.0));
  w->setFieldByName("smoothing", runtime::Dynamic(true));
  EXPECT_TRUE(w->img->smoothing);
}

TEST_F(ImageInstance, OriginMovesWithoutMovingThePicture) {
  auto w = std::make_shared<BitmapWrapper>(nullptr, pic);
  w->setOrigin(8, 8);
  EXPECT_EQ(w->x, 8);
  EXPECT_EQ(w->y, 8);
  // The wrapper moves by +8 and the picture inside it by -8, so the two cancel out and the picture
  // stays in place while the pivot moves.
  EXPECT_EQ(w->img->x, -8);
  EXPECT_EQ(w->img->y, -8);
  // The picture's top-left stays at imgX.
  w->set_imgX(3);
  EXPECT_EQ(w->x + w->img->x, 3);
  zorbyne::EngineStatics::SCALE = 3;
  w->setOrigin(2, 0);
  EXPECT_EQ(w->img->x, -6);
  // x was 3 + 8 = 11, and only the change of origin is added, at the new scale: 11 - 18 = -7.
  EXPECT_EQ(w->x, 11 + (2 - 8) * 3);
}

TEST_F(ImageInstance, MissingPictureIsLoggedNotThrown) {
  std::vector<std::string> texts;
  runtime::setTraceOutput([&](const std::string& t, const runtime::CallSite&) { texts.push_back(t); });
  auto saved = Log::level;
  Log::level = 1;
  auto w = std::make_shared<BitmapWrapper>();
  Log::level = saved;
  runtime::setTraceOutput(nullptr);
  EXPECT_EQ(w->img, nullptr);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Couldn't initialize bitmap wrapper");
  auto fromBitmap = std::make_shared<platform::display::Bitmap>(pic);
  BitmapWrapper w2(fromBitmap);
  EXPECT_EQ(w2.img, fromBitmap);
  EXPECT_EQ(w2.numChildren(), 1);
}

TEST_F(ImageInstance, FilterLists) {
  auto w = std::make_shared<BitmapWrapper>(nullptr, pic);
  auto a = matrixFilter({0.5, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  auto b = matrixFilter({1, 0, 0, 0, 0, 0, 1, 0, 0, 20, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  auto blur = std::make_shared<BlurLike>();
  w->set_filtersWrapper({a, b});
  // Assigning a non-empty list appends to the filters already there, so two and one make three.
  auto result = w->set_filtersWrapper({matrixFilter({})});
  EXPECT_EQ(result.size(), 3u);
  EXPECT_EQ(w->bitmapFilters[0], a);
  EXPECT_EQ(w->bitmapFilters[1], b);
  ASSERT_NE(w->filtersAsShader, nullptr);
  EXPECT_EQ(w->img->shader, w->filtersAsShader);
  EXPECT_FALSE(w->usingSoftwareFilter);
  EXPECT_TRUE(w->filters.empty());
  // The getter returns an empty list even with filters set. If it returned the current ones, the
  // read, append and write below would add them a second time.
  EXPECT_TRUE(w->get_filtersWrapper().empty());

  // Reading, appending and writing back adds just that filter.
  auto list = w->get_filtersWrapper();
  list.push_back(blur);
  w->set_filtersWrapper(list);
  // The blur cannot be part of a matrix, so all four filters move to the software list and the
  // shader is taken off the picture.
  EXPECT_EQ(w->bitmapFilters.size(), 4u);
  EXPECT_TRUE(w->usingSoftwareFilter);
  EXPECT_EQ(w->filtersAsShader, nullptr);
  EXPECT_EQ(w->img->shader, nullptr);
  EXPECT_EQ(w->filters.size(), 4u);

  // An empty list is the way to clear: it drops the filters in both forms.
  EXPECT_TRUE(w->set_filtersWrapper({}).empty());
  EXPECT_TRUE(w->bitmapFilters.empty());
  EXPECT_TRUE(w->filters.empty());
  EXPECT_FALSE(w->usingSoftwareFilter);
  EXPECT_EQ(w->img->shader, nullptr);
}

TEST_F(ImageInstance, ComposedMatrixAppliesFiltersInListOrder) {
  // Brightness +51 then grey-scale by equal thirds: (r+51, g+51, b+51) averaged.
  auto bright = matrixFilter({1, 0, 0, 0, 51, 0, 1, 0, 0, 51, 0, 0, 1, 0, 51, 0, 0, 0, 1, 0});
  const double t = 1.0 / 3;
  auto grey = matrixFilter({t, t, t, 0, 0, t, t, t, 0, 0, t, t, t, 0, 0, 0, 0, 0, 1, 0});
  auto m = zorbyne::graphics::composeColorMatrixFilters({bright, grey});
  ASSERT_TRUE(m);
  // Row red: thirds of each input, offset t*51*3 = 51.
  EXPECT_NEAR((*m)[0], t, 1e-12);
  EXPECT_NEAR((*m)[1], t, 1e-12);
  EXPECT_NEAR((*m)[4], 51, 1e-9);
  // Index 18 is row 3, column 3 (3 x 5 + 3), the alpha row's own multiplier.
  EXPECT_NEAR((*m)[18], 1, 1e-12);
  // The other order: grey first, then brightness adds 51 after averaging: the same offset here,
  // so compare with a non-commuting pair instead: scale red by 0.5, then add 100 to red.
  auto half = matrixFilter({0.5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  auto add = matrixFilter({1, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  // Half then add gives 0.5r + 100, add then half gives 0.5(r + 100) = 0.5r + 50, so the offset
  // tells the two orders apart.
  EXPECT_NEAR((*zorbyne::graphics::composeColorMatrixFilters({half, add}))[4], 100, 1e-12);
  EXPECT_NEAR((*zorbyne::graphics::composeColorMatrixFilters({add, half}))[4], 50, 1e-12);
  // One filter that is not a matrix makes the whole composition come back empty.
  EXPECT_FALSE(zorbyne::graphics::composeColorMatrixFilters({half, std::make_shared<BlurLike>()}));
}

TEST(ColorMatrixShaderInit, LoadsColumnsAndScaledOffsets) {
  ColorMatrixShader s;
  EXPECT_NE(s.glFragmentSource.find("uMultipliers"), std::string::npos);
  EXPECT_EQ(s.getFloat("uMultipliers"), nullptr);
  std::vector<double> m(20);
  // The entries run from 1 to 20 in rows of five, so each can be traced: 5, 10, 15 and 20 are the
  // offsets, and the other sixteen are the multipliers.
  for (int i = 0; i < 20; ++i) m[i] = i + 1;
  s.init(m);
  EXPECT_EQ(floats(s, "uMultipliers"), (std::vector<float>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19}));
  auto off = floats(s, "uOffsets");
  ASSERT_EQ(off.size(), 4u);
  // Filter offsets count in 0..255 and are divided by 255 for the shader.
  EXPECT_FLOAT_EQ(off[0], 5 / 255.0f);
  EXPECT_FLOAT_EQ(off[3], 20 / 255.0f);
  s.init(std::vector<double>{2, 0, 0, 0, 255});  // short list: missing entries are 0
  EXPECT_EQ(floats(s, "uMultipliers"), (std::vector<float>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(floats(s, "uOffsets")[0], 1.0f);
  // No matrix at all loads the identity, which leaves colours unchanged, unlike a short list,
  // whose gaps become 0.
  s.init(std::nullopt);
  EXPECT_EQ(floats(s, "uMultipliers"), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(floats(s, "uOffsets"), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(ImageInstance, TweensDriveTheInstance) {
  auto w = std::make_shared<BitmapWrapper>(nullptr, pic);
  auto* t = w->get_tweenProps();
  EXPECT_EQ(t, w->get_tweenProps());
  EXPECT_EQ(t->bmp, w.get());
  t->xy->tween(0, 10, 0, 20, Easing::linear, 1000);
  // 50 steps of 10 ms are half of the 1000 ms, so imgX is 5 of 10 and imgY 10 of 20.
  for (int i = 0; i < 50; ++i) TweenManager::update(10);
  EXPECT_DOUBLE_EQ(w->get_imgX(), 5);
  EXPECT_DOUBLE_EQ(w->get_imgY(), 10);
  EXPECT_DOUBLE_EQ(w->x, 5);

  t->alpha->tween(1, 0, Easing::linear, 100);
  TweenManager::update(50);
  EXPECT_DOUBLE_EQ(w->alpha, 0.5);
  t->pause();
  TweenManager::update(30);
  EXPECT_DOUBLE_EQ(w->alpha, 0.5);
  t->unpause();
  TweenManager::update(30);
  // The 30 ms while paused do not count: 50 + 30 = 80 of 100 ms leaves alpha at 0.2.
  EXPECT_DOUBLE_EQ(w->alpha, 0.2);

  t->angle->tween(0, 720, Easing::linear, 100);
  TweenManager::update(100);
  EXPECT_DOUBLE_EQ(w->rotation, 720);  // not wrapped

  bool completed = false;
  t->scaleXY->tween(1, 3, 1, 5, Easing::linear, 100);
  t->scaleXY->doOnComplete(zorbyne::utils::motion::callback([&] { completed = true; }));
  TweenManager::update(50);
  // Halfway through, 1 to 3 gives 2 and 1 to 5 gives 3.
  EXPECT_DOUBLE_EQ(w->scaleX, 2);
  EXPECT_DOUBLE_EQ(w->scaleY, 3);
  // The move tween ran on beside the others, except while all four were paused:
  // 500 + 50 + 30 + 100 + 50 ms of 1000.
  EXPECT_DOUBLE_EQ(w->get_imgX(), 7.3);
  // Cancelling leaves the values where they stand and does not call the completion callback.
  t->cancel();
  EXPECT_FALSE(t->scaleXY->active);
  EXPECT_FALSE(t->xy->active);
  TweenManager::update(100);
  EXPECT_DOUBLE_EQ(w->scaleX, 2);
  EXPECT_DOUBLE_EQ(w->get_imgX(), 7.3);
  EXPECT_FALSE(completed);

  // Starting a running tween again starts it over from the given values.
  t->alpha->tween(0, 1, Easing::linear, 100);
  TweenManager::update(20);
  t->alpha->tween(1, 0, Easing::linear, 100);
  TweenManager::update(20);
  // Only the 20 ms since the second start count: 1 - 0.2 = 0.8.
  EXPECT_DOUBLE_EQ(w->alpha, 0.8);
}
