// A demo driver's kept presses, on a scene of their own: a press the scene does not take
// as it comes is kept, and nothing of the scene hears of it until it is given back, once
// the scene takes presses again; a press the scene takes as it comes goes to it at once
// and is not kept.
#include <gtest/gtest.h>

#include "PackDemoTakeOver.h"
#include "runtime/Registry.h"
#include "scripts/pack/KeptPresses.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/input/Input.h"

namespace scripts {

// A driver whose scene takes presses while `takes` says so, and a listener of the down
// control, which counts the presses it hears.
class PackKeptPressDriver : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackKeptPressDriver)
  static inline bool takes = true;
  static inline int downs = 0;

  void init() override {
    presses_.listen(*this, [](const pack::UserPress&) { return takes; });
    addListener(engineEvents().whenKeyPressedEvents->getOrCreateEvent("Nav_Down"), handler("_event_Down"));
  }
  void _event_Down(bool pressed, bool) {
    if (pressed) ++downs;
  }
  SKV_METHOD(_event_Down);

 private:
  pack::KeptPresses presses_{"Kept Press Driver Presses"};
};

}  // namespace scripts

namespace {

using scripts::PackKeptPressDriver;

std::unique_ptr<gamekit::Game> handedOverScene() {
  runtime::Registry::global().add<PackKeptPressDriver>();
  PackKeptPressDriver::takes = true;
  PackKeptPressDriver::downs = 0;
  gamekit::SceneBuilder s(1000, "Kept presses");
  s.behavior("scripts.PackKeptPressDriver");
  s.gameAttribute(packtest::HANDED_OVER, true);
  return gamekit::Game::build(s);
}

std::size_t kept(gamekit::Game& game) { return packtest::keptPresses(game, "Kept Press Driver Presses"); }

TEST(KeptPresses, APressTheSceneDoesNotTakeIsHeardOnceWhenItIsGivenBack) {
  auto game = handedOverScene();
  game->step();
  PackKeptPressDriver::takes = false;
  game->tap("Nav_Down", {.held = 3});
  game->step(5);
  EXPECT_EQ(PackKeptPressDriver::downs, 0) << "the scene heard a press that was kept";
  EXPECT_EQ(kept(*game), 1u);
  PackKeptPressDriver::takes = true;
  game->step(5);
  EXPECT_EQ(PackKeptPressDriver::downs, 1) << "the kept press was heard again, or never";
  EXPECT_EQ(kept(*game), 0u);
}

TEST(KeptPresses, APressTheSceneTakesIsHeardAtOnceAndNotKept) {
  auto game = handedOverScene();
  game->step();
  game->tap("Nav_Down", {.held = 3});
  EXPECT_EQ(PackKeptPressDriver::downs, 1);
  EXPECT_EQ(kept(*game), 0u);
  game->step(5);
  EXPECT_EQ(PackKeptPressDriver::downs, 1);
}

}  // namespace
