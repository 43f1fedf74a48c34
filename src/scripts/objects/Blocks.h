// The switch, the falling, pushed and held blocks, and the spring.
#pragma once

#include "scripts/objects/ObjectKit.h"

namespace scripts {

// Goes down with a click under the first player's touch and stays down until a level
// script shows "A" again and writes `_Clicked` false.
class ActorEvents_661 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_661)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _event_HitsPlayerGroup(Ref<Collision> event);
  SKV_METHOD(_event_HitsPlayerGroup);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// Falls under a push of its own from one second after its creation, its speeds held
// within limits, with a thud at most every 250 ms. Each animation carries its own
// collision boxes; level scripts switch them and write the fields.
class ActorEvents_850 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_850)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", false);
  SKV_SCRIPT_ATTRIBUTE(double, _GravitationalForce, "Gravitational_Force", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxXSpeed, "Max_X_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxYSpeed, "Max_Y_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _HitSomething, "Hit_Something", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_HitsTiles(Ref<Collision> event);
  SKV_METHOD(_event_HitsTiles);
  void _event_HitsActors(Ref<Collision> event);
  SKV_METHOD(_event_HitsActors);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  void thud();
};

// The push blocks: each step brakes the sideways slide, stops a slow one, limits the
// fall and switches the friction between sliding (0.2) and standing (1).
class ActorEvents_852 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_852)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  // Left to the physics world alone.
  SKV_SCRIPT_ATTRIBUTE(bool, _SokoLevel, "Soko_Level", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

class ActorEvents_861 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_861)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// A block held on the vertical line `_xPos`, its vertical speed within ±30.
class HeldBlock : public ActorBase {
  GAME_ACTOR_FAMILY(HeldBlock)
  SKV_SCRIPT_ATTRIBUTE(double, _xPos, "xPos", 0);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  using ActorBase::ActorBase;

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Drawn in two greys and white, all three turned into the world colour for good.
class ActorEvents_696 : public HeldBlock {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_696, HeldBlock)
  void init() override;
};

class ActorEvents_698 : public HeldBlock {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_698, HeldBlock)
  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// Throws a touching player away from its face and marks the player's movement as a
// jump; ready again after 300 ms.
class ActorEvents_621 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_621)
  SKV_SCRIPT_ATTRIBUTE(bool, _Sprung, "Sprung", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _event_HitsPlayerGroup(Ref<Collision> event);
  SKV_METHOD(_event_HitsPlayerGroup);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

}  // namespace scripts
