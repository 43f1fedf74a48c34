/*
 * Takes the hero from its entrance to a death or an exit. Set-up hides it, keeps its movement off
 * for 300 ms and picks the gravity rules from the scene's name; the step handler then tests jump
 * presses and the edges of the view, while the collision handlers watch for ground, enemies and
 * doors. On_Ground links the two: a collision sets it and a gravity switch needs it. Every death
 * sends "game_over" and every door "level_complete", and both end by recycling the hero.
 */
#include "scripts/heroes/ActorEvents_590.h"

#include "runtime/Registry.h"
#include "scripts/heroes/HeroKit.h"
#include "scripts/heroes/HeroScripts.h"
#include "scripts/heroes/JumpAndRunMovement.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Texts.h"

namespace scripts {

using namespace herokit;

// ---- set-up ----

void ActorEvents_590::init() {
  self().makeAlwaysSimulate();
  applySceneRules(getCurrentSceneName());
  after(0, [this] { playOnChannel(ENTRANCE_SOUND, 1); });
  self().disableActorDrawing();
  self().disableBehavior(MOVEMENT);
  after(0, [this] { appearanceBurst(*this, ENTRANCE_PIECE); });
  after(300, [this] {
    self().enableBehavior(MOVEMENT);
    self().enableActorDrawing();
  });
  if (getCurrentSceneName() == "x_Tower_1") self().enableBehavior(CAMERA);
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenCollided, handler("_event_GravityLevelCollisions"));
  addListener(self().whenCollided, handler("_event_HitsEnemy"));
  addListener(self().whenCollided, handler("_event_HitsDoor"));
  addListener(self().whenCollided, handler("_event_HitsDoorToPart2"));
  addListener(self().whenCollided, handler("_event_HitsDoorToPart3"));
}

// The prefix tests take whole families of scenes, while "Boss_4" must match exactly. A scene that
// matches nothing leaves gravity and both level flags as they were.
void ActorEvents_590::applySceneRules(const std::string& sceneName) {
  if (startsWith(sceneName, "Gravity")) startGravityLevel();
  if (sceneName == "Boss_4") startGravityLevel();
  if (startsWith(sceneName, "y_Invert")) {
    self().growTo(-1, 1, 0.01, linear());
    _UpsideDownLevel = true;
    setGravity(0, -80);
    // 500 ms outlasts the 300 ms entrance, so the movement behaviour is enabled again before its
    // jumping direction is changed.
    after(500, [this] {
      behavior<Design_277_277_JumpandRunMovementmodified>(self(), MOVEMENT)._JumpingDirection = 1;
      _Started = true;
    });
  }
}

// Gravity_Down starts true although no gravity is set here: the scene's own pull is taken to be
// downward, and the first switch turns it up.
void ActorEvents_590::startGravityLevel() {
  _GravityLevel = true;
  _GravityDown = true;
  after(500, [this] { _Started = true; });
}

// ---- each step ----

void ActorEvents_590::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (_UpsideDownLevel && _Started && isKeyPressed(P1_JUMP)) after(50, [this] { _OnGround = false; });
  if (_GravityLevel && _Started && isKeyPressed(P1_JUMP) && _OnGround) switchGravity();
  testDeaths();
}

// The vertical scale flips together with the sign of gravity, so the hero's feet point the way it
// falls: scale 1 with (0, 80), scale -1 with (0, -80).
void ActorEvents_590::switchGravity() {
  if (_GravityDown) {
    _GravityDown = false;
    self().growTo(1, -1, 0.01, linear());
    setGravity(0, -80);
  } else {
    _GravityDown = true;
    self().growTo(1, 1, 0.01, linear());
    setGravity(0, 80);
  }
  // The late clearing also wipes out contacts reported in the 100 ms after the switch, such as
  // those with the surface being left. From then on a switch waits for a new landing.
  after(100, [this] { _OnGround = false; });
}

// Each test reads the hero anew. A hero that died in an earlier test of the step
// stands parked far outside the view: it does not die there again.
void ActorEvents_590::testDeaths() {
  Actor& hero = self();
  for (Actor& marker : liveActorsOfType(SCREEN_BOTTOM_MARKER)) {
    if (hero.isAlive() && hero.getScreenY() > marker.getScreenY()) {
      // The pieces take a z index ten below the marker's, so a marker at 30 gives 20. burst reads
      // the value before it returns, so a pointer to a local is enough.
      const std::int32_t z = marker.getZIndex() - 10;
      debrisBurst(hero.getXCenter(), hero.getY() + 16, {210, 330}, &z);
      sendToScene("game_over");
      recycleActor(&hero);
    }
  }
  // The ranges send the pieces back into the view. Since y grows downward, 0 to 180 degrees points
  // down from the top edge and -180 to 0 points up from the bottom one.
  if (hero.isAlive() && hero.getScreenY() < -16) die(hero.getXCenter(), hero.getY() + 16, {0, 180});
  if (hero.isAlive() && hero.getScreenY() > getScreenHeight()) die(hero.getXCenter(), hero.getY() - 8, {-180, 0});
  if (hero.isAlive() && hero.getScreenX() < -8) die(hero.getXCenter(), hero.getYCenter(), {270, 360});
  if (hero.isAlive() && hero.getScreenX() > getScreenWidth() - 6) die(hero.getXCenter(), hero.getYCenter(), {180, 270});
}

// Serves the four edges of the view. The marker death needs its own z index and the enemy hit a
// delayed recycle, so both spell these steps out themselves.
void ActorEvents_590::die(double x, double y, Directions to) {
  debrisBurst(x, y, to);
  sendToScene("game_over");
  recycleActor(&self());
}

// ---- collisions ----

void ActorEvents_590::_event_GravityLevelCollisions(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!_GravityLevel && !_UpsideDownLevel) return;
  // Top and bottom both count as ground, because the hero may be standing on a ceiling. Side
  // contacts and sensors do not.
  if ((event->thisFromBottom || event->thisFromTop) && !event->thisCollidedWithSensor) _OnGround = true;
}

void ActorEvents_590::_event_HitsEnemy(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, ENEMIES) || _GotHit) return;
  // Set before the rest because the hero stays for another 10 ms, and further enemy contacts in
  // that time must not burst it again.
  _GotHit = true;
  self().disableBehavior(MOVEMENT);
  debrisBurst(self().getXCenter(), self().getYCenter(), awayFromHit(*event));
  sendToScene("game_over");
  after(10, [this] { recycleActor(&self()); });
}

void ActorEvents_590::_event_HitsDoor(Ref<Collision> event) {
  if (!behaviorEnabled() || _ReachedDoor) return;
  if (isOfType(event->otherActor, EXIT_DOOR)) exitThrough(event->otherActor, false);
}

void ActorEvents_590::_event_HitsDoorToPart2(Ref<Collision> event) {
  if (!behaviorEnabled() || _ReachedDoor) return;
  if (isOfType(event->otherActor, DOOR_TO_PART_2)) exitThrough(event->otherActor, true);
}

void ActorEvents_590::_event_HitsDoorToPart3(Ref<Collision> event) {
  if (!behaviorEnabled() || _ReachedDoor) return;
  if (isOfType(event->otherActor, DOOR_TO_PART_3)) exitThrough(event->otherActor, true);
}

// The flag goes up first: all three door handlers listen to the same collisions and test it, so
// one exit sends its message once.
void ActorEvents_590::exitThrough(const ActorRef& door, bool showDoorComplete) {
  _ReachedDoor = true;
  sendToScene("level_complete");
  if (showDoorComplete) door->setAnimation("Level_Complete");
  recycleActor(&self());
}

void registerActorEvents590(runtime::Registry& registry) { registry.addAll<ActorEvents_590>(); }

}  // namespace scripts
