// Script calls for scenes and transitions, physics units, the camera and screen,
// and the keys, controls and mouse.
#include <gtest/gtest.h>

#include <functional>

#include "../graphics/EffectsFixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/transitions/BlindsTransition.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/CircleTransition.h"
#include "zorbyne/graphics/transitions/CrossfadeTransition.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/graphics/transitions/PixelizeTransition.h"
#include "zorbyne/graphics/transitions/RectangleTransition.h"
#include "zorbyne/graphics/transitions/SlideTransition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace {

using zorbyne::Engine;
using zorbyne::EngineStatics;
using zorbyne::Input;
using zorbyne::behavior::Script;
namespace tr = zorbyne::graphics::transitions;
using Maker = std::function<Script::TransitionPtr(double)>;

// Opaque black, with 0xFF in the top byte. The value does not fit a signed 32-bit integer, so it
// is written unsigned and cast, which gives -16777216. Makers called without a colour are expected
// to store exactly this, while a colour that is passed, such as 0x6D1102, is kept as given, with
// no top byte added.
constexpr std::int32_t BLACK = static_cast<std::int32_t>(0xFF000000u);

// A maker reduced to one parameter, its duration, so that a single loop can try all of them. The
// name is there for the failure messages.
struct MakerCase {
  const char* name;
  Maker make;
};

// Lambdas are needed where a maker takes more than a duration, because default arguments are lost
// when a function is stored in a `std::function`. The table is static, so the returned reference
// stays valid and other tests can loop over it.
const std::vector<MakerCase>& makers() {
  static const std::vector<MakerCase> all = {
      {"fadeOut", [](double d) { return Script::createFadeOut(d); }},
      {"fadeIn", [](double d) { return Script::createFadeIn(d, 0x000066); }},
      {"crossfade", [](double d) { return Script::createCrossfadeTransition(d); }},
      {"blindsOut", [](double d) { return Script::createBlindsOut(d); }},
      {"blindsIn", [](double d) { return Script::createBlindsIn(d, 0x6D1102); }},
      {"bubblesOut", [](double d) { return Script::createBubblesOut(d); }},
      {"bubblesIn", [](double d) { return Script::createBubblesIn(d); }},
      {"circleOut", [](double d) { return Script::createCircleOut(d); }},
      {"circleIn", [](double d) { return Script::createCircleIn(d); }},
      {"rectangleOut", [](double d) { return Script::createRectangleOut(d); }},
      {"rectangleIn", [](double d) { return Script::createRectangleIn(d); }},
      {"pixelizeOut", [](double d) { return Script::createPixelizeOut(d, 7); }},
      {"pixelizeIn", [](double d) { return Script::createPixelizeIn(d, 7); }},
      {"slideUp", [](double d) { return Script::createSlideUpTransition(d); }},
      {"slideDown", [](double d) { return Script::createSlideDownTransition(d); }},
      {"slideLeft", [](double d) { return Script::createSlideLeftTransition(d); }},
      {"slideRight", [](double d) { return Script::createSlideRightTransition(d); }},
  };
  return all;
}

// Gives null when the transition is of another kind, so asserting the result checks the kind and
// also guards the member reads that follow.
template <class T>
std::shared_ptr<T> as(const Script::TransitionPtr& t) {
  return std::dynamic_pointer_cast<T>(t);
}

TEST(TransitionMakers, MakeTheStatedKindsWithTheirParameters) {
  auto fo = as<tr::FadeOutTransition>(Script::createFadeOut(0.25));
  ASSERT_TRUE(fo);
  EXPECT_EQ(fo->color, BLACK);
  EXPECT_EQ(fo->duration, 0.25);
  auto fi = as<tr::FadeInTransition>(Script::createFadeIn(1, 0x6D1102));
  ASSERT_TRUE(fi);
  EXPECT_EQ(fi->color, 0x6D1102);

  auto bo = as<tr::BlindsTransition>(Script::createBlindsOut(1));
  auto bi = as<tr::BlindsTransition>(Script::createBlindsIn(1, 0x000066));
  ASSERT_TRUE(bo && bi);
  EXPECT_EQ(bo->direction, "out");
  EXPECT_EQ(bi->direction, "in");
  EXPECT_EQ(bo->numBlinds, 10);
  EXPECT_EQ(bo->color, BLACK);
  EXPECT_EQ(bi->color, 0x000066);

  auto uo = as<tr::BubblesTransition>(Script::createBubblesOut(1));
  auto ui = as<tr::BubblesTransition>(Script::createBubblesIn(1, 0x123456));
  ASSERT_TRUE(uo && ui);
  EXPECT_EQ(uo->direction, "out");
  EXPECT_EQ(ui->direction, "in");
  EXPECT_EQ(uo->numBubbles, 50);
  EXPECT_EQ(ui->color, 0x123456);

  auto co = as<tr::CircleTransition>(Script::createCircleOut(1));
  auto ci = as<tr::CircleTransition>(Script::createCircleIn(1, 5));
  ASSERT_TRUE(co && ci);
  EXPECT_EQ(co->direction, "out");
  EXPECT_EQ(ci->direction, "in");
  EXPECT_EQ(co->color, BLACK);
  EXPECT_EQ(ci->color, 5);

  auto ro = as<tr::RectangleTransition>(Script::createRectangleOut(1));
  auto ri = as<tr::RectangleTransition>(Script::createRectangleIn(1, 7));
  ASSERT_TRUE(ro && ri);
  EXPECT_EQ(ro->direction, "out");
  EXPECT_EQ(ri->direction, "in");
  EXPECT_EQ(ri->color, 7);

  // The pixel size passed has no effect.
  for (std::int32_t size : {0, 3, 40}) {
    // Out grows the pixels from 1 to 15 and in shrinks them from 15 to 1, so the entering scene
    // starts at the size where the leaving one stopped. Sizes 0, 3 and 40 must all give these
    // numbers.
    auto po = as<tr::PixelizeTransition>(Script::createPixelizeOut(1, size));
    auto pi = as<tr::PixelizeTransition>(Script::createPixelizeIn(1, size));
    ASSERT_TRUE(po && pi);
    EXPECT_EQ(po->beginPixelSize, 1);
    EXPECT_EQ(po->endPixelSize, 15);
    EXPECT_EQ(pi->beginPixelSize, 15);
    EXPECT_EQ(pi->endPixelSize, 1);
  }

  EXPECT_TRUE(as<tr::CrossfadeTransition>(Script::createCrossfadeTransition(1)));
  // Only the kind is checked here; the offsets for each direction are checked in the SlideMakers
  // test.
  for (const char* dir : {"up", "down", "left", "right"})
    EXPECT_TRUE(as<tr::SlideTransition>(Script::createSlideTransition(1, dir))) << dir;
}

TEST(TransitionMakers, EveryMakerGivesANewUnstartedTransitionAndZeroIsCompleteAtOnce) {
  for (const auto& m : makers()) {
    // A transition carries its own progress, so two calls must not share an object: one that had
    // already run would be complete when used again.
    auto a = m.make(0.5), b = m.make(0.5);
    ASSERT_TRUE(a) << m.name;
    EXPECT_NE(a, b) << m.name;
    EXPECT_FALSE(a->isComplete()) << m.name;
    EXPECT_FALSE(a->isActive()) << m.name;
    // With a duration of zero it is complete without ever having been started.
    EXPECT_TRUE(m.make(0)->isComplete()) << m.name;
  }
}

TEST(SlideMakers, ShiftTheNewSceneByTheDrawingSizeInTheirDirection) {
  // These must be set before the makers run, since the offsets are read straight after making,
  // with nothing started. The drawing size is 40 x 2 = 80 by 30 x 2 = 60, so up gives ty 60, down
  // -60, left tx 80 and right -80.
  EngineStatics::screenWidth = 40;
  EngineStatics::screenHeight = 30;
  EngineStatics::SCALE = 2;
  struct Case {
    Maker make;
    double tx, ty;
  } cases[] = {
      {Script::createSlideUpTransition, 0, 60},
      {Script::createSlideDownTransition, 0, -60},
      {Script::createSlideLeftTransition, 80, 0},
      {Script::createSlideRightTransition, -80, 0},
  };
  for (const auto& c : cases) {
    auto s = as<tr::SlideTransition>(c.make(1));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tx, c.tx);
    EXPECT_EQ(s->ty, c.ty);
  }
  // This test has no fixture to restore the screen size and scale, so it does so itself.
  Engine::resetStatics();
}

class ScreenCalls : public ::testing::Test {
 protected:
  // The tests write straight into process-wide statics. Without this reset a scale, a camera
  // position or a held key would carry over into the next test.
  void TearDown() override {
    Engine::resetStatics();
    Input::resetStatics();
  }
};

TEST_F(ScreenCalls, PhysicsUnitsUseThePhysicsScale) {
  // Physical units are pixels divided by the scale. The scale starts at 10, so 32 gives 3.2; at
  // 20, 10 gives 0.5. It is read at each call, so a change takes effect at once.
  EXPECT_DOUBLE_EQ(Script::toPhysicalUnits(32), 3.2);
  EXPECT_DOUBLE_EQ(Script::toPixelUnits(3.2), 32);
  EngineStatics::physicsScale = 20;
  EXPECT_DOUBLE_EQ(Script::toPhysicalUnits(10), 0.5);
  EXPECT_DOUBLE_EQ(Script::toPixelUnits(0.5), 10);
}

TEST_F(ScreenCalls, ScreenAndMouseArithmetic) {
  EngineStatics::SCALE = 2;
  // The camera is held in scaled pixels and the screen size in unscaled ones. Hence x is 300 / 2 =
  // 150 and the centre is 150 + 320 / 2 = 310; for y, 25 and 25 + 120 = 145.
  EngineStatics::cameraX = 300;
  EngineStatics::cameraY = 50;
  EngineStatics::screenWidth = 320;
  EngineStatics::screenHeight = 240;
  EXPECT_EQ(Script::getScreenX(), 150);
  EXPECT_EQ(Script::getScreenY(), 25);
  EXPECT_EQ(Script::getScreenXCenter(), 310);
  EXPECT_EQ(Script::getScreenYCenter(), 145);
  EXPECT_EQ(Script::getScreenWidth(), 320);
  EXPECT_EQ(Script::getScreenHeight(), 240);

  // The mouse is held in scaled pixels too, and the division keeps the fraction: 41 / 2 = 20.5.
  Input::mouseX = 41;
  Input::mouseY = 8;
  EXPECT_EQ(Script::getMouseX(), 20.5);
  EXPECT_EQ(Script::getMouseY(), 4);
  for (double cam : {0.0, 17.0, 1000.0}) {
    EngineStatics::cameraX = cam;
    EngineStatics::cameraY = cam * 2;
    EXPECT_EQ(Script::getMouseWorldX(), Script::getMouseX() + Script::getScreenX());
    EXPECT_EQ(Script::getMouseWorldY(), Script::getMouseY() + Script::getScreenY());
  }
  // The loop leaves the camera at 1000 and 2000, so the world position is 20.5 + 500 and 4 + 1000.
  EXPECT_EQ(Script::getMouseWorldX(), 520.5);
  EXPECT_EQ(Script::getMouseWorldY(), 1004);

  Input::mouseDown = true;
  Input::mousePressed = false;
  Input::mouseReleased = true;
  EXPECT_TRUE(Script::isMouseDown());
  EXPECT_FALSE(Script::isMousePressed());
  EXPECT_TRUE(Script::isMouseReleased());

  // Four different values, so that a getter reading the wrong field is noticed.
  Script::mpx = 3;
  Script::mpy = 4;
  Script::mrx = 5;
  Script::mry = 6;
  EXPECT_EQ(Script::getMousePressedX(), 3);
  EXPECT_EQ(Script::getMousePressedY(), 4);
  EXPECT_EQ(Script::getMouseReleasedX(), 5);
  EXPECT_EQ(Script::getMouseReleasedY(), 6);
  Script::resetStatics();
  EXPECT_EQ(Script::getMousePressedX(), 0);
}

TEST_F(ScreenCalls, OffscreenToleranceTakesTopLeftBottomRight) {
  // The order is not the clockwise one known from CSS: left comes second and right last. Four
  // different values would show a swapped pair.
  Script::setOffscreenTolerance(1, 2, 3, 4);
  EXPECT_EQ(EngineStatics::paddingTop, 1);
  EXPECT_EQ(EngineStatics::paddingLeft, 2);
  EXPECT_EQ(EngineStatics::paddingBottom, 3);
  EXPECT_EQ(EngineStatics::paddingRight, 4);
}

TEST_F(ScreenCalls, DebugDrawingSwitch) {
  Script::enableDebugDrawing();
  EXPECT_TRUE(EngineStatics::DEBUG_DRAW);
  Script::disableDebugDrawing();
  EXPECT_FALSE(EngineStatics::DEBUG_DRAW);
}

TEST_F(ScreenCalls, KeysAndControls) {
  Input::define("jump", {32});
  Input::define("iCTRL", {17});
  Input::define("iCOMMAND", {15});
  Input::define("iSHIFT", {16});
  EXPECT_FALSE(Script::isKeyDown("jump"));
  Script::simulateKeyPress("jump");
  EXPECT_TRUE(Script::isKeyDown("jump"));
  EXPECT_TRUE(Script::isKeyPressed("jump"));
  EXPECT_FALSE(Script::isKeyReleased("jump"));
  // Moves input on by a frame: `pressed` holds only for the frame of the press, while `down` lasts
  // until the release. The release below is seen at once, without another update.
  Input::update();
  EXPECT_FALSE(Script::isKeyPressed("jump"));
  EXPECT_TRUE(Script::isKeyDown("jump"));
  Script::simulateKeyRelease("jump");
  EXPECT_TRUE(Script::isKeyReleased("jump"));
  EXPECT_FALSE(Script::isKeyDown("jump"));

  EXPECT_FALSE(Script::isCtrlDown());
  Script::simulateKeyPress("iCOMMAND");
  EXPECT_TRUE(Script::isCtrlDown());
  // Let go first, so that the next true can come only from iCTRL. Either control on its own counts
  // as Ctrl.
  Script::simulateKeyRelease("iCOMMAND");
  Script::simulateKeyPress("iCTRL");
  EXPECT_TRUE(Script::isCtrlDown());
  EXPECT_FALSE(Script::isShiftDown());
  Script::simulateKeyPress("iSHIFT");
  EXPECT_TRUE(Script::isShiftDown());
}

TEST_F(ScreenCalls, WithoutAnEngineTheSceneCallsDoNothing) {
  // With no engine set, each of these calls must return without touching one, and the getters fall
  // back to 0 and an empty name.
  Script::switchScene(2);
  Script::reloadCurrentScene();
  Script::loadAtlas(1);
  Script::startShakingScreen();
  Script::toggleFullScreen();
  EXPECT_FALSE(Script::isTransitioning());
  EXPECT_EQ(Script::getCurrentScene(), 0);
  EXPECT_EQ(Script::getCurrentSceneName(), "");
}

// ---- against a running engine ----

class EngineCalls : public effectstest::EffectsTest {
 protected:
  // Frames of 100 ms until the switch has finished; false when it never does.
  bool finish() {
    for (int i = 0; i < 40; ++i) {
      frame(100);
      // The end of the transition is not enough: the scene must exist and be the one asked for.
      // For a reload the ID matches from the start, so there the transition decides. A frame
      // always runs before the first check, and the limit is 40 x 100 ms = 4 seconds.
      if (!Script::isTransitioning() && engine->scene && engine->scene->ID == engine->sceneToEnter) return true;
    }
    return false;
  }
};

TEST_F(EngineCalls, EveryMakerRunsASceneSwitchToTheEnd) {
  std::int32_t to = 2;
  for (const auto& m : makers()) {
    // Two separate objects, because both run during the same switch and each must reach its own
    // end. Every maker is tried on both sides, the "in" kinds for leaving as well.
    auto leave = m.make(0.3), enter = m.make(0.3);
    Script::switchScene(to, leave, enter);
    EXPECT_TRUE(Script::isTransitioning()) << m.name;
    ASSERT_TRUE(finish()) << m.name;
    EXPECT_TRUE(leave->isComplete()) << m.name;
    EXPECT_TRUE(enter->isComplete()) << m.name;
    EXPECT_EQ(Script::getCurrentScene(), to) << m.name;
    // The engine starts in scene 1, so alternating between 2 and 1 makes every round a real change
    // of scene.
    to = to == 2 ? 1 : 2;
  }
}

TEST_F(EngineCalls, SwitchDuringATransitionChangesNothing) {
  Script::switchScene(2, Script::createFadeOut(0.5), nullptr);
  // Only 100 ms of the 0.5 second fade have passed, so the second request comes in the middle of
  // the switch. It is dropped, not queued: the target stays 2, and 2 is the scene entered.
  frame(100);
  ASSERT_TRUE(Script::isTransitioning());
  Script::switchScene(1, nullptr, nullptr);
  EXPECT_EQ(engine->sceneToEnter, 2);
  ASSERT_TRUE(finish());
  EXPECT_EQ(Script::getCurrentScene(), 2);
  // The earlier switch has finished, so this one is accepted. A reload takes the current scene as
  // its target, which is why `sceneToEnter` is still 2.
  Script::reloadCurrentScene(nullptr, Script::createFadeIn(0.2));
  EXPECT_EQ(engine->sceneToEnter, 2);
  ASSERT_TRUE(finish());
  EXPECT_EQ(Script::getCurrentScene(), 2);
}

TEST_F(EngineCalls, SceneFactsAtlasesShakeAndFullScreen) {
  EXPECT_EQ(Script::getCurrentScene(), 1);
  EXPECT_EQ(Script::getCurrentSceneName(), engine->scene->name);
  EXPECT_EQ(Script::getSceneWidth(), engine->scene->sceneWidth);
  EXPECT_EQ(Script::getSceneHeight(), engine->scene->sceneHeight);
  EXPECT_EQ(Script::getStageWidth(), EngineStatics::stage->stageWidth());
  EXPECT_EQ(Script::getStageHeight(), EngineStatics::stage->stageHeight());

  // Requests are only noted for the engine to act on, and asking twice for atlas 4 leaves one
  // entry. Loads and unloads are kept apart.
  Script::loadAtlas(4);
  Script::loadAtlas(4);
  Script::unloadAtlas(5);
  EXPECT_EQ(engine->atlasesToLoad.size(), 1u);
  EXPECT_EQ(engine->atlasesToLoad.count(4), 1u);
  EXPECT_EQ(engine->atlasesToUnload.count(5), 1u);

  Script::startShakingScreen();
  EXPECT_TRUE(engine->isShaking);
  // The defaults. The duration is given in seconds and kept in milliseconds: 1.25 becomes 1250
  // further down, and the default comes to 500.
  EXPECT_EQ(engine->shakeIntensity, 0.05);
  EXPECT_EQ(engine->shakeTimer, 500);
  Script::stopShakingScreen();
  EXPECT_FALSE(engine->isShaking);
  Script::startShakingScreen(0.2, 1.25);
  EXPECT_EQ(engine->shakeIntensity, 0.2);
  EXPECT_EQ(engine->shakeTimer, 1250);
  Script::stopShakingScreen();
}

TEST_F(EngineCalls, GravityIsTheEnginesInOneSharedVector) {
  Script::setGravity(0, 9.8);
  auto* g = Script::getGravity();
  EXPECT_EQ(g->x, 0);
  EXPECT_EQ(g->y, 9.8);
  Script::setGravity(-2, 5);
  // The same vector is handed out again with new numbers, so a caller that wants to keep an
  // earlier gravity must copy x and y and not the pointer.
  EXPECT_EQ(Script::getGravity(), g);
  EXPECT_EQ(g->x, -2);
  EXPECT_EQ(g->y, 5);
  ASSERT_NE(engine->content, nullptr);
  EXPECT_EQ(engine->content->gravityX, -2);
  EXPECT_EQ(engine->content->gravityY, 5);
  Script::enableContinuousCollisions();
  EXPECT_TRUE(box2D::dynamics::B2World::m_continuousPhysics);
  // The switch is a static of the physics world and would otherwise stay on for tests that run
  // later in the same process.
  box2D::dynamics::B2World::m_continuousPhysics = false;
}

}  // namespace
