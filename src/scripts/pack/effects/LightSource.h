// The pack's "Light Source": a rectangle that moves with its actor and that the scene's
// "Tint Screen" uses as a mask source (cut out of the tint or drawn onto it), grown and
// shrunk while the light fades in and out, and further light actors spawned to follow
// the actor. It reaches "Tint Screen" only by name and message.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

class Design_661_661_LightSource : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_661_661_LightSource)
  SKV_SCRIPT_ATTRIBUTE(bool, _AlwaysActive, "Always Active", true);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _LightActorTypeImage, "Light Actor Type Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BlendMode, "Blend Mode", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _FadeOut, "Fade Out", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LightText, "Light Text", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ImageMode, "Image Mode", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedLightImage, "Used Light Image", "");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedWidth, "Used Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedHeight, "Used Height", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _FadeMode, "Fade Mode", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _HideActor, "Hide Actor", false);
  SKV_SCRIPT_ATTRIBUTE(double, _AutoEraseTime, "Auto Erase Time", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _LightXandYOffsets, "Light X and Y Offsets", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _LightDimensions, "Light Dimensions", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _FadeTimes, "Fade Times", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _TintIndex, "Tint Index", "-");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _LightSources, "Light Sources", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CreatedLightSources, "Created Light Sources", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _KillonErase, "Kill on Erase", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialize, "Initialize", false);

  void init() override;

  void _customEvent_CreateLight();
  SKV_METHOD(_customEvent_CreateLight);
  void _customEvent_EraseLight();
  SKV_METHOD(_customEvent_EraseLight);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorKilled();
  SKV_METHOD(_event_ActorKilled);

 private:
  // The parts of an attribute's text, split by `separator` and cached under the text
  // the attribute holds now.
  runtime::ArrayRef partsOf(const Text& text, const char* separator);
  // The actor's text form and the tint index: Tint Screen keys the mask by it.
  std::string maskId() const;
  double left();
  double top();
  void sendMove();
  void sendResize();
  void sendRemove();
  void spawnLights();
  void eraseSpawnedLights();
};

}  // namespace scripts
