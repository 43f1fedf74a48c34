// Turret bullets (scenes 168-170, 190, 191; 193 homes too): a bullet launched from a
// turret's corner, the collision group its fixtures take, and homing on a target.
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

// The turret; its bullet is TURRET_BULLET (869), launched on the back layer mostly.
inline constexpr ActorTypeId TURRET = 871;
// The sound of every bullet launched, on the trap channel.
inline constexpr SoundId TURRET_SHOT = 890;
// The collision group of the bullets that home on the hero.
inline constexpr GroupId BULLET_GROUP = 12;

// A bullet made at the turret's rounded top-left corner (x read before y) on the layer:
// the actor made, also the last created one.
Actor& launchBullet(Actor& turret, std::int32_t layer);

// Every fixture of the actor's body takes the group's ID; an actor that is not in the
// normal physics mode has no body and is left alone.
void setFixtureGroup(Actor& actor, GroupId groupId);

// Homing: the mover's velocity set to `speed` towards the target, in the direction
// atan2(dy, dx) in degrees from the mover's rounded top-left corner to the target's.
void homeOn(Actor& mover, Actor& target, double speed);

}  // namespace scripts
