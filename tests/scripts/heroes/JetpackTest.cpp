// The jetpack hero: its manager's set-up and arrival, the start gate, walking and
// flying with its bounds, the exhaust, its deaths, the door, the boss level's coins;
// and its own script, which turns the camera off.
#include "HeroFixtures.h"
#include "runtime/Registry.h"
#include "scripts/heroes/Jetpack.h"
#include "zorbyne/models/actor/Collision.h"

namespace scripts {

// The coin count of the jetpack boss level, under the display name the manager asks for.
class CoinCountStandIn : public SceneBase {
  // Attached to the scene as SceneEvents_193 where a test needs the count; without it a coin
  // contact on the boss level logs an error.
  GAME_SCENE_SCRIPT(CoinCountStandIn)
  SKV_SCRIPT_ATTRIBUTE(double, _CoinsPickedUp, "Coins Picked Up", 0);
};

// An empty behaviour placed under the camera's name, so that a test can see whether the hero's own
// script has switched it off.
class CameraProbe : public ActorBase {
  GAME_ACTOR_SCRIPT(CameraProbe)
};

}  // namespace scripts

namespace {

using namespace herotest;
using scripts::ActorEvents_911;
using scripts::Design_613_613_HeroJetpackManager;
using zorbyne::behavior::Script;
using zorbyne::models::actor::Collision;

class Jetpack : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The scenes name these two scripts by string, so
  // they have to be registered before a game is built.
  static void SetUpTestSuite() {
    runtime::Registry::global().addAll<scripts::CoinCountStandIn, scripts::CameraProbe>();
  }
};

struct JetpackScene {
  SceneBuilder s;
  Placement hero;
  // The scene's name chooses the rules: y_Boss skips the arrival and counts coins, while the
  // y_Jetpack names have the arrival and count none.
  JetpackScene(const std::string& name = "y_Jetpack_1", std::int32_t x = 100, std::int32_t y = 176) {
    s.name(name);
    s.tiles({"###########################"}, 12);
    s.actorType(911)
        .size(16, 16)
        .group(0)
        .animations({"Stand", "Jetpack_Right", "Jetpack_Left"})
        .behavior("scripts.Design_613_613_HeroJetpackManager", {}, "Hero_Jetpack_Manager")
        .behavior("scripts.CameraProbe", {}, CAMERA)
        .behavior("scripts.ActorEvents_911");
    debrisTypes(s, {592, 913});
    s.actorType(714).size(8, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS).animations({"0", "1", "2", "3"});
    s.actorType(684).size(16, 16).body("static").group(8);
    s.actorType(598).size(16, 24).body("static").sensor().group(4);
    s.actorType(613).size(8, 8).body("static").sensor().group(6);
    s.sounds({720, 736});
    hero = s.place(911, x, y);
  }
};

struct Flight {
  std::unique_ptr<Game> game;
  Actor* hero;
  Design_613_613_HeroJetpackManager* m;
  // Leaves the hero ready to fly: 60 steps of 10 ms let the arrival end, since a key pressed
  // earlier is ignored, and then one press passes the start gate. With started false the hero
  // waits at the gate. The pointers lead into the game and are valid as long as it lives.
  explicit Flight(JetpackScene scene = JetpackScene(), bool started = true) {
    game.reset();
    game = Game::build(scene.s);
    hero = game->actor(scene.hero);
    m = &game->script<Design_613_613_HeroJetpackManager>(*hero);
    game->step(60);
    if (started) {
      game->press("Action1");
      game->step();
      game->release("Action1");
    }
  }
};

TEST_F(Jetpack, SetsItsValuesFacesTheMiddleAndArrivesHidden) {
  // The two placements lie on either side of the scene's middle: at 100 the hero faces Right, at
  // 300 Left. The facing is kept in _PreviousDirection; _Direction starts as Right for both.
  for (std::int32_t x : {100, 300}) {
    JetpackScene scene("y_Jetpack_1", x);
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    auto& m = game->script<Design_613_613_HeroJetpackManager>(hero);
    EXPECT_EQ(m._MaximumRunningSpeed, 6);
    EXPECT_EQ(m._JumpingForce, 24);
    EXPECT_EQ(m._JetpackForce, 1.5);
    EXPECT_EQ(m._Direction, "Right");
    EXPECT_EQ(m._MaxUpwardSpeed, -10);
    EXPECT_EQ(m._MaxFallingSpeed, 8);
    EXPECT_EQ(m._PreviousDirection, x < 213 ? "Right" : "Left");
    // Its own script turned the camera off, whatever the data said.
    EXPECT_FALSE(hero.isBehaviorEnabled(CAMERA));
    EXPECT_FALSE(hero.drawActor);
    game->step(3);
    EXPECT_EQ(game->soundsOn(1), std::vector<std::int32_t>{736});
    EXPECT_EQ(animations(*game, 714), (std::vector<std::string>{"0", "1", "0", "1", "2", "2", "3", "3"}));
    // A key before the arrival is over starts nothing.
    game->press("Action1");
    game->step();
    game->release("Action1");
    EXPECT_FALSE(m._Started);
    game->step(50);
    EXPECT_TRUE(hero.drawActor);
    EXPECT_TRUE(m._BodyPrecursorFinished);
    game->press("Action1");
    game->step();
    EXPECT_TRUE(m._Started);
    expectNoErrors(*game);
  }
}

TEST_F(Jetpack, OnTheBossLevelTheHeroIsThereAtOnce) {
  JetpackScene scene("y_Boss");
  scene.s.behavior("scripts.CoinCountStandIn", {}, "SceneEvents_193");
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  auto& m = game->script<Design_613_613_HeroJetpackManager>(hero);
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(m._BodyPrecursorFinished);
  // A mouse press at y 180 or above never starts; below it does.
  game->mouseMove(100, 180);
  game->step();
  game->mouseDown();
  game->step();
  game->mouseUp();
  EXPECT_FALSE(m._Started);
  game->mouseMove(100, 200);
  game->step();
  game->mouseDown();
  game->step();
  EXPECT_TRUE(m._Started);
  // Each coin touched counts once on the level's behaviour.
  auto coin = std::make_shared<Collision>();
  // Created far from the hero, so that no real contact adds to the count. Calling the handler
  // twice with the same coin gives 2: it keeps no record of the coins it has counted.
  Actor* c = Script::createRecycledActor(Script::getActorType(613), 300, 50, Script::FRONT);
  coin->otherActor = c;
  m._event_HitsCoinyBossonly(coin.get());
  m._event_HitsCoinyBossonly(coin.get());
  EXPECT_EQ(game->sceneScript<scripts::CoinCountStandIn>()._CoinsPickedUp, 2);
  expectNoErrors(*game);
}

TEST_F(Jetpack, CoinsCountOnlyOnTheBossLevelAndAMissingCountIsReported) {
  JetpackScene elsewhere("y_Jetpack_2");
  auto game = Game::build(elsewhere.s);
  auto& m = game->script<Design_613_613_HeroJetpackManager>(*game->actor(elsewhere.hero));
  auto coin = std::make_shared<Collision>();
  coin->otherActor = Script::createRecycledActor(Script::getActorType(613), 300, 50, Script::FRONT);
  // This scene has no count behaviour either, and looking for it would log an error. None may be
  // logged, so the handler has to stop before the lookup.
  m._event_HitsCoinyBossonly(coin.get());
  expectNoErrors(*game);
  game.reset();
  // On the boss level without its count, each contact is a logged error and the
  // game goes on.
  JetpackScene boss("y_Boss");
  // The coin overlaps the hero's placement (x 100 to 116, y 176 to 192), so the engine makes the
  // contact itself. It may be reported in several steps, hence the check for at least one error.
  boss.s.place(613, 104, 180);
  auto second = Game::build(boss.s);
  second->step(5);
  EXPECT_GE(second->errorsContaining("Null Object Reference"), 1u);
  EXPECT_TRUE(second->actor(boss.hero)->isAlive());
}

TEST_F(Jetpack, TheJumpControlsLightAndPutOutTheJetpack) {
  Flight f;
  ASSERT_TRUE(f.m->_Started);
  f.game->press("P1jump");
  f.game->step();
  EXPECT_TRUE(f.m->_Jetpacking);
  EXPECT_FALSE(f.m->_OnGround);
  ASSERT_FALSE(f.game->sounds().empty());
  EXPECT_EQ(f.game->sounds().back().sound, 720);
  EXPECT_EQ(f.game->sounds().back().channel, 1);
  EXPECT_TRUE(f.game->sounds().back().loop);
  // Long enough to reach the upward bound. The bound comes before the thrust, so the speed read
  // after a step passes it by one thrust: with a mass of 1 it would be -11.5.
  f.game->step(20);
  EXPECT_LT(f.hero->getY(false), 170);
  // Bounded at -10, then the step's thrust.
  EXPECT_DOUBLE_EQ(f.hero->getYVelocity(), -10 - 1.5 / f.hero->getMass());
  // An exhaust particle every 50 ms under the side it faces.
  const auto puffs = f.game->actorsOfType(913).size();
  // The 21 steps since the press are 210 ms, which at one particle per 50 ms gives four.
  EXPECT_GE(puffs, 4u);
  Actor& last = *f.game->actorsOfType(913).back();
  EXPECT_NEAR(last.getX(false), f.hero->getX() + 5, 1);
  f.game->release("P1jump");
  f.game->step();
  EXPECT_FALSE(f.m->_Jetpacking);
  // Another 100 ms would have brought two more particles if the exhaust had gone on.
  f.game->step(10);
  EXPECT_EQ(f.game->actorsOfType(913).size(), puffs);
  // Pressed and released within one step: on and off again.
  f.game->press("P0jump");
  f.game->release("P0jump");
  f.game->step();
  EXPECT_FALSE(f.m->_Jetpacking);
  EXPECT_TRUE(f.game->sounds().back().loop);
}

TEST_F(Jetpack, TheBoundsAndTheAirDampingWorkOnTheSpeedOfTheMoment) {
  Flight f;
  f.hero->setIgnoreGravity(true);
  f.hero->setY(60);
  f.game->step(2);
  // Lifted off without the jetpack: only the jetpack clears the ground flag.
  EXPECT_TRUE(f.m->_OnGround);
  f.m->_OnGround = false;
  // Each row sets the bounds and the speed, then runs one step. An x speed of 5 is damped to 4.85,
  // and 1 is small enough to become 0. The last row shows the order: with an upward bound of 9 and
  // a falling bound of 8, -3 is first raised to 9 and then cut to 8. The other order would end at
  // 9.
  struct Row {
    double vx, vy, up, down, expectedX, expectedY;
  } rows[] = {{0, -10, -10, 8, 0, -10},    {0, 8, -10, 8, 0, 8}, {0, 12, -10, 8, 0, 8},
              {5, 0, -10, 8, 5 * 0.97, 0}, {1, 0, -10, 8, 0, 0}, {0, -3, 9, 8, 0, 8}};
  for (const Row& r : rows) {
    f.m->_MaxUpwardSpeed = r.up;
    f.m->_MaxFallingSpeed = r.down;
    f.hero->setXVelocity(r.vx);
    f.hero->setYVelocity(r.vy);
    f.game->step();
    EXPECT_DOUBLE_EQ(f.hero->getXVelocity(), r.expectedX) << r.vx << ", " << r.vy;
    EXPECT_DOUBLE_EQ(f.hero->getYVelocity(), r.expectedY) << r.vx << ", " << r.vy;
  }
  // Walking left: its impulse, the run bound, the facing.
  f.game->press("P1left");
  // Five steps take the hero from 0 to the run bound of 6 on the left. The last row's bounds are
  // still set, so the y speed is not checked from here.
  f.game->step(5);
  EXPECT_DOUBLE_EQ(f.hero->getXVelocity(), -6);
  EXPECT_EQ(f.hero->getAnimation(), "Jetpack_Left");
  EXPECT_EQ(f.m->_PreviousDirection, "Left");
  EXPECT_EQ(f.hero->getFriction(), 0);
}

TEST_F(Jetpack, LeavingTheScreenAfterTheStartDiesOnce) {
  // The top is an edge for this hero, unlike for the walking ones: y -8 lives and -9 dies. The
  // right limit lies at 420, as for the flapping hero.
  struct Row {
    double x, y;
    bool dies;
    double low, high;
  } rows[] = {{100, -8, false, 0, 0},    {100, -9, true, 270, 360}, {100, 241, true, -180, 0},
              {-9, 100, true, 270, 360}, {419, 100, false, 0, 0},   {420, 100, true, 180, 270}};
  for (const Row& r : rows) {
    Flight f;
    f.hero->setIgnoreGravity(true);
    f.hero->setX(r.x);
    f.hero->setY(r.y);
    f.game->step();
    EXPECT_EQ(f.hero->isAlive(), !r.dies) << r.x << ", " << r.y;
    EXPECT_EQ(count(f.game->shouts(), "game_over"), r.dies ? 1u : 0u) << r.x << ", " << r.y;
    EXPECT_EQ(f.game->actorsOfType(592).size(), r.dies ? 8u : 0u);
    if (r.dies) expectBurst(*f.game, 592, 0, 8, r.low, r.high);
  }
  // Before the start the edges kill nobody.
  Flight waiting(JetpackScene(), false);
  waiting.hero->setIgnoreGravity(true);
  waiting.hero->setY(250);
  waiting.game->step();
  EXPECT_TRUE(waiting.hero->isAlive());
}

TEST_F(Jetpack, AnEnemyKillsOnceTenMsLaterAndTheDoorEndsTheLevel) {
  JetpackScene scene;
  // Both saws overlap the hero's placement, so two contacts come before any input: enemies, unlike
  // the edges, kill without a start.
  scene.s.place(684, 100, 176);
  scene.s.place(684, 110, 176);
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  // The loop stops at the step in which game_over is shouted, or after 100 steps. The hero is
  // still alive then and dies with its burst one step, 10 ms, later.
  std::int32_t steps = 0;
  while (count(game->shouts(), "game_over") == 0 && steps++ < 100) game->step();
  EXPECT_EQ(count(game->shouts(), "game_over"), 1u);
  EXPECT_TRUE(hero.isAlive());
  game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(game->actorsOfType(592).size(), 8u);
  game.reset();

  // No key is pressed here, so the door ends the level without a start. Both doors lie under the
  // falling hero and must count once.
  JetpackScene door("y_Jetpack_1", 100, 150);
  door.s.place(598, 100, 168);
  door.s.place(598, 104, 168);
  auto second = Game::build(door.s);
  Actor& walker = *second->actor(door.hero);
  for (int i = 0; i < 60 && walker.isAlive(); ++i) second->step();
  EXPECT_EQ(count(second->shouts(), "level_complete"), 1u);
}

}  // namespace
