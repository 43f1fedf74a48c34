// "Pack Demo Shop": the driver of the shop demo. The shop holds a sale for as long as
// its countdown timer runs: when the countdown is out, the driver stops it (the timer
// shown only while it runs goes) and marks the sale over in a game attribute, fades
// the music out and has the scene soundtrack choose again, which picks the track of
// a shop without a sale. Meanwhile it walks the walker in to the counter and back to
// the street door, and once the music has changed goes through the door to the town.
// The walk is the user's from the hand-over; the sale is the shop's.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoShop : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoShop)
  SKV_SCRIPT_ATTRIBUTE(Text, _WalkerType, "Walker Type", "Pack Walker");
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");
  SKV_SCRIPT_ATTRIBUTE(Text, _DoorControl, "Door Control", "Action2");
  SKV_SCRIPT_ATTRIBUTE(Text, _SaleTimer, "Sale Timer", "Sale");
  SKV_SCRIPT_ATTRIBUTE(Text, _SaleValueName, "Sale Value Name", "Shop Music");
  SKV_SCRIPT_ATTRIBUTE(Text, _SaleOn, "Sale On", "Sale");
  SKV_SCRIPT_ATTRIBUTE(Text, _SaleOff, "Sale Off", "Sale Over");
  SKV_SCRIPT_ATTRIBUTE(double, _CounterX, "Counter X", 300);
  SKV_SCRIPT_ATTRIBUTE(double, _DoorX, "Door X", 22);
  // Steps after the fade-out before the new choice of track, and from the choice to
  // the walk through the door.
  SKV_SCRIPT_ATTRIBUTE(double, _MusicWait, "Music Wait", 5);
  SKV_SCRIPT_ATTRIBUTE(double, _LeaveWait, "Leave Wait", 150);
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Stage, "Stage", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _StageStep, "Stage Step", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _SaleOverAt, "Sale Over At", -1);
  SKV_SCRIPT_ATTRIBUTE(double, _MusicAt, "Music At", -1);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  void runSale();
  void walk(Actor& walker);
  void nextStage();

  pack::DemoControls _controls;
};

}  // namespace scripts
