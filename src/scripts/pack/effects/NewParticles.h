// The pack's "New Particles": the actor as a particle source. Each switched-on
// definition counts its timer down a step at a time and, when it runs out, creates a
// burst of recycled particle actors placed around the emitter (at random or on an
// arc), pushed, turned and given depth values. Definitions are switched one by one
// or in groups by named presets.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_663_663_Particles : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_663_663_Particles)
  SKV_SCRIPT_ATTRIBUTE(bool, _HideActor, "Hide Actor", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Particles, "Particles", defaultParticles());
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveParticles, "Active Particles", "0");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ParticlesOn, "Particles On", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ParticlePresets, "Particle Presets", defaultPresets());
  SKV_SCRIPT_ATTRIBUTE(double, _ParticleForce, "Particle Force", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _PerimeterAngle, "Perimeter Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _RandomParticle, "Random Particle", "");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedLayerID, "Used Layer ID", 0);
  SKV_SCRIPT_ATTRIBUTE(Script::ActorType, _ParticleType, "Particle Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ParticleTicksMap, "Particle Ticks Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ParticlesCountMap, "Particles Count Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedIndex, "Used Index", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ZPosition, "Z Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ZSpeed, "Z Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _XReference, "X Reference", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YReference, "Y Reference", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);

  static runtime::ArrayRef defaultParticles();
  static runtime::MapRef defaultPresets();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  void _customBlock_SetParticleIndex(double index, bool activate);
  SKV_METHOD(_customBlock_SetParticleIndex);
  void _customBlock_SetParticlePreset(const Text& name, bool activate);
  SKV_METHOD(_customBlock_SetParticlePreset);
  void _customEvent_StartEmitting() { _Activate = true; }
  SKV_METHOD(_customEvent_StartEmitting);
  void _customEvent_StopEmitting();
  SKV_METHOD(_customEvent_StopEmitting);
  void _customEvent_ClearParticles();
  SKV_METHOD(_customEvent_ClearParticles);
  void _customEvent_CreateParticle();
  SKV_METHOD(_customEvent_CreateParticle);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  runtime::ArrayRef parsed(const char* prefix, const std::string& definition) const;
  double cap(const std::string& definition) const;
  double countOf(const std::string& definition) const;
  void reset(const std::string& definition);
  void resetNumber(double index);
  void emit(std::size_t n, const std::string& definition);
  void afterSwitching();
  // The steps of making one particle.
  Actor* placeParticle(const runtime::ArrayRef& fields, const std::string& animation);
  void takeAnchor(const runtime::ArrayRef& fields);
  void push(Actor& particle, const runtime::ArrayRef& fields);
  void turn(Actor& particle, const runtime::ArrayRef& fields);
  void giveDepth(Actor& particle, const runtime::ArrayRef& fields);
};

}  // namespace scripts
