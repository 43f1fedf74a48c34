// The scene scripts of levels 180 to 191: the Invert world's last levels (the slow
// hero, the warps, the reversed arrows), the Rhythm world's cycles and the Jetpack
// world's button chains.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Hazards slide 28 tiles back and forth; the door retreats; the hero is slowed to 2.
class SceneEvents_180 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_180)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Warps to three points; the hazard at x 80 is pushed right after each of the first
// three triggers, which plant the warp triggers one by one.
class SceneEvents_181 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_181)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Warp1, "Warp_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// The hero's speed cap switches between 3 and 20 on the beat; the hazards patrol.
class SceneEvents_182 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_182)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SawPatrolling, "Saw_Patrolling", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void switchSpeedCap();
};

// Warp triggers that re-arm themselves; the last reverses the arrows; the rows drift.
class SceneEvents_183 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_183)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(double, _SpikeSpeed, "Spike_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  enum class Clear { No, Quietly, WithSound };
  void warpTrigger(double x, double y, ActorTypeId triggerType, Clear clear);
  void drift(Actor& a);
};

// Two rows pulse on the beat; the creepers grow and creep six seconds after trigger 2.
class SceneEvents_184 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_184)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Rows sway on the beat; the key runs away 35 tiles.
class SceneEvents_185 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_185)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ShiftRight1, "Shift_Right_1", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Shift1, "Shift_1", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger2, "Trigger_2", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  SKV_CUSTOM_EVENT(trigger_keys_2);

 private:
  void sway(Actor& a, double sign);
};

// Each trigger shifts the next one; the door runs away 128 px.
class SceneEvents_186 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_186)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Spike rows cycle on the beat; after trigger 2 the middle row follows the upper one.
class SceneEvents_187 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_187)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger2, "Trigger_2", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpikesUp, "Spikes_Up", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// Five buttons, each carrying a trigger; each press raises a bar and slides the next.
class SceneEvents_188 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_188)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Button1, "Button_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Button2, "Button_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Button3, "Button_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Button4, "Button_4", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Button5, "Button_5", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  using Button = ActorRef SceneEvents_188::*;
  void slideButton(Button button, Step step);
  void restore(Button button, ActorTypeId triggerType);
  void press(double barX, Button next, Step step, ActorTypeId triggerType);
};

// The door retreats; the hazards swell and follow a path while the hero lives.
class SceneEvents_189 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_189)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);

 private:
  void startHazards();
};

// A button chain counted to four opens the door; a bullet homes; trigger 3 brakes the
// jetpack.
class SceneEvents_190 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_190)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ButtonsPushed, "Buttons_Pushed", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bullet, "Bullet", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BulletFollowing, "Bullet_Following", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void volley();
};

// A tall level: blocks slide, turrets fire with debris, the hazards grow; two HUD
// actors are kept in place on the screen.
class SceneEvents_191 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_191)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts
