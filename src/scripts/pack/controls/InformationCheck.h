// The condition check that the pack's scene menus share: whether enough of the
// conditions named by a key hold, each on a game attribute or on an attribute of a
// scene behaviour.
#pragma once

#include "runtime/Dynamic.h"
#include "scripts/support/Checked.h"

namespace scripts::pack {

// The menu's fields the check reads and writes: its split cache (holding the
// prepared "Conditions" + key and "NumberofConditions" + key entries), the key to
// check, emptied when the check passes, and the count of conditions that held.
struct ConditionFields {
  runtime::MapRef& cache;
  Text& checkKey;
  double& completed;
};

// A key without prepared conditions, and a condition on a behaviour the scene lacks
// or has disabled, count as not met.
void informationCheck(ConditionFields fields);

}  // namespace scripts::pack
