// What the hero tests share: a hero type carrying the real movement with the shipped
// hero's values, the costume's animations, and checks of the debris bursts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/gamekit/GameKit.h"

namespace herotest {

using gamekit::Actor;
using gamekit::ActorTypeSpec;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Values;

inline const char* const MOVEMENT = "Jump and Run Movement modified";
inline const char* const TWO_PLAYER_MOVEMENT = "2P Jump and Run Movement modified";
inline const char* const CAMERA = "Smooth Camera Modified";

inline const std::vector<std::string>& costumeAnimations() {
  static const std::vector<std::string> names{"A_Idle", "A_Run_Left", "A_Run_Right", "A_Jump_Left", "A_Jump_Right"};
  return names;
}

// The one-player hero's movement values in the shipped data.
inline Values shippedMovement() {
  return {{"Left Control", "P1left"}, {"Right Control", "P1right"},     {"Jump Control", "P1jump"},
          {"Jumping Force", 25.0},    {"Jumping_Direction", -1.0},      {"Max_Jump_Speed", 30.0},
          {"Max_Fall_Speed", 40.0},   {"Maximum Running Speed", 12.0},  {"Running Force", 50.0},
          {"Coyote_Time_Limit", 8.0}, {"Slow_Down_While_In_Air", true}, {"Jump Animation When Falling", true},
          {"Costume_ID", "A"}};
}

// A 16 x 16 player-group type with the costume "A" animations and the one-player
// movement; the scene gets the equipped costume.
inline ActorTypeSpec& movingHero(SceneBuilder& s, std::int32_t id = 590, Values values = shippedMovement()) {
  s.gameAttribute("Costume_Equipped", "A");
  return s.actorType(id)
      .size(16, 16)
      .group(0)
      .animations(costumeAnimations())
      .behavior("scripts.Design_277_277_JumpandRunMovementmodified", std::move(values), MOVEMENT);
}

// The debris types of the bursts, as small dynamic pieces without collisions.
inline void debrisTypes(SceneBuilder& s, std::vector<std::int32_t> types = {592, 596}) {
  for (std::int32_t t : types) s.actorType(t).size(4, 4).group(2).ignoreGravity().animations({"0", "1", "2", "3"});
}

inline std::size_t count(const std::vector<std::string>& all, const std::string& what) {
  return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
}

inline std::vector<std::string> animations(Game& g, std::int32_t type) {
  std::vector<std::string> out;
  for (Actor* a : g.actorsOfType(type)) out.push_back(a->getAnimation());
  return out;
}

// `n` pieces of `type` from index `first` on, made in one burst: animated "0" to "3"
// in turn when `animated`, with speeds in [slowest, fastest] and directions in
// [low, high] degrees (0 right, 90 down).
inline void expectBurst(Game& g, std::int32_t type, std::size_t first, std::size_t n, double low, double high,
                        double slowest = 30, double fastest = 40, bool animated = true) {
  auto pieces = g.actorsOfType(type);
  ASSERT_GE(pieces.size(), first + n) << "pieces of type " << type;
  for (std::size_t k = 0; k < n; ++k) {
    Actor* p = pieces[first + k];
    if (animated) EXPECT_EQ(p->getAnimation(), std::to_string(k % 4));
    const double vx = p->getXVelocity(), vy = p->getYVelocity();
    const double speed = std::hypot(vx, vy);
    EXPECT_GE(speed, slowest - 1e-9) << "piece " << k;
    EXPECT_LE(speed, fastest + 1e-9) << "piece " << k;
    double degrees = std::atan2(vy, vx) * 180 / M_PI;
    while (degrees < low - 1e-6) degrees += 360;
    while (degrees > high + 1e-6) degrees -= 360;
    EXPECT_GE(degrees, low - 1e-6) << "piece " << k;
    EXPECT_LE(degrees, high + 1e-6) << "piece " << k;
  }
}

using gamekit::expectNoErrors;

}  // namespace herotest
