// The engine object on the shipped content: beginning reads the game data, switches
// tear the old scene down and enter the new one on the next frame, unknown ids fall
// back to the initial scene, and a missing initial scene stops the frames.
#include "../engine/EngineFixture.h"
#include "platform/assets/Assets.h"
#include "zorbyne/Data.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/EngineLink.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/background/Backgrounds.h"

using namespace enginetest;

namespace {

class ContentEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    zorbyne::Data::resetStatics();
    zorbyne::models::GameModel::resetStatics();
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(SKV_GAME_DIR));
  }
  void TearDown() override {
    EngineTest::TearDown();
    zorbyne::Data::resetStatics();
    zorbyne::models::GameModel::resetStatics();
    zorbyne::models::EngineLink::resetStatics();
    platform::Assets::unloadLibrary("default");
  }
  std::int32_t loadedID() const {
    return engine->content && engine->content->scene ? engine->content->scene->ID : -1;
  }
  bool loggedText(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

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
  start();
  engine->switchScene(14);
  frame(16);
  ASSERT_NE(engine->content, nullptr);
  const double scale = zorbyne::Engine::SCALE;
  zorbyne::Engine::SCALE = 1;
  zorbyne::Engine::sceneWidth = 1000;
  zorbyne::Engine::sceneHeight = 500;
  zorbyne::Engine::screenWidth = 427;
  zorbyne::Engine::screenHeight = 240;
  zorbyne::Engine::screenWidthHalf = 213;
  zorbyne::Engine::screenHeightHalf = 120;
  struct Case {
    double x, y, cameraX, cameraY;
  };
  for (const Case& k : {Case{10, 10, 0, 0}, Case{990, 490, 573, 260}, Case{500, 250, 287, 130}}) {
    engine->moveCamera(k.x, k.y);
    EXPECT_EQ(zorbyne::Engine::cameraX, k.cameraX) << k.x;
    EXPECT_EQ(zorbyne::Engine::cameraY, k.cameraY) << k.y;
  }
  // Without limits the view leaves the scene.
  zorbyne::Engine::limitCameraToScene = false;
  engine->moveCamera(10, 10);
  EXPECT_EQ(zorbyne::Engine::cameraX, -203);
  EXPECT_EQ(zorbyne::Engine::cameraY, -110);
  zorbyne::Engine::limitCameraToScene = true;
  // Following centres on the middle of the actor's box.
  auto* a = engine->content->allActors.begin()->second;
  a->colX = 600;
  a->colY = 300;
  a->cacheWidth = 20;
  a->cacheHeight = 10;
  engine->cameraFollow(a);
  EXPECT_EQ(zorbyne::Engine::cameraX, 610 - 213);
  EXPECT_EQ(zorbyne::Engine::cameraY, 305 - 120);
  zorbyne::Engine::SCALE = scale;
}

}  // namespace
