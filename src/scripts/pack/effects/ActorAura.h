// The pack's "Actor Aura": copies of the actor's frame (or of the picture Color Swap
// publishes) rebuilt at each drawing and shown in front of or behind it, filled or
// tinted, blended, scaled at random about a chosen point, pulsing through an
// optional cycle and switching themselves off after a lifetime. Presets switch
// groups of auras.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

class Design_675_675_ActorAura : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_675_675_ActorAura)
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Auras, "Auras", defaultAuras());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveAuras, "Active Auras", "0");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AuraPresets, "Aura Presets", defaultPresets());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AuraCycles, "Aura Cycles", defaultCycles());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageInputLocalValue, "Actor Image Input Local Value", "ColorSwappedImage");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(double, _AuraScale, "Aura Scale", 100);
  SKV_SCRIPT_ATTRIBUTE(double, _XOrigin, "X Origin", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YOrigin, "Y Origin", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AurasOn, "Auras On", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AuraImages, "Aura Images", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AuraInstances, "Aura Instances", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AuraValues, "Aura Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  static runtime::ArrayRef defaultAuras();
  static runtime::MapRef defaultPresets();
  static runtime::MapRef defaultCycles();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  void _customBlock_ActorAuraPreset(const Text& name, bool on);
  SKV_METHOD(_customBlock_ActorAuraPreset);
  void _customEvent_ActivateAura() { _Activate = true; }
  SKV_METHOD(_customEvent_ActivateAura);
  void _customEvent_DeactivateAura();
  SKV_METHOD(_customEvent_DeactivateAura);
  void _customEvent_ClearAuras();
  SKV_METHOD(_customEvent_ClearAuras);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  double value(const std::string& key, const std::string& index) const;
  void setValue(const std::string& key, const std::string& index, const runtime::Dynamic& v);
  void resetCycle(const std::string& index);
  void clearImage(std::size_t i);
  // The steps of one aura's drawing.
  bool lifetimeEnds(std::size_t i, const runtime::ArrayRef& d);
  void advanceCycle(const std::string& index);
  void traceCounters(const std::string& index);
  void rebuild(std::size_t i, const runtime::ArrayRef& d);
};

}  // namespace scripts
