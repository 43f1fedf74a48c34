// The scene scripts of levels 168 to 179 (scene 174 is a hub): the Bullets world's
// turrets and homing bullets, the Updown world's lifting rows and sliders, and the
// Invert world's first levels.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Turrets fire towards the middle; the exit door runs off and comes in from the left.
class SceneEvents_168 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_168)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Rising turrets; the last bullet stops at x 384 and then homes on the hero.
class SceneEvents_169 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_169)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bullet, "Bullet", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BulletFollowing, "Bullet_Following", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Homing bullets, and the "Bullet_Dodger" achievement after a minute of dodging.
class SceneEvents_170 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_170)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BulletFollowing, "Bullet_Following", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bullet1, "Bullet_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bullet2, "Bullet_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _BulletSpeed, "Bullet_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Timer, "Timer", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Rows lift 128 and sink in three waves; the second trigger is made by the first; the
// jumps sweep from the right.
class SceneEvents_171 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_171)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// Pairs lift and sink; the sliders turn, slide and rise; trigger 8 recycles its senders.
class SceneEvents_172 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_172)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_8);
};

// Walls kept 208 px either side of the hero; two blocks lose their shapes.
class SceneEvents_173 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_173)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Walls and the door slide by whole tiles; trigger 2 plants trigger 3.
class SceneEvents_175 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_175)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// Blocks at four places lose their collision until trigger 5; a row of blocks is made.
class SceneEvents_176 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_176)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DeCollisioning, "DeCollisioning", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
};

// Scenery slides 16 px; the exit door runs off and comes in from the left.
class SceneEvents_177 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_177)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
};

// Wall blocks shift by position key; the key trigger reveals the second set's key.
class SceneEvents_178 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_178)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(trigger_8);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// A saw patrols between x 192 and 320 carrying trigger 2; a staircase of saws drops.
class SceneEvents_179 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_179)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _SawPatrolling, "Saw_Patrolling", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger2, "Trigger_2", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts
