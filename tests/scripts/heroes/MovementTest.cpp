// The run-and-jump movement of one and two players: the order of a step, the speed
// caps and the air braking, ground contacts, jumps from the ground and late jumps,
// facing, animations and step sounds, the key mirroring, the gravity scenes.
#include <cmath>

#include "HeroFixtures.h"
#include "scripts/heroes/JumpAndRunMovement.h"
#include "zorbyne/models/actor/Collision.h"

namespace {

using namespace herotest;
using scripts::Design_277_277_JumpandRunMovementmodified;
using scripts::Design_470_470_2PJumpandRunMovementmodified;
using zorbyne::behavior::Script;
using zorbyne::models::actor::Collision;

// Ground along row 12 (top at y 192); the hero stands on it at x 100.
struct MovementScene {
  SceneBuilder s{1000, "Pits_1"};
  Placement hero;
  // The default y of 176 lies 16 above the ground's top at 192, so the hero starts on the ground.
  // Floating passes 40 instead and starts 152 above it, out of reach of any contact during a few
  // steps.
  explicit MovementScene(Values values = shippedMovement(), std::int32_t y = 176) {
    s.tiles({"###########################"}, 12);
    movingHero(s, 590, std::move(values));
    s.sounds({720, 721});
    hero = s.place(590, 100, y);
  }
};

Design_277_277_JumpandRunMovementmodified& movement(Game& g, Actor& hero) {
  return g.script<Design_277_277_JumpandRunMovementmodified>(hero);
}

// A hero high in the air without gravity: its velocity changes only by the behaviour.
struct Floating {
  // The scene is declared before the game built from it, so it is constructed first and destroyed
  // last; keep this order.
  MovementScene scene;
  std::unique_ptr<Game> game;
  Actor* hero;
  explicit Floating(Values values = shippedMovement()) : scene(std::move(values), 40) {
    game.reset();
    game = Game::build(scene.s);
    hero = game->actor(scene.hero);
    hero->setIgnoreGravity(true);
    hero->setXVelocity(0);
    hero->setYVelocity(0);
    // One step runs before a test touches anything, so its changes meet a behaviour that has
    // already updated once, with the hero still at rest.
    game->step();
  }
  Design_277_277_JumpandRunMovementmodified& m() { return movement(*game, *hero); }
};

// The velocity set before one step and the one expected after it. Positive vy is downwards.
struct Caps {
  bool brake;
  double vx, vy, expectedX, expectedY;
};

TEST(Movement, TheCapsAndTheAirBrakingWorkOnTheVelocityOfTheMoment) {
  // Fall cap 40 and rise cap 30 (both bounds included), run cap 12 with the sign kept;
  // braking in the air: beyond +-1 times 0.8, else a dead stop, before the run cap.
  const Caps rows[] = {
      {false, 0, 50, 0, 40},     {false, 0, 40, 0, 40},        {false, 0, 39.5, 0, 39.5},      {false, 0, -31, 0, -30},
      {false, 0, -30, 0, -30},   {false, 0, -29.5, 0, -29.5},  {false, 15, 0, 12, 0},          {false, -15, 0, -12, 0},
      {false, 11.5, 0, 11.5, 0}, {true, 1.5, 0, 1.5 * 0.8, 0}, {true, -1.5, 0, -1.5 * 0.8, 0}, {true, 1, 0, 0, 0},
      {true, -1, 0, 0, 0},       {true, 20, 0, 12, 0},         {true, 14, 3, 14 * 0.8, 3},
  };
  // Each row gets a fresh Floating, so no speed, flag or key carries over from the row before.
  for (const Caps& r : rows) {
    Floating f;
    // The braked rows at 20 and 14 pin the order. Braking first turns 20 into 16, which the cap
    // cuts to 12, and 14 into 11.2, which passes under it. With the cap first, both would become
    // 12 and then 9.6.
    f.m()._SlowDownWhileInAir = r.brake;
    f.hero->setXVelocity(r.vx);
    f.hero->setYVelocity(r.vy);
    f.game->step();
    EXPECT_DOUBLE_EQ(f.hero->getXVelocity(), r.expectedX) << r.vx << ", " << r.vy << " brake " << r.brake;
    EXPECT_DOUBLE_EQ(f.hero->getYVelocity(), r.expectedY) << r.vx << ", " << r.vy << " brake " << r.brake;
  }
  // With a direction given there is no braking; the run impulse then meets the cap.
  Floating f;
  f.hero->setXVelocity(1.5);
  f.game->press("P1right");
  f.game->step();
  EXPECT_DOUBLE_EQ(f.hero->getXVelocity(), 12);
  expectNoErrors(*f.game);
}

// The flags and counters as they stand just before the jump key goes down, and the outcome. A row
// is zeroed when the jump wipes out the fall speed before pushing.
struct JumpCase {
  const char* what;
  bool onGround, jumping;
  double counter, limit;
  bool jumps, zeroed;
};

TEST(Movement, AJumpFromTheGroundAlwaysGoesAndALateOneOnlyInItsWindow) {
  const JumpCase rows[] = {
      {"from the ground", true, false, 0, 5, true, false},
      {"from the ground during a jump", true, true, 0, 5, true, false},
      {"late, inside the window", false, false, 4, 5, true, true},
      {"late, at the window's end", false, false, 5, 5, false, false},
      {"late, during a jump", false, true, 0, 5, false, false},
      {"late, without a window", false, false, 0, 0, false, false},
  };
  for (const JumpCase& r : rows) {
    Floating f;
    auto& m = f.m();
    const double mass = f.hero->getMass();
    // As the collision events and the previous steps leave them.
    m._OnGround = r.onGround;
    m._Jumping = r.jumping;
    m._CoyoteTimeCounter = r.counter;
    m._CoyoteTimeLimit = r.limit;
    f.hero->setYVelocity(3);
    f.game->press("P1jump");
    f.game->step();
    // The hero falls at 3 when the key goes down. A ground jump adds its impulse of 25 to that,
    // giving 3 - 25 / mass. A late jump first clears the fall and gives -25 / mass, so it rises as
    // fast as one from rest.
    const double before = r.zeroed ? 0 : 3;
    EXPECT_NEAR(f.hero->getYVelocity(), r.jumps ? before - 25 / mass : 3, 1e-9) << r.what;
    EXPECT_EQ(f.game->soundsOn(1), r.jumps ? std::vector<std::int32_t>{721} : std::vector<std::int32_t>{}) << r.what;
    EXPECT_EQ(m._Jumping, r.jumps || r.jumping) << r.what;
    // This holds in the refused rows as well: the flag records that a jump was requested, not that
    // it happened. The request itself is used up within the step, so it cannot fire again later.
    EXPECT_TRUE(m._WasJump) << r.what;
    EXPECT_FALSE(m._Jump) << r.what;
    // The step ended: one more step since the last ground contact.
    EXPECT_EQ(m._CoyoteTimeCounter, r.counter + 1) << r.what;
  }
  // Without a jump direction the jump sounds and counts but pushes nowhere.
  Floating still;
  still.m()._JumpingDirection = 0;
  still.m()._OnGround = true;
  still.game->press("P1jump");
  still.game->step();
  // The speed was 0 before the press, so any push at all would show here.
  EXPECT_EQ(still.hero->getYVelocity(), 0);
  EXPECT_TRUE(still.m()._Jumping);
  EXPECT_EQ(still.game->soundsOn(1), std::vector<std::int32_t>{721});
}

struct Contact {
  const char* what;
  bool bottom, top, left, sensor, gravityLevels;
  bool ground;
};

TEST(Movement, OnlyASolidContactBelowIsGroundExceptOnGravityLevels) {
  const Contact rows[] = {
      {"below", true, false, false, false, false, true},
      {"below, a sensor", true, false, false, true, false, false},
      {"on the side", false, false, true, false, false, false},
      {"above", false, true, false, false, false, false},
      {"above on a gravity level", false, true, false, false, true, true},
      {"above, a sensor, on a gravity level", false, true, false, true, true, false},
  };
  for (const Contact& r : rows) {
    Floating f;
    auto& m = f.m();
    m._GravityLevels = r.gravityLevels;
    // Seven is only a marker: a contact that counts as ground resets the counter to 0, and any
    // other must leave the 7 untouched.
    m._CoyoteTimeCounter = 7;
    auto c = std::make_shared<Collision>();
    c->thisFromBottom = r.bottom;
    c->thisFromTop = r.top;
    c->thisFromLeft = r.left;
    c->thisCollidedWithSensor = r.sensor;
    // The event is called directly with a hand-made collision, without a step, so the checks see
    // its effect alone and not that of an update after it.
    m._event_ActorAny(c.get());
    EXPECT_EQ(m._OnGround, r.ground) << r.what;
    EXPECT_EQ(m._CoyoteTimeCounter, r.ground ? 0 : 7) << r.what;
  }
}

TEST(Movement, GroundEndsAJumpOnlyOnceTheStepOfItsRequestIsOver) {
  Floating f;
  auto& m = f.m();
  auto below = std::make_shared<Collision>();
  below->thisFromBottom = true;
  m._Jumping = true;
  m._WasJump = true;  // the ground still touched right after take-off
  m._event_ActorAny(below.get());
  EXPECT_TRUE(m._Jumping);
  // No step runs in this test, so the flag is cleared by hand; the very same contact then ends the
  // jump.
  m._WasJump = false;
  m._event_ActorAny(below.get());
  EXPECT_FALSE(m._Jumping);
  // On a gravity level a ceiling alone ends the jump only at the next event.
  auto above = std::make_shared<Collision>();
  above->thisFromTop = true;
  m._GravityLevels = true;
  // The earlier contacts from below left the hero on the ground. Without this reset the first
  // ceiling event would already find it there, and the delay of one event would not show.
  m._OnGround = false;
  m._Jumping = true;
  m._event_ActorAny(above.get());
  EXPECT_TRUE(m._Jumping);
  m._event_ActorAny(above.get());
  EXPECT_FALSE(m._Jumping);
}

TEST(Movement, RunningFacesTheWayAndStepsSoundOncePerQuarterSecond) {
  MovementScene scene;
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  auto& m = movement(*game, hero);
  game->step(20);
  ASSERT_TRUE(m._OnGround || hero.getYVelocity() == 0);
  game->press("P1left");
  game->step();
  EXPECT_TRUE(m._FacingLeft);
  EXPECT_EQ(hero.getAnimation(), "A_Run_Left");
  EXPECT_EQ(hero.getFriction(), 0);
  // One step has already run with the key down, so this makes sixty. A quarter of a second is 25
  // steps of 10 ms, which puts the sounds at 1, 26 and 51; the next would come at 76.
  game->step(59);
  // Sixty steps of running: sounds at the 1st, 26th and 51st.
  EXPECT_EQ(game->soundsOn(2), (std::vector<std::int32_t>{720, 720, 720}));
  // Running at 1.2 pixels a step, from the step after the press, covers about 59 * 1.2 = 70.8
  // pixels, so a bound of 50 leaves ample room.
  EXPECT_LT(hero.getX(false), 100 - 50);
  // Both directions together: no direction, the grip back, facing kept, standing.
  game->press("P1right");
  game->step(10);
  EXPECT_EQ(m._Move, 0);
  EXPECT_TRUE(m._FacingLeft);
  EXPECT_EQ(hero.getFriction(), 1);
  EXPECT_EQ(hero.getAnimation(), "A_Idle");
  game->release("P1left");
  game->step();
  EXPECT_FALSE(m._FacingLeft);
  EXPECT_EQ(hero.getAnimation(), "A_Run_Right");
  expectNoErrors(*game);
}

TEST(Movement, OffTheGroundTheJumpAnimationShowsOnlyWhenAskedOrWhileRising) {
  // No direction is pressed, so the hero keeps facing right, hence A_Jump_Right. The last two rows
  // differ only in the sign of vy: during a jump the animation shows while rising, and gives way
  // to idle once falling unless it is asked for.
  struct Row {
    bool whenFalling, jumping;
    double vy;
    const char* expected;
  } rows[] = {{true, false, 5, "A_Jump_Right"},
              {false, false, 5, "A_Idle"},
              {false, true, -5, "A_Jump_Right"},
              {false, true, 5, "A_Idle"}};
  for (const Row& r : rows) {
    Floating f;
    f.m()._JumpAnimationWhenFalling = r.whenFalling;
    f.m()._Jumping = r.jumping;
    f.hero->setYVelocity(r.vy);
    f.game->step();
    EXPECT_EQ(f.hero->getAnimation(), r.expected) << r.whenFalling << r.jumping << r.vy;
  }
}

TEST(Movement, TheLeftHandKeysDriveTheOnePlayerHeroToo) {
  MovementScene scene;
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  game->step(20);
  game->press("P0right");  // D
  game->step(10);
  // Only P0right was pressed, so the control the hero listens to can be down only through the
  // mirroring.
  EXPECT_TRUE(Script::isKeyDown("P1right"));
  // The first of the ten steps just sets the speed; the other nine move 1.2 pixels each, to about
  // 110.8. A mirrored key that took effect one step late would reach only 109.6 and fail.
  EXPECT_GT(hero.getX(false), 110);
  // Letting go of D releases the right control even while the arrow key is held.
  game->press("P1right");
  game->step();
  game->release("P0right");
  game->step();
  EXPECT_FALSE(Script::isKeyDown("P1right"));
  EXPECT_EQ(movement(*game, hero)._Move, 0);
}

TEST(Movement, ADisabledMovementLeavesTheHeroAlone) {
  Floating f;
  auto& m = f.m();
  f.hero->disableBehavior(MOVEMENT);
  m._CoyoteTimeCounter = 3;
  // Fifty is above the fall cap of 40, so a behaviour that still ran would give itself away. The
  // same speed drops to 40 in the first step after enabling.
  f.hero->setYVelocity(50);
  f.game->press("P1right");
  f.game->step();
  EXPECT_EQ(f.hero->getYVelocity(), 50);
  EXPECT_EQ(f.hero->getXVelocity(), 0);
  EXPECT_EQ(m._CoyoteTimeCounter, 3);
  f.hero->enableBehavior(MOVEMENT);
  f.game->step();
  EXPECT_EQ(f.hero->getYVelocity(), 40);
}

TEST(Movement, TheCustomEventsActForOneStepWhenTheControlsAreOff) {
  Floating f;
  auto& m = f.m();
  m._SlowDownWhileInAir = false;
  m._customEvent_MoveRight();
  f.game->step();
  // The controls overwrite the request.
  EXPECT_EQ(f.hero->getXVelocity(), 0);
  m._UseControls = false;
  m._customEvent_MoveLeft();
  f.game->step();
  EXPECT_EQ(f.hero->getXVelocity(), -12);
  EXPECT_TRUE(m._FacingLeft);
  // The direction is cleared again by the end of the step, so a caller that wants to keep running
  // must repeat the event every step.
  EXPECT_EQ(m._Move, 0);
  // The floating hero never touches anything, so the ground contact that the jump needs is set by
  // hand.
  m._OnGround = true;
  m._customEvent_Jump();
  EXPECT_TRUE(m._JumpHigher);
  f.game->step();
  EXPECT_NEAR(f.hero->getYVelocity(), -25 / f.hero->getMass(), 1e-9);
}

struct SceneRule {
  const char* name;
  bool onePlayer, twoPlayer;
};

TEST(Movement, TheSceneNameMakesAGravityLevel) {
  // The near misses fix how the name is matched: Boss_45 is not taken for Boss_4, and a small g
  // does not count as Gravity. The y_Invert_2 scene concerns the one-player movement alone.
  const SceneRule rules[] = {{"Gravity_3", true, true}, {"Gravity", true, true},     {"Boss_4", true, true},
                             {"Boss_45", false, false}, {"gravity_3", false, false}, {"y_Invert_2", true, false},
                             {"Pits_1", false, false}};
  for (const SceneRule& r : rules) {
    SceneBuilder s(1000, r.name);
    movingHero(s);
    s.actorType(800)
        .size(16, 16)
        .group(0)
        .animations(costumeAnimations())
        .behavior("scripts.Design_470_470_2PJumpandRunMovementmodified", {}, TWO_PLAYER_MOVEMENT);
    auto one = s.place(590, 100, 100);
    auto two = s.place(800, 200, 100);
    auto game = Game::build(s);
    // No step has run yet, so the flag must already be set once the game is built.
    EXPECT_EQ(movement(*game, *game->actor(one))._GravityLevels, r.onePlayer) << r.name;
    EXPECT_EQ(game->script<Design_470_470_2PJumpandRunMovementmodified>(*game->actor(two))._GravityLevels, r.twoPlayer)
        << r.name;
  }
}

TEST(Movement, TheTwoPlayerMovementHearsOnlyItsOwnKeysAndJumpsUp) {
  SceneBuilder s(1000, "2P_Level");
  s.gameAttribute("Costume_Equipped", "A");
  s.sounds({720, 721});
  s.tiles({"###########################"}, 12);
  Values values = shippedMovement();
  // The erase needs an element that exists, so shippedMovement must keep an entry of this name.
  values.erase(std::find_if(values.begin(), values.end(), [](auto& v) { return v.first == "Jumping_Direction"; }));
  s.actorType(802)
      .size(16, 16)
      .group(0)
      .animations(costumeAnimations())
      .behavior("scripts.Design_470_470_2PJumpandRunMovementmodified", values, TWO_PLAYER_MOVEMENT);
  auto hero = s.place(802, 100, 176);
  auto game = Game::build(s);
  Actor& h = *game->actor(hero);
  auto& m = game->script<Design_470_470_2PJumpandRunMovementmodified>(h);
  EXPECT_TRUE(m.getFieldByName("_JumpingDirection").isNull());
  game->step(20);
  game->press("P0left");  // A
  game->step(10);
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  // Had the key been mirrored as for the one-player hero, ten steps would have carried it about 10
  // pixels to the left.
  EXPECT_NEAR(h.getX(false), 100, 1e-6);
  game->release("P0left");
  // Straight up even under upside-down gravity.
  Script::setGravity(0, -85);
  // Upside-down gravity would by itself give a negative vertical speed, so it is kept off the
  // hero; the upward speed checked below can then come only from the jump.
  h.setIgnoreGravity(true);
  m._OnGround = true;
  game->press("P1jump");
  game->step();
  EXPECT_LT(h.getYVelocity(), 0);
  expectNoErrors(*game);
}

}  // namespace
