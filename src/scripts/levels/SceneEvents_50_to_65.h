// The scene scripts of levels 50 to 65: push, controls, coins, scale, warps and doors.
#pragma once

#include <functional>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// A wide block slides 256 px left, faster and faster; blocks pop up and drop back.
class SceneEvents_50 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_50)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Fake1xPos, "Fake_1_xPos", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Fake1yPos, "Fake_1_yPos", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Left and right swapped 50 ms in; the triggers set them back, swap them again, and shake.
class SceneEvents_52 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_52)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// The coins pushed right while the hero lives; a key chain slides the key wall and reveals the keys.
class SceneEvents_53 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_53)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// The hero stretched tall, squashed, and stretched taller; a spike sinks.
class SceneEvents_55 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_55)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// The hero squeezed, widened, shrunk and restored; blocks and a spring move.
class SceneEvents_56 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_56)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// The hero stretched very wide; a wave of low spikes rises from left to right.
class SceneEvents_57 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_57)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The hero's size changes on four triggers; the last two traps come from trigger actors the
// third one creates.
class SceneEvents_58 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_58)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
};

// The hero blown up, shrunk, swollen and restored; blocks, a switch and triggers move.
class SceneEvents_59 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_59)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Three warps; hazards ride right with a new trigger, stop, drop and slide.
class SceneEvents_60 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_60)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes1, "Spikes_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(warp);
};

// Three warps; blocks and hazards slide left, hazards rise behind the doors.
class SceneEvents_62 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_62)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(warp);
};

// A run of warps along a row of hidden hazards; block groups fall behind the hero.
class SceneEvents_63 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_63)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes1, "Spikes_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(trigger_8);
  SKV_CUSTOM_EVENT(warp);

 private:
  // Triggers 1 to 6: warp, take away the hazard at removeX (at y 96 too when asked), show
  // the one at showX, and 1200 ms later the trigger's own step.
  void warpStep(double warpX, double removeX, bool removeOnlyAtY96, double showX, std::function<void()> afterwards);
};

// The exit doors run away, leave spikes behind, sink and come back elsewhere.
class SceneEvents_64 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_64)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Doors and hidden blocks rise at one spot per trigger; the last trigger sinks them all but
// the door at x 400, which rises.
class SceneEvents_65 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_65)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);

 private:
  void lift(double x);
};

}  // namespace scripts
