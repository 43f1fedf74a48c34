// The classes of the menu, button and HUD actors.
#include "scripts/Scripts.h"
#include "scripts/menus/HudDisplays.h"
#include "scripts/menus/MenuButtons.h"
#include "scripts/menus/PauseMenu.h"
#include "scripts/menus/Settings.h"

namespace scripts {

void registerMenuScripts(runtime::Registry& registry) {
  registry
      .addAll<ActorEvents_749, ActorEvents_1069, ActorEvents_1108, ActorEvents_1067, ActorEvents_759, ActorEvents_796,
              ActorEvents_784, ActorEvents_762, ActorEvents_710, ActorEvents_712, ActorEvents_781>();
  registry.addAll<ActorEvents_722, ActorEvents_909, ActorEvents_1096, ActorEvents_1123, ActorEvents_1092,
                  ActorEvents_915, ActorEvents_1094, ActorEvents_917, ActorEvents_764, ActorEvents_854,
                  ActorEvents_1114, ActorEvents_755, ActorEvents_1063, ActorEvents_772, ActorEvents_963,
                  ActorEvents_708, ActorEvents_959, ActorEvents_961, ActorEvents_724, ActorEvents_967, ActorEvents_794,
                  ActorEvents_798, ActorEvents_746, ActorEvents_919, ActorEvents_844>();
  registry.addAll<ActorEvents_1110, ActorEvents_753, ActorEvents_1073, ActorEvents_957, ActorEvents_757,
                  ActorEvents_842, ActorEvents_856>();
  registry.addAll<ActorEvents_838, ActorEvents_840, ActorEvents_848, ActorEvents_1106, ActorEvents_768, ActorEvents_751,
                  ActorEvents_706, ActorEvents_887, ActorEvents_1121, ActorEvents_930, ActorEvents_933,
                  ActorEvents_1100, ActorEvents_744, ActorEvents_1090, ActorEvents_786, ActorEvents_766>();
}

}  // namespace scripts
