// The balls of the ball levels (scenes 242, 247): falling blocks (850) that the
// level holds at their start heights until they may drop, and sets up 150 ms after
// its start with the group animation, sensors for their boxes of group 8 and their
// fall values.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The set-up: the animation "Actors_Group"; then, for a ball with a body, each of its
// fixtures in list order made a sensor when its group (Engine.getGroup of the
// fixture's group id and owner) is actor group 8, and the fall values written 10,
// 10 and 15, once for each fixture.
void setUpBall(Actor& ball);
// The fall values of the ball's script ("_MaxXSpeed", "_MaxYSpeed",
// "_GravitationalForce"), written by name.
void setBallFall(const ActorRef& ball, double maxXSpeed, double maxYSpeed, double gravitationalForce);

}  // namespace scripts
