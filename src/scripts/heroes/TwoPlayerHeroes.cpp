/*
 * Runs both versus heroes through the one class `TwoPlayerHero`; its two subclasses supply only a
 * table of ids, names and controls. A hit hides the hero and sets `_GotHit`, a task 300 ms later
 * moves it to its spawn point, and the appearance shows it again and clears the flag. `_GotHit` is
 * therefore the lock that keeps one knock-out from starting on top of another. A door is claimed
 * through a field on the door's own script, which both heroes see.
 */
#include "scripts/heroes/TwoPlayerHeroes.h"

#include "runtime/Registry.h"
#include "scripts/heroes/HeroEffects.h"
#include "scripts/heroes/HeroScripts.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Ids.h"

namespace scripts {

using namespace herokit;

namespace {


}  // namespace

// The table is static, so the returned reference outlives the call. The first four entries share
// one type and are matched by position alone: spawn point, piece, effect, score display.
const VersusPlayer& ActorEvents_800::player() const {
  static const VersusPlayer one{804, 808, 812, 838, "ActorEvents_812", "Hero_P1", P0_LEFT, P0_RIGHT, "2P_Score_P1"};
  return one;
}

// `effectBehavior` has to name a script carried by the `effect` type, here 814 with
// "ActorEvents_814", because the appearance looks it up on each effect piece.
const VersusPlayer& ActorEvents_802::player() const {
  static const VersusPlayer two{806, 810, 814, 840, "ActorEvents_814", "Hero_P2", P1_LEFT, P1_RIGHT, "2P_Score_P2"};
  return two;
}

// ---- set-up and appearance ----

void TwoPlayerHero::init() {
  self().makeAlwaysSimulate();
  _customEvent_spawn_animation();
  // This comes 10 ms before the appearance gives movement back, so both walk controls have been
  // pressed and released by then. It happens once, not at each respawn.
  after(290, [this] {
    simulateKeyPress(player().leftControl);
    simulateKeyRelease(player().leftControl);
    simulateKeyPress(player().rightControl);
    simulateKeyRelease(player().rightControl);
  });
  addListener(self().whenUpdated, handler("_event_Updating"));
  // All three contact handlers hear every collision of the hero, and each filters out what is not
  // its own.
  addListener(self().whenCollided, handler("_event_GravityLevelCollisions"));
  addListener(self().whenCollided, handler("_event_HitsEnemy"));
  addListener(self().whenCollided, handler("_event_HitsDoor"));
}

void TwoPlayerHero::_customEvent_spawn_animation() {
  playOnChannel(ENTRANCE_SOUND, 1);
  self().disableActorDrawing();
  self().disableBehavior(TWO_PLAYER_MOVEMENT);
  after(0, [this] {
    appearanceBurst(*this, player().effect, [this](Actor& piece) {
      behavior<HeroSeekingPiece>(piece, player().effectBehavior)._HeroAssignment = player().assignment;
    });
  });
  // `_GotHit` is cleared only here, so after a knock-out the hero cannot be hit again for about
  // 600 ms: 300 until the respawn and 300 of appearance.
  after(300, [this] {
    self().enableBehavior(TWO_PLAYER_MOVEMENT);
    self().enableActorDrawing();
    _GotHit = false;
  });
}

// In the winner scene the hero stays hidden with `_GotHit` set. With several spawn points the last
// one wins; with none, the hero reappears where it is.
void TwoPlayerHero::_customEvent_respawn() {
  if (getCurrentSceneName() == "2P_Winner") return;
  for (Actor& spawn : liveActorsOfType(player().spawnPoint)) {
    self().setX(spawn.getX());
    self().setY(spawn.getY());
  }
  _customEvent_spawn_animation();
}

// ---- each step ----

void TwoPlayerHero::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (_GravityLevel && _Started) switchGravity();
  testKnockOuts();
}

// The jump control turns gravity over while the hero touches something; both heroes
// share the world's gravity.
void TwoPlayerHero::switchGravity() {
  if (!isKeyPressed(P1_JUMP) || !_OnGround) return;
  _GravityDown = !_GravityDown;
  // The vertical scale follows the pull: 1 with gravity 80, and -1, upside down, with -80.
  self().growTo(1, _GravityDown ? 1 : -1, 0.01, linear());
  setGravity(0, _GravityDown ? 80 : -80);
  // Contact is forgotten only after 100 ms, by when the hero has had time to leave the old
  // surface; the next switch then needs a new contact.
  after(100, [this] { _OnGround = false; });
}

// At most one knock-out a step: the first test that holds sets `_GotHit`.
void TwoPlayerHero::testKnockOuts() {
  Actor& hero = self();
  for (Actor& marker : liveActorsOfType(SCREEN_BOTTOM_MARKER)) {
    // The flag is tested inside the loop as well, so several markers cannot each start a
    // knock-out.
    if (!_GotHit && hero.getScreenY() > marker.getScreenY()) {
      const std::int32_t z = marker.getZIndex() - 10;
      knockOut(hero.getXCenter(), hero.getY() + 16, {210, 330}, &z);
    }
  }
  // A hero past two edges at once is handled by the earlier test: beyond the top left corner, the
  // top one counts.
  if (!_GotHit && hero.getScreenY() < -16) knockOut(hero.getXCenter(), hero.getY() + 16, {0, 180});
  if (!_GotHit && hero.getScreenY() > getScreenHeight()) knockOut(hero.getXCenter(), hero.getY() - 8, {-180, 0});
  if (!_GotHit && hero.getScreenX() < -8) knockOut(hero.getXCenter(), hero.getYCenter(), {270, 360});
  if (!_GotHit && hero.getScreenX() > getScreenWidth() - 6) knockOut(hero.getXCenter(), hero.getYCenter(), {180, 270});
}

// Must be followed by a respawn, since only the appearance shows the hero and gives its movement
// back.
void TwoPlayerHero::stopAndHide() {
  _GotHit = true;
  self().setXVelocity(0);
  self().setYVelocity(0);
  self().disableBehavior(TWO_PLAYER_MOVEMENT);
  self().disableActorDrawing();
}

// The invisible hero keeps falling until the respawn moves it.
void TwoPlayerHero::knockOut(double x, double y, Directions to, const std::int32_t* zIndex) {
  stopAndHide();
  playOnChannel(DEATH_SOUND, CUE_CHANNEL);
  startShakingScreen(0.005, 0.5);
  after(300, [this] { _customEvent_respawn(); });
  burst(player().piece, 8, x, y, to, 30, 40, true, zIndex);
}

// ---- contacts ----

void TwoPlayerHero::_event_GravityLevelCollisions(Ref<Collision> event) {
  if (!behaviorEnabled() || !_GravityLevel) return;
  // Floor and ceiling both count as ground, because gravity may pull either way; sensors do not.
  if (event->thisFromBottom && !event->thisCollidedWithSensor && !_OnGround) _OnGround = true;
  if (event->thisFromTop && !event->thisCollidedWithSensor && !_OnGround) _OnGround = true;
}

// The hero hangs where it was hit until it comes back.
void TwoPlayerHero::_event_HitsEnemy(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  // The flag also stops a second enemy contact from scheduling a second respawn.
  if (!isInGroup(event->otherActor, ENEMIES) || _GotHit) return;
  stopAndHide();
  self().setIgnoreGravity(true);
  playOnChannel(DEATH_SOUND, CUE_CHANNEL);
  startShakingScreen(0.005, 0.5);
  burst(player().piece, 8, self().getXCenter(), self().getYCenter(), awayFromHit(*event), 30, 40, true);
  // Gravity comes back before the respawn call, so it is restored even if that returns early.
  after(300, [this] {
    self().setIgnoreGravity(false);
    _customEvent_respawn();
  });
}

// `_ReachedDoor` is set only by a successful claim, so touching a door already taken leaves the
// hero free to claim another.
void TwoPlayerHero::_event_HitsDoor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, EXIT_DOOR) || _ReachedDoor) return;
  claimDoor(*event->otherActor);
}

// The first hero at a door claims it and scores, up to 5.
void TwoPlayerHero::claimDoor(Actor& door) {
  // The door's script belongs to the level objects: reached by name.
  Script& doorScript = runtime::notNull(behaviorScript(&door, "ActorEvents_598"));
  if (asBoolean(doorScript.getFieldByName("_2PAlreadyReached"))) return;
  doorScript.setFieldByName("_2PAlreadyReached", true);
  _ReachedDoor = true;
  const runtime::Dynamic score = getGameAttribute(player().score);
  // A missing score is passed to `oneMore` too; a 4 becomes 5, and a 5 stays.
  if (score.isNull() || runtime::toNumber(score) != 5) setGameAttribute(player().score, oneMore(score));
  // The displays are told after the score is stored, so one that reads it finds the new value.
  for (Actor& display : liveActorsOfType(player().scoreDisplay)) display.shout("_customEvent_update_score", nullptr);
  sendToScene("level_complete");
  recycleActor(&self());
}

void registerTwoPlayerHeroes(runtime::Registry& registry) { registry.addAll<ActorEvents_800, ActorEvents_802>(); }

}  // namespace scripts
