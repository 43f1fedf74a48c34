// The engine object on the shipped content: beginning reads the game data, switches
// tear the old scene down and enter the new one on the next frame, unknown ids fall
// back to the initial scene, and a missing initial scene stops the frames.
#include "../engine/EngineFixture.h"
#include "platform/assets/Assets.h"
#include "zorbyne/Data.h"
#include "zorbyne/EngineScenes.h"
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
  EXPECT_EQ(engine->scene->colorBackground, bg->bgColor);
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
