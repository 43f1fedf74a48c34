// The steps of the levels that were laid out anew happen to a player: the hero is
// driven by its controls along a route of legs (stand, run to an x tapping jump at
// given x's, jump what comes at it, flap at a height), and each trigger the route is
// for fires, and its end comes: the door, or the trap that kills the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scripts/support/Ids.h"
#include "support/gamekit/Drive.h"
#include "support/gamekit/GameKit.h"

namespace {

using gamekit::Actor;
using gamekit::Drive;
using gamekit::Game;

const char* const R = "P1right";
const char* const L = "P1left";
const char* const JUMP = "P1jump";
constexpr std::int32_t FLYER = 692;
constexpr std::int32_t SAW = 684;
constexpr std::int32_t SHOT = 869;

// One leg of a route.
struct Leg {
  enum Kind { Stand, Hold, HoldJump, Run, Dodge, Fly } kind;
  const char* control = nullptr;   // the walk (Hold, Run, Dodge; none: stand)
  double to = 0;                   // Run and Dodge: the x to reach; Fly: the height kept
  std::vector<double> jumps = {};  // Run: the x's where jump is tapped
  std::int32_t steps = 0;          // Stand, Hold, Dodge, Fly: how long; Run: at most
  std::int32_t type = 0;           // Dodge: what is jumped
  double gap = 0;                  // Dodge: how close it comes first
};

Leg stand(std::int32_t steps) { return {Leg::Stand, nullptr, 0, {}, steps}; }
Leg hold(const char* walk, std::int32_t steps) { return {Leg::Hold, walk, 0, {}, steps}; }
// Walks and holds jump too (a jump is taken once, at the press).
Leg holdJump(const char* walk, std::int32_t steps) { return {Leg::HoldJump, walk, 0, {}, steps}; }
// Walks until the hero's x reaches `x`, tapping jump as it passes each of `jumps`.
Leg run(const char* walk, double x, std::vector<double> jumps = {}) { return {Leg::Run, walk, x, jumps, 1500}; }
// Stands, or walks to `x`, and jumps whatever of `type` comes within `gap` of the hero.
Leg dodge(const char* walk, double x, std::int32_t type, double gap, std::int32_t steps) {
  return {Leg::Dodge, walk, x, {}, steps, type, gap};
}
// Flaps whenever the hero sinks below `height`.
Leg fly(double height, std::int32_t steps) { return {Leg::Fly, nullptr, height, {}, steps}; }

enum class End { Door, Killed, Alive };

struct Route {
  std::int32_t scene;
  const char* what;
  std::vector<Leg> legs;
  std::vector<const char*> fired;
  End end = End::Door;
  std::int32_t hero = scripts::HERO;
};

void PrintTo(const Route& r, std::ostream* os) { *os << "scene " << r.scene << ": " << r.what; }

std::string routeName(const ::testing::TestParamInfo<Route>& info) {
  std::string name = "scene_" + std::to_string(info.param.scene) + "_";
  for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class RouteDriver {
 public:
  RouteDriver(Game& game, const Route& route) : game_(game), drive_(game, route.hero) {}

  // False once the route is over: the hero died or went through the door.
  bool leg(const Leg& leg) {
    switch (leg.kind) {
      case Leg::Stand: return steps({}, leg.steps);
      case Leg::Hold: return steps({leg.control}, leg.steps);
      case Leg::HoldJump: return steps({leg.control, JUMP}, leg.steps);
      case Leg::Run: return runTo(leg);
      case Leg::Dodge: return dodge(leg);
      case Leg::Fly: return fly(leg);
    }
    return false;
  }
  bool over() const { return drive_.died() || drive_.said("level_complete"); }
  Drive& drive() { return drive_; }

 private:
  bool steps(std::vector<const char*> controls, std::int32_t n) {
    for (std::int32_t i = 0; i < n && !over(); ++i) one(controls);
    return !over();
  }
  void one(const std::vector<const char*>& controls) {
    switch (controls.size()) {
      case 0: drive_.hold({}, 1); break;
      case 1: drive_.hold({controls[0]}, 1); break;
      default: drive_.hold({controls[0], controls[1]}, 1); break;
    }
  }
  bool passed(const char* walk, double x) {
    const double at = drive_.hero().getX();
    return walk == L ? at <= x : at >= x;
  }
  bool runTo(const Leg& leg) {
    std::size_t next = 0;
    for (std::int32_t i = 0; i < leg.steps && !over(); ++i) {
      if (passed(leg.control, leg.to)) return true;
      const bool tap = next < leg.jumps.size() && passed(leg.control, leg.jumps[next]);
      if (tap) ++next;
      one(tap ? std::vector<const char*>{leg.control, JUMP} : std::vector<const char*>{leg.control});
    }
    return !over();
  }
  bool coming(const Leg& leg) {
    Actor& hero = drive_.hero();
    for (Actor* a : game_.actorsOfType(leg.type)) {
      if (std::fabs(a->getY() - hero.getY()) >= 12) continue;
      const double ahead = a->getX() - (hero.getX() + 13), behind = hero.getX() + 3 - (a->getX() + a->getWidth());
      if ((ahead >= 0 && ahead <= leg.gap) || (behind >= 0 && behind <= leg.gap)) return true;
    }
    return false;
  }
  bool dodge(const Leg& leg) {
    bool walking = leg.control != nullptr, tapped = false;
    for (std::int32_t i = 0; i < leg.steps && !over(); ++i) {
      if (walking && passed(leg.control, leg.to)) walking = false;
      std::vector<const char*> controls;
      if (walking) controls.push_back(leg.control);
      tapped = !tapped && drive_.hero().getYVelocity() == 0 && coming(leg);
      if (tapped) controls.push_back(JUMP);
      one(controls);
    }
    return !over();
  }
  bool fly(const Leg& leg) {
    bool tapped = false;
    for (std::int32_t i = 0; i < leg.steps && !over(); ++i) {
      Actor& hero = drive_.hero();
      tapped = !tapped && hero.getY() > leg.to && hero.getYVelocity() >= 0;
      one(tapped ? std::vector<const char*>{JUMP} : std::vector<const char*>{});
    }
    return !over();
  }
  Game& game_;
  Drive drive_;
};

// The jump from the ground: an impulse of 25 on a hero of mass 1 is a rise of 25 units
// a second; the scene manager's gravity (0, 80) takes 0.8 from it in each 10 ms step
// before the step moves the hero, so the n-th step rises 0.1 × (25 − 0.8 n) px, for
// 31 steps: 37.82 px in all (10 px a unit). Its top, at rest 0.05 px (the contact's
// slop) below 176 on the ground at 192, reaches y 138.13, and its body top (2 px below
// it) 140.13: a sender's bottom must lie below that to be met, as 41's and 64's at y
// 144 (bottom 160) do. The levels are those where the level checker lets pieces whose
// bottom hangs at y 136 go unmet for it.
TEST(LevelJump, TheHighestJumpFromTheGroundRisesAsItsNumbersSay) {
  for (std::int32_t scene : {64, 68, 131, 203, 212, 213, 214, 218, 222, 223}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    auto game = Game::shipped(scene);
    Drive d(*game);
    ASSERT_TRUE(d.hold({}, 60));
    const double ground = d.hero().getY(false);
    EXPECT_NEAR(ground, 176 - 0.05, 0.01);
    double top = ground;
    ASSERT_TRUE(d.hold({JUMP}, 1));
    for (std::int32_t i = 0; i < 80; ++i) {
      ASSERT_TRUE(d.hold({}, 1));
      top = std::min(top, d.hero().getY(false));
    }
    EXPECT_NEAR(ground - top, 37.82, 0.01);
    EXPECT_NEAR(top, 138.13, 0.01);  // 2.13 px short of a piece whose bottom is at 136
    EXPECT_LT(top + 2, 160.0);       // into a sender at y 144
    gamekit::expectNoErrors(*game);
  }
}

class LevelSteps : public ::testing::TestWithParam<Route> {};

TEST_P(LevelSteps, HappenToThePlayer) {
  const Route& route = GetParam();
  auto game = Game::shipped(route.scene);
  RouteDriver driver(*game, route);
  for (const Leg& leg : route.legs)
    if (!driver.leg(leg)) break;
  for (const char* trigger : route.fired) EXPECT_TRUE(driver.drive().said(trigger)) << trigger << " did not fire";
  switch (route.end) {
    case End::Door: EXPECT_TRUE(driver.drive().said("level_complete")) << "the door was not reached"; break;
    case End::Killed: EXPECT_TRUE(driver.drive().died()) << "the trap did not kill the hero"; break;
    case End::Alive: EXPECT_FALSE(driver.over()) << "the hero died or left"; break;
  }
  if (route.end != End::Killed) EXPECT_FALSE(driver.drive().died()) << "the hero died on the way";
  gamekit::expectNoErrors(*game);
}

// ---- 14 to 98 ----

const Route kRoutes14to98[] = {
    // 33: the rider jumps from the first platform to the second, meets the sender over
    // the pit and is carried back right over the far ground.
    {33,
     "rides the platforms to the sender and the door",
     {stand(30), run(R, 88), holdJump(R, 3), hold(R, 30), stand(300), run(R, 420)},
     {"trigger_1"}},
    // 41 and 64: the senders over the path, 2.6 px beyond the jump at y 120, are met
    // by a jump at y 144.
    {41,
     "jumps the floor's trigger and meets sender 3 over the blocks",
     {stand(30), run(R, 420, {86, 190})},
     {"trigger_3", "trigger_2", "trigger_4"}},
    {64,
     "jumps the spike into sender 2, then up into sender 3 by the door",
     {stand(30), run(R, 300), hold(R, 10), stand(20), run(R, 370, {322}), stand(30), run(R, 376), stand(5),
      hold(JUMP, 3), stand(80)},
     {"trigger_1", "trigger_2", "trigger_3"},
     End::Alive},
    // 81: the flyer flaps along the chain of created senders, to the last at the top.
    {81,
     "flies the chain of eight senders to the door",
     {stand(60), fly(160, 715), fly(116, 1160), fly(44, 600)},
     {"trigger_1", "trigger_2", "trigger_3", "trigger_4", "trigger_5", "trigger_6", "trigger_7", "trigger_8"},
     End::Door,
     FLYER},
    // 86: a walker meets trigger 1's spike; one that jumps over the sender and the
    // block above it from x 188 meets senders 2 and 3 on the floor and the door.
    {86,
     "a walker meets the spike that trigger 1 raises",
     {stand(30), run(R, 420)},
     {"trigger_4", "trigger_1"},
     End::Killed},
    {86,
     "a jumper over trigger 1 meets senders 2 and 3",
     {stand(30), run(R, 420, {188})},
     {"trigger_4", "trigger_2", "trigger_3"}},
    // 90: the walker jumps the saw trigger 2 rolls in and stops over the hole, falls
    // out of the bottom and in at the top onto the ledge of the door.
    {90,
     "jumps the saw and falls through the floor's end to the door",
     {stand(30), run(L, 32, {80}), stand(150)},
     {"trigger_1", "trigger_2", "trigger_3", "trigger_4"}},
    // 92: warped by trigger 3, the hero waits for the saw of trigger 1 to sink, meets
    // trigger 4 at the right end and 5 by the door; one that waits for the saws over
    // x 210 meets the sender of trigger 2 made 8 s after trigger 1.
    {92,
     "warps, runs from the saws to the door",
     {stand(30), run(R, 170), stand(100), run(R, 392), run(L, 316), stand(180), run(L, 40), stand(100)},
     {"trigger_3", "trigger_1", "trigger_4", "trigger_5"}},
    {92,
     "waits for the saws and meets the sender of trigger 2",
     {stand(30), run(R, 170), stand(100), run(R, 200), dodge(nullptr, 0, SAW, 12, 800), run(R, 262)},
     {"trigger_3", "trigger_1", "trigger_2"},
     End::Alive},
    // 96: the heavy gravity's jump clears the two-tile pit; a hero that falls in lands
    // on the hidden floor, which trigger 1 drops.
    {96, "jumps the pit to senders 2 and 3 and the door", {stand(30), run(R, 420, {185})}, {"trigger_2", "trigger_3"}},
    {96,
     "falls into the pit and trigger 1 drops the hidden floor",
     {stand(30), run(R, 420)},
     {"trigger_1"},
     End::Killed},
};
INSTANTIATE_TEST_SUITE_P(Levels14to98, LevelSteps, ::testing::ValuesIn(kRoutes14to98), routeName);

// ---- 99 to 249 ----

const Route kRoutes99to249[] = {
    // 99: each jump turns the gravity. The ground is one tile thick, so a hero that
    // rises off the top comes in at the bottom and stands under it; one that falls
    // from there comes in at the top and lands on the ledge over the spot: the
    // senders on the ledges at (192, 96), (416, 128) and (144, 96), and the one under
    // the ledge at (256, 128), which a jump from the ground meets between its spikes.
    {99,
     "turns the gravity to each sender of the chain and walks to the door",
     {stand(30),     run(R, 232),   run(L, 220),   hold(JUMP, 1), stand(100),    run(L, 194),
      hold(JUMP, 1), stand(80),     hold(JUMP, 1), stand(100),    run(R, 414),   hold(JUMP, 1),
      stand(90),     hold(JUMP, 1), stand(100),    run(L, 140),   hold(JUMP, 1), stand(80),
      hold(JUMP, 1), stand(100),    run(R, 292),   stand(250),    hold(JUMP, 1), stand(100),
      run(L, 264),   hold(JUMP, 1), stand(40),     hold(JUMP, 1), stand(60),     run(R, 420)},
     {"trigger_1", "trigger_2", "warp", "trigger_3", "trigger_4", "trigger_5", "trigger_6"}},
    // 100: the hero slowed by the six buttons climbs the brick steps to trigger 7.
    {100,
     "climbs the steps to the sender of trigger 7",
     {stand(30), run(R, 340), run(L, 95), stand(10), holdJump(R, 3), hold(R, 60), stand(20), run(R, 129),
      holdJump(R, 3), hold(R, 60)},
     {"trigger_6", "trigger_7"},
     End::Alive},
    // 129: the block pushed to x 352 makes trigger 2's sender over the ledge at row 7;
    // the hero climbs to it by the bricks at rows 10 and 8 left of the block's way,
    // rides out the slab that sweeps the ledge, and drops to the door.
    {129,
     "pushes the block, climbs the steps to trigger 2 and drops to the door",
     {stand(30), run(R, 330), run(L, 130), run(R, 340, {136, 180, 240}), stand(300), run(R, 384), stand(60),
      run(R, 420)},
     {"trigger_1", "trigger_2"}},
    // 158: the turret stands on the view in front of the door: a hero that stands is
    // shot; one that jumps the shots walks on over the turret into the door.
    {158, "a hero that stands is shot by the volley", {stand(30), run(R, 100), stand(400)}, {"trigger_1"}, End::Killed},
    {158,
     "jumps the volleys and the turret",
     {stand(30), dodge(R, 330, SHOT, 25, 600), run(R, 425, {336})},
     {"trigger_1", "trigger_2", "trigger_3"}},
    // 171: up the brick ledges right of the lifted rows, a jump meets trigger 2's
    // sender under them; the door by the ledges.
    {171,
     "a walker waits for the spikes and meets trigger 3 by the door",
     {stand(30), run(R, 56), stand(80), run(R, 420)},
     {"trigger_1", "trigger_3"}},
    {171,
     "climbs the ledges to trigger 2's sender",
     {stand(30), run(R, 56), stand(80), run(R, 300), run(R, 360, {324}), stand(60), run(L, 326, {360}), stand(40),
      hold(JUMP, 3), stand(100), run(R, 420)},
     {"trigger_1", "trigger_2"}},
    // 175: trigger 2's sender is made at (400, 32) as the wall 649 sets off from x 544;
    // the hero jumps up the brick steps (rows 10, 8 and 6) over the door coming along
    // the ground, meets it 2.3 s later, and runs back down to where the door stopped.
    {175,
     "climbs the steps to trigger 3 before the wall and runs down to the door",
     {stand(30), run(R, 370, {240, 272}), run(R, 400, {370}), stand(20), hold(JUMP, 1), stand(50), run(L, 200)},
     {"trigger_1", "trigger_4", "trigger_2", "trigger_3"}},
    // 179: upside down, down the stairs of the ceiling, past the saws to senders 3 and
    // 4 and the door; one that waits at x 170 meets the sender under the patrol.
    {179,
     "walks the ceiling to senders 3 and 4",
     {stand(30), run(R, 170, {90}), run(R, 425, {212})},
     {"trigger_1", "trigger_3", "trigger_4"}},
    {179,
     "waits and meets the patrolling sender",
     {stand(30), run(R, 170, {90}), stand(120), run(R, 425, {212})},
     {"trigger_1", "trigger_2", "trigger_3", "trigger_4"}},
    // 180: the slowed hero jumps each sweep of the saw; the fifth sender is on its way.
    {180,
     "jumps the sweeps past the five senders",
     {stand(30), hold(R, 37), holdJump(R, 18), hold(R, 306), holdJump(R, 18), hold(R, 370), holdJump(R, 18),
      hold(R, 200)},
     {"trigger_1", "trigger_2", "trigger_3", "trigger_4", "trigger_5"}},
    // 216: up the brick stairs right of the hanging columns to trigger 3's sender over
    // the ledge, along the bridge to trigger 4's beside the column at x 120, and down.
    {216,
     "climbs to the senders trigger 2 makes",
     {stand(30), run(R, 330, {318}), hold(R, 20), stand(20), run(L, 330, {350}), hold(L, 10), stand(30),
      run(L, 284, {312}), stand(40), run(L, 146, {278}), stand(30), hold(JUMP, 3), stand(60), run(R, 420)},
     {"trigger_1", "trigger_2", "trigger_3", "trigger_4"}},
    // 231: the saw rises out of the ground at x 128 in front of the walker.
    {231, "a walker meets the saw that rises at x 128", {stand(30), run(L, 0)}, {"trigger_3"}, End::Killed},
    {231, "jumps the risen saw to the door", {stand(30), run(L, 0, {154})}, {"trigger_3", "trigger_4"}},
    // 237: a ride started past the door reaches the sender on the orbit, which turns
    // the orbit back through the door; one started later is carried off the screen.
    {237,
     "a late ride meets the sender and turns back to the door",
     {stand(1300), hold(R, 3), stand(600)},
     {"trigger_1"}},
    {237, "a ride started past the sender leaves the screen", {stand(1450), hold(R, 3), stand(600)}, {}, End::Killed},
    // 247: the saw and the spike rise into the path in front of the walker.
    {247,
     "jumps the saw and the spike that rise",
     {stand(30), hold(R, 669), stand(200), run(R, 1600, {1122, 1448})},
     {"trigger_4", "trigger_7", "trigger_9"}},
    {247,
     "a walker meets the saw that trigger 7 raises",
     {stand(30), hold(R, 669), stand(200), run(R, 1600)},
     {"trigger_7"},
     End::Killed},
};
INSTANTIATE_TEST_SUITE_P(Levels99to249, LevelSteps, ::testing::ValuesIn(kRoutes99to249), routeName);

}  // namespace
