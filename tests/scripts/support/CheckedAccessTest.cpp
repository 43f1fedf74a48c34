// The script-support idioms: checked handles and lookups, whose failures are logged
// errors of the call they happen in while the scene goes on; live walks; timed steps
// taking lambdas; sound cues, the world colour and messages.
#include <gtest/gtest.h>

#include "runtime/Registry.h"
#include "scripts/levels/LevelToolkit.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// A level that writes the hero's movement behaviour when triggered and moves the hero
// every step, neither guarded.
class UnguardedLevel : public SceneBase {
  GAME_SCENE_SCRIPT(UnguardedLevel)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);

  void init() override {
    findHero(_Hero);
    addListener(engine->whenUpdated, handler("_event_Updating"));
  }
  void _customEvent_trigger_1() { behavior<UnguardedLevel>(_Hero, "Mover")._Steps = 1; }
  SKV_METHOD(_customEvent_trigger_1);
  void _customEvent_guarded() {
    if (isPresent(_Hero)) _Hero->setX(0);
    _Steps += 100;
  }
  SKV_METHOD(_customEvent_guarded);
  void _event_Updating(double) {
    if (!behaviorEnabled()) return;
    _Steps += 1;
    _Hero->setX(_Hero->getX() + 1);
  }
  SKV_METHOD(_event_Updating);
};

// An actor behaviour of another class than the level expects.
class Mover : public ActorBase {
  GAME_ACTOR_SCRIPT(Mover)
};

// Timed steps of an actor script: its own and the scene's.
class Timer : public ActorBase {
  GAME_ACTOR_SCRIPT(Timer)
  std::vector<std::string> ran;
  void init() override {
    after(0, [this] { ran.push_back("0"); });
    after(10, [this] { ran.push_back("10"); });
    after(25, [this] { ran.push_back("25"); });
    after(19.9, [this] { ran.push_back("19.9"); });
    afterInScene(40, [this] { ran.push_back("scene 40"); });
    every(30, [this](TimedTask& task) {
      ran.push_back("every");
      if (std::count(ran.begin(), ran.end(), "every") == 3) task.repeats = false;
    });
  }
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using scripts::ActorRef;

class CheckedAccess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runtime::Registry::global().addAll<scripts::UnguardedLevel, scripts::Mover, scripts::Timer>();
  }
};

TEST_F(CheckedAccess, EmptyHandlesRaiseTheRuntimeErrorInsteadOfCrashing) {
  ActorRef none;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(none);
  EXPECT_THROW(none->getX(), runtime::NullObjectReference);
  EXPECT_THROW(*none, runtime::NullObjectReference);
  EXPECT_THROW(scripts::behavior<scripts::Mover>(none, "Mover"), runtime::NullObjectReference);
  EXPECT_THROW(scripts::isOfType(none, 600), runtime::NullObjectReference);
  scripts::Text text;
  EXPECT_TRUE(text.isNull());
  EXPECT_EQ(text.str(), "");
  EXPECT_TRUE(text == nullptr);
  EXPECT_FALSE(text == "");
}

TEST_F(CheckedAccess, AMissingHeroIsOneLoggedErrorPerEventAndTheSceneGoesOn) {
  SceneBuilder s;
  s.actorType(590).size(16, 16).group(0);  // a hero type, but no hero placed
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  auto piece = s.place(600, 100, 100);
  s.behavior("scripts.UnguardedLevel");
  auto game = Game::build(s);
  game->step(3);
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 3u);
  game->sendToScene("trigger_1");
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->errorsContaining("Error in _customEvent_trigger_1 for behavior: UnguardedLevel"), 2u);
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 5u);
  // The guarded step skips the hero and runs the rest; the scene keeps stepping.
  game->sendToScene("guarded");
  game->step(2);
  auto& level = game->sceneScript<scripts::UnguardedLevel>();
  EXPECT_EQ(level._Steps, 105);
  EXPECT_EQ(game->errors().size(), 7u);
  EXPECT_EQ(game->actor(piece)->getX(), 100);
}

TEST_F(CheckedAccess, ABehaviourOfAnotherClassIsAnInvalidCast) {
  SceneBuilder s;
  s.actorType(590).size(16, 16).group(0).behavior("scripts.Mover");
  auto hero = s.place(590, 24, 100);
  s.behavior("scripts.UnguardedLevel", {{"Hero", hero}});
  auto game = Game::build(s);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->errorsContaining("Error in _customEvent_trigger_1 for behavior: UnguardedLevel"), 1u);
  EXPECT_EQ(game->errorsContaining("Invalid Cast"), 1u);
  // The per-step listener moves the hero one pixel a step meanwhile.
  game->step(4);
  EXPECT_EQ(game->actor(hero)->getX(), 28);
  EXPECT_EQ(game->errors().size(), 1u);
  // A name the actor does not carry: the framework's warning, then the null reference.
  EXPECT_THROW(scripts::behavior<scripts::Mover>(game->actor(hero), "Nothing"), runtime::NullObjectReference);
  EXPECT_EQ(game->log().back(),
            "Warning: Behavior does not exist - Nothing (Run in Debug mode to see the call stack.)");
}

TEST_F(CheckedAccess, LiveWalksSkipRecycledAndDeadActorsAndSeeNewOnes) {
  SceneBuilder s;
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  auto a = s.place(600, 10, 100);
  auto b = s.place(600, 30, 100);
  auto c = s.place(600, 50, 100);
  auto game = Game::build(s);
  zorbyne::behavior::Script::recycleActor(game->actor(b));
  game->actor(c)->dead = true;
  std::vector<double> xs;
  for (scripts::Actor& p : scripts::liveActorsOfType(600)) {
    xs.push_back(p.getX());
    if (xs.size() == 1) scripts::create(600, 70, 100, 0);
  }
  // The recycled actor came back as the new one, and the walk reached it.
  EXPECT_EQ(xs, (std::vector<double>{10, 70}));
  EXPECT_EQ(game->actor(b)->getX(), 70);
  EXPECT_EQ(&*scripts::liveActorsOfType(600).begin(), game->actor(a));
  // A type id that is no type walks nothing, logged.
  EXPECT_FALSE(scripts::liveActorsOfType(12345).begin() != scripts::LiveActors::End{});
  EXPECT_EQ(game->errorsContaining("Error: getActorsOfType was passed a null type"), 1u);
}

TEST_F(CheckedAccess, TimedStepsRunAfterWholeStepsAndActorStepsEndWithTheirActor) {
  SceneBuilder s;
  s.actorType(600).size(16, 16).body("kinematic").group(1).behavior("scripts.Timer");
  auto p = s.place(600, 10, 100);
  auto game = Game::build(s);
  auto& timer = game->script<scripts::Timer>(*game->actor(p));
  using V = std::vector<std::string>;
  game->step();
  EXPECT_EQ(timer.ran, (V{"0", "10"}));
  game->step();
  EXPECT_EQ(timer.ran, (V{"0", "10", "19.9"}));
  game->step();
  EXPECT_EQ(timer.ran, (V{"0", "10", "19.9", "25", "every"}));
  game->step(3);
  EXPECT_EQ(timer.ran, (V{"0", "10", "19.9", "25", "every", "scene 40", "every"}));
  // Recycled, the actor's own steps are dropped; the scene's are not its.
  zorbyne::behavior::Script::recycleActor(game->actor(p));
  game->step(10);
  EXPECT_EQ(std::count(timer.ran.begin(), timer.ran.end(), "every"), 2);
}

TEST_F(CheckedAccess, SoundCuesColourAndMessages) {
  SceneBuilder s;
  s.sounds({731, 736});
  s.gameAttribute("Color_R", 158).gameAttribute("Color_G", 22.9).gameAttribute("Color_B", "7");
  auto game = Game::build(s);
  scripts::playOnChannel(731, 7);
  scripts::playTrapSound(736);
  scripts::playOnChannel(736, 1);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 736}));
  EXPECT_EQ(game->soundsOn(1), std::vector<std::int32_t>{736});
  EXPECT_EQ(scripts::worldColor(), (158 << 16) + (22 << 8) + 7);
  zorbyne::behavior::Script::setGameAttribute("Color_G", nullptr);
  EXPECT_EQ(scripts::worldColor(), (158 << 16) + 7);
  scripts::sendToScene("game_over");
  EXPECT_EQ(game->shouts(), std::vector<std::string>{"game_over"});
}

}  // namespace
