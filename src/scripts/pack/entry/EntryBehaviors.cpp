// The pack's text entry and new game behaviours: each registered here, in the area's
// one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/entry/NewGame.h"
#include "scripts/pack/entry/PackDemoEntry.h"
#include "scripts/pack/entry/TextInput.h"

namespace scripts {

void registerEntryBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_699_699_TextInput, Design_700_700_NewGame, PackDemoEntry>();
}

}  // namespace scripts
