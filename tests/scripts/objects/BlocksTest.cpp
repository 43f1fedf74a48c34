// The switch, the falling block, the push blocks, the held blocks and the spring.
#include <cmath>

#include "scripts/objects/Blocks.h"
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;

// Puts one block, switch or spring at a time into a small scene, disturbs it by setting speeds,
// positions or script fields directly, and checks the result step by step, one step being 10 ms.
// The scene types extend ObjectScene and keep the placements, which become actors once Game::build
// has run. The falling, push and held blocks run with gravity at zero, so a change of speed comes
// from their scripts; the spring keeps gravity because its player has to fall onto it. Script
// fields are reached by name as Dynamic values, so a renamed field shows up only at run time, and
// boolField converts one for comparison.
bool boolField(Actor& a, const std::string& behavior, const char* field) {
  return runtime::toBool(behaviorOf(a, behavior).getFieldByName(field));
}

// ---- switch ----

TEST(Switch, GoesDownOnceUntilALevelScriptPutsItBackUp) {
  ObjectScene scene;
  scene.s.actorType(661)
      .size(16, 16)
      .body("static")
      .sensor()
      .group(3)
      .animations({"A", "B"})
      .behavior("scripts.ActorEvents_661");
  scene.s.sounds({727});
  Placement p = scene.s.place(661, 100, 176);
  // The player stands on the very spot of the switch, so they touch from the start and the switch
  // needs no further input to go down.
  scene.s.place(590, 100, 176);
  auto game = Game::build(scene.s);
  Actor& sw = *game->actor(p);
  Script& script = behaviorOf(sw, "ActorEvents_661");
  // Ten steps of unbroken contact give a single sound, which shows that the press is not repeated
  // while the switch is down.
  game->step(10);
  EXPECT_EQ(sw.getAnimation(), "B");
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  // Re-armed while the player still stands on it: pressed again at once.
  sw.setAnimation("A");
  // A 0.5 written to this flag reads back as false, although C++ itself would convert it to true.
  script.setFieldByName("_Clicked", 0.5);
  EXPECT_FALSE(boolField(sw, "ActorEvents_661", "_Clicked"));
  game->step();
  EXPECT_EQ(sw.getAnimation(), "B");
  EXPECT_EQ(game->soundsOn(4).size(), 2u);
  // A reset shows "A" but leaves it down.
  sw.shout("_customEvent_color_reset", nullptr);
  // The contact goes on for these steps too, but _Clicked is still true, so no third sound is
  // played.
  game->step(5);
  EXPECT_EQ(sw.getAnimation(), "A");
  EXPECT_TRUE(boolField(sw, "ActorEvents_661", "_Clicked"));
  EXPECT_EQ(game->soundsOn(4).size(), 2u);
  expectNoErrors(*game);
}

// ---- falling block ----

const std::vector<std::string> BLOCK{"Tiles_Only_Group", "Tiles_Only_Safe_Group", "Safe_Solid_Group", "Actors_Group",
                                     "Big"};

// The default height leaves the block in mid-air; 176 sets it on the ground. With gravity off, a
// fall can come only from the block's own push.
struct BlockScene : ObjectScene {
  Placement block;
  explicit BlockScene(std::int32_t y = 40) {
    s.gravity(0, 0);
    s.actorType(850).size(16, 16).group(3).animations(BLOCK).behavior("scripts.ActorEvents_850");
    s.sounds({858});
    block = s.place(850, 100, y);
  }
};

TEST(FallingBlock, PushesItselfDownFromOneSecondOnWithItsSpeedsHeldAt15) {
  BlockScene scene;
  auto game = Game::build(scene.s);
  Actor& block = *game->actor(scene.block);
  Script& script = behaviorOf(block, "ActorEvents_850");
  for (const char* f : {"_GravitationalForce", "_MaxXSpeed", "_MaxYSpeed"})
    EXPECT_EQ(runtime::toNumber(script.getFieldByName(f)), 15) << f;
  // Pairs of the speed given and the speed left after one step: 20 is cut to 15, -20 to -15, while
  // 15 itself and 3 pass unchanged. Both axes are tested with the same number.
  const double speeds[][2] = {{20, 15}, {-20, -15}, {15, 15}, {-15, -15}, {3, 3}};
  for (auto [given, held] : speeds) {
    block.setXVelocity(given);
    block.setYVelocity(given);
    game->step();
    EXPECT_EQ(block.getXVelocity(), held) << given;
    EXPECT_EQ(block.getYVelocity(), held) << given;
  }
  block.setXVelocity(0);
  block.setYVelocity(0);
  // Activated in the 100th step; its first push moves it in the next physics step.
  game->step(95);
  EXPECT_EQ(block.getYVelocity(), 0);
  game->step();
  EXPECT_GT(block.getYVelocity(), 0);
  EXPECT_TRUE(runtime::toBool(script.getFieldByName("_Activate")));
  expectNoErrors(*game);
  // Destroys the first game before the second one is built, so the two do not exist at the same
  // time.
  game.reset();
  // A level may start it at once.
  BlockScene second;
  auto early = Game::build(second.s);
  // Set before any step, this skips the wait of one second: two steps are enough for the block to
  // be falling.
  behaviorOf(*early->actor(second.block), "ActorEvents_850").setFieldByName("_Activate", true);
  early->step(2);
  EXPECT_GT(early->actor(second.block)->getYVelocity(), 0);
  expectNoErrors(*early);
}

TEST(FallingBlock, ThudsOnTheGroundAtMostEvery250msAndNeverOnTheDoor) {
  {
    BlockScene scene(176);
    auto game = Game::build(scene.s);
    game->step(60);
    std::vector<std::int32_t> at;
    for (const auto& s : game->sounds()) {
      EXPECT_EQ(s.channel, 8);
      at.push_back(s.step);
    }
    // 250 ms are 25 steps, so 60 steps hold the first thud and the repeats 25 and 50 steps later;
    // a fourth would need 75 more.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 25);
    EXPECT_EQ(at[2] - at[1], 25);
  }
  // The two rounds differ only in the actor type's name. "Crate" is the control: its one thud
  // proves that the contact happens, so the silence of "Door" is due to the name.
  for (const char* name : {"Door", "Crate"}) {
    BlockScene scene;
    scene.s.group(4, "Doors").collide(3, 1).collide(3, 3);
    scene.s.actorType(599).name(name).size(16, 16).body("static").sensor().group(3);
    scene.s.place(599, 100, 40);
    auto game = Game::build(scene.s);
    game->step(5);
    EXPECT_EQ(game->soundsOn(8).size(), std::string(name) == "Door" ? 0u : 1u) << name;
  }
}

TEST(FallingBlock, AResetPutsItBackOnItsTilesOnlyAnimation) {
  BlockScene scene;
  auto game = Game::build(scene.s);
  Actor& block = *game->actor(scene.block);
  game->step(10);
  // Moves the block off its first animation, otherwise the reset would have nothing visible to
  // change.
  block.setAnimation("Big");
  block.shout("_customEvent_color_reset", nullptr);
  game->step();
  EXPECT_EQ(block.getAnimation(), "Tiles_Only_Group");
}

// ---- push blocks ----

struct PushScene : ObjectScene {
  Placement block;
  // Types 852 and 861 are tested with the same scene; the script's name is built from the type
  // number.
  explicit PushScene(std::int32_t type = 852) {
    s.gravity(0, 0);
    s.actorType(type).size(16, 16).group(3).behavior("scripts.ActorEvents_" + std::to_string(type));
    block = s.place(type, 100, 40);
  }
};

// The slide, step by step: braked by a tenth while faster than 1, then stopped; the
// friction low while it slides, back to 1 from the step its braked speed is 1 or less.
TEST(PushBlock, BrakesTheSlideAndSwitchesTheFriction) {
  for (std::int32_t type : {852, 861}) {
    SCOPED_TRACE(type);
    PushScene scene(type);
    auto game = Game::build(scene.s);
    Actor& block = *game->actor(scene.block);
    block.setFriction(1);
    block.setXVelocity(10);
    double v = 10, friction = 1;
    for (int k = 0; k < 30; ++k) {
      // The speed is braked first and the friction judged by the result. From 10, the 22nd step
      // brakes to about 0.985, which restores the friction to 1, and the 23rd stops the block, so
      // 30 steps cover the whole slide.
      v = std::fabs(v) > 1 ? v * 0.9 : 0;
      if (std::fabs(v) > 1 && friction == 1) friction = 0.2;
      if (std::fabs(v) <= 1 && friction == 0.2) friction = 1;
      game->step();
      // Exact comparison works because the expected value repeats the same multiplication by 0.9
      // from step to step. Written another way, such as subtracting a tenth, it could differ in
      // the last bit.
      ASSERT_EQ(block.getXVelocity(), v) << "step " << k;
      ASSERT_EQ(block.getFriction(), friction) << "step " << k;
    }
    EXPECT_EQ(v, 0);
  }
}

TEST(PushBlock, EdgeSpeedsFallLimitOtherFrictionsAndSokoLevels) {
  struct Case {
    double vx, vy, friction;
    bool soko;
    double wantVx, wantVy, wantFriction;
  };
  // The fall limit acts downward only: 25 becomes 20 and 19.9 stays, while an upward -30 is left
  // alone. In the last row the Soko flag switches off brake, limit and friction change together.
  const Case cases[] = {
      {1.05, 0, 1, false, 1.05 * 0.9, 0, 1},  // braked to 0.945 in the step: standing
      {0, 25, 1, false, 0, 20, 1},           {0, 19.9, 1, false, 0, 19.9, 1},
      {0, -30, 1, false, 0, -30, 1},         {10, 0, 0.5, false, 9, 0, 0.5},  // another friction is never switched
      {10, 25, 1, true, 10, 25, 1},
  };
  for (const Case& c : cases) {
    PushScene scene(852);
    auto game = Game::build(scene.s);
    Actor& block = *game->actor(scene.block);
    behaviorOf(block, "ActorEvents_852").setFieldByName("_SokoLevel", c.soko);
    block.setFriction(c.friction);
    block.setXVelocity(c.vx);
    block.setYVelocity(c.vy);
    game->step();
    EXPECT_EQ(block.getXVelocity(), c.wantVx) << c.vx << " " << c.vy;
    EXPECT_EQ(block.getYVelocity(), c.wantVy) << c.vx << " " << c.vy;
    EXPECT_EQ(block.getFriction(), c.wantFriction) << c.vx << " " << c.vy;
  }
}

// ---- held blocks ----

TEST(HeldBlock, StaysOnItsLineAndWithin30) {
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(698).size(16, 16).group(8).behavior("scripts.ActorEvents_698");
  Placement p = scene.s.place(698, 100, 40);
  auto game = Game::build(scene.s);
  Actor& block = *game->actor(p);
  Script& script = behaviorOf(block, "ActorEvents_698");
  // Holds before the first step, so the script takes its line from the place where the block was
  // created.
  EXPECT_EQ(runtime::toNumber(script.getFieldByName("_xPos")), 100);
  // A drift of 0.3 is tolerated and one of 0.6 is pulled back to the line, so the tolerance lies
  // between the two.
  block.setX(100.3);
  game->step();
  EXPECT_NEAR(block.getX(false), 100.3, 1e-9);
  block.setX(100.6);
  game->step();
  EXPECT_NEAR(block.getX(false), 100, 1e-9);
  const double speeds[][2] = {{45, 30}, {-45, -30}, {-30, -30}, {29, 29}};
  for (auto [given, held] : speeds) {
    block.setYVelocity(given);
    game->step();
    EXPECT_EQ(block.getYVelocity(), held) << given;
    block.setYVelocity(0);
  }
  // The line is not fixed at creation: with the field changed, one step carries the block the full
  // 20 over to it.
  script.setFieldByName("_xPos", 120);
  game->step();
  EXPECT_NEAR(block.getX(false), 120, 1e-9);
  expectNoErrors(*game);
}

// ---- spring ----

struct SpringScene : ObjectScene {
  Placement spring, player;
  explicit SpringScene(const std::string& name = "Springs_1") : ObjectScene(name) {
    registerStandIns();
    s.actorType(621).size(16, 16).body("static").group(3).animations({"A", "B"}).behavior("scripts.ActorEvents_621");
    s.actorType(590)
        .behavior("scripts.MovementStandIn", {}, MOVEMENT)
        .behavior("scripts.MovementStandIn", {}, "2P Jump and Run Movement modified");
    s.sounds({726});
    spring = s.place(621, 100, 176);
    player = s.place(590, 100, 140);
  }
};

// Steps until the spring throws the player.
int untilSprung(Game& g, Actor& spring) {
  // Returns in the very step of the throw, so callers can check what happens at once and count
  // delays from there. After 100 steps without a throw it gives -1, which their ASSERT_GT turns
  // into a failure.
  for (int k = 1; k <= 100; ++k) {
    g.step();
    if (spring.getAnimation() == "B") return k;
  }
  return -1;
}

TEST(Spring, ThrowsAPlayerUpAndMarksItsJumpThenIsReadyAfter300ms) {
  SpringScene scene;
  auto game = Game::build(scene.s);
  Actor& spring = *game->actor(scene.spring);
  Actor& player = *game->actor(scene.player);
  ASSERT_GT(untilSprung(*game, spring), 0);
  // Downward speeds are positive here, so a throw upward is a negative one.
  EXPECT_LT(player.getYVelocity(), -10);
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{726});
  EXPECT_TRUE(runtime::toBool(behaviorOf(player, MOVEMENT).getFieldByName("_Jumping")));
  EXPECT_FALSE(runtime::toBool(behaviorOf(player, "2P Jump and Run Movement modified").getFieldByName("_Jumping")));
  EXPECT_TRUE(boolField(spring, "ActorEvents_621", "_Sprung"));
  // 29 steps after the throw the spring is still out; the 30th, at 300 ms, brings it back and
  // clears _Sprung.
  game->step(29);
  EXPECT_EQ(spring.getAnimation(), "B");
  game->step();
  EXPECT_EQ(spring.getAnimation(), "A");
  EXPECT_FALSE(boolField(spring, "ActorEvents_621", "_Sprung"));
  expectNoErrors(*game);
}

TEST(Spring, TwoPlayerScenesMarkTheJump20msLater) {
  // Both names contain "2P", but only the one that begins with it counts as a two-player scene.
  for (auto [name, twoPlayer] : {std::pair{"2P_Springs", true}, std::pair{"Springs_2P", false}}) {
    SpringScene scene(name);
    auto game = Game::build(scene.s);
    Actor& player = *game->actor(scene.player);
    ASSERT_GT(untilSprung(*game, *game->actor(scene.spring)), 0);
    Script& one = behaviorOf(player, MOVEMENT);
    Script& two = behaviorOf(player, "2P Jump and Run Movement modified");
    // Read in the step of the throw: the ordinary movement is already marked in a one-player
    // scene, while the two-player one is still unmarked in either. The two steps below are its 20
    // ms.
    EXPECT_EQ(runtime::toBool(one.getFieldByName("_Jumping")), !twoPlayer) << name;
    EXPECT_FALSE(runtime::toBool(two.getFieldByName("_Jumping"))) << name;
    game->step(2);
    EXPECT_EQ(runtime::toBool(two.getFieldByName("_Jumping")), twoPlayer) << name;
    EXPECT_EQ(runtime::toBool(one.getFieldByName("_Jumping")), !twoPlayer) << name;
  }
}

// Turned a quarter, the spring throws along +x.
TEST(Spring, ATurnedSpringThrowsAlongItsFace) {
  SpringScene scene;
  auto game = Game::build(scene.s);
  Actor& spring = *game->actor(scene.spring);
  // Turned after the build but before the player lands, so the throw has to follow the angle the
  // spring has at the moment of contact.
  spring.setAngle(M_PI / 2);
  ASSERT_GT(untilSprung(*game, spring), 0);
  EXPECT_GT(game->actor(scene.player)->getXVelocity(), 10);
}

}  // namespace
