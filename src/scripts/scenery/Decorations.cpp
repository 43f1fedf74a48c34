/*
 * Sets up small decorative actors: an init sets drawing, speed, size or order once, and timers
 * made with after do the later steps, often recycling the actor itself. Two scripts also keep
 * listening, one for collisions and one for updates, and their handlers first ask whether the
 * behaviour is enabled. registerDecorations hands the classes to the registry, also those whose
 * bodies the header leaves empty.
 */
#include "scripts/scenery/Decorations.h"

#include <string>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/scenery/SceneryScripts.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

void HintSign::init() {
  const runtime::Dynamic hide = getGameAttribute("Hide_Controls");
  if (!hide.isNull() && runtime::toInt(hide) != 0) self().disableActorDrawing();
}

void TimedParticle::init() {
  self().makeAlwaysSimulate();
  after(randomFloatBetween(0.7, 0.85) * 1000, [this] { recycleActor(&self()); });
}

void ActorEvents_596::init() {
  self().makeAlwaysSimulate();
  addListener(self().whenCollided, handler("_event_Tile"));
}

// Once, on the first contact of its bottom side with terrain.
void ActorEvents_596::_event_Tile(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, 1)) return;
  if (_OnGround || !event->thisFromBottom) return;
  // Set before the draw, so the first landing uses up the only draw, even one that changes
  // nothing.
  _OnGround = true;
  _RNG = randomInt(1, 3);
  // Only the width changes: 2 doubles it and 3 triples it over half a second, while a draw of 1
  // leaves the particle as it is.
  if (_RNG == 2) self().growTo(2, 1, 0.5, linear());
  if (_RNG == 3) self().growTo(3, 1, 0.5, linear());
}

void ActorEvents_700::init() {
  // A direction in degrees, then a speed: as y grows downwards, 190 to 355 all point upwards, 270
  // straight up.
  self().setVelocity(randomInt(190, 355), 10);
  after(150, [this] {
    // Quartering both parts keeps the direction: a speed of 10 goes on as 2.5.
    self().setXVelocity(self().getXVelocity() * 0.25);
    self().setYVelocity(self().getYVelocity() * 0.25);
  });
  after(300, [this] { recycleActor(&self()); });
}

void ActorEvents_885::init() {
  // Two separate draws, so the sparkle may be stretched: 50 and 100 give half the width at full
  // height.
  const double across = randomInt(50, 100) / 100.0;
  const double down = randomInt(50, 100) / 100.0;
  self().growTo(across, down, 0.01, linear());
  // The fade's 0.5 s ends as the 500 ms timer below recycles the actor.
  self().fadeTo(0, 0.5, linear());
  after(500, [this] { recycleActor(&self()); });
}

void ActorEvents_913::init() {
  self().applyImpulseInDirection(randomInt(94, 86), 10);
  after(randomFloatBetween(0.1, 0.15) * 1000, [this] { recycleActor(&self()); });
}

void ActorEvents_779::init() {
  after(200, [this] { self().moveToTop(); });
  after(8000, [this] { recycleActor(&self()); });
}

// ---- drifter and dropper ----

namespace {
constexpr double DRIFT_LEFT_BOUND = 144;
constexpr double DRIFT_RIGHT_BOUND = 464;
}  // namespace

void ActorEvents_922::init() {
  Actor& a = self();
  a.makeAlwaysSimulate();
  a.setAnimation(std::to_string(randomInt(1, 6)));
  // Shifts by whole steps of 16 pixels, from 32 up to 32 down.
  a.setY(a.getY() + 16 * randomInt(-2, 2));
  a.setXVelocity(randomInt(-10, 10) / 10.0);
  // A draw of 0 would leave it standing between the bounds, as the update handler changes the
  // speed only at or beyond them.
  if (a.getXVelocity() == 0) a.setXVelocity(0.5);
  after(20, [this] { self().moveToBottom(); });
  addListener(a.whenUpdated, handler("_event_Updating"));
}

// At or beyond a bound it draws a new speed back into the band every step.
void ActorEvents_922::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  if (a.getX() <= DRIFT_LEFT_BOUND) {
    a.setXVelocity(randomInt(1, 10) / 10.0);
    if (a.getXVelocity() == 0) a.setXVelocity(0.5);
  }
  if (a.getX() >= DRIFT_RIGHT_BOUND) {
    a.setXVelocity(randomInt(-1, -10) / 10.0);
    if (a.getXVelocity() == 0) a.setXVelocity(-0.5);
  }
}

void ActorEvents_777::init() {
  self().makeAlwaysSimulate();
  // The elastic easing overshoots, so the piece passes its resting place for a moment before it
  // settles there.
  self().moveBy(0, 42, 0.3, zorbyne::utils::motion::Easing::elasticOut);
}

void registerDecorations(runtime::Registry& registry) {
  registry.addAll<ActorEvents_623, ActorEvents_625, ActorEvents_627, ActorEvents_816, ActorEvents_818, ActorEvents_820,
                  ActorEvents_826, ActorEvents_828, ActorEvents_830, ActorEvents_592, ActorEvents_808, ActorEvents_810,
                  ActorEvents_596, ActorEvents_700, ActorEvents_885, ActorEvents_913, ActorEvents_779, ActorEvents_922,
                  ActorEvents_777, ActorEvents_804, ActorEvents_806, ActorEvents_926, ActorEvents_924, ActorEvents_680,
                  ActorEvents_718, ActorEvents_770, ActorEvents_774, ActorEvents_788, ActorEvents_822, ActorEvents_891,
                  ActorEvents_893, ActorEvents_895, ActorEvents_897, ActorEvents_899, ActorEvents_901, ActorEvents_903,
                  ActorEvents_905, ActorEvents_907, ActorEvents_928, ActorEvents_935, ActorEvents_955, ActorEvents_970,
                  ActorEvents_972, ActorEvents_983, ActorEvents_989, ActorEvents_1065, ActorEvents_1071,
                  ActorEvents_1084, ActorEvents_1086, ActorEvents_1088, ActorEvents_1098, ActorEvents_1102,
                  ActorEvents_1104, ActorEvents_1125>();
}

}  // namespace scripts
