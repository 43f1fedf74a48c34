// The scene scripts of levels 192 to 204: the control-swapping clock (192), the boss
// level with its stages, its jetpack hero and its coin gate (193), the crying-face levels
// (194 to 198), the slowing level that ends the speedrun (199), the fading scene (200),
// and the levels 201 to 204 (the flyer of 202, the secret level 203 with its achievement).
#pragma once

#include "scripts/levels/LevelToolkit.h"
#include "scripts/levels/kit/CryingFace.h"

namespace scripts {

// Every 1.2 s, once armed, the hero's left and right controls swap.
class SceneEvents_192 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_192)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _OppositeDirection, "Opposite_Direction", false);

  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;

 private:
  void swapTick();
};

// The boss level: the camera on the hero's x, four stages keyed on it (three gates that
// drop, new jump settings, the jetpack hero), a bullet that homes on the hero, and the
// final gate that opens on 51 coins.
class SceneEvents_193 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_193)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SceneNumber, "Scene_Number", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CoinsPickedUp, "Coins_Picked_Up", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _FinalGateOpened, "Final_Gate_Opened", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bullet, "Bullet", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BulletFollowing, "Bullet_Following", false);
  SKV_SCRIPT_ATTRIBUTE(double, _BulletVelocity, "Bullet_Velocity", 0);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;

 private:
  void shapePieces();
  void openFinalGate();
  void runStages();
  void homingStep();
  bool heroIn(double from, double to);
  void rumble(double intensity, double x);
  void shot(Actor& turret);
  void collapse(Actor& piece);
};

// The crying-face levels: 194 cries from trigger_1 on, 195 to 198 from the start too.
class SceneEvents_194 : public CryingFaceLevel {
  GAME_SCENE_SCRIPT_OF(SceneEvents_194, CryingFaceLevel, false)
};
class SceneEvents_195 : public CryingFaceLevel {
  GAME_SCENE_SCRIPT_OF(SceneEvents_195, CryingFaceLevel, true)
};
class SceneEvents_196 : public CryingFaceLevel {
  GAME_SCENE_SCRIPT_OF(SceneEvents_196, CryingFaceLevel, true)
};
class SceneEvents_197 : public CryingFaceLevel {
  GAME_SCENE_SCRIPT_OF(SceneEvents_197, CryingFaceLevel, true)
};
class SceneEvents_198 : public CryingFaceLevel {
  GAME_SCENE_SCRIPT_OF(SceneEvents_198, CryingFaceLevel, true)
};

// The hero slows down the further right he walks; the trigger ends the speedrun and
// brings the door to part 3.
class SceneEvents_199 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_199)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Running, "Running", false);
  SKV_SCRIPT_ATTRIBUTE(double, _HeroSpeed, "Hero_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedrunTimer, "Speedrun_Timer", 0);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// The interface leaves the screen and the 928 scenery fades in.
class SceneEvents_200 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_200)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
};

// Pieces stretched to double height slide 32 px at each trigger.
class SceneEvents_201 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_201)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// The flyer is turned back, then slowed step by step while pieces drift to y 120.
class SceneEvents_202 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_202)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;

 private:
  void slowFlyer(double speed, double jump);
};

// The secret level: its achievement on the first visit, the camera on the hero's x, ten
// traps and the splitting hazards that stop once past the hero.
class SceneEvents_203 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_203)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike, "Spike", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos1, "xPos_1", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos2, "xPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos2, "yPos_2", 0);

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
  SKV_CUSTOM_EVENT(trigger_9);
  SKV_CUSTOM_EVENT(trigger_10);
  void init() override;
};

// The camera follows the hero's height; three interface actors are pinned.
class SceneEvents_204 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_204)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

}  // namespace scripts
