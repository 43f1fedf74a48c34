// The game test kit itself: scenes built in code and shipped ones, steps, controls,
// pointer and touch, and what it records.
#include <gtest/gtest.h>

#include "platform/steam/SteamWrap.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using zorbyne::Input;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

// Ground along row 12 (y 192 to 208) with a hole over columns 12 to 14.
SceneBuilder groundScene() {
  SceneBuilder s;
  // The strings are rows from row 12 down, a character a tile of 16 pixels: row 12 starts at y 12
  // * 16 = 192, and the dots at columns 12 to 14 leave x 192 to 240 open.
  s.tiles({"############...############", "============...============"}, 12);
  return s;
}

TEST(GameKit, ActorsStandWherePlacedAndFallOntoTheTiles) {
  SceneBuilder s = groundScene();
  s.actorType(590).size(16, 16).group(0).animations({"A", "B"});
  // With minimal physics the actor gets no body, so nothing pulls it down: it is still at y 40
  // after the 150 steps.
  s.actorType(714).size(8, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS);
  // At x 100 to 116 it is over columns 6 and 7, which are solid. The other one, x 208 to 224, has
  // 16 pixels free on either side in the hole.
  auto falling = s.place(590, 100, 120);
  auto overHole = s.place(590, 208, 120);  // the hole spans x 192 to 240
  auto puff = s.place(714, 30, 40);
  auto game = Game::build(s);
  EXPECT_EQ(game->actor(falling)->getX(), 100);
  EXPECT_EQ(game->actor(falling)->getY(), 120);
  EXPECT_EQ(game->actor(puff)->getBody(), nullptr);
  EXPECT_NE(game->actor(falling)->getBody(), nullptr);
  EXPECT_EQ(game->actor(falling)->getAnimation(), "A");
  game->actor(falling)->setAnimation("B");
  EXPECT_EQ(game->actor(falling)->getAnimation(), "B");

  // The steps must be enough for both falls: one actor comes to rest with y near 192 - 16 = 176,
  // the other has to pass y 240.
  game->step(150);
  // On the ground: its bottom edge on the top of row 12.
  EXPECT_NEAR(game->actor(falling)->getY(false) + 16, 192, 0.5);
  // Through the hole and below the scene.
  EXPECT_GT(game->actor(overHole)->getY(), 240);
  EXPECT_EQ(game->actor(puff)->getY(), 40);
  gamekit::expectNoErrors(*game);
}

TEST(GameKit, GroupsAndPairsDecideWhatCollides) {
  SceneBuilder s = groundScene();
  // The pair names groups 0 and 1 only, so group 4 is left without one.
  s.group(4, "Ghosts").collide(0, 1);
  s.actorType(590).size(16, 16).group(0);
  s.actorType(700).size(16, 16).group(4);
  auto solid = s.place(590, 100, 150);
  // x 150 to 166 lies over columns 9 and 10, solid ground, so only its group can let this actor
  // through.
  auto ghost = s.place(700, 150, 150);
  auto game = Game::build(s);
  game->step(100);
  EXPECT_NEAR(game->actor(solid)->getY(false) + 16, 192, 0.5);
  EXPECT_GT(game->actor(ghost)->getY(), 240);
  EXPECT_EQ(Script::getGroupByName("Ghosts")->ID, 4);
}

TEST(GameKit, LoadsAShippedScene) {
  auto game = Game::shipped(14);
  EXPECT_EQ(game->sceneID(), 14);
  // These ids, counts and positions come from the shipped scene's data; an edit of that scene can
  // change what is expected here.
  EXPECT_EQ(game->actorsOfType(590).size(), 1u);
  EXPECT_EQ(game->first(598).getX(), 400);
  game->step(10);
  gamekit::expectNoErrors(*game);
}

TEST(GameKit, ControlsGoDownAndUpThroughTheirKeys) {
  auto game = Game::build(groundScene());
  game->press("P1jump");
  // Down holds as long as the key is held, while pressed is true only until the next step. Both
  // change with the call itself, before a step has run.
  EXPECT_TRUE(Script::isKeyDown("P1jump"));
  EXPECT_TRUE(Script::isKeyPressed("P1jump"));
  game->step();
  EXPECT_TRUE(Script::isKeyDown("P1jump"));
  EXPECT_FALSE(Script::isKeyPressed("P1jump"));
  game->release("P1jump");
  EXPECT_FALSE(Script::isKeyDown("P1jump"));
  EXPECT_TRUE(Script::isKeyReleased("P1jump"));
  // An unknown control throws, so a misspelt name in a test fails at once instead of pressing
  // nothing.
  EXPECT_THROW(game->press("no such control"), std::runtime_error);
}

TEST(GameKit, PointerAndTouch) {
  auto game = Game::build(groundScene());
  game->mouseMove(120, 80);
  game->mouseDown();
  game->step();
  EXPECT_EQ(Script::getMouseX(), 120);
  EXPECT_EQ(Script::getMouseY(), 80);
  EXPECT_TRUE(Script::isMouseDown());
  game->mouseUp();
  EXPECT_FALSE(Script::isMouseDown());
  // The touch count follows each call without a step. The end carries the same touch id, 1, as the
  // begin.
  game->touchBegin(1, 50, 60);
  EXPECT_EQ(Input::numTouches, 1);
  game->touchEnd(1, 50, 60);
  EXPECT_EQ(Input::numTouches, 0);
}

TEST(GameKit, RecordsSwitchesShakesCameraSavesAndStoreCalls) {
  SceneBuilder s = groundScene();
  s.gameAttribute("Attempts", 2);
  auto game = Game::build(s);
  EXPECT_EQ(game->gameAttribute("Attempts"), runtime::Dynamic(2.0));

  // The script gives seconds and the record holds milliseconds: 0.5 becomes 500. Asked for before
  // any step, the shake is noted under step 1 although three steps run.
  Script::startShakingScreen(0.1, 0.5);
  game->step(3);
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].step, 1);
  EXPECT_EQ(game->shakes()[0].intensity, 0.1);
  EXPECT_EQ(game->shakes()[0].ms, 500);

  game->engine().moveCamera(300, 120);
  game->step();
  ASSERT_FALSE(game->cameraMoves().empty());
  // Three steps ran before the move, so it belongs to step 4. Only the last record is checked, as
  // earlier steps may have moved the camera too.
  EXPECT_EQ(game->cameraMoves().back().step, 4);

  EXPECT_EQ(game->saved(), nullptr);
  // Changed just before the save, so the saved 3 shows that the save takes the value of that
  // moment and not the 2 the scene began with.
  Script::setGameAttribute("Attempts", 3);
  Script::saveGame("mySave", nullptr);
  ASSERT_NE(game->saved(), nullptr);
  EXPECT_EQ(game->saved()->get("Attempts"), runtime::Dynamic(3));

  platform::SteamWrap::setAchievement("All_Coins");
  EXPECT_EQ(game->storeCalls(), (std::vector<platform::SteamWrap::Call>{{"setAchievement", "All_Coins"}}));

  Script::reloadCurrentScene();
  game->step(3);
  // A reload is recorded as a switch to the scene's own id. The id alone cannot tell that anything
  // happened, hence the check of the reload flag.
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, s.id());
  EXPECT_TRUE(game->switches()[0].reload);
  EXPECT_EQ(game->sceneID(), s.id());
}

// Each call builds its own game with the seed, so the numbers start afresh and owe nothing to
// draws made earlier.
std::vector<std::int32_t> draws(std::uint64_t seed) {
  gamekit::Options o;
  o.seed = seed;
  auto game = Game::build(groundScene(), o);
  std::vector<std::int32_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(Script::randomInt(0, 1000));
  return out;
}

TEST(GameKit, RandomNumbersFollowTheSeed) {
  EXPECT_EQ(draws(7), draws(7));
  // Eight draws are compared as a whole; a single one could well agree between two seeds.
  EXPECT_NE(draws(7), draws(8));
}

}  // namespace
