// The pack's "Character Status": named status values of an actor, each a base value
// for the level of an experience type plus permanent, equipment and timed temporary
// modifiers, bounded by the status's minimum and maximum.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Holds the definitions, modifiers and levels from which an actor's status values are computed,
// and the handlers that change them. init must run first, since it creates the maps and turns the
// definition texts into records. The Add and Remove blocks write a modifier map and then call
// _customEvent_StatusLogic, which fills _CharacterStatusValues for the Get block. _event_Drawing
// drives the rest: it counts timers down, watches the levels and stores the modifiers under
// _GlobalValue.
class Design_690_690_CharacterStatus : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_690_690_CharacterStatus)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatus, "Character Status", defaultStatuses());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatusProgression, "Character Status Progression", nullptr);
  // False until the first tick; _customEvent_StatusLogic does nothing while it is.
  SKV_SCRIPT_ATTRIBUTE(bool, _ProgressionSet, "Progression Set", false);
  // For each status a list of amounts, one per slot, where 0 means the slot is free.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatusTemporaryModifiers, "Character Status Temporary Modifiers",
                       nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatusPermanentModifiers, "Character Status Permanent Modifiers",
                       nullptr);
  // Remaining seconds, in lists that match the temporary modifiers index by index; change the two
  // together through setSlot.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatusTimers, "Character Status Timers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "5,5");
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalValue, "Global Value", "");
  // Set once kept modifiers were accepted, so that init completes them and does not reset them.
  SKV_SCRIPT_ATTRIBUTE(bool, _Loaded, "Loaded", false);
  // Working sum of one status's slots; between passes it holds that of the last status computed.
  SKV_SCRIPT_ATTRIBUTE(double, _TotalModifier, "Total Modifier", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentLevelMap, "Current Level Map", nullptr);
  // The level of each experience type at the last check, compared by checkLevels to notice
  // changes.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OldLevelMap, "Old Level Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  // Read through slotCount, which cuts off fractions and limits the range.
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofModifierIndexes, "Number of Modifier Indexes", 3);
  SKV_SCRIPT_ATTRIBUTE(std::shared_ptr<zorbyne::models::Font>, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  // True while the 100 ms pause after a tick lasts.
  SKV_SCRIPT_ATTRIBUTE(bool, _Check, "Check", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterStatusValues, "Character Status Values", nullptr);
  // One sum per status, reached through negative slot indexes and never timed.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EquipModifierMap, "Equip Modifier Map", nullptr);
  // Raised by tick when a slot was cleared, and lowered by _event_Drawing before it recomputes.
  SKV_SCRIPT_ATTRIBUTE(bool, _TimerUp, "Timer Up", false);

  static runtime::MapRef defaultStatuses();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  void _customBlock_AddTemporaryCharacterStatusModifier(const Text& status, double index, double time, double value);
  SKV_METHOD(_customBlock_AddTemporaryCharacterStatusModifier);
  void _customBlock_RemoveTemporaryCharacterStatusModifier(const Text& status, double index);
  SKV_METHOD(_customBlock_RemoveTemporaryCharacterStatusModifier);
  void _customBlock_AddPermanentCharacterStatusModifier(const Text& status, double value);
  SKV_METHOD(_customBlock_AddPermanentCharacterStatusModifier);
  double _customBlock_GetCharacterStatus(const Text& status);
  SKV_METHOD(_customBlock_GetCharacterStatus);
  double _customBlock_GetCharacterStatusCap(const Text& status);
  SKV_METHOD(_customBlock_GetCharacterStatusCap);
  void _customEvent_ClearTemporaryModifiers();
  SKV_METHOD(_customEvent_ClearTemporaryModifiers);
  void _customEvent_InitializeAttributes();
  SKV_METHOD(_customEvent_InitializeAttributes);
  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  void _customEvent_SetProgression();
  SKV_METHOD(_customEvent_SetProgression);
  void _customEvent_StatusLogic();
  SKV_METHOD(_customEvent_StatusLogic);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void keepContainers();
  std::size_t slotCount() const;
  runtime::MapRef recordOf(const std::string& status) const;
  std::string expTypeOf(const std::string& status) const;
  void takeKeptModifiers(const runtime::MapRef& kept);
  void fillMissingModifiers();
  void setSlot(const std::string& status, double index, double amount, double timer);
  void tick();
  void checkLevels();
  void drawDebugList(zorbyne::graphics::G& g);
};

}  // namespace scripts
