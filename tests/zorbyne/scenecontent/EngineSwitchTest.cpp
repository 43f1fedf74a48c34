// The engine object on the shipped content: beginning reads the game data, switches
// tear the old scene down and enter the new one on the next frame, unknown ids fall
// back to the initial scene, and a missing initial scene stops the frames.
#include <set>

#include "../engine/EngineFixture.h"
#include "platform/assets/Assets.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"

using namespace enginetest;

namespace {

class ContentEngineTest : public ShippedContentTest {
 protected:
  std::int32_t loadedID() const { return engine->content && engine->content->scene ? engine->content->scene->ID : -1; }
  // The engine started and playing scene 14, its content built.
  void startInScene14() {
    start();
    engine->switchScene(14);
    frame(16);
    ASSERT_NE(engine->content, nullptr);
  }
  bool loggedText(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// A scene named ahead is read once a frame has been shown, in its spare time, and
// entering it then does not read it again; the running scene is not read ahead, and
// a scene entered again later is read again.
TEST_F(ContentEngineTest, ASceneNamedAheadIsReadOnceAFrameIsShownNotWhenEntered) {
  start();
  auto next = zorbyne::models::GameModel::instance->scenes.at(14);
  zorbyne::io::SceneReader(*next).load();
  const std::int32_t width = next->sceneWidth;
  constexpr std::int32_t kMarked = -7;  // a value no reading leaves
  next->sceneWidth = kMarked;
  engine->prepareScene(14);
  frame(16);
  EXPECT_EQ(next->sceneWidth, kMarked);
  window->onFrameShown.dispatch();
  EXPECT_EQ(next->sceneWidth, width);
  next->sceneWidth = kMarked;
  engine->switchScene(14);
  frame(16);
  ASSERT_EQ(loadedID(), 14);
  EXPECT_EQ(engine->sceneWidth, kMarked);
  engine->prepareScene(14);
  window->onFrameShown.dispatch();
  EXPECT_EQ(next->sceneWidth, kMarked);
  engine->switchScene(zorbyne::Config::initSceneID);
  frame(16);
  engine->switchScene(14);
  frame(16);
  EXPECT_EQ(engine->sceneWidth, width);
}

TEST_F(ContentEngineTest, SwitchingEntersTheNextSceneOnTheNextFrame) {
  start();
  ASSERT_NE(zorbyne::Data::instance, nullptr);
  EXPECT_EQ(loadedID(), zorbyne::Config::initSceneID);

  engine->switchScene(14);
  EXPECT_TRUE(loggedText("Switching to scene 14"));
  EXPECT_EQ(loadedID(), zorbyne::Config::initSceneID);  // not before the frame
  frame(16);
  EXPECT_EQ(loadedID(), 14);
  EXPECT_FALSE(engine->content->allActors.empty());
  // The scene's background colour fills the colour layer.
  auto bg = std::dynamic_pointer_cast<zorbyne::models::background::ColorBackground>(
      zorbyne::models::GameModel::instance->scenes.at(14)->colorBackground);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(engine->scene->colorBackground, bg);
  EXPECT_FALSE(engine->colorLayer->graphics().empty());
  for (int i = 0; i < 10; ++i) frame(16);

  // -1 and an id that names no scene load the initial scene.
  engine->switchScene(-1);
  frame(16);
  EXPECT_EQ(loadedID(), zorbyne::Config::initSceneID);
  engine->switchScene(987654);
  frame(16);
  EXPECT_EQ(loadedID(), zorbyne::Config::initSceneID);
  EXPECT_TRUE(engine->frameHandlerActive());
}

TEST_F(ContentEngineTest, TheNextScenesImagesDecodeWhileTheSwitchStartsAndAreTakenByItsLoad) {
  start();
  engine->switchScene(14);
  const std::size_t ahead = platform::Assets::settleDecodedAhead();
  frame(16);
  ASSERT_EQ(loadedID(), 14);
  EXPECT_EQ(platform::Assets::settleDecodedAhead(), 0u);
  // Every sheet of the placed actors' sprites and every frame of the layers' backgrounds.
  std::set<std::int32_t> sprites;
  for (const auto& [id, placed] : *engine->scene->actors) {
    auto* type = dynamic_cast<zorbyne::models::actor::ActorType*>(placed->actorType.get());
    ASSERT_NE(type, nullptr);
    sprites.insert(type->spriteID);
  }
  std::size_t expected = 0;
  for (std::int32_t id : sprites) {
    auto sprite =
        std::dynamic_pointer_cast<zorbyne::models::actor::Sprite>(zorbyne::Data::instance->resources->get(id));
    ASSERT_NE(sprite, nullptr);
    expected += sprite->animations.size();
  }
  for (const auto& [id, layer] : *engine->scene->layers) {
    auto* bl = dynamic_cast<zorbyne::models::scene::layers::BackgroundLayer*>(layer.get());
    if (!bl) continue;
    auto bg = std::dynamic_pointer_cast<zorbyne::models::background::ImageBackground>(
        zorbyne::Data::instance->resources->get(bl->resourceID));
    ASSERT_NE(bg, nullptr);
    expected += static_cast<std::size_t>(bg->frameCount());
  }
  EXPECT_GT(expected, 1u);
  EXPECT_EQ(ahead, expected);
}

TEST_F(ContentEngineTest, MissingInitialSceneStopsTheFramesWithoutACrash) {
  start();
  zorbyne::Config::initSceneID = 987000;
  engine->switchScene(987654);
  frame(16);
  EXPECT_TRUE(loggedText("Could not load scene: 987654"));
  EXPECT_FALSE(engine->frameHandlerActive());
  EXPECT_EQ(engine->content, nullptr);
  frame(16);  // no handler: nothing runs
}

}  // namespace

namespace {

TEST_F(ContentEngineTest, CameraClampsToTheSceneAndFollowsActors) {
  ASSERT_NO_FATAL_FAILURE(startInScene14());
  const double scale = zorbyne::EngineStatics::SCALE;
  zorbyne::EngineStatics::SCALE = 1;
  zorbyne::EngineStatics::sceneWidth = 1000;
  zorbyne::EngineStatics::sceneHeight = 500;
  zorbyne::EngineStatics::screenWidth = 427;
  zorbyne::EngineStatics::screenHeight = 240;
  zorbyne::EngineStatics::screenWidthHalf = 213;
  zorbyne::EngineStatics::screenHeightHalf = 120;
  struct Case {
    double x, y, cameraX, cameraY;
  };
  for (const Case& k : {Case{10, 10, 0, 0}, Case{990, 490, 573, 260}, Case{500, 250, 287, 130}}) {
    engine->moveCamera(k.x, k.y);
    EXPECT_EQ(zorbyne::EngineStatics::cameraX, k.cameraX) << k.x;
    EXPECT_EQ(zorbyne::EngineStatics::cameraY, k.cameraY) << k.y;
  }
  // Without limits the view leaves the scene.
  zorbyne::EngineStatics::limitCameraToScene = false;
  engine->moveCamera(10, 10);
  EXPECT_EQ(zorbyne::EngineStatics::cameraX, -203);
  EXPECT_EQ(zorbyne::EngineStatics::cameraY, -110);
  zorbyne::EngineStatics::limitCameraToScene = true;
  // Following centres on the middle of the actor's box.
  auto* a = engine->content->allActors.begin()->second;
  a->colX = 600;
  a->colY = 300;
  a->cacheWidth = 20;
  a->cacheHeight = 10;
  engine->cameraFollow(a);
  EXPECT_EQ(zorbyne::EngineStatics::cameraX, 610 - 213);
  EXPECT_EQ(zorbyne::EngineStatics::cameraY, 305 - 120);
  zorbyne::EngineStatics::SCALE = scale;
}

}  // namespace

namespace {

TEST_F(ContentEngineTest, ZoomScalesTheRootAndShrinksTheScreen) {
  ASSERT_NO_FATAL_FAILURE(startInScene14());
  using zorbyne::EngineStatics;
  const double scale = EngineStatics::SCALE;
  EngineStatics::SCALE = 1;
  zorbyne::Universal::logicalWidth = 427;
  zorbyne::Universal::logicalHeight = 240;
  const double unzoomedX = EngineStatics::unzoomedScaleX, unzoomedY = EngineStatics::unzoomedScaleY;
  engine->isHUDZoomable = false;

  engine->setZoom(2);
  EXPECT_EQ(EngineStatics::screenWidth, 213);
  EXPECT_EQ(EngineStatics::screenWidthHalf, 106);
  EXPECT_EQ(EngineStatics::screenHeight, 120);
  EXPECT_EQ(EngineStatics::screenHeightHalf, 60);
  EXPECT_EQ(root->scaleX, 2 * unzoomedX);
  EXPECT_EQ(root->scaleY, 2 * unzoomedY);
  ASSERT_TRUE(root->scrollRect);
  EXPECT_EQ(root->scrollRect->width, 213);
  EXPECT_EQ(root->scrollRect->height, 120);
  EXPECT_EQ(engine->hudLayer->scaleX, 0.5);  // the HUD keeps its size
  EXPECT_EQ(engine->hudLayer->scaleY, 0.5);

  // The same zoom again does nothing, not even a camera move.
  EngineStatics::cameraX = 12345;
  engine->setZoom(2);
  EXPECT_EQ(EngineStatics::cameraX, 12345);
  // Zero or less is refused with a warning.
  engine->setZoom(0);
  EXPECT_TRUE(loggedText("You cannot set Zoom less than or equal to 0"));
  EXPECT_EQ(engine->zoomMultiplier, 2);

  // Without changing the screen size the root still scales.
  engine->setZoom(4, false);
  EXPECT_EQ(EngineStatics::screenWidth, 213);
  EXPECT_EQ(root->scaleX, 4 * unzoomedX);
  EXPECT_EQ(root->scrollRect->width, 213);
  EngineStatics::SCALE = scale;
}

TEST_F(ContentEngineTest, OffscreenToleranceWidensTheOnScreenArea) {
  ASSERT_NO_FATAL_FAILURE(startInScene14());
  using zorbyne::EngineStatics;
  EngineStatics::screenWidth = 427;
  EngineStatics::screenHeight = 240;
  engine->moveCamera(0, 0);
  zorbyne::models::ActorArgs args;
  args.width = 16;
  args.height = 16;
  args.physicsMode = zorbyne::models::Actor::MINIMAL_PHYSICS;
  auto* a = engine->content->make<zorbyne::models::Actor>(engine->content.get(), 9000, 2, args);
  a->cacheWidth = a->cacheHeight = 16;
  struct Case {
    double x, y;
    bool plain, widened;  // on screen without and with margins top 10, left 20, bottom 30, right 40
  };
  const Case cases[] = {
      {-30, 50, false, true},                            // right edge at -14, within 20 on the left
      {-40, 50, false, false},                           // right edge at -24
      {460, 50, false, true},                            // left edge below 427 + 40
      {467, 50, false, false}, {100, -20, false, true},  // bottom edge at -4, within 10 above
      {100, 265, false, true},                           // top edge below 240 + 30
      {100, 100, true, true},
  };
  for (const Case& k : cases) {
    a->setXY(k.x, k.y);
    engine->setOffscreenTolerance(0, 0, 0, 0);
    EXPECT_EQ(a->isOnScreen(), k.plain) << k.x << "," << k.y;
    engine->setOffscreenTolerance(10, 20, 30, 40);
    EXPECT_EQ(a->isOnScreen(), k.widened) << k.x << "," << k.y;
  }
  EXPECT_EQ(EngineStatics::paddingTop, 10);
  EXPECT_EQ(EngineStatics::paddingLeft, 20);
  EXPECT_EQ(EngineStatics::paddingBottom, 30);
  EXPECT_EQ(EngineStatics::paddingRight, 40);
}

}  // namespace

namespace {

// The camera, the margins and the zoom each have one home, which the next scene's
// actors read: the camera starts at the origin, the margins go back to none, and
// the zoom stays with the engine.
TEST_F(ContentEngineTest, ANewScenesActorsSeeTheEnginesViewAsItIs) {
  ASSERT_NO_FATAL_FAILURE(startInScene14());
  using zorbyne::EngineStatics;
  using zorbyne::models::Actor;
  EngineStatics::SCALE = 1;
  EngineStatics::screenWidth = 427;
  EngineStatics::screenHeight = 240;
  engine->moveCamera(500, 250);
  ASSERT_GT(EngineStatics::cameraX, 0);
  engine->setOffscreenTolerance(0, 50, 0, 0);
  engine->isHUDZoomable = false;
  engine->setZoom(2);

  engine->switchScene(14);
  frame(16);
  ASSERT_NE(engine->content, nullptr);
  EXPECT_EQ(EngineStatics::cameraX, 0);
  EXPECT_EQ(EngineStatics::cameraY, 0);
  EXPECT_EQ(EngineStatics::paddingLeft, 0);

  zorbyne::models::ActorArgs args;
  args.width = 16;
  args.height = 16;
  args.physicsMode = Actor::MINIMAL_PHYSICS;
  Actor* a = engine->content->make<Actor>(engine->content.get(), 9000, 2, args);
  a->cacheWidth = a->cacheHeight = 16;
  a->setXY(-30, 50);  // right edge at -14: on screen only with the old left margin
  EXPECT_FALSE(a->isOnScreen());

  // A HUD actor at 100..116 that does not zoom: hit where the zoom halves its box.
  Actor* hud = engine->content->make<Actor>(engine->content.get(), 9001, 2, args);
  hud->cacheWidth = hud->cacheHeight = 16;
  hud->setXY(100, 100);
  engine->content->moveActorToLayer(*hud, engine->hudLayer.get());
  ASSERT_TRUE(hud->isHUD);
  zorbyne::Input::mouseX = 52;
  zorbyne::Input::mouseY = 52;
  EXPECT_TRUE(hud->isMouseOver());
  zorbyne::Input::mouseX = 104;
  zorbyne::Input::mouseY = 104;
  EXPECT_FALSE(hud->isMouseOver());
  zorbyne::Input::mouseX = zorbyne::Input::mouseY = 0;
  engine->setZoom(1);
}

}  // namespace
