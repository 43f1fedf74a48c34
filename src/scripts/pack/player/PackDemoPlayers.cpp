// "Pack Demo Players": one step at a time, as two players would play.
#include "scripts/pack/player/PackDemoPlayers.h"

#include <algorithm>
#include <cmath>

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* PLAYER_CONTROL = "Player Control";
constexpr const char* PLAYER_NUMBER = "Player Number";
// A jump is held this many steps; then the runner jumps once more in the air as it
// starts to fall.
constexpr double JUMP_HELD = 30;
constexpr double AWAIT_AIR_JUMP = -1, AWAIT_LANDING = -2;
// How far ahead of a pit's edge a player takes off, and how far behind the runner the
// buddy lets itself fall before it walks after it.
constexpr double TAKE_OFF = 20, FOLLOW = 30;

}  // namespace

ArrayRef PackDemoPlayers::defaultGaps() { return runtime::makeArray({Dynamic("160,224"), Dynamic("496,576")}); }

void PackDemoPlayers::init() {
  keep(_Gaps);
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

// A buddy the driver has switched to the runner's player number goes back to its own,
// whose keys the line names.
void PackDemoPlayers::_customEvent_DemoHandedOver() {
  if (!_buddyNumber) return;
  if (Actor* buddy = firstLiveActorNamed(textOf(_BuddyType)))
    setBehaviorField(buddy, PLAYER_NUMBER, "_PlayerNumber", *_buddyNumber);
  _buddyNumber.reset();
}

PackDemoPlayers::Player PackDemoPlayers::player(const Text& typeName) {
  Player p;
  p.actor = firstLiveActorNamed(textOf(typeName));
  if (!p.actor) return p;
  p.right = textOf(attributeOf(*p.actor, PLAYER_CONTROL, "_Right"));
  p.left = textOf(attributeOf(*p.actor, PLAYER_CONTROL, "_Left"));
  p.jump = textOf(attributeOf(*p.actor, PLAYER_CONTROL, "_Jump"));
  p.onGround = asBoolean(attributeOf(*p.actor, PLAYER_CONTROL, "_OnGround"));
  return p;
}

void PackDemoPlayers::_event_Updated(double) {
  if (!behaviorEnabled() || demoHandedOver()) return;
  _controls.nextStep();
  _Steps += 1;
  Player runner = player(_RunnerType);
  if (!runner.actor) return;
  runner.jumpSteps = _runnerJump;
  playRunner(runner);
  _runnerJump = runner.jumpSteps;
  Player buddy = player(_BuddyType);
  // On the runner's player number the buddy moves with the runner's presses.
  if (buddy.actor && buddy.right != runner.right) {
    buddy.jumpSteps = _buddyJump;
    followRunner(buddy, runner);
    _buddyJump = buddy.jumpSteps;
  }
  if (std::fmod(_Steps, _CrateEvery) == 1) dropCrate(*runner.actor);
  const double sinceSwitch = _Steps - _SwitchAt;
  if (sinceSwitch >= 0 &&
      (std::fmod(sinceSwitch, _SwitchEvery) == 0 || std::fmod(sinceSwitch, _SwitchEvery) == _SwitchFor))
    switchBuddy();
}

// Right with the run control held to the far end, then back at a walk.
void PackDemoPlayers::playRunner(Player& runner) {
  const double x = runner.actor->getX();
  if (_GoingRight && x >= _RightEnd) _GoingRight = false;
  if (!_GoingRight && x <= _LeftEnd) _GoingRight = true;
  steer(runner, _GoingRight ? 1 : -1, _GoingRight);
  jump(runner);
  // The air jump, once the jump's rise is over.
  if (runner.jumpSteps == AWAIT_AIR_JUMP && runner.actor->getYVelocity() > 0) {
    _controls.tap(runner.jump);
    runner.jumpSteps = AWAIT_LANDING;
  }
}

void PackDemoPlayers::followRunner(Player& buddy, const Player& runner) {
  const double dx = runner.actor->getX() - buddy.actor->getX();
  steer(buddy, dx > FOLLOW ? 1 : dx < -FOLLOW ? -1 : 0, false);
  jump(buddy);
  if (buddy.jumpSteps == AWAIT_AIR_JUMP) buddy.jumpSteps = AWAIT_LANDING;
}

void PackDemoPlayers::steer(Player& p, int direction, bool run) {
  _controls.hold(p.right, direction > 0);
  _controls.hold(p.left, direction < 0);
  if (!isEmptyText(_RunControl)) _controls.hold(textOf(_RunControl), run);
}

bool PackDemoPlayers::atGapEdge(const Actor& a, int direction) const {
  for (std::size_t i = 0; i < sizeOf(_Gaps); ++i) {
    const ArrayRef gap = split(textOf(elementAt(_Gaps, i)), ",");
    const double from = pieceNumber(gap, 0), to = pieceNumber(gap, 1);
    if (direction > 0 && a.getX() + a.getWidth() >= from - TAKE_OFF && a.getX() + a.getWidth() <= from) return true;
    if (direction < 0 && a.getX() <= to + TAKE_OFF && a.getX() >= to) return true;
  }
  return false;
}

// A jump from the ground at a pit's edge, or out of a pit, held through its rise.
void PackDemoPlayers::jump(Player& p) {
  const bool left = _controls.held(p.left), right = _controls.held(p.right);
  const bool inPit = p.actor->getY() + p.actor->getHeight() > _GroundY + 1;
  if (p.jumpSteps == 0 && p.onGround && (left || right) && (inPit || atGapEdge(*p.actor, right ? 1 : -1))) {
    _controls.hold(p.jump, true);
    p.jumpSteps = JUMP_HELD;
  } else if (p.jumpSteps > 0 && --p.jumpSteps == 0) {
    _controls.hold(p.jump, false);
    p.jumpSteps = AWAIT_AIR_JUMP;
  } else if (p.jumpSteps == AWAIT_LANDING && p.onGround) {
    p.jumpSteps = 0;
  }
}

// A crate from the sky, ahead of the runner and not over a pit.
void PackDemoPlayers::dropCrate(const Actor& runner) {
  const Script::ActorType type = actorTypeNamed(textOf(_CrateType));
  if (!type) return;
  double x = std::clamp(runner.getX() + (_GoingRight ? 150 : -150), _LeftEnd, _RightEnd);
  for (std::size_t i = 0; i < sizeOf(_Gaps); ++i) {
    const ArrayRef gap = split(textOf(elementAt(_Gaps, i)), ",");
    if (x + 16 > pieceNumber(gap, 0) && x < pieceNumber(gap, 1)) x = pieceNumber(gap, 1) + 8;
  }
  createRecycledActor(type, x, 16, FRONT);
}

// Each switch goes back at the next, so the number found before the first is the
// buddy's own while the switch is on.
void PackDemoPlayers::switchBuddy() {
  if (Actor* buddy = firstLiveActorNamed(textOf(_BuddyType))) {
    _controls.releaseAll();
    _buddyJump = 0;
    _runnerJump = 0;
    if (_buddyNumber) _buddyNumber.reset();
    else _buddyNumber = asNumber(attributeOf(*buddy, PLAYER_NUMBER, "_PlayerNumber"));
    sayEvent(*buddy, PLAYER_NUMBER, "NextPlayer");
  }
}

}  // namespace scripts
