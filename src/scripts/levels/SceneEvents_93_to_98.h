// The scene scripts of the Movement world's last levels (93 to 96) and of Boss levels
// 97 and 98.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Low gravity and a slow fall; blocks slide up and down in slow steps.
class SceneEvents_93 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_93)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// The hero's running speed changes while the doubled saws slide across.
class SceneEvents_94 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_94)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// Low gravity; the saws appear and shrink trigger by trigger while switches slide.
class SceneEvents_95 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_95)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Heavy gravity; the blocks set moving; the rising blocks stop at y 32.
class SceneEvents_96 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_96)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Crushers and sliding blocks, each phase with its cue.
class SceneEvents_97 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_97)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
};

// The warp level: trigger 4 warps once, trigger 5 three times, re-arming itself.
class SceneEvents_98 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_98)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpTriggers, "Warp_Triggers", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts
