// What the scene managers of the one-player and the two-player levels share: the
// attributes other scripts read and write by name, the movement keys that start the
// level, the restart and developer keys' registration, the colour reset, the door
// skip and the trap and trigger view.
#pragma once

#include <vector>

#include "scripts/support/Support.h"

namespace scripts {

class LevelSceneManager : public SceneBase {
  GAME_SCENE_FAMILY(LevelSceneManager)
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnLeft, "Btn_Left", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnRight, "Btn_Right", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnJump, "Btn_Jump", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunTimerText, "Speedrun_Timer_Text", "");
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedrunTimer, "Speedrun_Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TimerImage, "Timer_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TimerImageInstance, "Timer_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerX, "Timer_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerY, "Timer_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _ActorTypesToReset, "Actor_Types_To_Reset", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SkipDoorX, "Skip_Door_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _SkipDoorY, "Skip_Door_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TransitioningScenes, "Transitioning_Scenes", false);

  // The trigger types the trap view shows at half opacity.
  explicit LevelSceneManager(std::vector<ActorTypeId> triggerTypes) : triggerTypes_(std::move(triggerTypes)) {}

  // A press of any movement key starts the level.
  void _event_Keyboard(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard);
  void _event_Keyboard2(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard2);
  void _event_Keyboard3(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard3);
  void _event_Keyboard4(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard4);
  void _event_Keyboard5(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard5);
  void _event_Keyboard6(bool pressed, bool released);
  SKV_METHOD(_event_Keyboard6);
  // "2" released with "Action1" held: the trap and trigger view.
  void _event_ShowTrapsTriggers(bool pressed, bool released);
  SKV_METHOD(_event_ShowTrapsTriggers);

  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
  void _customEvent_skip_level();
  SKV_METHOD(_customEvent_skip_level);
  void _customEvent_show_traps_triggers();
  SKV_METHOD(_customEvent_show_traps_triggers);

 protected:
  // After the drawing listener: each step, the three touch lists, and the controls
  // "r", "P1left", "P1right", "P1jump", "P0jump", "P0left", "P0right" and "2", to the
  // handlers of those names.
  void registerLevelControls();

 private:
  void started(bool pressed);
  std::vector<ActorTypeId> triggerTypes_;
};

}  // namespace scripts
