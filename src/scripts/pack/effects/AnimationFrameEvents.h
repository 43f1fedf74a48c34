// The pack's animation frame events: when the actor's animation enters a listed
// frame, events run (sounds, aura, after-image and particle presets, messages,
// spawned actors, anchor points, screen shakes, frame-speed changes). Animations of
// a group carry on from each other's frame, finished animations loop back to a
// chosen frame, and an animation can be slowed frame by frame.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_678_678_AnimationFrameEvents : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_678_678_AnimationFrameEvents)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AnimationEventsMap, "Animation Events Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AnimationLoopsMap, "Animation Loops Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AnimationstoSynchronize, "Animations to Synchronize", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TerrainValueName, "Terrain Value Name", "CurrentTerrain");
  SKV_SCRIPT_ATTRIBUTE(Text, _FrameLengthModifier, "Frame Length Modifier", "");
  SKV_SCRIPT_ATTRIBUTE(double, _FrameTimer, "Frame Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldFrame, "Old Frame", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _OldAnimation, "Old Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _ZPosition, "Z Position", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AnchorPoints, "Anchor Points", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedKey, "Used Key", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);

  void init() override;

  void _customEvent_ClearAnchorPoints();
  SKV_METHOD(_customEvent_ClearAnchorPoints);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  // The steps of an update, in order.
  void synchronise(const std::string& animation, double frame);
  void runEvents(const std::string& animation, double frame);
  void runEvent(const runtime::ArrayRef& p, const std::string& animation, double frame);
  void loop(const std::string& animation);
  void timeFrame(double frame);
  // The events with more than one step.
  void spawn(const runtime::ArrayRef& p);
  void anchorPoint(const runtime::ArrayRef& p, const std::string& animation, double frame);
  void frameSpeed(const runtime::ArrayRef& p);
};

}  // namespace scripts
