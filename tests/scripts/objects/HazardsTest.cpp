// The level-complete contact and the hazards: their hit sounds, turning and copies; a
// hazard ends the hero's attempt through its group.
#include <cmath>

#include "scripts/heroes/ActorEvents_590.h"
#include "scripts/objects/DoorsAndHazards.h"
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;

// A hazard of the type at x 100 on the ground, and a player standing on it.
struct HazardScene : ObjectScene {
  Placement hazard, player;
  explicit HazardScene(std::int32_t type, std::int32_t playerType = 590) {
    s.actorType(type)
        .size(16, 16)
        .body("kinematic")
        .sensor()
        .group(8)
        .animations({"A", "B"})
        .behavior("scripts.ActorEvents_" + std::to_string(type));
    s.actorType(playerType).size(16, 16).group(0).fixedRotation();
    s.sounds({568, 742});
    hazard = s.place(type, 100, 176);
    player = s.place(playerType, 100, 176);
  }
};

// The step numbers of the sounds on one channel, in the order they were played, so that a test can
// measure the gaps between them.
std::vector<std::int32_t> stepsOn(const Game& g, std::int32_t channel) {
  std::vector<std::int32_t> out;
  for (const auto& s : g.sounds())
    if (s.channel == channel) out.push_back(s.step);
  return out;
}

TEST(Hazards, TheSoundingHazardSoundsForAnyPlayerAtMostEvery250ms) {
  HazardScene scene(619, 800);
  scene.s.actorType(619).animations({"Default"});
  auto game = Game::build(scene.s);
  // 600 ms have room for three sounds, for instance in steps 1, 26 and 51; a fourth would need
  // another 250 ms.
  game->step(60);
  // A player who stays on it: a sound, then one in the first contact after each
  // quiet time of 250 ms.
  const auto at = stepsOn(*game, 5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[1] - at[0], 25);
  EXPECT_EQ(at[2] - at[1], 25);
  EXPECT_EQ(game->soundsOn(5), (std::vector<std::int32_t>{568, 568, 568}));
  expectNoErrors(*game);
}

TEST(Hazards, TheSawTurnsOnceASecondAndSoundsOnceForTheOneHero) {
  // Both types are in group 0, so the saw has to tell the one hero, 590, by its type and not by
  // its group.
  for (std::int32_t playerType : {590, 800}) {
    HazardScene scene(684, playerType);
    auto game = Game::build(scene.s);
    Actor& saw = *game->actor(scene.hazard);
    EXPECT_TRUE(saw.alwaysSimulates());
    EXPECT_EQ(saw.getAngularVelocity(), 6.283185307179401);
    game->step(100);
    EXPECT_EQ(game->soundsOn(11), playerType == 590 ? std::vector<std::int32_t>{742} : std::vector<std::int32_t>{});
    // After 1 s at 2 pi radians a second the saw is back at a whole turn. The remainder is signed,
    // so an angle slightly short of the turn passes as well as one slightly past it.
    EXPECT_NEAR(std::remainder(saw.getAngle(), 2 * M_PI), 0, 1e-6);
    game->step(25);
    // A quarter of a second adds a quarter turn. The angle keeps growing past 2 pi instead of
    // wrapping, hence the subtraction.
    EXPECT_NEAR(saw.getAngle() - 2 * M_PI, M_PI / 2, 1e-6);
    expectNoErrors(*game);
  }
}

TEST(Hazards, EachSpawnSmallerMakesAMirroredCopyTurningTheOtherWay) {
  HazardScene scene(937, 800);
  auto game = Game::build(scene.s);
  Actor& saw = *game->actor(scene.hazard);
  EXPECT_EQ(saw.getAngularVelocity(), 3.1415926535897003);
  saw.shout("_customEvent_spawn_smaller", nullptr);
  game->step(5);
  // Sent 50 ms after the first message, while that one still waits. Each has its own delay of 100
  // ms, so the copies appear in steps 10 and 15.
  saw.shout("_customEvent_spawn_smaller", nullptr);
  game->step(4);
  EXPECT_EQ(game->actorsOfType(937).size(), 1u);
  game->step();
  ASSERT_EQ(game->actorsOfType(937).size(), 2u);
  Actor& copy = *game->actorsOfType(937)[1];
  EXPECT_EQ(copy.getX(), saw.getX());
  // Half a turn a second like the original, with the sign reversed.
  EXPECT_EQ(copy.getAngularVelocity(), -3.1415926535897003);
  game->step(5);
  EXPECT_EQ(game->actorsOfType(937).size(), 3u);
  EXPECT_EQ(copy.realScaleX, -1.25);
  EXPECT_EQ(copy.realScaleY, 1.25);
  EXPECT_FALSE(runtime::toBool(behaviorOf(copy, "ActorEvents_937").getFieldByName("_HitHero")));
  expectNoErrors(*game);
}

// Contacts are silent while the behaviour is disabled; its tasks still run.
TEST(Hazards, ADisabledHazardIsSilentAndKeepsItsGuard) {
  HazardScene scene(684);
  auto game = Game::build(scene.s);
  Actor& saw = *game->actor(scene.hazard);
  paintGrey(saw, {"A", "B"});
  saw.disableBehavior("ActorEvents_684");
  game->step(10);
  EXPECT_TRUE(game->soundsOn(11).empty());
  // The colouring pass is a task and ran although the behaviour is disabled; only the contact was
  // held back.
  EXPECT_EQ(marked(saw, "B"), WORLD);
  EXPECT_FALSE(runtime::toBool(behaviorOf(saw, "ActorEvents_684").getFieldByName("_HitHero")));
}

// The hero's own script ends the attempt on the saw's group; the saw adds its sound.
TEST(Hazards, TheOneHeroDiesOnASawThroughItsGroup) {
  registerStandIns();
  HazardScene scene(684);
  scene.s.actorType(590).behavior("scripts.MovementStandIn", {}, MOVEMENT).behavior("scripts.ActorEvents_590");
  scene.s.actorType(592).size(4, 4).group(2).animations({"0", "1", "2", "3"});
  scene.s.actorType(714).size(8, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS).animations({"0", "1", "2", "3"});
  for (std::int32_t door : {598, 933, 1100}) scene.s.actorType(door).size(16, 24).body("static").sensor().group(4);
  scene.s.actorType(794).size(8, 8).group(7).physicsMode(Actor::MINIMAL_PHYSICS);
  scene.s.sounds({736});
  auto game = Game::build(scene.s);
  game->step(40);
  // The hero stays on the saw for 400 ms, yet the attempt ends once and the saw sounds once.
  EXPECT_EQ(count(game->shouts(), "game_over"), 1u);
  EXPECT_EQ(game->soundsOn(11), std::vector<std::int32_t>{742});
  expectNoErrors(*game);
}

TEST(LevelCompleteContact, ShowsLevelCompleteOnceForTheOneHero) {
  for (std::int32_t playerType : {590, 800}) {
    ObjectScene scene;
    scene.s.actorType(728)
        .size(16, 16)
        .body("static")
        .sensor()
        .group(3)
        .animations({"Default", "Level_Complete"})
        .behavior("scripts.ActorEvents_728");
    scene.s.actorType(800).size(16, 16).group(0).fixedRotation();
    Placement contact = scene.s.place(728, 100, 176);
    scene.s.place(playerType, 100, 176);
    auto game = Game::build(scene.s);
    Actor& a = *game->actor(contact);
    // The player already stands on the contact, so these five steps show that a disabled behaviour
    // ignores it.
    a.disableBehavior("ActorEvents_728");
    game->step(5);
    EXPECT_EQ(a.getAnimation(), "Default");
    a.enableBehavior("ActorEvents_728");
    // The player has not moved: a contact that began while the behaviour was disabled still counts
    // once it is enabled.
    game->step();
    EXPECT_EQ(a.getAnimation(), playerType == 590 ? "Level_Complete" : "Default");
    // Put back by hand while the player still stands there. If the contact were handled a second
    // time, "Level_Complete" would return within the next five steps.
    a.setAnimation("Default");
    game->step(5);
    EXPECT_EQ(a.getAnimation(), "Default");
    expectNoErrors(*game);
  }
}

}  // namespace
