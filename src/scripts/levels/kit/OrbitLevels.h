// The orbit levels (scenes 235-240, 247): spikes and pieces that circle an origin actor
// through their behaviour "Rotate Around Actor Modified", whose speed (degrees a
// second) and radius (pixels) the levels write by name, looked up afresh at each use;
// and the bare pieces of type 1080 those levels strip and hide.
//
//   for (Actor& spike : liveActorsOfType(1082))
//     after(100, [&spike] { setOrbitSpeed(spike, -30); });
//   series(32, 50, [this] { changeOrbitDistance(_Spike1, -1); });
//   for (Actor& piece : liveActorsOfType(1080)) stripAndHide(piece);
#pragma once

#include <optional>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

inline constexpr const char* ORBIT = "Rotate Around Actor Modified";

// An empty handle does nothing (a level's remembered spike that the scene lacks); an
// actor without the orbit behaviour is one logged error and nothing is written.
void setOrbitSpeed(const ActorRef& actor, double degreesPerSecond);
// The radius, or nothing (the same failures).
std::optional<double> orbitDistance(const ActorRef& actor);
// The radius read and written back changed by `by`.
void changeOrbitDistance(const ActorRef& actor, double by);

// Fixture removal with hiding: each fixture of the body destroyed, and the actor
// hidden once for each; an actor without a body or without fixtures stays as it is.
void stripAndHide(Actor& actor);

}  // namespace scripts
