// The menus' information condition check: a condition key names a count N and a list
// of conditions on game attributes or on attributes of scene behaviours; the check
// passes when at least N of them hold. One component for every pack menu that
// carries "Information Conditions", "Check Key", "Completed Conditions" and the
// split cache:
//
//   void _customEvent_InformationCheck() {
//     pack::informationCheck({_BehaviorSplitValues, _CheckKey, _CompletedConditions});
//   }
//   pack::prepareConditions(_BehaviorSplitValues, _InformationConditions);  // in init
//
// A caller sets the check key, runs the event and takes the conditions as met when
// the key is empty afterwards. A condition is five ","-separated parts: attribute,
// source ("[Global]" or a scene behaviour's display name), access ("-", "List:<i>" or
// "Map:<key>"), operator and value.
#pragma once

#include "runtime/Dynamic.h"
#include "scripts/support/Checked.h"

namespace scripts::pack {

struct ConditionFields {
  runtime::MapRef& cache;  // _BehaviorSplitValues
  Text& checkKey;          // _CheckKey: in, emptied when the check passes
  double& completed;       // _CompletedConditions: out
};

// Enters "Conditions" + key (the "|" pieces, the count first) and
// "NumberofConditions" + key (the count) for every key of the conditions map.
void prepareConditions(runtime::MapRef& cache, const runtime::MapRef& conditions);

// `_customEvent_InformationCheck`. A condition on a scene behaviour that is missing or
// disabled reads no value and is compared with the value the check read last, as the
// menus' data was written against. A key that was not prepared counts as unmet.
void informationCheck(const ConditionFields& fields);

}  // namespace scripts::pack
