// The pack's "Color Swap": the actor shown in one of several named colour modes, each
// a list of exact colour replacements. A private picture in front of the actor takes
// the recoloured frame (each mode, animation and frame recoloured once and kept), the
// actor's own picture is hidden, its display filters carried over, and the result
// published as an actor value for the aura and the after-images.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"

namespace scripts {

class Design_683_683_ColorSwap : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_683_683_ColorSwap)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ColorsMap, "Colors Map", defaultColorsMap());
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentColorMode, "Current Color Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ColorModeGlobalValue, "Color Mode Global Value", "ColorMode");
  SKV_SCRIPT_ATTRIBUTE(Image, _ActorImage, "Actor Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _ActorImageInstance, "Actor Image Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _OldColorMode, "Old Color Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _OldAnimation, "Old Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _OldFrame, "Old Frame", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _EffectsList, "Effects List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Update, "Update", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Optimize, "Optimize", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredColors, "Stored Colors", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageInputLocalValue, "Actor Image Input Local Value", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageOutputLocalValue, "Actor Image Output Local Value", "ColorSwappedImage");
  SKV_SCRIPT_ATTRIBUTE(Image, _OutputImage, "Output Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _UpdateEffects, "Update Effects", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ImageAttached, "Image Attached", false);
  SKV_SCRIPT_ATTRIBUTE(double, _OldEffectsNumber, "Old Effects Number", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpriteHidden, "Sprite Hidden", false);

  static runtime::MapRef defaultColorsMap();

  void init() override;

  void _customBlock_SwapColorMode(const Text& mode);
  SKV_METHOD(_customBlock_SwapColorMode);
  void _customEvent_HideSprite() { _SpriteHidden = true; }
  SKV_METHOD(_customEvent_HideSprite);
  void _customEvent_ShowSprite() { _SpriteHidden = false; }
  SKV_METHOD(_customEvent_ShowSprite);
  void _customEvent_UpdateColorSwap() { _Update = true; }
  SKV_METHOD(_customEvent_UpdateColorSwap);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  bool needsRedraw() const;
  void redraw();
  // Whether the source was the actor's own frame (its filters then go back on).
  bool drawSource();
  void recolour();
  void showPlain();
  void filterPass();
  void publish();
  std::string cacheKey() const;
};

}  // namespace scripts
