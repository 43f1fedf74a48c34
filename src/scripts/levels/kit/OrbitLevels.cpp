/*
 * Reads and writes orbit fields by name, and strips actors of their fixtures.
 */
#include "scripts/levels/kit/OrbitLevels.h"

#include "runtime/Convert.h"

namespace scripts {

void setOrbitSpeed(const ActorRef& actor, double degreesPerSecond) {
  if (actor) setBehaviorField(actor, ORBIT, "_Speed", degreesPerSecond);
}

std::optional<double> orbitDistance(const ActorRef& actor) {
  if (!actor) return std::nullopt;
  const runtime::Dynamic d = behaviorField(actor, ORBIT, "_Distance");
  // A null distance ends here, so changeOrbitDistance writes nothing back.
  if (d.isNull()) return std::nullopt;
  return runtime::toNumber(d);
}

void changeOrbitDistance(const ActorRef& actor, double by) {
  if (const auto d = orbitDistance(actor)) setBehaviorField(actor, ORBIT, "_Distance", *d + by);
}

void stripAndHide(Actor& actor) {
  forEachFixture(actor, [&actor](box2D::dynamics::B2Fixture& f) {
    // The walk must tolerate its current fixture being destroyed during this callback.
    f.getBody()->DestroyFixture(&f);
    actor.disableActorDrawing();
  });
}

}  // namespace scripts
