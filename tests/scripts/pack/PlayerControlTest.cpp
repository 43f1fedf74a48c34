// "Player Control" driven by the keyboard, step by step: walking and stopping,
// running, jumps with coyote time, the jump buffer and air jumps, one-way platforms
// and dropping through them, the slope hold, the wind-up state, animations and
// effects.
#include <gtest/gtest.h>

#include <cmath>

#include "PackCourse.h"
#include "scripts/pack/player/PlayerControl.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using packtest::Course;
using scripts::Design_692_692_PlayerControl;
using Control = Design_692_692_PlayerControl;

struct Play {
  std::unique_ptr<Game> game;
  Actor* a = nullptr;
  Control* pc = nullptr;

  Play(Course& c, gamekit::Placement p) : game(Game::build(c.s)) {
    a = game->actor(p);
    pc = &game->script<Control>(*a);
  }
  // Until the player stands on something, at most `limit` steps.
  void land(int limit = 200) {
    for (int i = 0; i < limit && !pc->_OnGround; ++i) game->step();
    ASSERT_TRUE(pc->_OnGround);
  }
  // Off the ground and back on it.
  void landAgain() {
    for (int i = 0; i < 20 && pc->_OnGround; ++i) game->step();
    land(400);
  }
};

TEST(PlayerControl, WalkingAddsOneImpulseAStepUpToTheWalkingSpeedAndStoppingSlowsItGeometrically) {
  Course c;
  auto p = c.player(40, 176, {{"Acceleration", 1}});
  Play r(c, p);
  r.game->step(10);
  ASSERT_TRUE(r.pc->_OnGround);
  r.game->press("P1right");
  // Mass 1: each impulse of 1 adds 1 until the limit, which is then held exactly.
  for (int k = 1; k <= 8; ++k) {
    r.game->step();
    EXPECT_NEAR(r.a->getXVelocity(), std::min(k, 5), 1e-9) << "step " << k;
  }
  EXPECT_EQ(runtime::toText(r.a->getActorValue("Facing")), "Right");
  EXPECT_TRUE(r.pc->_IsWalking);
  r.game->release("P1right");
  // Letting go slows from the walking speed by 5 % a step on the ground.
  for (int n = 1; n <= 10; ++n) {
    r.game->step();
    EXPECT_NEAR(r.a->getXVelocity(), 5 * std::pow(0.95, n), 1e-9) << "step " << n;
  }
  EXPECT_FALSE(r.pc->_IsWalking);
  // Both directions held on the ground stop the actor as letting go does.
  r.game->press("P1left");
  r.game->step(3);
  r.game->press("P1right");
  const double before = r.a->getXVelocity();
  r.game->step();
  EXPECT_NEAR(r.a->getXVelocity(), before * 0.95, 1e-9);
  EXPECT_EQ(runtime::toText(r.a->getActorValue("Facing")), "Left");
  gamekit::expectNoErrors(*r.game);
}

TEST(PlayerControl, BothDirectionsInTheAirKeepTheSpeed) {
  Course c;
  auto p = c.player(40, 176, {{"Acceleration", 1}});
  Play r(c, p);
  r.game->step(10);
  r.game->press("P1right");
  r.game->step(6);
  r.game->tap("P1jump");
  r.game->step(2);
  ASSERT_FALSE(r.pc->_OnGround);
  r.game->press("P1left");
  for (int i = 0; i < 5; ++i) {
    r.game->step();
    EXPECT_NEAR(r.a->getXVelocity(), 5, 1e-9);
  }
}

TEST(PlayerControl, RunningUsesTheRunningSpeedWhileTheRunControlIsHeld) {
  Course c;
  auto p = c.player(40, 176, {{"Acceleration", 2}, {"Running Speed", 9}});
  Play r(c, p);
  r.game->step(10);
  r.game->press("Action1");
  r.game->press("P1right");
  r.game->step(8);
  EXPECT_TRUE(r.pc->_IsRunning);
  EXPECT_EQ(r.pc->_TopSpeed, 9);
  EXPECT_NEAR(r.a->getXVelocity(), 9, 1e-9);
  // The top speed of a step is taken before the controls are read: letting go of
  // the run control slows the walk to the walking speed one step later.
  r.game->release("Action1");
  r.game->step();
  EXPECT_FALSE(r.pc->_IsRunning);
  EXPECT_NEAR(r.a->getXVelocity(), 9, 1e-9);
  r.game->step();
  EXPECT_NEAR(r.a->getXVelocity(), 5, 1e-9);
  // A run message lasts only until the next step reads the run control again.
  r.pc->_customEvent_Run();
  r.game->step();
  EXPECT_FALSE(r.pc->_IsRunning);
  // A jump while running takes the running jump force.
  r.game->press("Action1");
  r.game->step();
  r.game->tap("P1jump");
  EXPECT_NEAR(r.a->getYVelocity(), -25, 1e-9);
}

TEST(PlayerControl, AJumpFromTheGroundSetsTheJumpSpeedAndALetGoCutsTheRise) {
  Course c;
  auto p = c.player(40, 176);
  Play r(c, p);
  r.game->step(10);
  const double y = r.a->getY();
  r.game->press("P1jump");
  r.game->step();
  EXPECT_NEAR(r.a->getYVelocity(), -20, 1e-9);
  EXPECT_EQ(r.a->getY(), y - 1);
  EXPECT_TRUE(r.pc->_IsJumping);
  r.game->step(3);
  r.game->release("P1jump");
  const double rising = r.a->getYVelocity();
  ASSERT_LT(rising, 0);
  r.game->step();
  // Gravity first (85 units/s² for 0.01 s), then the cut of 15 %.
  EXPECT_NEAR(r.a->getYVelocity(), (rising + 0.85) * 0.85, 1e-6);
  EXPECT_TRUE(r.pc->_KeyReleased);
}

// Walks off the edge at x = 144; returns when coyote time has started.
void walkOffTheEdge(Play& r) {
  r.game->step(10);
  r.game->press("P1right");
  for (int i = 0; i < 200 && !(r.pc->_FallingDown && r.pc->_CoyoteTicks > 0); ++i) r.game->step();
  ASSERT_GT(r.pc->_CoyoteTicks, 0);
  ASSERT_FALSE(r.pc->_IsJumping);
}

TEST(PlayerControl, CoyoteTimeAllowsAJumpForAFewStepsAfterWalkingOffAnEdge) {
  // Coyote Ticks start at 0.1 and lose 0.01 a step; a press jumps while they are
  // still above 0 in the step it is read.
  const int last = packtest::stepsAbove(0.1);
  for (int wait : {last - 1, last}) {
    Course c;
    auto p = c.player(110, 176);
    Play r(c, p);
    walkOffTheEdge(r);
    r.game->step(wait - 1);
    r.game->tap("P1jump");
    EXPECT_NEAR(r.a->getYVelocity(), -20, 1e-9) << "press in step " << wait;
    EXPECT_EQ(r.pc->_CoyoteTicks, 0);
  }
  Course c;
  auto p = c.player(110, 176);
  Play r(c, p);
  walkOffTheEdge(r);
  r.game->step(last);
  EXPECT_EQ(r.pc->_CoyoteTicks, -1);
  r.game->tap("P1jump");
  EXPECT_GT(r.a->getYVelocity(), 0);
  EXPECT_FALSE(r.pc->_IsJumping);
}

TEST(PlayerControl, AJumpThatStartedWithAPressNeverOpensCoyoteTime) {
  Course c;
  auto p = c.player(40, 176);
  Play r(c, p);
  r.game->step(10);
  r.game->press("P1jump");
  bool fell = false;
  for (int i = 0; i < 100; ++i) {
    r.game->step();
    fell = fell || r.pc->_FallingDown;
    EXPECT_LE(r.pc->_CoyoteTicks, 0) << "step " << i;
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(r.pc->_OnGround);
}

TEST(PlayerControl, APressShortlyBeforeLandingJumpsOnTheFirstStepOnTheGroundWhileHeld) {
  // The landing step of a fall from y = 100, found without pressing anything.
  int landing = 0;
  {
    Course c;
    auto p = c.player(40, 100);
    Play r(c, p);
    while (!r.pc->_OnGround && landing < 300) r.game->step(), ++landing;
  }
  ASSERT_LT(landing, 300);
  for (bool hold : {true, false}) {
    Course c;
    auto p = c.player(40, 100);
    Play r(c, p);
    r.game->step(landing - 6);
    r.game->press("P1jump");
    r.game->step(2);
    if (!hold) r.game->release("P1jump");
    EXPECT_GT(r.pc->_JumpBufferTicks, hold ? 0 : -1) << hold;
    r.game->step(4);
    ASSERT_TRUE(r.pc->_OnGround || r.pc->_IsJumping) << hold;
    if (hold) {
      EXPECT_NEAR(r.a->getYVelocity(), -20, 1e-9);
      EXPECT_EQ(r.pc->_JumpBufferTicks, 0);
    } else {
      EXPECT_EQ(r.pc->_JumpBufferTicks, 0);
      EXPECT_GE(r.a->getYVelocity(), 0);
    }
  }
}

TEST(PlayerControl, AirJumpsAreCountedFromTheLastGroundContact) {
  struct Case {
    double allowed;
    int expected;  // of four presses, each made while falling
  };
  for (const Case& k : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-1, 4}}) {
    Course c;
    auto p = c.player(40, 176, {{"Number of Air Jumps", k.allowed}});
    Play r(c, p);
    r.game->step(10);
    r.game->tap("P1jump");
    // A press while still rising grants nothing; it only fills the jump buffer.
    r.game->step(3);
    ASSERT_TRUE(r.pc->_JumpingUp);
    r.game->tap("P1jump");
    EXPECT_EQ(r.pc->_CurrentAirJump, 0);
    int jumps = 0;
    for (int press = 0; press < 4; ++press) {
      for (int i = 0; i < 100 && !r.pc->_FallingDown; ++i) r.game->step();
      ASSERT_TRUE(r.pc->_FallingDown);
      r.game->tap("P1jump");
      if (r.a->getYVelocity() == -20) ++jumps;
      r.game->step(2);
    }
    EXPECT_EQ(jumps, k.expected) << "allowed " << k.allowed;
    if (k.allowed >= 0) EXPECT_EQ(r.pc->_CurrentAirJump, k.allowed);
    r.land(400);
    r.game->step();
    EXPECT_EQ(r.pc->_CurrentAirJump, 0);
  }
}

TEST(PlayerControl, AOneWayPlatformCarriesThePlayerUntilItDropsThrough) {
  Course c;
  auto p = c.player(64, 60, {{"Jump Force", 30}});
  auto l = c.ledge(48, 140);
  Play r(c, p);
  Actor* ledge = r.game->actor(l);
  r.land();
  r.game->step(20);
  EXPECT_TRUE(r.pc->_OnSensor);
  EXPECT_EQ(r.pc->_PlatformActor.get(), ledge);
  // Standing: the feet rest on the platform's top, half a pixel in.
  EXPECT_NEAR(r.a->getY(false), 140 - 16 + 0.5, 1e-6);
  EXPECT_NEAR(r.a->getYVelocity(), 0, 1e-9);
  // Down held and jump pressed: through the platform, which stays ignored until the
  // player stands on solid ground.
  r.game->press("Nav_Down");
  r.game->tap("P1jump");
  EXPECT_TRUE(r.pc->_IsDropping);
  EXPECT_EQ(r.pc->_BlockedPlatform.get(), ledge);
  r.game->release("Nav_Down");
  for (int i = 0; i < 200 && !(r.pc->_OnGround && r.a->getY() > 150); ++i) r.game->step();
  r.game->step(5);
  EXPECT_EQ(r.a->getY(), 176);
  EXPECT_FALSE(r.pc->_IsDropping);
  EXPECT_EQ(r.pc->_BlockedPlatform.get(), nullptr);
  // Jumping up through it from below lands on it again on the way down.
  r.game->step(5);
  r.game->press("P1jump");
  bool landed = false;
  for (int i = 0; i < 200 && !landed; ++i) {
    r.game->step();
    landed = r.pc->_OnSensor && r.a->getY() < 140;
  }
  EXPECT_TRUE(landed);
  gamekit::expectNoErrors(*r.game);
}

TEST(PlayerControl, TheFeetAreWhereTheCollisionBottomOffsetsSay) {
  auto fall = [](const char* bottom) {
    Course c;
    auto p = c.player(64, 100, {{"Collision Bottom Offsets", gamekit::Value::map({{"-", bottom}})}});
    c.ledge(48, 120);
    auto r = std::make_unique<Play>(c, p);
    r->land();
    r->game->step(3);
    return r;
  };
  // Feet 4 pixels below the actor's top: it rides with its top 4 pixels above the
  // platform's surface, its box sunk into the platform.
  auto r = fall("4");
  EXPECT_EQ(r->pc->_BottomDistance, 4);
  EXPECT_NEAR(r->a->getY(false), 120 - 4 + 0.5, 1e-6);
  r.reset();
  // A value that is neither a number nor "Height" puts the feet nowhere: no one-way
  // platform catches the actor.
  auto t = fall("Feet");
  EXPECT_TRUE(std::isnan(t->pc->_BottomDistance));
  EXPECT_EQ(t->a->getY(), 176);
}

TEST(PlayerControl, OnASlopeThePlayerStandsStillWithoutInput) {
  Course c;
  auto p = c.player(376, 150);
  Play r(c, p);
  r.land();
  r.game->step(5);
  const double x = r.a->getX(false);
  // A 45-degree slope: the contact normal's y is -7 pixels at unit length 10.
  EXPECT_EQ(r.pc->_YNormal, -7);
  for (int i = 0; i < 100; ++i) {
    r.game->step();
    ASSERT_EQ(r.a->getX(false), x) << "step " << i;
  }
  // Walking up it, the impulse runs along the surface.
  r.game->press("P1right");
  r.game->step(3);
  EXPECT_EQ(r.pc->_NormalAngle, -135);
  EXPECT_LT(r.a->getYVelocity(), 0);
  EXPECT_GT(r.a->getXVelocity(), 0);
}

TEST(PlayerControl, AWindUpHoldsTheJumpAndItsBehavioursUntilItEnds) {
  Course c;
  auto p = c.player(
      40, 176, {{"Ready Jump Duration", "0.05,true,false"}, {"Behaviors to Disable", gamekit::Value::list({"Glow"})}});
  c.s.actorType(packtest::PLAYER).behavior(packtest::DEATH, {{"Time", ""}}, "Glow");
  Play r(c, p);
  r.game->step(10);
  r.game->tap("P1jump");
  EXPECT_TRUE(r.pc->_ReadyJump);
  EXPECT_EQ(r.pc->_UsedStateDuration, "0.05");
  EXPECT_FALSE(r.a->isBehaviorEnabled("Glow"));
  EXPECT_GE(r.a->getYVelocity(), 0);
  // The state counts 0.01 a step from the next step and jumps when it reaches 0.05.
  const int steps = packtest::stepsToReach(0.05);
  r.game->step(steps - 1);
  EXPECT_TRUE(r.pc->_ReadyJump);
  r.game->step();
  EXPECT_FALSE(r.pc->_ReadyJump);
  EXPECT_NEAR(r.a->getYVelocity(), -20, 1e-9);
  EXPECT_TRUE(r.a->isBehaviorEnabled("Glow"));
  EXPECT_TRUE(r.pc->_UsedStateDuration == "");
}

TEST(PlayerControl, AnimationsFollowFacingAndStateUnlessABlockCheckHolds) {
  Course c;
  auto p = c.player(40, 176, packtest::animationNames());
  Play r(c, p);
  r.game->step(10);
  EXPECT_EQ(r.a->getAnimation(), "Idle_Right");
  EXPECT_TRUE(r.pc->_UseDefault);
  r.game->press("P1left");
  r.game->step(2);
  EXPECT_EQ(r.a->getAnimation(), "Walk_Left");
  EXPECT_FALSE(r.pc->_UseDefault);
  r.game->tap("P1jump");
  // The jump step still stands on the ground; the next one is in the air.
  EXPECT_EQ(r.a->getAnimation(), "Walk_Left");
  r.game->step();
  EXPECT_EQ(r.a->getAnimation(), "Jump_Left");
  for (int i = 0; i < 100 && !r.pc->_FallingDown; ++i) r.game->step();
  r.game->step();
  EXPECT_EQ(r.a->getAnimation(), "Fall_Left");
  r.land();
  r.game->release("P1left");
  r.game->step(2);
  EXPECT_EQ(r.a->getAnimation(), "Idle_Left");
  // A cutscene value blocks the choice: the animation stays.
  r.a->setActorValue("CutsceneOn", true);
  r.game->press("P1right");
  r.game->step(3);
  EXPECT_EQ(r.a->getAnimation(), "Idle_Left");
  EXPECT_TRUE(r.pc->_UseDefault);
  // A facing value that is neither side sets no animation.
  r.a->setActorValue("CutsceneOn", false);
  r.pc->_FacingValueName = "Nowhere";
  r.game->release("P1right");
  r.game->step(3);
  EXPECT_EQ(r.a->getAnimation(), "Idle_Left");
}

TEST(PlayerControl, JumpEffectsSpawnSoundAndTriggerOnScreenOnly) {
  Course c;
  auto p =
      c.player(40, 176,
               {{"Jump Effects Map", gamekit::Value::map({{"Jump",
                                                           "Right,Sound,Sound 721,2|-,Trigger,Hop|Left,Trigger,Never|"
                                                           "-,Actor,Dust,4,12,Puff,0,0|-,Actor,Nope,0,0,Other,90,5"},
                                                          {"JumpStone", "-,Trigger,StoneHop"}})}});
  c.s.sounds({721});
  c.s.actorType(705).name("Dust").size(4, 4).physicsMode(1).animations({"Still", "Puff"});
  Play r(c, p);
  r.game->step(10);
  r.game->tap("P1jump");
  EXPECT_EQ(r.game->soundsOn(2), std::vector<std::int32_t>{721});
  // The dust at the given offsets from the player's corner, in its animation; a type
  // that does not exist makes nothing, and leaves the dust alone.
  ASSERT_EQ(r.game->actorsOfType(705).size(), 1u);
  Actor& dust = *r.game->actorsOfType(705).front();
  EXPECT_EQ(dust.getAnimation(), "Puff");
  EXPECT_EQ(dust.getYVelocity(), 0);
  std::vector<std::string> hops;
  for (const auto& m : r.game->messages())
    if (m.message.find("Hop") != std::string::npos || m.message.find("Never") != std::string::npos)
      hops.push_back(m.message);
  EXPECT_EQ(hops, std::vector<std::string>{"_customEvent_Hop"});
  EXPECT_TRUE(r.pc->_EffectKey == "");
  // A terrain value picks the longer key first.
  r.landAgain();
  r.a->setActorValue("CurrentTerrain", "Stone");
  r.pc->_SetTerrainValue = false;
  r.game->step(2);
  r.game->tap("P1jump");
  EXPECT_EQ(r.game->messages().back().message, "_customEvent_StoneHop");
  // Off the screen nothing runs, and the key is still cleared.
  r.landAgain();
  r.game->step(2);
  const auto sounds = r.game->sounds().size();
  const auto messages = r.game->messages().size();
  r.a->setActorValue("CurrentTerrain", "");
  r.a->setX(2000);
  r.pc->_EffectKey = "Jump";
  r.pc->_customEvent_Effect();
  EXPECT_EQ(r.game->sounds().size(), sounds);
  EXPECT_EQ(r.game->messages().size(), messages);
  EXPECT_TRUE(r.pc->_EffectKey == "");
}

}  // namespace
