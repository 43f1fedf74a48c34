// Transitions driven by the engine on a real GL window: pictures at the start,
// after 20 of 50 update steps and at the end, checked against golden images
// and at pixels worked out by hand for the 82 x 60 drawing size.
#include <gtest/gtest.h>

#include "../EffectsFixture.h"
#include "zorbyne/graphics/transitions/BlindsTransition.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/CircleTransition.h"
#include "zorbyne/graphics/transitions/CrossfadeTransition.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/graphics/transitions/PixelizeTransition.h"
#include "zorbyne/graphics/transitions/RectangleTransition.h"
#include "zorbyne/graphics/transitions/SlideTransition.h"

using namespace zorbyne::graphics::transitions;
using Shot = std::shared_ptr<platform::bitmap::BitmapData>;

namespace {

constexpr std::uint32_t NAVY = 0xFF204080, RED = 0xFFFF0000, BLACK = 0xFF000000;
constexpr std::uint32_t DARK_GREEN = 0xFF006020, MAGENTA = 0xFFFF00FF;

class TransitionTest : public effectstest::EffectsTest {
 protected:
  // Runs a 0.5 s switch from scene 1 to scene 2: the start picture, the one
  // after 20 update steps (t = 200 ms) and the one after 50 (the end).
  std::vector<Shot> run(zorbyne::TransitionRef leave, zorbyne::TransitionRef enter) {
    engine->switchScene(2, std::move(leave), std::move(enter));
    std::vector<Shot> shots;
    shots.push_back(frame(1));    // acc 2: no step
    shots.push_back(frame(200));  // acc 202: 20 steps (a frame counts 200 ms at most)
    frame(150);                   // 15 steps
    shots.push_back(frame(150));  // 15 steps: the end
    return shots;
  }
};

}  // namespace

TEST_F(TransitionTest, FadeOutCoversTheOldSceneWithItsColour) {
  auto t = std::make_shared<FadeOutTransition>(0.5, 0);  // a zero alpha byte is still opaque black
  auto s = run(t, nullptr);
  EXPECT_PIXEL(s[0], 10, 10, RED, 0);
  EXPECT_PIXEL(s[1], 10, 10, 0xFF990000, 1);  // 255 x 0.6
  EXPECT_PIXEL(s[2], 10, 10, BLACK, 0);
  EXPECT_PIXEL(s[2], 81, 59, BLACK, 0);
  EXPECT_TRUE(t->isComplete());
  EXPECT_TRUE(t->isActive());
  expectGolden(s, "fade_out");
  // The next frame enters scene 2 and drops the overlay.
  auto next = frame(1);
  EXPECT_FALSE(t->isActive());
  EXPECT_EQ(t->rect, nullptr);
  EXPECT_PIXEL(next, 10, 10, DARK_GREEN, 0);
}

TEST_F(TransitionTest, FadeInUncoversTheNewScene) {
  auto t = std::make_shared<FadeInTransition>(0.5, static_cast<std::int32_t>(0xFF000000u));
  EXPECT_EQ(t->direction, Transition::IN);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 10, 10, BLACK, 0);
  EXPECT_PIXEL(s[1], 10, 10, 0xFF00260D, 1);  // (0, 96, 32) x 0.4
  EXPECT_PIXEL(s[2], 10, 10, DARK_GREEN, 0);
  EXPECT_PIXEL(s[2], 40, 30, MAGENTA, 0);
  expectGolden(s, "fade_in");
  frame(1);
  EXPECT_EQ(engine->enter, nullptr);
  EXPECT_EQ(engine->transitionLayer->numChildren(), 1);  // the cover layer alone
}

TEST_F(TransitionTest, CrossfadeDissolvesThePictureOfTheOldSceneIntoTheNew) {
  auto t = std::make_shared<CrossfadeTransition>(engine->root, 0.5);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 10, 10, RED, 0);
  // 0.6 of the old red over 0.4 of the new (0, 96, 32).
  EXPECT_PIXEL(s[1], 10, 10, 0xFF99260D, 2);
  EXPECT_PIXEL(s[2], 10, 10, DARK_GREEN, 0);
  expectGolden(s, "crossfade");
}

// In a window the crossfade takes its picture once the frame that asked for the
// switch has been shown, in that frame's spare time: what is drawn after that is
// not in it, and the switch shows the same frames as with the picture taken at
// its start.
TEST_F(TransitionTest, CrossfadeTakesItsPictureOnceTheFrameBeforeIsShown) {
  auto t = std::make_shared<CrossfadeTransition>(engine->root, 0.5);
  engine->switchScene(2, nullptr, t);
  EXPECT_EQ(t->bitmap, nullptr);
  window->onShown.dispatch();
  ASSERT_NE(t->bitmap, nullptr);
  EXPECT_FALSE(t->isActive());
  auto cover = std::make_shared<platform::display::Shape>();
  cover->graphics().beginFill(0);
  cover->graphics().drawRect(0, 0, effectstest::kW, effectstest::kH);
  cover->graphics().endFill();
  engine->master->addChild(cover);
  std::vector<Shot> s;
  s.push_back(frame(1));
  s.push_back(frame(200));
  frame(150);
  s.push_back(frame(150));
  expectGolden(s, "crossfade");
}

TEST_F(TransitionTest, CrossfadePictureTakenAheadIsTakenAgainAtAnotherDrawingSize) {
  auto t = std::make_shared<CrossfadeTransition>(engine->root, 0.5);
  t->prepare();
  ASSERT_NE(t->bitmap, nullptr);
  EXPECT_EQ(t->bitmap->width(), effectstest::kW);
  const auto width = zorbyne::EngineStatics::screenWidth;
  zorbyne::EngineStatics::screenWidth = 30;
  t->start();
  zorbyne::EngineStatics::screenWidth = width;
  EXPECT_EQ(t->bitmap->width(), 60);
  t->cleanup();
}

TEST_F(TransitionTest, RectangleOutShrinksTheWindowOntoTheScene) {
  auto t = std::make_shared<RectangleTransition>(Transition::OUT, 0.5, static_cast<std::int32_t>(0xFF000000u));
  EXPECT_EQ(t->beginWidth, 82);
  EXPECT_EQ(t->beginHeight, 60);
  auto s = run(t, nullptr);
  EXPECT_PIXEL(s[0], 10, 10, RED, 0);
  // 49.2 x 36 at (16.4, 12).
  EXPECT_PIXEL(s[1], 20, 14, RED, 0);
  EXPECT_PIXEL(s[1], 10, 10, BLACK, 0);
  EXPECT_PIXEL(s[1], 70, 30, BLACK, 0);
  EXPECT_PIXEL(s[1], 36, 13, NAVY, 0);
  EXPECT_PIXEL(s[2], 41, 30, BLACK, 0);
  expectGolden(s, "rectangle_out");
}

TEST_F(TransitionTest, RectangleInGrowsTheWindowOntoTheNewScene) {
  auto t = std::make_shared<RectangleTransition>(Transition::IN, 0.5, 0x00FF0000);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 41, 30, RED, 0);
  // 32.8 x 24 at (24.6, 18).
  EXPECT_PIXEL(s[1], 40, 30, MAGENTA, 0);
  EXPECT_PIXEL(s[1], 25, 18, DARK_GREEN, 0);
  EXPECT_PIXEL(s[1], 23, 30, RED, 0);
  EXPECT_PIXEL(s[1], 40, 17, RED, 0);
  EXPECT_PIXEL(s[2], 0, 0, DARK_GREEN, 0);
  expectGolden(s, "rectangle_in");
}

TEST_F(TransitionTest, CircleOutShrinksAroundTheIntegerHalfSize) {
  auto t = std::make_shared<CircleTransition>(Transition::OUT, 0.5);
  // Centre (20 x 2, 15 x 2) = (40, 30); radius ceil(sqrt(40² + 30²)) = 50.
  EXPECT_EQ(t->beginRadius, 50);
  auto s = run(t, nullptr);
  EXPECT_PIXEL(s[0], 0, 0, NAVY, 0);
  // Radius 30 at 40 %.
  EXPECT_PIXEL(s[1], 24, 20, RED, 0);
  EXPECT_PIXEL(s[1], 2, 2, BLACK, 0);
  EXPECT_PIXEL(s[1], 68, 30, 0xFFFFFFFF, 0);  // the whole pixel within 29.1 of the centre
  EXPECT_PIXEL(s[1], 71, 30, BLACK, 0);       // beyond 31
  EXPECT_PIXEL(s[2], 40, 30, BLACK, 0);
  expectGolden(s, "circle_out");
}

TEST_F(TransitionTest, CircleInOpensOntoTheNewScene) {
  auto t = std::make_shared<CircleTransition>(Transition::IN, 0.5);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 40, 30, BLACK, 0);
  EXPECT_PIXEL(s[1], 40, 30, MAGENTA, 0);  // radius 20
  EXPECT_PIXEL(s[1], 10, 10, BLACK, 0);
  EXPECT_PIXEL(s[1], 21, 30, DARK_GREEN, 0);  // 18.5 from the centre
  // At the full radius of 50 the corners, 51.6 from the centre, stay in the colour.
  EXPECT_PIXEL(s[2], 81, 59, BLACK, 0);
  EXPECT_PIXEL(s[2], 81, 30, DARK_GREEN, 0);
  expectGolden(s, "circle_in");
}

TEST_F(TransitionTest, BlindsOutWidenFromTheLeftOfEachSlot) {
  auto t = std::make_shared<BlindsTransition>(Transition::OUT, 0.5, 10, static_cast<std::int32_t>(0xFF000000u));
  EXPECT_DOUBLE_EQ(t->endBlindWidth, 8.2);
  auto s = run(t, nullptr);
  EXPECT_PIXEL(s[0], 1, 12, NAVY, 0);
  // Blinds 3.28 wide at 8.2 k.
  EXPECT_PIXEL(s[1], 1, 12, BLACK, 0);
  EXPECT_PIXEL(s[1], 9, 12, BLACK, 0);
  EXPECT_PIXEL(s[1], 13, 12, RED, 0);
  EXPECT_PIXEL(s[1], 5, 12, NAVY, 0);
  EXPECT_PIXEL(s[2], 7, 12, BLACK, 0);
  expectGolden(s, "blinds_out");
}

TEST_F(TransitionTest, BlindsInNarrowTowardTheRightOfEachSlot) {
  auto t = std::make_shared<BlindsTransition>(Transition::IN, 0.5, 10, 0);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 1, 12, BLACK, 0);
  // Blinds 4.92 wide from 8.2 k + 3.28 to 8.2 (k + 1).
  EXPECT_PIXEL(s[1], 1, 12, DARK_GREEN, 0);
  EXPECT_PIXEL(s[1], 6, 12, BLACK, 0);
  EXPECT_PIXEL(s[1], 9, 12, DARK_GREEN, 0);
  EXPECT_PIXEL(s[2], 6, 12, DARK_GREEN, 0);
  expectGolden(s, "blinds_in");
}

TEST_F(TransitionTest, BubblesOutGrowOnTheirGrid) {
  BubblesTransition::random = [] { return 0.0; };
  auto t = std::make_shared<BubblesTransition>(Transition::OUT, 0.5);
  auto s = run(t, nullptr);
  // 82 x 60, 50 bubbles: 6 rows of 8, cells of 10, grid from (1, 0), end radius 15.
  EXPECT_EQ(t->bubblePositions.size(), 48u);
  EXPECT_DOUBLE_EQ(t->endRadius, 15);
  EXPECT_DOUBLE_EQ(t->bubblePositions[0].x, 1);
  EXPECT_DOUBLE_EQ(t->bubblePositions[9].x, 11);
  EXPECT_DOUBLE_EQ(t->bubblePositions[9].y, 10);
  EXPECT_PIXEL(s[0], 1, 0, NAVY, 0);
  // Radius 6.
  EXPECT_PIXEL(s[1], 1, 0, BLACK, 0);
  EXPECT_PIXEL(s[1], 11, 11, BLACK, 0);
  // Cell middles lie 7.07 from the nearest centres; their pixels are touched
  // only by the antialiased rims.
  EXPECT_PIXEL(s[1], 6, 5, NAVY, 12);
  EXPECT_PIXEL(s[1], 16, 15, RED, 24);
  EXPECT_PIXEL(s[2], 6, 5, BLACK, 0);
  expectGolden(s, "bubbles_out");
}

TEST_F(TransitionTest, BubblesInAreHolesOntoTheNewScene) {
  BubblesTransition::random = [] { return 0.0; };
  auto t = std::make_shared<BubblesTransition>(Transition::IN, 0.5);
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 1, 10, BLACK, 0);
  EXPECT_PIXEL(s[1], 1, 10, DARK_GREEN, 0);
  EXPECT_PIXEL(s[1], 31, 21, MAGENTA, 0);
  EXPECT_PIXEL(s[1], 6, 5, BLACK, 12);
  EXPECT_PIXEL(s[2], 6, 5, DARK_GREEN, 0);
  expectGolden(s, "bubbles_in");
}

TEST_F(TransitionTest, PixelizeOutSamplesOnePixelPerBlock) {
  auto t = std::make_shared<PixelizeTransition>(0.5, 1, 15);
  auto s = run(t, nullptr);
  EXPECT_PIXEL(s[0], 5, 6, NAVY, 0);
  // Size 6: 14 x 10 blocks from (-1, 0); block (1, 1) covers x 5..10, y 6..11
  // and takes pixel (8, 9), which is red.
  EXPECT_PIXEL(s[1], 5, 6, RED, 0);
  EXPECT_PIXEL(s[1], 10, 11, RED, 0);
  EXPECT_PIXEL(s[1], 4, 6, NAVY, 0);
  // Size 15: 6 x 4 blocks from (-4, 0); block (1, 1) covers x 11..25, y 15..29
  // and takes pixel (18, 22).
  EXPECT_EQ(t->c, 6);
  EXPECT_EQ(t->r, 4);
  EXPECT_EQ(t->xOverflow, 8);
  EXPECT_EQ(t->halfSize, 7);
  EXPECT_PIXEL(s[2], 11, 29, RED, 0);
  EXPECT_PIXEL(s[2], 25, 15, RED, 0);
  EXPECT_PIXEL(s[2], 10, 20, NAVY, 0);
  expectGolden(s, "pixelize_out");
}

TEST_F(TransitionTest, PixelizeInResolvesTheNewScene) {
  auto t = std::make_shared<PixelizeTransition>(0.5, 15, 1);
  auto s = run(nullptr, t);
  // Size 9 at 40 %: 10 x 7 blocks from (-4, -1.5); block (4, 3) covers
  // x 32..40, y 25..33 and takes pixel (36, 29).
  EXPECT_PIXEL(s[1], 32, 25, MAGENTA, 0);
  EXPECT_PIXEL(s[1], 31, 25, DARK_GREEN, 0);
  EXPECT_PIXEL(s[2], 30, 20, MAGENTA, 0);
  EXPECT_PIXEL(s[2], 29, 20, DARK_GREEN, 0);
  expectGolden(s, "pixelize_in");
}

TEST_F(TransitionTest, SlideLeftMovesBothPicturesRight) {
  auto t = std::make_shared<SlideTransition>(engine->master, engine->colorLayer, 0.5, SlideTransition::SLIDE_LEFT);
  EXPECT_TRUE(t->direction.empty());
  auto s = run(nullptr, t);
  EXPECT_PIXEL(s[0], 10, 10, RED, 0);
  // Old picture at x 32.8, new one at -49.2.
  EXPECT_PIXEL(s[1], 45, 12, RED, 0);
  EXPECT_PIXEL(s[1], 10, 30, DARK_GREEN, 0);
  EXPECT_PIXEL(s[1], 4, 30, MAGENTA, 0);
  EXPECT_PIXEL(s[2], 40, 30, MAGENTA, 0);
  expectGolden(s, "slide_left");
}

TEST_F(TransitionTest, SlideOffsetsFollowTheDirection) {
  struct Case {
    std::string dir;
    double newTx, newTy, tx, ty;
  } cases[] = {{"up", 0, -60, 0, 60}, {"down", 0, 60, 0, -60}, {"left", -82, 0, 82, 0}, {"right", 82, 0, -82, 0}};
  for (const auto& c : cases) {
    SlideTransition t(engine->master, engine->colorLayer, 1, c.dir);
    EXPECT_EQ(t.newSceneMatrix.tx, c.newTx) << c.dir;
    EXPECT_EQ(t.newSceneMatrix.ty, c.newTy) << c.dir;
    EXPECT_EQ(t.tx, c.tx) << c.dir;
    EXPECT_EQ(t.ty, c.ty) << c.dir;
    EXPECT_FALSE(t.isComplete());
  }
}

TEST_F(TransitionTest, UnknownDirectionsAreReportedWhereTheyAreChecked) {
  RectangleTransition rect(Transition::THROUGH, 1, 0);
  EXPECT_TRUE(rect.isComplete());
  EXPECT_TRUE(loggedContaining("Invalid transition direction: through"));
  BlindsTransition blinds("sideways", 1, 10, 0);
  EXPECT_TRUE(blinds.isComplete());
  EXPECT_TRUE(loggedContaining("Invalid transition direction: sideways"));
  SlideTransition slide(engine->master, engine->colorLayer, 1, "diagonal");
  EXPECT_TRUE(slide.isComplete());
  EXPECT_TRUE(loggedContaining("Invalid slide direction: diagonal"));
  // The circle and the bubbles stay silent.
  logged.clear();
  CircleTransition circle("through", 1);
  BubblesTransition bubbles("through", 1);
  EXPECT_FALSE(circle.isComplete());
  EXPECT_EQ(circle.beginRadius, 0);
  EXPECT_EQ(circle.endRadius, 0);
  EXPECT_FALSE(bubbles.isComplete());
  EXPECT_TRUE(logged.empty());
}

TEST_F(TransitionTest, BaseLifecycle) {
  Transition none(0);
  EXPECT_TRUE(none.isActive());
  EXPECT_TRUE(none.isComplete());
  Transition t(1.5);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(t.isComplete());
  EXPECT_EQ(t.getDuration(), 1.5);
  t.stop();
  EXPECT_TRUE(t.isComplete());
  t.reset();
  EXPECT_FALSE(t.isComplete());
  t.active = true;
  t.deactivate();
  EXPECT_FALSE(t.isActive());
}

TEST_F(TransitionTest, UnderAMillisecondCompletesAtOnce) {
  FadeOutTransition t(0.0004);
  t.start();
  EXPECT_TRUE(t.isComplete());
  t.cleanup();
}

TEST_F(TransitionTest, ReusedCrossfadeShowsWhiteWithoutItsSource) {
  auto t = std::make_shared<CrossfadeTransition>(engine->root, 0.5);
  t->start();
  t->cleanup();
  EXPECT_EQ(t->oldImg, nullptr);
  t->reset();
  t->start();
  EXPECT_EQ(t->bitmap->getPixel32(10, 10), 0xFFFFFFFFu);
  t->cleanup();
}

TEST_F(TransitionTest, CreatedByName) {
  auto& reg = runtime::Registry::global();
  registerTransitionClasses(reg);
  auto blinds = std::dynamic_pointer_cast<BlindsTransition>(reg.create(
      "com.zorbyne.graphics.transitions.BlindsTransition", {runtime::Dynamic("out"), runtime::Dynamic(1.0)}));
  ASSERT_TRUE(blinds);
  EXPECT_EQ(blinds->numBlinds, 10);
  auto bubbles = std::dynamic_pointer_cast<BubblesTransition>(reg.create(
      "com.zorbyne.graphics.transitions.BubblesTransition", {runtime::Dynamic("in"), runtime::Dynamic(1.0)}));
  ASSERT_TRUE(bubbles);
  EXPECT_EQ(bubbles->numBubbles, 50);
  EXPECT_EQ(bubbles->color, static_cast<std::int32_t>(0xFF000000u));
}

TEST_F(TransitionTest, FadeOutThenFadeInNeverShowsEitherSceneUnfaded) {
  engine->switchScene(2, std::make_shared<FadeOutTransition>(0.1), std::make_shared<FadeInTransition>(0.1));
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 12 && (engine->leave || engine->enter); ++i) seen.push_back(frame(20)->getPixel32(10, 10));
  ASSERT_GE(seen.size(), 10u);
  // Darker and darker red, black while the scene changes, then lighter and lighter green.
  std::size_t k = 0;
  while (k < seen.size() && (seen[k] & 0xFFFF) == 0 && seen[k] != BLACK) ++k;
  ASSERT_LT(k, seen.size());
  EXPECT_EQ(seen[k], BLACK);
  for (std::size_t i = 1; i < k; ++i) EXPECT_LT((seen[i] >> 16) & 0xFF, (seen[i - 1] >> 16) & 0xFF);
  for (std::size_t i = k; i < seen.size(); ++i) {
    EXPECT_NE(seen[i], RED);
    EXPECT_EQ((seen[i] >> 16) & 0xFF, 0u) << i;
  }
  EXPECT_EQ(frame(20)->getPixel32(10, 10), DARK_GREEN);
}
