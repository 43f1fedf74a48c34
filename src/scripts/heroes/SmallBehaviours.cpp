/*
 * Gives actors small, independent behaviours, each driven by the engine's events. Where a
 * behaviour works over time, its `init` registers handlers for updates or contacts, and those
 * handlers do nothing while the behaviour is switched off. Results are written straight to the
 * actor as angle, position, speed or picture. The patrol also keeps its limits in attributes that
 * `init` fills in before its first update reads them.
 */
#include "scripts/heroes/SmallBehaviours.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/heroes/HeroScripts.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using zorbyne::behavior::ScriptImages;

namespace {

constexpr double DEG_TO_RAD = 0.01745329251994278;
constexpr double RAD_TO_DEG = 57.29577951308402;

}  // namespace

// ---- face direction of motion ----

void Design_573_573_FaceDirectionofMotion::init() { addListener(self().whenUpdated, handler("_event_Updated")); }

// The direction of motion is worked out in degrees, less `_Facing`, and set in radians. With
// `_Facing` at -90, moving right (0 degrees) turns the actor to 90, and moving up (-90, as y grows
// downward) leaves it at 0.
void Design_573_573_FaceDirectionofMotion::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor& actor = self();
  const double vx = actor.getXVelocity(), vy = actor.getYVelocity();
  // Squares are compared, so no root is needed; a speed exactly at the threshold counts as idle.
  if (vx * vx + vy * vy > _IdleThreshold * _IdleThreshold) {
    const double direction = std::atan2(vy, vx) * RAD_TO_DEG;
    actor.setAngle((direction - _Facing) * DEG_TO_RAD);
  } else {
    // Only the spin stops here: the actor keeps the last angle it was given.
    actor.setAngularVelocity(0);
  }
}

// ---- explosion smoke ----

void Design_626_626_SplosionSmokeManager::_customEvent_kill() {
  if (!_DoNotKill) recycleActor(&self());
}

// ---- cannot exit the screen ----

void Design_702_702_CannotExitScreen::init() {
  self().makeAlwaysSimulate(true);
  addListener(self().whenUpdated, handler("_event_Updated"));
}

// Each edge reads the position after the corrections before it.
void Design_702_702_CannotExitScreen::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor& actor = self();
  // The test uses the actor's place on the screen, but `setX` takes a place in the scene, so the
  // view's own offset is written.
  if (actor.getScreenX() < 0) {
    actor.setX(getScreenX());
    actor.setXVelocity(0);
  }
  if (actor.getScreenY() < 0) {
    actor.setY(getScreenY());
    actor.setYVelocity(0);
  }
  // With the view at 500, a screen 480 wide and an actor 32 wide, x becomes 948. For an actor
  // wider than the screen this later correction wins over the left one.
  if (actor.getScreenX() + actor.getWidth() > getScreenWidth()) {
    actor.setX(getScreenX() + getScreenWidth() - actor.getWidth());
    actor.setXVelocity(0);
  }
  if (actor.getScreenY() + actor.getHeight() > getScreenHeight()) {
    actor.setY(getScreenY() + getScreenHeight() - actor.getHeight());
    actor.setYVelocity(0);
  }
}

// ---- fake tile ----

void Design_416_416_FakeTileManager::init() {
  self().makeAlwaysSimulate(true);
  self().setAnimation("Live");
  _ImageOfSelf = imageOf(self());
  // The task captures the script, so it colours the image `_ImageOfSelf` holds after 100 ms.
  after(100, [this] { colourPass(self(), _ImageOfSelf, {stored()}); });
}

// The grey goes over this tile's own copy of its picture: the frame it shares with
// every other actor of its type keeps its colour.
void Design_416_416_FakeTileManager::_customEvent_color_reset() {
  _ImageOfSelf = ScriptImages::getOwnImageForActor(&self());
  ScriptImages::fillImage(_ImageOfSelf.picture(), GREY);
}

// ---- back and forth ----

void Design_381_381_BackandForthHorizontally::init() {
  self().makeAlwaysSimulate(true);
  // The range is fixed once, from the starting centre: at 300 with the default distances it runs
  // from 200 to 400.
  _Start = self().getXCenter() - _DistanceLeft;
  _End = self().getXCenter() + _DistanceRight;
  // A direction of 0 starts the actor at rest, and updates inside the range leave it so.
  self().setXVelocity(_InitialDirection * _Speed);
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

// Speed is written only outside the range, always pointing back in, so overshooting an end
// corrects itself.
void Design_381_381_BackandForthHorizontally::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (self().getXCenter() > _End) self().setXVelocity(-_Speed);
  else if (_Start > self().getXCenter()) self().setXVelocity(_Speed);
}

// With contacts on both sides in one event, the second write wins and the actor goes left.
void Design_381_381_BackandForthHorizontally::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled() || !_ChangeDirectiononCollision) return;
  if (event->thisFromLeft) self().setXVelocity(_Speed);
  if (event->thisFromRight) self().setXVelocity(-_Speed);
}

void registerSmallBehaviours(runtime::Registry& registry) {
  registry.addAll<Design_573_573_FaceDirectionofMotion, Design_626_626_SplosionSmokeManager,
                  Design_244_244_zHeroManager, Design_702_702_CannotExitScreen, Design_416_416_FakeTileManager,
                  Design_381_381_BackandForthHorizontally>();
}

}  // namespace scripts
