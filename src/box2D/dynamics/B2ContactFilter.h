#pragma once

#include <cstdint>
#include <vector>

namespace box2D::dynamics {

class B2Fixture;

// Decides by collision groups whether two fixtures may have a contact: -1
// collides with nothing, -2 (a region) with everything but terrain (1), and
// other groups as the game's collision map says.
class B2ContactFilter {
 public:
  using CollisionMap = std::vector<std::vector<bool>>;

  bool shouldCollide(const B2Fixture* fixtureA, const B2Fixture* fixtureB) const;
  bool rayCollide(const B2Fixture* userData, const B2Fixture* fixture) const;

  static B2ContactFilter b2_defaultFilter;
  // The game model's collision map (rows by group id); set when the model
  // is built, null before.
  static const CollisionMap* s_collisionMap;
};

}  // namespace box2D::dynamics
