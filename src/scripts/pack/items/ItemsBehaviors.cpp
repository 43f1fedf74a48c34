// The pack's inventory and item behaviours: each registered here, in the area's one
// registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/items/DropItem.h"
#include "scripts/pack/items/Equipment.h"
#include "scripts/pack/items/Inventory.h"
#include "scripts/pack/items/ItemPickUp.h"
#include "scripts/pack/items/Money.h"
#include "scripts/pack/items/PackDemoItems.h"

namespace scripts {

void registerItemsBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_662_662_Inventory, Design_664_664_Money, Design_694_694_ItemPickUp, Design_695_695_DropItem,
                  Design_691_691_Equipment, PackDemoItems>();
}

}  // namespace scripts
