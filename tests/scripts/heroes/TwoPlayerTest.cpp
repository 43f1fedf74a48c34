// The two heroes of the versus mode: appearance, knock-outs and respawns, the gravity
// switch, and the race to the door.
#include <optional>

#include "HeroFixtures.h"
#include "runtime/Registry.h"
#include "scripts/heroes/HeroEffects.h"
#include "scripts/heroes/TwoPlayerHeroes.h"
#include "zorbyne/models/actor/Collision.h"

namespace scripts {

// The exit door's script as the level objects give it: the flag the heroes claim.
class DoorStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(DoorStandIn)
  SKV_SCRIPT_ATTRIBUTE(bool, _2PAlreadyReached, "2P_Already_Reached", false);
};

// A score display counting the `update_score` it hears.
class ScoreDisplayStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(ScoreDisplayStandIn)
  std::int32_t updates = 0;
  // Runs when the message `update_score` arrives. The handler's name is the message's name behind
  // the prefix `_customEvent_`, so the two must change together.
  void _customEvent_update_score() { ++updates; }
  SKV_METHOD(_customEvent_update_score);
};

}  // namespace scripts

namespace {

using namespace herotest;
using scripts::ActorEvents_800;
using scripts::ActorEvents_802;
using scripts::TwoPlayerHero;
using zorbyne::behavior::Script;

class TwoPlayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runtime::Registry::global().addAll<scripts::DoorStandIn, scripts::ScoreDisplayStandIn>();
  }
};

// Two heroes on the ground with the two-player movement, their spawn points, pieces,
// effects and score displays.
struct VersusScene {
  SceneBuilder s;
  Placement one, two, spawnOne, spawnTwo;
  // Only describes the scene. A test can still add actors or attributes to `s` before it calls
  // `Game::build`. With `doorScript` false, a placed door has a body but no flag to claim.
  explicit VersusScene(const std::string& name = "2P_Pits", bool doorScript = true) {
    s.name(name);
    s.gameAttribute("Costume_Equipped", "A");
    // With 16 px tiles, row 12 begins at y 192. The heroes are 16 px high and placed at y 176, so
    // they start with their feet on the ground.
    s.tiles({"###########################"}, 12);
    for (std::int32_t type : {800, 802})
      s.actorType(type)
          .size(16, 16)
          .group(0)
          .animations(costumeAnimations())
          .behavior("scripts.Design_470_470_2PJumpandRunMovementmodified", {}, TWO_PLAYER_MOVEMENT)
          .behavior("scripts.ActorEvents_" + std::to_string(type));
    for (std::int32_t type : {804, 806}) s.actorType(type).size(16, 16).body("static").sensor().group(2);
    debrisTypes(s, {808, 810});
    for (std::int32_t type : {812, 814})
      s.actorType(type)
          .size(8, 8)
          .group(2)
          .ignoreGravity()
          .animations({"0", "1", "2", "3"})
          .behavior("scripts.ActorEvents_" + std::to_string(type));
    for (std::int32_t type : {838, 840})
      s.actorType(type).size(8, 8).group(2).body("static").behavior("scripts.ScoreDisplayStandIn");
    auto& door = s.actorType(598).size(16, 24).body("static").sensor().group(4);
    if (doorScript) door.behavior("scripts.DoorStandIn", {}, "ActorEvents_598");
    s.actorType(684).size(16, 16).body("static").group(8);
    s.actorType(794).size(8, 8).body("static").sensor().group(7);
    s.sounds({566, 720, 721, 736});
    spawnOne = s.place(804, 40, 100);
    spawnTwo = s.place(806, 380, 100);
    one = s.place(800, 100, 176);
    two = s.place(802, 300, 176);
  }
};

TEST_F(TwoPlayer, EachHeroAppearsFromItsOwnPiecesAndTapsItsControls) {
  VersusScene scene;
  auto game = Game::build(scene.s);
  Actor& one = *game->actor(scene.one);
  // Checked before the first step: the hero is already hidden and its movement is off, so it can't
  // be steered while its pieces gather.
  EXPECT_TRUE(one.alwaysSimulates());
  EXPECT_FALSE(one.drawActor);
  EXPECT_FALSE(one.isBehaviorEnabled(TWO_PLAYER_MOVEMENT));
  game->step(3);
  EXPECT_EQ(game->soundsOn(1), (std::vector<std::int32_t>{736, 736}));
  for (std::int32_t type : {812, 814}) {
    EXPECT_EQ(animations(*game, type), (std::vector<std::string>{"0", "1", "0", "1", "2", "2", "3", "3"}));
    for (Actor* piece : game->actorsOfType(type))
      EXPECT_EQ(game->script<scripts::HeroSeekingPiece>(*piece)._HeroAssignment, type == 812 ? "Hero_P1" : "Hero_P2");
  }
  // 3 + 27 = 30 steps in all, after which the entrance is over. Other tests step 40 times to be
  // past it.
  game->step(27);
  EXPECT_TRUE(one.drawActor);
  EXPECT_TRUE(one.isBehaviorEnabled(TWO_PLAYER_MOVEMENT));
  EXPECT_FALSE(game->script<TwoPlayerHero>(one)._GotHit);
  expectNoErrors(*game);
}

// One position to put the hero at, and whether it counts as off the screen. `low` and `high` bound
// the directions of the pieces in degrees and are unused where `out` is false.
struct KnockOut {
  const char* what;
  double x, y;
  bool out;
  double low, high;
};

// The edge rows pin the limits to the pixel: y -16 is still in and -17 out, x -8 in and -9 out, x
// 421 in and 422 out. With y pointing down, the angles aim back into the screen, such as 0 to 180
// (downward) from the top.
TEST_F(TwoPlayer, LeavingTheScreenKnocksTheHeroOutOnceAndItComesBackAtItsSpawnPoint) {
  const KnockOut rows[] = {{"top", 100, -17, true, 0, 180},      {"top edge", 100, -16, false, 0, 0},
                           {"bottom", 100, 241, true, -180, 0},  {"left", -9, 100, true, 270, 360},
                           {"left edge", -8, 100, false, 0, 0},  {"right", 422, 100, true, 180, 270},
                           {"right edge", 421, 100, false, 0, 0}};
  for (const KnockOut& r : rows) {
    // Each row builds its own game, so the sounds, shakes and pieces counted below come from a
    // single knock-out.
    VersusScene scene;
    auto game = Game::build(scene.s);
    game->step(40);
    Actor& one = *game->actor(scene.one);
    auto& s = game->script<TwoPlayerHero>(one);
    // Keeps the hero from falling during the step that follows, which could carry an edge row
    // across its limit.
    one.setIgnoreGravity(true);
    one.setX(r.x);
    one.setY(r.y);
    game->step();
    EXPECT_EQ(s._GotHit, r.out) << r.what;
    if (!r.out) continue;
    EXPECT_FALSE(one.drawActor) << r.what;
    EXPECT_EQ(one.getXVelocity(), 0);
    EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{566}) << r.what;
    ASSERT_EQ(game->shakes().size(), 1u);
    EXPECT_EQ(game->shakes()[0].intensity, 0.005);
    EXPECT_EQ(game->actorsOfType(808).size(), 8u) << r.what;
    expectBurst(*game, 808, 0, 8, r.low, r.high);
    // At most one knock-out at a time.
    game->step(10);
    EXPECT_EQ(game->actorsOfType(808).size(), 8u) << r.what;
    // 1 + 10 + 20 = 31 steps after leaving the screen, the hero is at the place of its own spawn
    // point, actor type 804.
    game->step(20);
    EXPECT_DOUBLE_EQ(one.getX(), 40) << r.what;
    EXPECT_DOUBLE_EQ(one.getY(), 100) << r.what;
    // Another 30 steps, 61 in all, and it is drawn again and can be hit again. No `game_over` is
    // shouted on the way.
    game->step(30);
    EXPECT_TRUE(one.drawActor);
    EXPECT_FALSE(s._GotHit);
    EXPECT_TRUE(count(game->shouts(), "game_over") == 0);
  }
}

TEST_F(TwoPlayer, BelowAMarkerThePiecesGoBehindIt) {
  VersusScene scene;
  // The marker is 100 px to the side of the hero and touches nothing. What counts is the height:
  // the hero's y 176 is below the marker's 150, so the first step knocks it out.
  scene.s.place(794, 200, 150);
  auto game = Game::build(scene.s);
  Actor& marker = game->first(794);
  game->step();
  Actor& one = *game->actor(scene.one);
  EXPECT_TRUE(game->script<TwoPlayerHero>(one)._GotHit);
  expectBurst(*game, 808, 0, 8, 210, 330);
  for (Actor* piece : game->actorsOfType(808)) EXPECT_LT(piece->getZIndex(), marker.getZIndex());
}

TEST_F(TwoPlayer, AnEnemyLeavesTheHeroHangingUntilItComesBack) {
  VersusScene scene;
  // The hero spans x 100 to 116, so the enemy stands right against its right side.
  scene.s.place(684, 116, 176);
  auto game = Game::build(scene.s);
  Actor& one = *game->actor(scene.one);
  auto& s = game->script<TwoPlayerHero>(one);
  // The speed is set anew before each step to keep the hero pressing against the enemy. The loop
  // ends in the step of the hit, so the checks below see the knock-out fresh; 60 steps without one
  // fail the assertion.
  for (int i = 0; i < 60 && !s._GotHit; ++i) {
    one.setXVelocity(5);
    game->step();
  }
  ASSERT_TRUE(s._GotHit);
  // -180 to -90 is up and to the left, away from the enemy on the right.
  expectBurst(*game, 808, 0, 8, -180, -90);
  EXPECT_TRUE(one.ignoresGravity());
  const double y = one.getY(false);
  game->step(20);
  EXPECT_NEAR(one.getY(false), y, 0.05);
  // Step 30 after the hit: the hero is at its spawn point and gravity acts on it again.
  game->step(10);
  EXPECT_FALSE(one.ignoresGravity());
  EXPECT_DOUBLE_EQ(one.getX(), 40);
}

TEST_F(TwoPlayer, InTheWinnersSceneAKnockedOutHeroStaysOut) {
  VersusScene scene("2P_Winner");
  auto game = Game::build(scene.s);
  game->step(40);
  Actor& one = *game->actor(scene.one);
  one.setIgnoreGravity(true);
  one.setY(-40);
  // Well beyond the 61 steps within which a hero is back in the other scenes.
  game->step(100);
  EXPECT_FALSE(one.drawActor);
  EXPECT_TRUE(game->script<TwoPlayerHero>(one)._GotHit);
}

// A missing score counts as 0 and becomes 1. A score of exactly 5 stays as it is, while 6 still
// goes on to 7.
TEST_F(TwoPlayer, TheFirstHeroAtTheDoorClaimsItAndScoresUpToFive) {
  struct Row {
    std::optional<double> before;
    double after;
  } rows[] = {{std::nullopt, 1}, {2.0, 3}, {5.0, 5}, {6.0, 7}};
  for (const Row& r : rows) {
    VersusScene scene;
    // The door is 24 px high, so at y 168 it stands on the ground at 192, over the first hero's
    // starting place.
    auto door = scene.s.place(598, 100, 168);
    auto display = scene.s.place(838, 10, 10);
    scene.s.place(840, 20, 10);
    if (r.before) scene.s.gameAttribute("2P_Score_P1", *r.before);
    auto game = Game::build(scene.s);
    Actor& one = *game->actor(scene.one);
    Actor& two = *game->actor(scene.two);
    // The second hero reaches the same door in the same step, after the first.
    two.setX(100);
    game->step(40);
    // Only the claiming hero leaves the scene. The other finds the flag set: it stays alive, gets
    // no score, and its display hears nothing.
    EXPECT_FALSE(one.isAlive());
    EXPECT_TRUE(two.isAlive());
    EXPECT_EQ(runtime::toNumber(game->gameAttribute("2P_Score_P1")), r.after);
    EXPECT_TRUE(game->gameAttribute("2P_Score_P2").isNull());
    EXPECT_EQ(count(game->shouts(), "level_complete"), 1u);
    EXPECT_TRUE(game->script<scripts::DoorStandIn>(*game->actor(door))._2PAlreadyReached);
    EXPECT_EQ(game->script<scripts::ScoreDisplayStandIn>(*game->actor(display)).updates, 1);
    EXPECT_EQ(game->script<scripts::ScoreDisplayStandIn>(game->first(840)).updates, 0);
  }
}

TEST_F(TwoPlayer, ADoorWithoutItsScriptIsReportedAndNothingBreaks) {
  VersusScene scene("2P_Pits", false);
  scene.s.place(598, 100, 168);
  auto game = Game::build(scene.s);
  game->step(5);
  Actor& one = *game->actor(scene.one);
  // Reading the flag of a door without a script reports an error, and the hero then doesn't count
  // as having reached the door.
  EXPECT_GE(game->errorsContaining("Null Object Reference"), 1u);
  EXPECT_FALSE(game->script<TwoPlayerHero>(one)._ReachedDoor);
  EXPECT_TRUE(one.isAlive());
  EXPECT_EQ(count(game->shouts(), "level_complete"), 0u);
}

TEST_F(TwoPlayer, OnAGravityLevelTheJumpTurnsTheWorldForBothHeroes) {
  VersusScene scene("2P_Gravity");
  auto game = Game::build(scene.s);
  Actor& one = *game->actor(scene.one);
  auto& s = game->script<TwoPlayerHero>(one);
  auto& t = game->script<TwoPlayerHero>(*game->actor(scene.two));
  // What a gravity level sets on its heroes.
  for (TwoPlayerHero* hero : {&s, &t}) {
    hero->_GravityLevel = true;
    hero->_Started = true;
  }
  game->step(40);
  // The jump switches gravity only for a hero on the ground, so the presses below would prove
  // nothing in the air.
  ASSERT_TRUE(s._OnGround);
  // "P0jump" plays no part; "P1jump" switches each hero on the ground. The first switch
  // points gravity down, since no switch has pointed it anywhere yet.
  game->press("P0jump");
  game->step();
  EXPECT_FALSE(s._GravityDown);
  game->press("P1jump");
  game->step();
  EXPECT_TRUE(s._GravityDown);
  EXPECT_TRUE(t._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, 80);
  // Released and pressed again with no step between, which still counts as a new press. The first
  // switch pointed gravity down, so the heroes are still on the ground and this one can turn it
  // up, from 80 to -80.
  game->release("P1jump");
  game->press("P1jump");
  game->step();
  EXPECT_FALSE(s._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, -80);
  game->release("P1jump");
  game->step();  // the 10 ms turn
  EXPECT_EQ(one.realScaleY, -1);
  expectNoErrors(*game);
}

}  // namespace
