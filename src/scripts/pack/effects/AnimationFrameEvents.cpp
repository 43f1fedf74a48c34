// Animation frame events: the events parsed once at set-up, then each update step
// the groups kept in step, the events of a newly entered frame run, loops, and the
// slowed frame timing.
#include "scripts/pack/effects/AnimationFrameEvents.h"

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Runs comma-separated events when an actor's animation enters a given frame, and adjusts which
// frame is shown. Each update step reads the animation and frame once, and compares them with
// _OldAnimation and _OldFrame to align grouped animations and to find newly entered frames.
// Looping and slowed timing follow, and only then are the old values replaced. In an event, piece
// 0 is the frame, piece 1 the kind, and the rest depends on the kind. Many kinds are passed on to
// other behaviours of the actor, while spawning, anchor points and frame speed are handled here.
bool isActivate(const ArrayRef& p, std::size_t i) { return pieceText(p, i) == "Activate"; }

ArrayRef args(std::initializer_list<Dynamic> values) { return runtime::makeArray(values); }

}  // namespace

// ---- set-up ----

void Design_678_678_AnimationFrameEvents::init() {
  // The group and event texts are replaced in place by lists, which is the form synchronise and
  // runEvents read them in.
  _BehaviorSplitValues = newMap();
  for (std::size_t i = 0; i < sizeOf(_AnimationstoSynchronize); ++i)
    (*_AnimationstoSynchronize)[i] = split(textOf(elementAt(_AnimationstoSynchronize, i)), ",");
  if (_AnimationEventsMap)
    for (const std::string& key : _AnimationEventsMap->keys())
      _AnimationEventsMap->set(key, split(textOf(entryOf(_AnimationEventsMap, key)), "/"));
  if (!_AnchorPoints) _AnchorPoints = newList();
  addListener(self().whenUpdated, handler("_event_Updated"));
}

// anchorPoint adds a name each time its event runs, so a name may be listed repeatedly; it is then
// just set to null again.
void Design_678_678_AnimationFrameEvents::_customEvent_ClearAnchorPoints() {
  for (std::size_t i = 0; i < sizeOf(_AnchorPoints); ++i)
    self().setActorValue(textOf(elementAt(_AnchorPoints, i)), Dynamic());
  _AnchorPoints = newList();
}

// ---- each update step ----

void Design_678_678_AnimationFrameEvents::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  const std::string animation = a.getAnimation();
  const double frame = a.getCurrentFrame();
  // Kept for spawn, which places new actors relative to this depth.
  if (a.hasBehavior(Z_POSITION)) _ZPosition = asNumber(a.getValue(Z_POSITION, "_ZPosition"));
  // Frame changes made from here on do not alter the local frame, so the events below belong to
  // the frame read at the start of the step.
  synchronise(animation, frame);
  // Each frame's events run once, as the frame is entered.
  if (animation != textOf(_OldAnimation) || frame != _OldFrame) runEvents(animation, frame);
  loop(animation);
  if (animation != textOf(_OldAnimation)) {
    _FrameLengthModifier = "";
    _FrameTimer = 0;
  }
  timeFrame(frame);
  // Replaced last, because synchronise, the event check and the modifier reset all compare against
  // the previous animation.
  _OldAnimation = animation;
}

// Switching between animations of one group goes on from the next frame.
void Design_678_678_AnimationFrameEvents::synchronise(const std::string& animation, double frame) {
  Actor& a = self();
  for (std::size_t i = 0; i < sizeOf(_AnimationstoSynchronize); ++i) {
    // Both must have changed: a new animation that starts on the old frame number is left there.
    if (!(animation != textOf(_OldAnimation) && frame != _OldFrame)) continue;
    ArrayRef group = listOf(elementAt(_AnimationstoSynchronize, i));
    if (!listContains(group, Dynamic(textOf(_OldAnimation))) || !listContains(group, Dynamic(animation))) continue;
    // Leaving frame 3 goes on at 4 in the new animation, or stays at 3 if that animation has only
    // four frames.
    a.setCurrentFrame(runtime::truncToInt32(_OldFrame + 1 >= a.getNumFrames() ? _OldFrame : _OldFrame + 1));
    return;
  }
}

void Design_678_678_AnimationFrameEvents::runEvents(const std::string& animation, double frame) {
  const std::string terrain = textOf(self().getActorValue(textOf(_TerrainValueName)));
  // A terrain-specific entry replaces the general one: for Walk on Grass, WalkGrass is used if it
  // exists, otherwise Walk. The two are not combined.
  _UsedKey = hasKey(_AnimationEventsMap, animation + terrain) ? animation + terrain : animation;
  if (!hasKey(_AnimationEventsMap, textOf(_UsedKey))) return;
  ArrayRef events = listOf(entryOf(_AnimationEventsMap, textOf(_UsedKey)));
  for (std::size_t i = 0; i < sizeOf(events); ++i) {
    ArrayRef p = splitCached(_BehaviorSplitValues, pieceText(events, i), ",");
    // Several events may name the same frame; they run in the order listed.
    if (pieceNumber(p, 0) == frame) runEvent(p, animation, frame);
  }
}

// An unknown kind does nothing, and any word other than Activate counts as switching off.
void Design_678_678_AnimationFrameEvents::runEvent(const ArrayRef& p, const std::string& animation, double frame) {
  Actor& a = self();
  const std::string kind = pieceText(p, 1);
  if (kind == "Sound") {
    if (auto sound = Script::getSoundByName(pieceText(p, 2))) playSoundOn(sound, piece(p, 3));
  } else if (kind == "Aura") {
    sayBlock(a, "Actor Aura", "ActorAuraPreset", args({Dynamic(pieceText(p, 3)), Dynamic(isActivate(p, 2))}));
  } else if (kind == "After Image") {
    sayBlock(a, "After Image", "AfterImagePreset", args({Dynamic(pieceText(p, 3)), Dynamic(isActivate(p, 2))}));
  } else if (kind == "Particles") {
    // Particles events carry one piece more than auras: the word Index or another selector comes
    // first, moving the switch to piece 3 and the target to piece 4.
    if (pieceText(p, 2) == "Index")
      sayBlock(a, "New Particles", "SetParticleIndex", args({Dynamic(pieceNumber(p, 4)), Dynamic(isActivate(p, 3))}));
    else sayBlock(a, "New Particles", "SetParticlePreset", args({Dynamic(pieceText(p, 4)), Dynamic(isActivate(p, 3))}));
  } else if (kind == "Trigger") {
    shoutEvent(a, pieceText(p, 2));
  } else if (kind == "Actor") {
    spawn(p);
  } else if (kind == "Anchor Point") {
    anchorPoint(p, animation, frame);
  } else if (kind == "Shake Screen") {
    // Piece 3 is a percentage and is passed first, so 5 becomes 0.05; piece 2 follows as given.
    Script::startShakingScreen(pieceNumber(p, 3) / 100, pieceNumber(p, 2));
  } else if (kind == "Frame Speed") {
    frameSpeed(p);
  }
}

void Design_678_678_AnimationFrameEvents::loop(const std::string& animation) {
  Actor& a = self();
  // Acts only once a listed animation has stopped playing, then returns it to the frame stored for
  // it instead of leaving it at the end.
  if (!hasKey(_AnimationLoopsMap, animation) || a.isAnimationPlaying()) return;
  a.setCurrentFrame(runtime::truncToInt32(asNumber(entryOf(_AnimationLoopsMap, animation))));
  _FrameTimer = 0;
}

// While slowed, the frame is held (set again, restarting its own timer) until its
// duration plus the modifier has passed, counted 10 ms a step.
void Design_678_678_AnimationFrameEvents::timeFrame(double frame) {
  // Set before the early return, so entered frames are recognised whether or not the timing is
  // slowed.
  _OldFrame = frame;
  if (isEmptyText(_FrameLengthModifier)) return;
  Actor& a = self();
  _FrameTimer += 10;
  // Stays 0 when no duration can be found for the frame, which leaves the modifier alone to decide
  // the time.
  double d = 0;
  if (a.currAnimation)
    if (auto durations = a.currAnimation->getFrameDurations(); durations && frame >= 0 && frame < durations->size())
      d = (*durations)[static_cast<std::size_t>(frame)];
  // A frame of 100 ms with a modifier of 50 is held until the timer reaches 150, which takes 15
  // steps.
  if (_FrameTimer >= d + asNumber(Dynamic(textOf(_FrameLengthModifier)))) {
    a.setCurrentFrame(runtime::truncToInt32(frame + 1));
    _FrameTimer = 0;
  } else {
    a.setCurrentFrame(runtime::truncToInt32(frame));
  }
}

// ---- events of several steps ----

void Design_678_678_AnimationFrameEvents::spawn(const ArrayRef& p) {
  Actor& a = self();
  const double x = a.getX(), y = a.getY();
  Script::ActorType type = Script::getActorTypeByName(pieceText(p, 2));
  if (!type) return;
  // Self stands for the spawning actor's own layer; anything else is read as a layer ID.
  const std::int32_t layerID = pieceText(p, 6) == "Self" ? a.getLayerID() : runtime::truncToInt32(pieceNumber(p, 6));
  Actor* n = Script::createRecycledActorOnLayer(type, x + pieceNumber(p, 3), y + pieceNumber(p, 4),
                                                gameEngine().getLayerById(layerID));
  if (!n) return;
  // Placed again after the animation is set, so the offsets apply to its size.
  n->setAnimation(pieceText(p, 5));
  n->setX(x + pieceNumber(p, 3));
  n->setY(y + pieceNumber(p, 4));
  if (pieceNumber(p, 8) > 0) n->applyImpulseInDirection(pieceNumber(p, 7), pieceNumber(p, 8));
  // The new actor's depth is an offset from the spawner's, so an offset of 0 puts both at the same
  // depth.
  if (n->hasBehavior(Z_POSITION)) n->setValue(Z_POSITION, "_ZPosition", _ZPosition + pieceNumber(p, 9));
}

void Design_678_678_AnimationFrameEvents::anchorPoint(const ArrayRef& p, const std::string& animation, double frame) {
  _DummyMap = newMap();
  for (std::size_t i = 3; i < sizeOf(p); ++i) {
    // Parts are split at the equals sign; the first is the key and the third the value, so a=b=12
    // stores 12 under a. The list is copied so that the cached split is not shared.
    _DummyList = copyList(splitCached(_BehaviorSplitValues, pieceText(p, i), "="));
    _DummyMap->set(pieceText(_DummyList, 0), piece(_DummyList, 2));
  }
  // Set after the event's own entries, so these two names override any entry of the same name.
  _DummyMap->set("ActorAnimation", animation);
  _DummyMap->set("ActorFrame", frame);
  MapRef copy = newMap();
  for (const auto& [key, value] : *_DummyMap) copy->set(key, value);
  self().setActorValue(pieceText(p, 2), copy);
  _AnchorPoints->push_back(Dynamic(pieceText(p, 2)));
}

// The first change is taken as it is; later ones are kept within the bounds.
void Design_678_678_AnimationFrameEvents::frameSpeed(const ArrayRef& p) {
  if (isEmptyText(_FrameLengthModifier)) {
    // Taken without looking at the bounds in pieces 3 and 4.
    _FrameLengthModifier = pieceText(p, 2);
  } else {
    // With a modifier of 50, a change of 30 and bounds 0 and 70, the sum 80 is cut to 70.
    double v = asNumber(Dynamic(textOf(_FrameLengthModifier))) + pieceNumber(p, 2);
    std::string text = runtime::formatNumber(v);
    if (pieceNumber(p, 3) > v) {
      text = pieceText(p, 3);
      v = pieceNumber(p, 3);
    }
    // Tested after the lower bound has been applied to v, so the upper bound wins if the two
    // conflict.
    if (v > pieceNumber(p, 4)) text = pieceText(p, 4);
    _FrameLengthModifier = text;
  }
  // The current frame's time is counted afresh under the new modifier.
  _FrameTimer = 0;
}

}  // namespace scripts
