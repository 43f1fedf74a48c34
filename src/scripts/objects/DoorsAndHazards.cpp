/*
 * Gives the exit door, the level-complete contact and the hazards their colours, their motion and
 * their reactions to touch. Recolouring runs in delayed tasks, `colourPass` after creation and
 * `greyPass` on the reset event, each working through a list of images. The contact handlers share
 * one pattern: the behaviour must be enabled, the other actor must fit, and a flag must still be
 * down. In this file the sounding hazard alone lowers its flag again.
 */
#include "scripts/objects/DoorsAndHazards.h"

#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"

namespace scripts {

// ---- exit door ----

void ActorEvents_598::init() {
  self().sendToBack();
  self().makeAlwaysSimulate(true);
  _ImageOfSelf = imageOf(self());
  after(10, [this] {
    colourPass(self(), _ImageOfSelf,
               {stored(), animation("Level_Complete"), frame(1), frame(2), frame(3), frame(4), restOn("Default")});
  });
}

// The first task greys "Default"; six follow-ups of 0 ms, run in the same step one
// after another, grey the opening frames and leave the door on "Default".
void ActorEvents_598::_customEvent_color_reset() {
  _ImageOfSelf = imageOf(self());
  after(10, [this] {
    greyPass(self(), _ImageOfSelf, {animation("Default")});
    after(0, [this] { greyPass(self(), _ImageOfSelf, {animation("Level_Complete")}); });
    // `f` is captured by value, so each task greys its own frame, 1 to 4.
    for (std::int32_t f = 1; f <= 4; ++f) after(0, [this, f] { greyPass(self(), _ImageOfSelf, {frame(f)}); });
    after(0, [this] { self().setAnimation("Default"); });
  });
}

// ---- level-complete contact ----

void ActorEvents_728::init() {
  after(10, [this] { self().moveToTop(); });
  addListener(self().whenCollided, handler("_event_ActorType"));
}

void ActorEvents_728::_event_ActorType(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, HERO)) return;
  if (_HitActor) return;
  // Not lowered here, so leaving and touching again doesn't restart the animation.
  _HitActor = true;
  self().setAnimation("Level_Complete");
}

// ---- sounding hazard ----

void ActorEvents_619::init() {
  after(100, [this] { colourPass(self(), _ImageOfSelf, {frame(0), frame(1), restOnFrame(0)}); });
  addListener(self().whenCollided, handler("_event_HitsPlayerGroup"));
}

void ActorEvents_619::_event_HitsPlayerGroup(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, PLAYERS)) return;
  if (_GotHit) return;
  _GotHit = true;
  playOnChannel(COMPLETE_SOUND, CUE_CHANNEL);
  // After a hit at 0 ms, a contact at 200 ms is ignored, and one after this task has run sounds
  // again.
  after(250, [this] { _GotHit = false; });
}

void ActorEvents_619::_customEvent_color_reset() {
  after(100, [this] { greyPass(self(), _ImageOfSelf, {frame(0), frame(1), restOnFrame(0)}); });
}

// ---- spinning hazards ----

void SpinningHazard::init() {
  self().makeAlwaysSimulate();
  self().setAngularVelocity(turn_);
  _ImageOfSelf = imageOf(self());
  after(10, [this] { colourPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")}); });
  addListener(self().whenCollided, handler("_event_ActorType"));
}

void SpinningHazard::_event_ActorType(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, HERO)) return;
  if (_HitHero) return;
  // The flag belongs to this one hazard, so a copy made by the splitting saw can still sound once
  // itself.
  _HitHero = true;
  playOnChannel(742, 11);
}

void SpinningHazard::_customEvent_color_reset() {
  after(10, [this] { greyPass(self(), _ImageOfSelf, {animation("A"), animation("B"), restOn("A")}); });
}

// The copy's own script sets it turning forward in its `init`; the split then turns it
// back and mirrors it.
void ActorEvents_937::_customEvent_spawn_smaller() {
  after(100, [this] {
    Actor& copy = create(937, self().getX(), self().getY(), FRONT);
    // Has to follow `create`: set any earlier, the turn would be overwritten by the forward one
    // from `init`.
    copy.setAngularVelocity(-3.1415926535897003);
    // The negative horizontal scale does the mirroring; both axes end a quarter above normal size.
    copy.growTo(-1.25, 1.25, 0.01, linear());
  });
}

void registerDoorsAndHazards(runtime::Registry& registry) {
  registry.addAll<ActorEvents_598, ActorEvents_728, ActorEvents_619, ActorEvents_684, ActorEvents_937>();
}

}  // namespace scripts
