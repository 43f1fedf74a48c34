/*
 * Drives the hazards that shatter, the turret that notes bullets, and the spawner with its shots.
 * A shattering hazard sends its three collision handlers through `startsBurst`, whose `_GotHit`
 * flag lets just one of them burst it. It is then moved away rather than recycled; the bullet has
 * an update check that recycles it outside its x limits. The spawner polls the scene manager until
 * play has begun, and a slower timer then creates projectiles sent towards the hero's side, which
 * recycle themselves on a hero or on terrain.
 */
#include "scripts/objects/Shooters.h"

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"

namespace scripts {

namespace {

constexpr ActorTypeId BURST_DEBRIS = 865;
constexpr ActorTypeId PROJECTILE = 704;

}  // namespace

// ---- shattering hazards ----

bool ShatteringHazard::startsBurst(const Ref<Collision>& event, GroupId group) {
  if (!behaviorEnabled()) return false;
  if (!isInGroup(event->otherActor, group)) return false;
  if (_GotHit) return false;
  // Set only once the other tests have passed, so a contact with the wrong group leaves the hazard
  // whole for a later one.
  _GotHit = true;
  return true;
}

// The centre is read again for every bound; x is drawn before y.
void ShatteringHazard::debris(double lowest) {
  for (int k = 0; k < 3; ++k) {
    // For a centre at (100, 50), x is drawn from 84 to 100, so the pieces start to the left of the
    // centre or on it. With `lowest` at 8, y is drawn from 34 to 42; with 0, from 34 to 50.
    const std::int32_t x = randomInt(whole(self().getXCenter() - 16), whole(self().getXCenter()));
    const std::int32_t y = randomInt(whole(self().getYCenter() - 16), whole(self().getYCenter() - lowest));
    create(BURST_DEBRIS, x, y, FRONT);
  }
}

void ShatteringHazard::jumpAway(double by) {
  // A bullet bursting on terrain at x 300 lands at 5300, past its limit of 5000, and is recycled
  // on its next update. After a player's touch it lands at 1300, within the limits, and the zeroed
  // speed keeps it from flying on from there.
  self().setX(self().getX() + by);
  self().setXVelocity(0);
  self().setYVelocity(0);
}

void ShatteringHazard::_event_HitsTile(Ref<Collision> event) {
  if (!startsBurst(event, TERRAIN)) return;
  startShakingScreen(0.005, 0.25);
  playOnChannel(DEATH_SOUND, CUE_CHANNEL);
  debris(debrisAbove_);
  jumpAway(5000);
}

void ShatteringHazard::_event_HitsActors(Ref<Collision> event) {
  if (!startsBurst(event, ACTORS)) return;
  startShakingScreen(0.005, 0.25);
  playOnChannel(DEATH_SOUND, CUE_CHANNEL);
  debris(debrisAbove_);
  jumpAway(5000);
}

// Silent, and a shorter jump.
void ShatteringHazard::hitsPlayer(const Ref<Collision>& event) {
  if (!startsBurst(event, PLAYERS)) return;
  debris(0);
  jumpAway(1000);
}

void ShatteringHazard::addCollisionHandlers(const char* playerHandler) {
  addListener(self().whenCollided, handler("_event_HitsTile"));
  addListener(self().whenCollided, handler("_event_HitsActors"));
  addListener(self().whenCollided, handler(playerHandler));
}

void ShatteringHazard::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

void ActorEvents_863::init() {
  self().makeAlwaysSimulate();
  _ImageOfSelf = imageOf(self());
  after(100, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("No_Collisions"), restOn("A")}); });
  // Two separate draws: one wait of 100 to 300 ms, then a period of 300 to 400 ms that is drawn
  // once and kept. Hazards created together therefore don't puff in step.
  after(randomFloatBetween(0.1, 0.3) * 1000,
        [this] { every(randomFloatBetween(0.3, 0.4) * 1000, [this] { trail(); }); });
  addCollisionHandlers("_event_HitsHero");
}

// Nothing while it waits above the scene, lies still or has burst.
void ActorEvents_863::trail() {
  Actor& a = self();
  if (_GotHit || !(a.getY() > -16) || a.getYVelocity() == 0) return;
  const double x = a.getX() + randomInt(-2, 2);
  const double y = a.getY() + randomInt(-1, 1);
  create(TRAIL_PARTICLE, x, y, BACK);
}

// Recycled at once while the scene manager leaves the scene or the level is complete;
// the set-up goes on either way.
void ActorEvents_869::init() {
  // Hidden until `firstPuff` turns drawing on after 100 ms, the same delay as the recolouring, so
  // the bullet isn't seen in its old colours while it waits.
  self().disableActorDrawing();
  self().makeAlwaysSimulate();
  if (sceneManagerFlag("_TransitioningScenes")) recycleActor(&self());
  if (sceneManagerFlag("_LevelComplete")) recycleActor(&self());
  colourImageLater(*this, _ImageOfSelf, 100);
  after(100, [this] { firstPuff(); });
  every(randomFloatBetween(0.25, 0.4) * 1000, [this] { trail(); });
  addListener(self().whenUpdated, handler("_event_Updating"));
  addCollisionHandlers("_event_HitsPlayer");
}

// Five particles at the edge it comes from.
void ActorEvents_869::firstPuff() {
  Actor& a = self();
  a.enableActorDrawing();
  if (!a.isOnScreen()) return;
  const double vx = a.getXVelocity();
  for (int k = 0; k < 5; ++k) {
    const double y = a.getY() + randomInt(-6, 6);
    // The trailing edge: with x 200 and width 8, a bullet going right puffs at 200 and one going
    // left at 208.
    create(TRAIL_PARTICLE, vx > 0 ? a.getX() : a.getX() + a.getWidth(), y, FRONT);
  }
}

void ActorEvents_869::trail() {
  Actor& a = self();
  if (!a.isOnScreen()) return;
  const double vx = a.getXVelocity();
  // Also silences a burst bullet, since `jumpAway` leaves it with no speed.
  if (vx == 0) return;
  const double x = vx > 0 ? a.getX() : a.getX() + 4;
  create(TRAIL_PARTICLE, x, a.getY() + randomInt(-3, 3), FRONT);
}

void ActorEvents_869::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const double x = self().getX();
  if (x < -1000 || x > 5000) recycleActor(&self());
}

// ---- turret ----

void ActorEvents_871::init() {
  self().makeAlwaysSimulate();
  colourImageLater(*this, _ImageOfSelf, 100);
  addListener(self().whenCollided, handler("_event_ActorType"));
}

// The flag falls again 250 ms later, so the next bullet notes itself too.
void ActorEvents_871::_event_ActorType(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, TURRET_BULLET)) return;
  if (_FiredBullet) return;
  _FiredBullet = true;
  after(250, [this] { _FiredBullet = false; });
}

void ActorEvents_871::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

// ---- projectile ----

void ActorEvents_704::init() {
  self().makeAlwaysSimulate();
  self().sendToBack();
  colourImageLater(*this, _ImageOfSelf, 100);
  // All three handlers hear every collision, and each filters for its own kind of actor.
  addListener(self().whenCollided, handler("_event_HitsHero"));
  addListener(self().whenCollided, handler("_event_HitsHeroFlappy"));
  addListener(self().whenCollided, handler("_event_HitsTiles"));
}

// By the type's id: the content may have no hero that moves on its own.
void ActorEvents_704::goneAfterHero(const Ref<Collision>& event, ActorTypeId heroType) {
  if (!behaviorEnabled()) return;
  if (!hasTypeId(event->otherActor, heroType)) return;
  // Put off by 10 ms, so the other handlers of the same contact still find the projectile in
  // place.
  after(10, [this] { recycleActor(&self()); });
}

void ActorEvents_704::_event_HitsHero(Ref<Collision> event) { goneAfterHero(event, HERO); }

void ActorEvents_704::_event_HitsHeroFlappy(Ref<Collision> event) { goneAfterHero(event, FLYER); }

void ActorEvents_704::_event_HitsTiles(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (isInGroup(event->otherActor, TERRAIN)) recycleActor(&self());
}

void ActorEvents_704::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

// ---- spawner ----

// The hero is chosen once: the last live one.
void ActorEvents_702::init() {
  self().sendToBack();
  self().makeAlwaysSimulate();
  colourImageLater(*this, _ImageOfSelf, 100);
  // With no live hero `_Hero` stays null, and `fire` then does nothing.
  for (Actor& hero : liveActorsOfType(HERO)) _Hero = hero;
  // Both timers run from creation, not from the start of play. If `_GameStarted` rises at 2.1 s,
  // the check at 2.25 s sees it and the first shot comes at 4 s.
  every(250, [this] { checkStart(); });
  every(2000, [this] { fire(); });
}

void ActorEvents_702::checkStart() {
  // A latch: once up, it stays up here even if the manager's flag falls again.
  if (sceneManagerFlag("_GameStarted") && !_Started) _Started = true;
}

void ActorEvents_702::fire() {
  if (!_Started) return;
  // The hero isn't looked up again, so once the chosen one is gone the spawner stays quiet.
  if (!isPresent(_Hero)) return;
  Actor& shot = create(PROJECTILE, self().getX(), self().getY() + 2, FRONT);
  // With the spawner at x 100, a hero at 99 draws the shot left and one at 100 or beyond draws it
  // right, so equal positions still give the shot a speed.
  if (self().getX() > _Hero->getX()) shot.setXVelocity(-10);
  else if (_Hero->getX() >= self().getX()) shot.setXVelocity(10);
}

void ActorEvents_702::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

void registerShooters(runtime::Registry& registry) {
  registry.addAll<ActorEvents_863, ActorEvents_869, ActorEvents_871, ActorEvents_704, ActorEvents_702>();
}

}  // namespace scripts
