// The scene scripts of the Wraparound world (88, 89, 90, 91) and the first Boss
// level (92).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Wrap-around: the saws rise 96 pixels from below and then roll 32 to the right.
class SceneEvents_88 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_88)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Wrap-around: the door shifts 32 pixels right and the spikes rise.
class SceneEvents_89 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_89)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Wrap-around: doubled saws, tall blocks that rise 48 pixels, a saw that rolls the
// whole width.
class SceneEvents_90 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_90)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void rise(ActorTypeId type);
};

// Wrap-around: saws that pop up, chase, shoot across or grow; two key triggers.
class SceneEvents_91 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_91)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger4, "Trigger_4", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  SKV_CUSTOM_EVENT(trigger_keys_2);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// The saw circuit, the spikes lowered one after the other, the warp and the wandering
// door.
class SceneEvents_92 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_92)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);

  void init() override;
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

}  // namespace scripts
