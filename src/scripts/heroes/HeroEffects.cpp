/*
 * Drives short-lived pieces that fly to a hero or a door, and two figures painted in the world
 * colour. A piece reaches its goal through two numbers: tweens change _xPos and _yPos, and the
 * update handler copies them to the actor each step. Both must hold the piece's position before
 * that copying starts, or it would jump to 0, 0. The figures take an image of themselves first and
 * hand it to a delayed colour pass.
 */
#include "scripts/heroes/HeroEffects.h"

#include "runtime/Registry.h"
#include "scripts/heroes/HeroScripts.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace herokit;
using zorbyne::utils::motion::Easing;

namespace {

// Moves the script's own number attribute to the target with the exponential ease-in.
void easeTo(Script& script, const char* field, double target, std::int32_t ms) {
  // The tween finds its number by name, so field must be spelled like the attribute's member. It
  // takes seconds: 300 ms becomes 0.3.
  script.tweenNumber(field, target, ms / 1000.0, Easing::expoIn);
}

}  // namespace

// ---- hero-seeking pieces ----

void HeroSeekingPiece::init() {
  _xPos = self().getX(roundedStart());
  _yPos = self().getY(roundedStart());
  // seek reads Hero_Assignment only after 10 ms, so a creator that sets it just after making the
  // piece, as appearanceBurst's callback can, is still in time.
  after(10, [this] { seek(); });
  after(300, [this] { recycleActor(&self()); });
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void HeroSeekingPiece::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  self().setX(_xPos);
  self().setY(_yPos);
}

// Each live hero restarts the same two tweens, so the last one found is the goal.
void HeroSeekingPiece::seek() {
  auto toward = [this](ActorTypeId heroType) {
    for (Actor& hero : liveActorsOfType(heroType)) {
      // The goal is fixed when seek runs, so a hero that moves on is not followed. The random
      // offset keeps the pieces from meeting in one point. With no live hero the piece stays where
      // it was made.
      easeTo(*this, "_xPos", hero.getXCenter() + randomInt(-3, 3), 300);
      easeTo(*this, "_yPos", hero.getYCenter() + randomInt(-5, 5), 300);
    }
  };
  if (_HeroAssignment == "Hero_P1") {
    toward(FIRST_TWO_PLAYER_HERO);
  } else if (_HeroAssignment == "Hero_P2") {
    toward(SECOND_TWO_PLAYER_HERO);
  } else {
    toward(HERO);
    toward(FLYER);
  }
}

// ---- break-apart pieces ----

const BreakApartPiece::Values& ActorEvents_716::values() const {
  // Gathering starts at 250 ms and its tweens take 500, so they end as the piece vanishes at 750.
  static const Values v{0.95, {HERO, FLYER}, 3, 5, 250, 500, 0, 750};
  return v;
}

const BreakApartPiece::Values& ActorEvents_739::values() const {
  // Here 250 + 250 meets the vanishing at 500, and zero jitter draws the pieces to one point.
  static const Values v{0.9, {EXIT_DOOR, 0}, 0, 0, 250, 250, 300, 500};
  return v;
}

void BreakApartPiece::init() {
  Actor& piece = self();
  piece.setAnimation(std::to_string(randomInt(0, 3)));
  _xPos = piece.getX(false);
  _yPos = piece.getY(false);
  _SpreadingPart = true;
  piece.setVelocity(randomInt(0, 360), 25);
  after(values().gatherMs, [this] { gather(); });
  if (values().fadeMs) after(values().fadeMs, [this] { self().fadeTo(0, 0.25, linear()); });
  after(values().vanishMs, [this] { recycleActor(&self()); });
  addListener(piece.whenUpdated, handler("_event_Updating"));
}

void BreakApartPiece::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& piece = self();
  if (_SpreadingPart) {
    // Damping works per step, not per second: from speed 25, ten steps at 0.95 leave about 15 and
    // ten at 0.9 about 8.7.
    piece.setXVelocity(piece.getXVelocity() * values().damping);
    piece.setYVelocity(piece.getYVelocity() * values().damping);
  } else {
    // The velocity left over from spreading is not cleared; writing the position each step
    // overrides it.
    piece.setX(_xPos);
    piece.setY(_yPos);
  }
}

void BreakApartPiece::gather() {
  _SpreadingPart = false;
  // The piece has drifted since init, so the tweens must start from where it is now; the old
  // values would throw it back to its spawn point.
  _xPos = self().getX(false);
  _yPos = self().getY(false);
  const Values& v = values();
  for (ActorTypeId type : v.targets) {
    if (type == 0) continue;
    for (Actor& target : liveActorsOfType(type)) {
      easeTo(*this, "_xPos", target.getXCenter() + randomInt(-v.xJitter, v.xJitter), v.tweenMs);
      easeTo(*this, "_yPos", target.getYCenter() + randomInt(-v.yJitter, v.yJitter), v.tweenMs);
    }
  }
}

// ---- the world-coloured figure 562 ----

void ActorEvents_562::init() {
  // The last live actor of each type is kept. If no HERO is alive now, the update handler does
  // nothing, as it does not search again.
  for (Actor& h : liveActorsOfType(HERO)) _Hero = h;
  for (Actor& h : liveActorsOfType(FIRST_TWO_PLAYER_HERO)) _Hero2 = h;
  for (Actor& h : liveActorsOfType(SECOND_TWO_PLAYER_HERO)) _Hero3 = h;
  self().makeAlwaysSimulate();
  _ImageOfSelf = imageOf(self());
  after(10, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")}); });
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_562::_customEvent_color_reset() {
  _ImageOfSelf = imageOf(self());
  after(100, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("B"), animation("A")}); });
}

void ActorEvents_562::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  Actor& figure = self();
  // With 32-pixel tiles and the hero at y 100 the line is 132: a figure at 132 shows "B", one at
  // 131 "A". Testing the present animation limits the change to the crossing and leaves other
  // animations alone.
  const double line = _Hero->getY() + getTileHeight();
  if (figure.getY() >= line && figure.getAnimation() == "A") figure.setAnimation("B");
  else if (line > figure.getY() && figure.getAnimation() == "B") figure.setAnimation("A");
}

// ---- the running figure 1127 ----

void ActorEvents_1127::init() {
  self().setXVelocity(-5);
  self().makeAlwaysSimulate(true);
  _ImageOfSelf = imageOf(self());
  after(100, [this] { recolour(self(), _ImageOfSelf, true); });
}

void ActorEvents_1127::_customEvent_color_reset() {
  _ImageOfSelf = imageOf(self());
  after(10, [this] { recolour(self(), _ImageOfSelf, false); });
}

void ActorEvents_1127::recolour(Actor& figure, Image& image, bool toWorldColour) {
  // The order matters: a frame entry names no animation and belongs to the animation entry before
  // it, so frames 1 to 3 are listed after each run.
  const auto entries = {stored(),
                        animation("Stand_Left"),
                        animation("Stand_Right"),
                        animation("Run_Left"),
                        frame(1),
                        frame(2),
                        frame(3),
                        animation("Run_Right"),
                        frame(1),
                        frame(2),
                        frame(3)};
  if (toWorldColour) {
    colourPass(figure, image, entries);
    // The list ends with Run_Right, but the figure moves at -5, so the left run is chosen
    // afterwards.
    figure.setAnimation("Run_Left");
  } else {
    greyPass(figure, image, entries);
  }
}

void registerHeroEffects(runtime::Registry& registry) {
  registry.addAll<ActorEvents_714, ActorEvents_812, ActorEvents_814, ActorEvents_716, ActorEvents_739, ActorEvents_562,
                  ActorEvents_1127>();
}

}  // namespace scripts
