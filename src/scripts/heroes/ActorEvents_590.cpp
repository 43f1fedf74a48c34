#include "scripts/heroes/ActorEvents_590.h"

namespace scripts {

namespace {

const char* const MOVEMENT = "Jump and Run Movement modified";
const char* const CAMERA = "Smooth Camera Modified";
const char* const JUMP = "P1jump";
constexpr std::int32_t DEBRIS = 592;
constexpr std::int32_t ENTRANCE_PUFF = 714;
constexpr std::int32_t SCREEN_BOTTOM_MARKER = 794;
constexpr std::int32_t EXIT_DOOR = 598;
constexpr std::int32_t DOOR_TO_PART_2 = 933;
constexpr std::int32_t DOOR_TO_PART_3 = 1100;
constexpr std::int32_t ENEMIES = 8;
constexpr std::int32_t ENTRANCE_SOUND = 736;

bool startsWith(const std::string& name, const char* prefix) {
  return name.rfind(prefix, 0) == 0;
}

}  // namespace

// ---- set-up ----

void ActorEvents_590::init() {
  self().makeAlwaysSimulate();
  applySceneRules(getCurrentSceneName());
  after(0, [this] { playOnChannel(ENTRANCE_SOUND, 1); });
  self().disableActorDrawing();
  self().disableBehavior(MOVEMENT);
  after(0, [this] { startEntrance(); });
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

void ActorEvents_590::applySceneRules(const std::string& sceneName) {
  if (startsWith(sceneName, "Gravity")) startGravityLevel();
  if (sceneName == "Boss_4") startGravityLevel();
  if (startsWith(sceneName, "y_Invert")) {
    self().growTo(-1, 1, 0.01, linear());
    _UpsideDownLevel = true;
    setGravity(0, -80);
    after(500, [this] {
      // Written by name: the movement behaviour's class is not needed to reach it.
      behavior<Script>(self(), MOVEMENT).setFieldByName("_JumpingDirection", 1);
      _Started = true;
    });
  }
}

void ActorEvents_590::startGravityLevel() {
  _GravityLevel = true;
  _GravityDown = true;
  after(500, [this] { _Started = true; });
}

// Two puffs at each of four moments, 10 ms apart, with the animations "0" to "3".
void ActorEvents_590::startEntrance() {
  const std::int32_t delays[] = {0, 10, 20, 30, 0, 10, 20, 30};
  for (int k = 0; k < 8; ++k) {
    const std::string animation = std::to_string(k % 4);
    after(delays[k], [this, animation] {
      const double x = self().getXCenter() + randomInt(-40, 40);
      const double y = self().getYCenter() + randomInt(-40, 40);
      create(ENTRANCE_PUFF, x, y, FRONT);
      lastCreated()->setAnimation(animation);
    });
  }
}

// ---- each step ----

void ActorEvents_590::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (_UpsideDownLevel && _Started && isKeyPressed(JUMP)) after(50, [this] { _OnGround = false; });
  if (_GravityLevel && _Started && isKeyPressed(JUMP) && _OnGround) switchGravity();
  testDeaths();
}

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
  after(100, [this] { _OnGround = false; });
}

// Each test reads the hero anew: after a death it stands parked far outside the view,
// where the later tests fire again.
void ActorEvents_590::testDeaths() {
  for (Actor& marker : liveActorsOfType(SCREEN_BOTTOM_MARKER)) {
    if (self().getScreenY() > marker.getScreenY()) {
      const std::int32_t z = marker.getZIndex() - 10;
      deathBurst(self().getXCenter(), self().getY() + 16, 210, 330, &z);
      sendToScene("game_over");
      recycleActor(&self());
    }
  }
  if (self().getScreenY() < -16) die(self().getXCenter(), self().getY() + 16, 0, 180);
  if (self().getScreenY() > getScreenHeight()) die(self().getXCenter(), self().getY() - 8, -180, 0);
  if (self().getScreenX() < -8) die(self().getXCenter(), self().getYCenter(), 270, 360);
  if (self().getScreenX() > getScreenWidth() - 6) die(self().getXCenter(), self().getYCenter(), 180, 270);
}

void ActorEvents_590::die(double x, double y, std::int32_t lowDegrees, std::int32_t highDegrees) {
  deathBurst(x, y, lowDegrees, highDegrees);
  sendToScene("game_over");
  recycleActor(&self());
}

void ActorEvents_590::deathBurst(double x, double y, std::int32_t lowDegrees, std::int32_t highDegrees,
                                 const std::int32_t* zIndex) {
  for (int k = 0; k < 8; ++k) {
    Actor& piece = create(DEBRIS, x, y, FRONT);
    piece.setAnimation(std::to_string(k % 4));
    const std::int32_t direction = randomInt(lowDegrees, highDegrees);
    const std::int32_t speed = randomInt(30, 40);
    piece.setVelocity(direction, speed);
    if (zIndex) piece.setZIndex(*zIndex);
  }
}

// ---- collisions ----

void ActorEvents_590::_event_GravityLevelCollisions(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!_GravityLevel && !_UpsideDownLevel) return;
  if ((event->thisFromBottom || event->thisFromTop) && !event->thisCollidedWithSensor) _OnGround = true;
}

void ActorEvents_590::_event_HitsEnemy(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, ENEMIES) || _GotHit) return;
  _GotHit = true;
  self().disableBehavior(MOVEMENT);
  if (event->thisFromRight) deathBurst(self().getXCenter(), self().getYCenter(), -180, -90);
  else if (event->thisFromLeft) deathBurst(self().getXCenter(), self().getYCenter(), -90, 0);
  else deathBurst(self().getXCenter(), self().getYCenter(), -180, 0);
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

void ActorEvents_590::exitThrough(const ActorRef& door, bool showDoorComplete) {
  _ReachedDoor = true;
  sendToScene("level_complete");
  if (showDoorComplete) door->setAnimation("Level_Complete");
  recycleActor(&self());
}

}  // namespace scripts
