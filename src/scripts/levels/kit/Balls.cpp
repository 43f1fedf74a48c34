/*
 * Prepares a ball by walking its fixtures and writes its fall limits by name into its
 * falling-block script.
 */
#include "scripts/levels/kit/Balls.h"

#include "runtime/Errors.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

void setUpBall(Actor& ball) {
  ball.setAnimation("Actors_Group");
  forEachFixture(ball, [&ball](box2D::dynamics::B2Fixture& f) {
    Group* own = runtime::notNull(zorbyne::Engine::engine).getGroup(f.groupID, dynamic_cast<Actor*>(f.getUserData()));
    // A sensor still reports contacts but no longer pushes bodies apart.
    if (own == Script::getActorGroup(ENEMIES)) f.setSensor(true);
    // This sits inside the fixture walk, so a ball without fixtures never gets these values.
    setBallFall(ball, 10, 10, 15);
  });
}

void setBallFall(const ActorRef& ball, double maxXSpeed, double maxYSpeed, double gravitationalForce) {
  setBehaviorField(ball, FALLING_BLOCK_SCRIPT, "_MaxXSpeed", maxXSpeed);
  setBehaviorField(ball, FALLING_BLOCK_SCRIPT, "_MaxYSpeed", maxYSpeed);
  setBehaviorField(ball, FALLING_BLOCK_SCRIPT, "_GravitationalForce", gravitationalForce);
}

}  // namespace scripts
