// The pack's "After Image": a trail of fading copies of the actor. Now and then, as
// the actor is drawn, its frame (or the picture Color Swap publishes) is copied onto
// the actor's layer at its place and rotation, filled or tinted and blended, and
// fades out over a number of drawings while the actor moves on. Definitions set how
// often, how many and how the copies look; presets switch them.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

class Design_680_680_AfterImage : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_680_680_AfterImage)
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AfterImageSettings, "After Image Settings", defaultSettings());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveAfterImages, "Active After Images", "0");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AfterImagePresets, "After Image Presets", defaultPresets());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageInputLocalValue, "Actor Image Input Local Value", "ColorSwappedImage");
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleImage, "Handle Image", false);
  SKV_SCRIPT_ATTRIBUTE(double, _TimebetweenImagesTicks, "Time between Images Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ImageCooldowns, "Image Cooldowns", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AfterImageLimit, "After Image Limit", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ImageProperties, "Image Properties", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AfterImagesInstances, "After Images Instances", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _Image, "Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _ImageInstance, "Image Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _AfterImageColor, "After Image Color", 0xFF0000);
  SKV_SCRIPT_ATTRIBUTE(double, _OldX, "Old X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldY, "Old Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldAngle, "Old Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _OldAnimation, "Old Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _OldFrame, "Old Frame", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AfterImagesOn, "After Images On", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  static runtime::ArrayRef defaultSettings();
  static runtime::MapRef defaultPresets();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  void _customBlock_AfterImagePreset(const Text& name, bool on);
  SKV_METHOD(_customBlock_AfterImagePreset);
  void _customEvent_StartAfterImage();
  SKV_METHOD(_customEvent_StartAfterImage);
  void _customEvent_StopAfterImage();
  SKV_METHOD(_customEvent_StopAfterImage);
  void _customEvent_ClearAfterImages();
  SKV_METHOD(_customEvent_ClearAfterImages);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorCreated();
  SKV_METHOD(_event_ActorCreated);

 private:
  runtime::ArrayRef settingsOf(const std::string& definition) const;
  double limitOf(const std::string& definition) const;
  // The steps of a drawing, in order.
  void countGap();
  void countCooldowns();
  void copyOne();
  bool actorUnchanged() const;
  void makeCopy(const std::string& definition, std::size_t k);
  void fade();
  void recordActor();
};

}  // namespace scripts
