// "Pack Demo Items": the driver of the items demo. It walks the player to the right
// over coins, gems and a sword, which fill the money counter and the inventory HUD
// and equip the sword; on the way it breaks a crate, which drops coins and a gem
// that the player collects in turn. At the end of the walk it turns back.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoItems : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoItems)
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerType, "Player Type", "Pack Items Player");
  SKV_SCRIPT_ATTRIBUTE(Text, _CrateType, "Crate Type", "Pack Items Crate");
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");
  SKV_SCRIPT_ATTRIBUTE(double, _BreakDistance, "Break Distance", 20);
  SKV_SCRIPT_ATTRIBUTE(double, _TurnX, "Turn X", 380);
  SKV_SCRIPT_ATTRIBUTE(double, _BackX, "Back X", 24);
  SKV_SCRIPT_ATTRIBUTE(bool, _GoingRight, "Going Right", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _CrateBroken, "Crate Broken", false);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void breakCrate(Actor& player);

  pack::DemoControls _controls;
};

}  // namespace scripts
