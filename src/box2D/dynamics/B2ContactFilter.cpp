#include "box2D/dynamics/B2ContactFilter.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"

namespace box2D::dynamics {

B2ContactFilter B2ContactFilter::b2_defaultFilter;
const B2ContactFilter::CollisionMap* B2ContactFilter::s_collisionMap = nullptr;

bool B2ContactFilter::shouldCollide(const B2Fixture* fixtureA, const B2Fixture* fixtureB) const {
  const int32_t bodyGroupA = fixtureA->m_body->groupID;
  const int32_t bodyGroupB = fixtureB->m_body->groupID;
  const int32_t groupA = fixtureA->groupID == -1000 ? bodyGroupA : fixtureA->groupID;
  const int32_t groupB = fixtureB->groupID == -1000 ? bodyGroupB : fixtureB->groupID;
  if (groupA == -1) return false;
  if (groupB == -1) return false;
  if (groupA == -2) return groupB != 1;
  if (groupB == -2) return groupA != 1;
  // A group with no row in the map (no map yet, a negative id, or an id the
  // game's data does not define) collides with nothing.
  if (!s_collisionMap || groupA < 0 || groupA >= static_cast<int32_t>(s_collisionMap->size())) return false;
  const std::vector<bool>& row = (*s_collisionMap)[static_cast<size_t>(groupA)];
  if (groupB < 0 || groupB >= static_cast<int32_t>(row.size())) return false;
  return row[static_cast<size_t>(groupB)];
}

bool B2ContactFilter::rayCollide(const B2Fixture* userData, const B2Fixture* fixture) const {
  if (!userData) return true;
  return shouldCollide(userData, fixture);
}

}  // namespace box2D::dynamics
