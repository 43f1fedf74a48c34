// The scene scripts of the levels 31 to 36.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The spikes at x 256 slide left, those at x 352 right.
class SceneEvents_31 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_31)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike, "Spike", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos1, "xPos_1", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos2, "xPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos2, "yPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpikeTrapped, "Spike_Trapped", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Three fake blocks slide right (645 stops at x 384); 600 and 647 fall.
class SceneEvents_32 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_32)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake3, "Fake_3", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Wrapping platforms set off by the first walk press; trigger 1 turns and shrinks them.
class SceneEvents_33 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_33)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Reversed, "Reversed", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// The floors rise and are pulled left; then pushed far right.
class SceneEvents_34 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_34)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Hidden floors; the coin at x 288 jumps 16 pixels right.
class SceneEvents_35 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_35)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Three warps of the hero, and a block and spikes that fall.
class SceneEvents_36 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_36)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes1, "Spikes_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(warp);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts
