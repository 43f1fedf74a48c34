// The pack's "Combat Statistics": statistics derived by small formulas from values
// that it retrieves by name from the actor's other behaviours, its own value store
// and the game attributes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Answers numeric statistics and their caps by name for an actor, working from retrieved values.
// The entry points are registered with SKV_METHOD, so they can be reached through the script
// layer, while the retrieval and operand helpers stay private. Attributes serve as the shared
// state between the methods. Two maps start from the static default tables; the other containers
// start null until something assigns them.
class Design_687_687_CombatStatistics : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_687_687_CombatStatistics)
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(std::shared_ptr<zorbyne::models::Font>, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StatisticsValues, "Statistics Values", nullptr);
  // The default tables come from static functions because these initialisers run while the object
  // is still being built.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CombatStatistics, "Combat Statistics", defaultStatistics());
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "5,5");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredValues, "Stored Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuestoRetrieve, "Values to Retrieve", defaultRetrieves());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoUpdate, "Auto Update", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OldValues, "Old Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _IndexList, "Index List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _OperationIndex, "Operation Index", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _A, "A", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Operations, "Operations", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _BVar, "B", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Value, "Value", 0);

  static runtime::MapRef defaultStatistics();
  static runtime::MapRef defaultRetrieves();

  void init() override;
  // A returned text is the reason for a refusal, and an empty optional accepts the value. Being
  // const, the check cannot alter the behaviour.
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  double _customBlock_GetCombatStatistic(const Text& statistic);
  SKV_METHOD(_customBlock_GetCombatStatistic);
  double _customBlock_GetStatisticCap(const Text& statistic);
  SKV_METHOD(_customBlock_GetStatisticCap);
  void _customEvent_GetValues();
  SKV_METHOD(_customEvent_GetValues);
  void _customEvent_Operation();
  SKV_METHOD(_customEvent_Operation);
  void _customEvent_StatisticsLogic();
  SKV_METHOD(_customEvent_StatisticsLogic);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void retrieve(const std::string& key, const runtime::ArrayRef& entry);
  // Not const, unlike retrievedValuesChanged: reading an operand may change the behaviour's own
  // state, so do not assume that repeated calls are free of effects.
  double operand(const std::string& text);
  void slotStep(const std::string& step, const runtime::ArrayRef& fields);
  // A pure question about the present state, which leaves any update of the remembered values to
  // the caller.
  bool retrievedValuesChanged() const;
  void drawDebugList(zorbyne::graphics::G& g);
};

}  // namespace scripts
