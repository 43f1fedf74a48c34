// The one-player hero's script: entrance, scene rules, gravity switch, the six deaths
// with their debris bursts, and the exits through doors.
#include <gtest/gtest.h>

#include <cmath>

#include "GameKit.h"
#include "runtime/Registry.h"
#include "scripts/heroes/ActorEvents_590.h"
#include "zorbyne/models/actor/Collision.h"

namespace scripts {

// Stand in for the hero's movement and camera behaviours, which other scripts own;
// the camera starts switched off.
class HeroBehaviourStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(HeroBehaviourStandIn)
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingDirection, "Jumping Direction", 0);
};
class CameraStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(CameraStandIn)
  void init() override { disableThisBehavior(); }
};

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using scripts::ActorEvents_590;
using zorbyne::behavior::Script;

const char* const MOVEMENT = "Jump and Run Movement modified";
const char* const CAMERA = "Smooth Camera Modified";

// Ground on row 12 (top at y 192) with a hole over columns 16 to 18 (x 256 to 304).
struct HeroScene {
  SceneBuilder s;
  Placement hero;
  explicit HeroScene(const std::string& name = "Pits_1", std::int32_t heroX = 24, std::int32_t heroY = 176) {
    s.name(name);
    s.tiles({"################...########", "================...========"}, 12);
    // As in the game's data, the hero's own script comes after its behaviours.
    s.actorType(590).size(16, 16).group(0)
        .behavior("scripts.HeroBehaviourStandIn", {}, MOVEMENT)
        .behavior("scripts.CameraStandIn", {}, CAMERA)
        .behavior("scripts.ActorEvents_590");
    s.actorType(592).size(4, 4).group(2).animations({"0", "1", "2", "3"});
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
  static void SetUpTestSuite() {
    runtime::Registry::global().addAll<scripts::HeroBehaviourStandIn, scripts::CameraStandIn>();
  }

  static ActorEvents_590& script(Game& g, const Placement& hero) {
    return g.script<ActorEvents_590>(*g.actor(hero));
  }
  static std::size_t shouts(const Game& g, const std::string& what) {
    auto all = g.shouts();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
  }
  static std::vector<std::string> animations(Game& g, std::int32_t type) {
    std::vector<std::string> out;
    for (Actor* a : g.actorsOfType(type)) out.push_back(a->getAnimation());
    return out;
  }
  // The debris of a burst: eight pieces, animations "0" to "3" twice, speeds of 30 to
  // 40 at directions within [low, high] degrees.
  static void expectBurst(Game& g, std::size_t first, double low, double high) {
    auto pieces = g.actorsOfType(592);
    ASSERT_GE(pieces.size(), first + 8);
    for (std::size_t k = 0; k < 8; ++k) {
      Actor* p = pieces[first + k];
      EXPECT_EQ(p->getAnimation(), std::to_string(k % 4));
      const double vx = p->getXVelocity(), vy = p->getYVelocity();
      const double speed = std::hypot(vx, vy);
      EXPECT_GE(speed, 30 - 1e-9);
      EXPECT_LE(speed, 40 + 1e-9);
      double degrees = std::atan2(vy, vx) * 180 / M_PI;
      while (degrees < low - 1e-6) degrees += 360;
      while (degrees > high + 1e-6) degrees -= 360;
      EXPECT_GE(degrees, low - 1e-6) << "piece " << k;
      EXPECT_LE(degrees, high + 1e-6) << "piece " << k;
    }
  }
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
  EXPECT_TRUE(game->errors().empty()) << game->errors().front();
}

struct Rule {
  const char* name;
  bool gravityLevel;
};

TEST_F(HeroTest, TheSceneNameChoosesTheRules) {
  const Rule rules[] = {{"Gravity", true},  {"Gravity_3", true}, {"Gravit", false},
                        {"gravity_3", false}, {"Boss_4", true},   {"Boss_45", false}};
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
  auto& movement = scripts::behavior<scripts::HeroBehaviourStandIn>(&hero, MOVEMENT);
  game->step(47);
  EXPECT_EQ(movement._JumpingDirection, 0);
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
  expectBurst(*game, 0, -180, 0);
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
  expectBurst(*game, 0, -180, -90);
}

struct Death {
  const char* what;
  std::int32_t x, y;
  std::size_t shouts;
  double low, high;  // the first burst's directions
};

TEST_F(HeroTest, LeavingTheScreenDiesOnceAndAgainAtTheParkingPlace) {
  // After a death the hero stands parked far below and right of the view, where the
  // later tests of the same step fire too.
  const Death deaths[] = {{"above", 100, -40, 3, 0, 180},
                          {"below", 100, 250, 2, -180, 0},
                          {"left", -30, 100, 2, 270, 360},
                          {"right", 425, 100, 1, 180, 270}};
  for (const Death& d : deaths) {
    HeroScene scene("Pits_1", 100, 100);
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    hero.setX(d.x);
    hero.setY(d.y);
    hero.setIgnoreGravity(true);
    const double cx = hero.getXCenter(), top = hero.getY();
    game->step();
    EXPECT_EQ(shouts(*game, "game_over"), d.shouts) << d.what;
    EXPECT_EQ(game->actorsOfType(592).size(), 8 * d.shouts) << d.what;
    expectBurst(*game, 0, d.low, d.high);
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

TEST_F(HeroTest, PassingBelowAMarkerDiesThereAndOnceMoreForEachLaterTest) {
  HeroScene scene("Pits_1", 100, 176);
  scene.s.place(794, 200, 150);
  auto game = Game::build(scene.s);
  game->step();
  // The marker, then below and right of the screen at the parking place.
  EXPECT_EQ(shouts(*game, "game_over"), 3u);
  EXPECT_EQ(game->actorsOfType(592).size(), 24u);
  expectBurst(*game, 0, 210, 330);

  HeroScene two("Pits_1", 100, 176);
  two.s.place(794, 200, 150);
  two.s.place(794, 300, 160);
  auto second = Game::build(two.s);
  second->step();
  EXPECT_EQ(shouts(*second, "game_over"), 4u);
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
  EXPECT_TRUE(game->errors().empty()) << game->errors().front();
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
  // the screen at the bottom: two bursts, two shouts.
  hero.setX(208);
  hero.setY(250);
  game->step();
  EXPECT_EQ(shouts(*game, "game_over"), 2u);
  EXPECT_TRUE(game->unexpectedErrors().empty()) << game->unexpectedErrors().front();
}

}  // namespace
