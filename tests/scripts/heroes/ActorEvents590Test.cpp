// The one-player hero's script: entrance, scene rules, gravity switch, the six deaths
// with their debris bursts, and the exits through doors.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroFixtures.h"
#include "runtime/Registry.h"
#include "scripts/heroes/ActorEvents_590.h"
#include "scripts/heroes/JumpAndRunMovement.h"
#include "zorbyne/models/actor/Collision.h"

namespace scripts {

// The camera as the data attaches it to the hero: switched off.
class CameraStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(CameraStandIn)
  void init() override { disableThisBehavior(); }
};

}  // namespace scripts

namespace {

using namespace herotest;
using scripts::ActorEvents_590;
using zorbyne::behavior::Script;

// Ground on row 12 (top at y 192) with a hole over columns 16 to 18 (x 256 to 304).
struct HeroScene {
  SceneBuilder s;
  Placement hero;
  explicit HeroScene(const std::string& name = "Pits_1", std::int32_t heroX = 24, std::int32_t heroY = 176) {
    s.name(name);
    s.tiles({"################...########", "================...========"}, 12);
    // As in the game's data, the hero's own script comes after its behaviours.
    movingHero(s).behavior("scripts.CameraStandIn", {}, CAMERA).behavior("scripts.ActorEvents_590");
    debrisTypes(s, {592});
    s.actorType(714).size(8, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS).animations({"0", "1", "2", "3"});
    s.actorType(794).size(8, 8).group(7).physicsMode(Actor::MINIMAL_PHYSICS);
    s.actorType(598).size(16, 24).body("static").sensor().group(4);
    s.actorType(933).size(16, 24).body("static").sensor().group(4).animations({"Default", "Level_Complete"});
    s.actorType(1100).size(16, 24).body("static").sensor().group(4).animations({"Default", "Level_Complete"});
    s.actorType(684).size(16, 16).body("static").group(8);
    s.sounds({736});
    hero = s.place(590, heroX, heroY);
  }
};

class HeroTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { runtime::Registry::global().addAll<scripts::CameraStandIn>(); }

  static ActorEvents_590& script(Game& g, const Placement& hero) { return g.script<ActorEvents_590>(*g.actor(hero)); }
  static std::size_t shouts(const Game& g, const std::string& what) { return count(g.shouts(), what); }
};

TEST_F(HeroTest, EntersHiddenWithASoundAndEightPuffsAndTakesControlAfter300ms) {
  HeroScene scene;
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  EXPECT_TRUE(hero.alwaysSimulates());
  EXPECT_FALSE(hero.drawActor);
  EXPECT_FALSE(hero.isBehaviorEnabled(MOVEMENT));
  EXPECT_FALSE(hero.isBehaviorEnabled(CAMERA));
  game->step();
  EXPECT_EQ(game->soundsOn(1), std::vector<std::int32_t>{736});
  // Delays of 0 and 10 ms both fall in the first step's task phase.
  EXPECT_EQ(animations(*game, 714), (std::vector<std::string>{"0", "1", "0", "1"}));
  game->step(2);
  EXPECT_EQ(animations(*game, 714), (std::vector<std::string>{"0", "1", "0", "1", "2", "2", "3", "3"}));
  for (Actor* puff : game->actorsOfType(714)) {
    EXPECT_LE(std::fabs(puff->getX() - hero.getXCenter()), 40);
    EXPECT_LE(std::fabs(puff->getY() - hero.getYCenter()), 40);
  }
  game->step(26);
  EXPECT_FALSE(hero.drawActor);
  EXPECT_FALSE(hero.isBehaviorEnabled(MOVEMENT));
  game->step();
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(hero.isBehaviorEnabled(MOVEMENT));
  EXPECT_FALSE(hero.isBehaviorEnabled(CAMERA));
  gamekit::expectNoErrors(*game);
}

struct Rule {
  const char* name;
  bool gravityLevel;
};

TEST_F(HeroTest, TheSceneNameChoosesTheRules) {
  const Rule rules[] = {{"Gravity", true},    {"Gravity_3", true}, {"Gravit", false},
                        {"gravity_3", false}, {"Boss_4", true},    {"Boss_45", false}};
  for (const Rule& r : rules) {
    HeroScene scene(r.name);
    auto game = Game::build(scene.s);
    auto& hero = script(*game, scene.hero);
    EXPECT_EQ(hero._GravityLevel, r.gravityLevel) << r.name;
    EXPECT_EQ(hero._GravityDown, r.gravityLevel) << r.name;
    game->step(49);
    EXPECT_FALSE(hero._Started) << r.name;
    game->step();
    EXPECT_EQ(hero._Started, r.gravityLevel) << r.name;
  }
  HeroScene tower("x_Tower_1");
  auto game = Game::build(tower.s);
  EXPECT_TRUE(game->actor(tower.hero)->isBehaviorEnabled(CAMERA));
}

TEST_F(HeroTest, UpsideDownScenesMirrorTheHeroAndTurnGravityAndTheJump) {
  HeroScene scene("y_Invert_2");
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  game->step(2);
  EXPECT_EQ(hero.realScaleX, -1);
  EXPECT_EQ(hero.realScaleY, 1);
  EXPECT_EQ(Script::getGravity()->y, -80);
  auto& movement = scripts::behavior<scripts::Design_277_277_JumpandRunMovementmodified>(&hero, MOVEMENT);
  game->step(47);
  EXPECT_EQ(movement._JumpingDirection, -1);
  game->step();
  EXPECT_EQ(movement._JumpingDirection, 1);
  EXPECT_TRUE(script(*game, scene.hero)._Started);
}

TEST_F(HeroTest, OnAGravityLevelTheJumpSwitchesGravityWhileOnTheGround) {
  HeroScene scene("Gravity_1");
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  auto& s = script(*game, scene.hero);
  // Before 500 ms the jump does nothing.
  game->step(10);
  EXPECT_TRUE(s._OnGround);
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  EXPECT_TRUE(s._GravityDown);
  game->step(40);
  game->press("P1jump");
  game->step(2);
  game->release("P1jump");
  EXPECT_FALSE(s._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, -80);
  EXPECT_EQ(hero.realScaleY, -1);
  // Within 100 ms of the switch the ground flag still holds: a second press switches back.
  game->press("P1jump");
  game->step(2);
  game->release("P1jump");
  EXPECT_TRUE(s._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, 80);
  EXPECT_EQ(hero.realScaleY, 1);
}

TEST_F(HeroTest, TouchingAnEnemyBurstsOnceAndRecyclesTheHeroTenMsLater) {
  HeroScene scene("Pits_1", 100, 120);
  scene.s.place(684, 96, 176);
  scene.s.place(684, 106, 176);  // two enemies touched in the same step
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  std::int32_t steps = 0;
  while (shouts(*game, "game_over") == 0 && steps < 100) game->step(), ++steps;
  ASSERT_EQ(shouts(*game, "game_over"), 1u);
  auto& s = script(*game, scene.hero);
  EXPECT_TRUE(s._GotHit);
  EXPECT_FALSE(hero.isBehaviorEnabled(MOVEMENT));
  EXPECT_EQ(game->actorsOfType(592).size(), 8u);
  // Landed on them: neither side, so anywhere upward.
  expectBurst(*game, 592, 0, 8, -180, 0);
  EXPECT_TRUE(hero.isAlive());
  game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(shouts(*game, "game_over"), 1u);
  EXPECT_EQ(game->actorsOfType(592).size(), 8u);
}

TEST_F(HeroTest, AnEnemyOnTheRightSendsTheDebrisUpAndLeft) {
  HeroScene scene("Pits_1", 100, 176);
  scene.s.place(684, 130, 176);
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  game->step(2);
  hero.setXVelocity(10);
  for (int i = 0; i < 50 && shouts(*game, "game_over") == 0; ++i) {
    hero.setXVelocity(10);
    game->step();
  }
  ASSERT_EQ(shouts(*game, "game_over"), 1u);
  expectBurst(*game, 592, 0, 8, -180, -90);
}

struct Death {
  const char* what;
  std::int32_t x, y;
  double low, high;
};

// A death parks the hero at (1000000, 1000000), below and right of the view, where
// the later tests of the same step would fire again: a hero that is gone does not die
// a second time, so each death is one burst and one `game_over`.
TEST_F(HeroTest, LeavingTheScreenDiesOnceWithItsOwnBurst) {
  const Death deaths[] = {{"above", 100, -40, 0, 180},
                          {"below", 100, 250, -180, 0},
                          {"left", -30, 100, 270, 360},
                          {"right", 425, 100, 180, 270}};
  for (const Death& d : deaths) {
    HeroScene scene("Pits_1", 100, 100);
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    hero.setX(d.x);
    hero.setY(d.y);
    hero.setIgnoreGravity(true);
    const double cx = hero.getXCenter(), top = hero.getY();
    game->step();
    EXPECT_EQ(shouts(*game, "game_over"), 1u) << d.what;
    EXPECT_EQ(game->actorsOfType(592).size(), 8u) << d.what;
    expectBurst(*game, 592, 0, 8, d.low, d.high);
    Actor& first = *game->actorsOfType(592).front();
    if (std::string(d.what) == "above") {
      EXPECT_EQ(first.getY(), top + 16);
    }
    if (std::string(d.what) == "below") {
      EXPECT_EQ(first.getY(), top - 8);
    }
    EXPECT_EQ(first.getX(), std::floor(cx + 0.5)) << d.what;
    EXPECT_FALSE(hero.isAlive()) << d.what;
  }
}

// Just inside each edge the hero lives: the thresholds are screen y -16 and the screen
// height, screen x -8 and the screen width - 6.
TEST_F(HeroTest, OnTheEdgesTheHeroLives) {
  const std::int32_t spots[][2] = {{100, -16}, {100, 240}, {-8, 100}, {421, 100}};
  for (const auto& spot : spots) {
    HeroScene scene("Pits_1", 100, 100);
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    hero.setIgnoreGravity(true);
    hero.setX(spot[0]);
    hero.setY(spot[1]);
    game->step();
    EXPECT_TRUE(hero.isAlive()) << spot[0] << ", " << spot[1];
    EXPECT_EQ(shouts(*game, "game_over"), 0u);
  }
}

TEST_F(HeroTest, PassingBelowAMarkerDiesOnceWhateverTheMarkers) {
  for (std::int32_t markers = 1; markers <= 2; ++markers) {
    HeroScene scene("Pits_1", 100, 176);
    scene.s.place(794, 200, 150);
    if (markers == 2) scene.s.place(794, 300, 160);
    auto game = Game::build(scene.s);
    Actor& marker = game->first(794);
    game->step();
    EXPECT_EQ(shouts(*game, "game_over"), 1u) << markers;
    ASSERT_EQ(game->actorsOfType(592).size(), 8u) << markers;
    expectBurst(*game, 592, 0, 8, 210, 330);
    // Drawn behind the marker.
    for (Actor* piece : game->actorsOfType(592)) EXPECT_LT(piece->getZIndex(), marker.getZIndex());
  }
}

TEST_F(HeroTest, ADoorEndsTheLevelOnce) {
  HeroScene scene("Pits_1", 100, 150);
  auto door = scene.s.place(598, 100, 168);
  scene.s.place(598, 104, 168);  // a second door touched in the same step
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  for (int i = 0; i < 50 && hero.isAlive(); ++i) game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(shouts(*game, "level_complete"), 1u);
  EXPECT_EQ(shouts(*game, "game_over"), 0u);
  EXPECT_EQ(game->actor(door)->getAnimation(), "Default");
  gamekit::expectNoErrors(*game);
}

TEST_F(HeroTest, TheDoorToPartTwoLightsUp) {
  HeroScene scene("Pits_1", 100, 150);
  auto door = scene.s.place(933, 100, 168);
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  for (int i = 0; i < 50 && hero.isAlive(); ++i) game->step();
  EXPECT_EQ(shouts(*game, "level_complete"), 1u);
  EXPECT_EQ(game->actor(door)->getAnimation(), "Level_Complete");
}

TEST_F(HeroTest, OnTheShippedLevelTheHeroEntersAndFallsIntoThePit) {
  auto game = Game::shipped(14);
  Actor& hero = game->first(590);
  game->step();
  EXPECT_EQ(game->soundsOn(1), std::vector<std::int32_t>{736});
  game->step(30);
  EXPECT_TRUE(hero.drawActor);
  // Walked into the pit past the fake floor that the trap took away, the hero leaves
  // the screen at the bottom: one burst, one shout.
  hero.setX(208);
  hero.setY(250);
  game->step();
  EXPECT_EQ(shouts(*game, "game_over"), 1u);
  EXPECT_EQ(game->actorsOfType(592).size(), 8u);
  gamekit::expectNoErrors(*game);
}

}  // namespace
