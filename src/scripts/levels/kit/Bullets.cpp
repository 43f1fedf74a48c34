/*
 * Creates turret bullets, regroups their fixtures for collisions and steers movers by setting
 * angle and speed.
 */
#include "scripts/levels/kit/Bullets.h"

#include <cmath>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

Actor& launchBullet(Actor& turret, std::int32_t layer) {
  const double x = turret.getX();
  const double y = turret.getY();
  return create(TURRET_BULLET, x, y, layer);
}

void setFixtureGroup(Actor& actor, GroupId groupId) {
  if (actor.physicsMode != Actor::NORMAL_PHYSICS) return;
  const std::int32_t id = group(groupId)->ID;
  forEachFixture(actor, [id](box2D::dynamics::B2Fixture& f) { f.groupID = id; });
}

void homeOn(Actor& mover, Actor& target, double speed) {
  const double dy = target.getY() - mover.getY();
  const double dx = target.getX() - mover.getX();
  // A target 30 right and 30 down gives 45 degrees; when the corners coincide, atan2(0, 0) gives 0
  // and the mover still gets full speed.
  mover.setVelocity(std::atan2(dy, dx) * Actor::RAD_TO_DEG, speed);
}

}  // namespace scripts
