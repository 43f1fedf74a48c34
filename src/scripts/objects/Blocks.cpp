/*
 * Drives the touchable and movable blocks of a level: a switch, a falling block, push blocks,
 * blocks held in their column, and a spring. Each init takes the actor's image, schedules its
 * recolouring and registers the listeners that do the work. Collision listeners filter by group
 * and use a flag to ignore repeated contacts, while update listeners correct speed, position or
 * friction on each step. The colour reset events fetch the image again and schedule a grey pass in
 * place of the coloured one.
 */
#include "scripts/objects/Blocks.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"
#include "scripts/support/Ids.h"

namespace scripts {

// ---- switch ----

void ActorEvents_661::init() {
  self().makeAlwaysSimulate();
  _ImageOfSelf = imageOf(self());
  after(10, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")}); });
  addListener(self().whenCollided, handler("_event_HitsPlayerGroup"));
}

// Down before the animation and the sound, so a second contact in the step is silent.
void ActorEvents_661::_event_HitsPlayerGroup(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, PLAYERS)) return;
  // Nothing in this script clears the flag again, so the switch goes down once and later contacts
  // have no effect.
  if (_Clicked) return;
  _Clicked = true;
  self().setAnimation("B");
  playOnChannel(CLICK_SOUND, CLICK_CHANNEL);
}

void ActorEvents_661::_customEvent_color_reset() {
  // The image is fetched before the delay and kept in the attribute, which the delayed pass reads.
  _ImageOfSelf = imageOf(self());
  after(10, [this] { greyPass(self(), _ImageOfSelf, {stored(), animation("B"), animation("A")}); });
}

// ---- falling block ----

void ActorEvents_850::init() {
  self().makeAlwaysSimulate();
  _GravitationalForce = 15;
  _MaxXSpeed = 15;
  _MaxYSpeed = 15;
  _ImageOfSelf = imageOf(self());
  after(100, [this] {
    colourPass(self(), _ImageOfSelf,
               {stored(), animation("Tiles_Only_Safe_Group"), animation("Safe_Solid_Group"), animation("Actors_Group"),
                animation("Big"), restOn("Tiles_Only_Group")});
  });
  // Until this runs the block gets no push of its own, though the speed limits already hold.
  after(1000, [this] { _Activate = true; });
  addListener(self().whenCollided, handler("_event_HitsTiles"));
  addListener(self().whenCollided, handler("_event_HitsActors"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

// The limits apply from the start; speeds equal to a limit are left alone.
void ActorEvents_850::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  // Direction 90 is down, the opposite of the -90 that an unturned spring throws towards.
  if (_Activate) a.pushInDirection(90, _GravitationalForce);
  // Each axis is limited on its own and keeps its sign: with a limit of 15, a speed of 18 becomes
  // 15 and -18 becomes -15.
  if (a.getXVelocity() > _MaxXSpeed) a.setXVelocity(_MaxXSpeed);
  if (a.getXVelocity() < -_MaxXSpeed) a.setXVelocity(-_MaxXSpeed);
  if (a.getYVelocity() > _MaxYSpeed) a.setYVelocity(_MaxYSpeed);
  if (a.getYVelocity() < -_MaxYSpeed) a.setYVelocity(-_MaxYSpeed);
}

void ActorEvents_850::_event_HitsTiles(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, TERRAIN)) return;
  // The flag is shared with the actor contacts, so landing on tiles and on an actor at the same
  // moment makes one sound.
  if (_HitSomething) return;
  thud();
}

// The door never thuds; without a type named "Door" every actor of the group does.
void ActorEvents_850::_event_HitsActors(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  ActorRef other = event->otherActor;
  if (!isInGroup(other, ACTORS)) return;
  if (_HitSomething) return;
  if (other->getType() == getActorTypeByName("Door")) return;
  thud();
}

// Plays the sound and blocks further ones for 250, which keeps a block that touches several
// things, or bounces slightly, from repeating it. Callers check the flag first.
void ActorEvents_850::thud() {
  _HitSomething = true;
  playOnChannel(858, 8);
  after(250, [this] { _HitSomething = false; });
}

void ActorEvents_850::_customEvent_color_reset() {
  _ImageOfSelf = imageOf(self());
  after(10, [this] {
    greyPass(self(), _ImageOfSelf,
             {stored(), animation("Tiles_Only_Safe_Group"), animation("Safe_Solid_Group"), animation("Actors_Group"),
              animation("Big"), animation("Tiles_Only_Group")});
  });
}

// ---- push blocks ----

namespace {

// At or below this speed a block counts as standing. Braking by a factor alone would never quite
// reach zero, so the rest is cut off here.
constexpr double STOP_SPEED = 1;
constexpr double BRAKING = 0.9;
constexpr double FALL_LIMIT = 20;
constexpr double SLIDING_FRICTION = 0.2;
constexpr double STANDING_FRICTION = 1;

// Friction is switched only between its two exact values; any other stays.
void shapeSlide(Actor& a) {
  // An unpushed block at speed 10 goes to 9, then 8.1, and falls below 1 after 22 updates; the
  // next one sets it to 0.
  if (std::fabs(a.getXVelocity()) > STOP_SPEED) a.setXVelocity(a.getXVelocity() * BRAKING);
  else a.setXVelocity(0);
  // Only the fall is limited; upward speeds are negative and pass unchanged.
  if (a.getYVelocity() >= FALL_LIMIT) a.setYVelocity(FALL_LIMIT);
  // The speed is read again after braking, so a block slowed from 1.05 to 0.945 already counts as
  // standing in this step and gets its standing friction back.
  if (std::fabs(a.getXVelocity()) > STOP_SPEED && a.getFriction() == STANDING_FRICTION) a.setFriction(SLIDING_FRICTION);
  if (std::fabs(a.getXVelocity()) <= STOP_SPEED && a.getFriction() == SLIDING_FRICTION)
    a.setFriction(STANDING_FRICTION);
}

}  // namespace

void ActorEvents_852::init() {
  self().makeAlwaysSimulate();
  colourImageLater(*this, _ImageOfSelf, 100);
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_852::_event_Updating(double) {
  // With _SokoLevel set, neither speed nor friction is touched here.
  if (!behaviorEnabled() || _SokoLevel) return;
  shapeSlide(self());
}

void ActorEvents_852::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

// Slides like the other push block, but without the _SokoLevel exception.
void ActorEvents_861::init() {
  self().makeAlwaysSimulate();
  colourImageLater(*this, _ImageOfSelf, 100);
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_861::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  shapeSlide(self());
}

// ---- held blocks ----

namespace {
constexpr double HELD_SPEED_LIMIT = 30;
}

// Keeps the block in the column recorded by init: a sideways shift is undone at the next update,
// while vertical movement stays free up to 30 either way. A derived init has to set _xPos before
// it adds this listener.
void HeldBlock::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  if (a.getX() != _xPos) a.setX(_xPos);
  if (a.getYVelocity() <= -HELD_SPEED_LIMIT) a.setYVelocity(-HELD_SPEED_LIMIT);
  if (a.getYVelocity() >= HELD_SPEED_LIMIT) a.setYVelocity(HELD_SPEED_LIMIT);
}

void ActorEvents_696::init() {
  self().makeAlwaysSimulate();
  _ImageOfSelf = imageOf(self());
  // Recolours just two exact colours, the grey 0x959595 and white, to the world colour; other
  // shades are not targeted.
  after(100, [this] {
    swapColour(_ImageOfSelf, 0x959595, worldColor());
    swapColour(_ImageOfSelf, 0xFFFFFF, worldColor());
  });
  // Taken at once and not in the delayed callback, since the updates compare against it from the
  // first one on.
  _xPos = self().getX();
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_698::init() {
  self().makeAlwaysSimulate();
  _xPos = self().getX();
  colourImageLater(*this, _ImageOfSelf, 100);
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_698::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

// ---- spring ----

namespace {

constexpr double LAUNCH = 90;
constexpr double DEGREES_PER_RADIAN = 57.29577951308402;

// The player's movement behaviour counts the flight as a jump; a player without one
// is only thrown.
void markJumping(const ActorRef& player, const char* movement) {
  // The field is set by name, so the movement script must keep calling it "_Jumping".
  if (Script* m = behaviorScript(player, movement)) m->setFieldByName("_Jumping", true);
}

}  // namespace

void ActorEvents_621::init() {
  self().makeAlwaysSimulate();
  _ImageOfSelf = imageOf(self());
  after(100, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")}); });
  addListener(self().whenCollided, handler("_event_HitsPlayerGroup"));
}

void ActorEvents_621::_event_HitsPlayerGroup(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  ActorRef player = event->otherActor;
  if (!isInGroup(player, PLAYERS)) return;
  // While the spring is out, nobody is thrown, so a second player who touches it within that time
  // gets no impulse either.
  if (_Sprung) return;
  // The angle comes in radians and the throw follows the spring's rotation: unturned gives -90,
  // straight up, and a quarter turn gives 0, to the right.
  player->applyImpulseInDirection(self().getAngle() * DEGREES_PER_RADIAN - 90, LAUNCH);
  playOnChannel(726, 4);
  // Tests whether the scene's name begins with "2P", which decides the movement script to mark.
  // The delayed call captures its own player reference, because the event's variable is gone by
  // then.
  if (getCurrentSceneName().rfind("2P", 0) == 0) {
    after(20, [player] { markJumping(player, TWO_PLAYER_MOVEMENT); });
  } else {
    markJumping(player, MOVEMENT);
  }
  _Sprung = true;
  self().setAnimation("B");
  // Re-arms the spring and shows it at rest in the same callback, so its look matches whether it
  // can throw.
  after(300, [this] {
    _Sprung = false;
    self().setAnimation("A");
  });
}

// Unlike the switch's reset, this waits 100, the same delay as the colouring in init.
void ActorEvents_621::_customEvent_color_reset() {
  _ImageOfSelf = imageOf(self());
  after(100, [this] { greyPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")}); });
}

// HeldBlock is only a base and isn't registered; the two scripts built on it are.
void registerBlocks(runtime::Registry& registry) {
  registry.addAll<ActorEvents_661, ActorEvents_850, ActorEvents_852, ActorEvents_861, ActorEvents_696, ActorEvents_698,
                  ActorEvents_621>();
}

}  // namespace scripts
