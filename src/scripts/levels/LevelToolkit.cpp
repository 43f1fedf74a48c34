/*
 * Carries out the steps that level scripts share: moving actors, playing sounds, writing fields of
 * other scripts by name, and handling controls, view and bodies. Movement is layered: `nudge`
 * shifts an actor once, `glide` schedules a series of nudges, and `moveAll` and `phaseCall` start
 * glides for many actors or after a delay. The functions keep no state of their own; what must
 * last lives in the actors, the scheduled tasks or the caller's variables.
 */
#include "scripts/levels/LevelToolkit.h"

#include <cmath>

#include "zorbyne/engine/Engine.h"

namespace scripts {

namespace {

// Scripts are named after their actor type, so 875 gives "ActorEvents_875".
std::string actorEvents(ActorTypeId type) { return "ActorEvents_" + std::to_string(type); }

}  // namespace

void findHero(ActorRef& hero, ActorTypeId heroType) {
  for (Actor& h : liveActorsOfType(heroType)) hero = h;
}

void playTrapSound(SoundId soundId, ChannelId channel) { playOnChannel(soundId, channel); }

void playSawSound(SoundId soundId) { playTrapSound(soundId, SAW_CHANNEL); }

// Since the place is read at each call, two glides running on one actor add up: LEFT with DOWN
// moves it diagonally.
void nudge(Actor& actor, Axis axis, double by) {
  if (axis == Axis::X) actor.setX(actor.getX() + by);
  else actor.setY(actor.getY() + by);
}

// The handle is resolved once, so pointing it at another actor later does not redirect the tasks.
// A count of 64 at rate 100 gives nudges due from 0 to 630 ms, 64 pixels in all with a one-pixel
// step.
void glide(const ActorRef& actor, Step step, std::int32_t count, double rate) {
  Actor& held = *actor;
  series(count, rate, [&held, step] { nudge(held, step.axis, step.by); });
}

// Each matching actor gets its own full set of tasks: three actors with a count of 64 make 192.
void moveAll(ActorTypeId type, Step step, std::int32_t count, double rate, std::optional<double> y) {
  for (Actor& a : liveActorsOfType(type))
    if (!y || a.getY() == *y) glide(a, step, count, rate);
}

void phaseCall(double ms, const ActorRef& actor, Step step, std::int32_t count, double rate, SoundId soundId,
               ChannelId channel) {
  // An empty handle is met here, at the call, and not when the delay has run out.
  Actor& held = *actor;
  later(ms, [&held, step, count, rate, soundId, channel] {
    playTrapSound(soundId, channel);
    glide(held, step, count, rate);
  });
}

void recycleAll(ActorTypeId type) {
  for (Actor& a : liveActorsOfType(type)) Script::recycleActor(&a);
}

bool setMovementField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value) {
  return setBehaviorField(hero, MOVEMENT, field, value);
}

bool setFlyerField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value) {
  return setBehaviorField(hero, FLYER_SCRIPT, field, value);
}

// Up is negative: with a limit of 30, a y speed of -45 becomes -30, while -20 and 10 stay.
void capRise(const ActorRef& hero, double limit) {
  if (isPresent(hero) && hero->getYVelocity() <= -limit) hero->setYVelocity(-limit);
}

void disableMovement(const ActorRef& hero) { hero->disableBehavior(MOVEMENT); }

void enableMovement(const ActorRef& hero) { hero->enableBehavior(MOVEMENT); }

void revealKeys(ActorTypeId keyType) {
  const std::string name = actorEvents(keyType);
  for (Actor& key : liveActorsOfType(keyType)) setBehaviorField(key, name, "_KeyIsVisible", true);
}

void rearmTriggers(ActorTypeId triggerType) {
  const std::string name = actorEvents(triggerType);
  for (Actor& trigger : liveActorsOfType(triggerType)) setBehaviorField(trigger, name, "_Triggered", false);
}

void warpPieces(Actor& hero) {
  for (int k = 0; k < 8; ++k) {
    const double x = hero.getXCenter() + Script::randomInt(-2, 2);
    const double y = hero.getYCenter() + Script::randomInt(-5, 5);
    create(WARP_PIECE, x, y, FRONT_LAYER);
  }
}

// Release goes before press so that the control ends up pressed again, matching the key still
// held.
void repressHeldWalkControls() {
  for (const char* control : {P1_LEFT, P1_RIGHT, P0_LEFT, P0_RIGHT}) {
    if (!Script::isKeyDown(control)) continue;
    Script::simulateKeyRelease(control);
    Script::simulateKeyPress(control);
  }
}

void tapWalkControls(bool arrowKeys) {
  if (arrowKeys) return;
  for (const char* control : {P0_LEFT, P0_RIGHT}) {
    // A held control is skipped, because the release at the end of the tap would cut the walk
    // short.
    if (Script::isKeyDown(control)) continue;
    Script::simulateKeyPress(control);
    Script::simulateKeyRelease(control);
  }
}

void trackArrowKeys(bool& arrowKeys) {
  if ((Script::isKeyPressed(P1_LEFT) || Script::isKeyPressed(P1_RIGHT)) && !arrowKeys) arrowKeys = true;
  if ((Script::isKeyPressed(P0_LEFT) || Script::isKeyPressed(P0_RIGHT)) && arrowKeys) arrowKeys = false;
}

// The landing places lie inside the opposite limits, or the hero would be thrown back and forth.
// With the default edges and a screen 480 wide, x -7 goes to 471, not above the right limit of
// 472, and 473 goes to -5, not below -6.
void wrapAround(Actor& hero, const ScreenWrap& edges) {
  if (hero.getScreenX() < edges.leftBelow) hero.setScreenX(Script::getScreenWidth() + edges.leftTo);
  if (hero.getScreenX() > Script::getScreenWidth() + edges.rightAbove) hero.setScreenX(edges.rightTo);
  if (hero.getScreenY() > Script::getScreenHeight() + edges.bottomAbove) hero.setScreenY(edges.bottomTo);
  if (edges.top && hero.getScreenY() < edges.top->below) hero.setScreenY(Script::getScreenHeight() + edges.top->to);
  if (!edges.markers) return;
  for (Actor& marker : liveActorsOfType(SCREEN_BOTTOM_MARKER))
    if (hero.getScreenY() >= marker.getScreenY() - 6) hero.setScreenY(edges.bottomTo);
}

// With tiles 15 wide, 6.5 gives 97.5 and so 97, and -6.5 gives -97.
std::int32_t tiles(double count) { return static_cast<std::int32_t>(std::trunc(count * Script::getTileWidth())); }

// The x speed is cleared so that the actor does not drift back into view; its y and y speed are
// kept.
void park(Actor& actor, double x) {
  actor.setXVelocity(0);
  actor.setX(x);
}

void centreCamera(double y) { cameraOn(Script::getSceneWidth() * 0.5, y); }

void cameraOn(double x, double y) { runtime::notNull(zorbyne::Engine::engine).moveCamera(x, y); }

// Both values are copied into the task, so it sets the gravity given at the call.
void changeGravityAfter(double ms, double x, double y) {
  later(ms, [x, y] { Script::setGravity(x, y); });
}

void makeSensor(Actor& actor, bool sensor) {
  forEachFixture(actor, [sensor](box2D::dynamics::B2Fixture& f) { f.setSensor(sensor); });
}

// Destroying a fixture unlinks it from the body's list, which works here because `forEachFixture`
// takes the next one first. The body itself remains.
void stripBody(Actor& actor) {
  forEachFixture(actor, [](box2D::dynamics::B2Fixture& f) { f.getBody()->DestroyFixture(&f); });
}

}  // namespace scripts
