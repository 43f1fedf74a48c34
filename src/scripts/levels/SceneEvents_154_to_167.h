// The scene scripts of levels 154 to 167: columns and staged chains, the bomb levels
// (156, 157), turrets (158), the auto-jump levels (159 to 162), and the levels of the
// second secret (166) and of the fake floors (167).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Columns rise in delayed stages with the exit door; hazards swell and fall.
class SceneEvents_154 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_154)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;
};

// Long chains of stages; rising columns are held at y 48.
class SceneEvents_155 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_155)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Bombs fall from above; the four watched ones stop at their rest heights.
class SceneEvents_156 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_156)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb1, "Bomb_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb2, "Bomb_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb3, "Bomb_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb4, "Bomb_4", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;
};

// Bombs fall; the third is caught at y 128, turned and sent left.
class SceneEvents_157 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_157)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb1, "Bomb_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb2, "Bomb_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Bomb3, "Bomb_3", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// Turrets fire while activated, and in bursts.
class SceneEvents_158 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_158)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// The hero cannot stop jumping; columns of pieces sink and rise.
class SceneEvents_159 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_159)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanJump, "Can_Jump", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  void init() override;
};

// The hero jumps by itself, stronger with each trigger; the key is revealed.
class SceneEvents_160 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_160)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanJump, "Can_Jump", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  void init() override;
};

// The hero jumps by itself, weaker with each trigger, then stronger without bound.
class SceneEvents_161 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_161)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanJump, "Can_Jump", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  void init() override;
};

// The hero jumps by itself at a slow beat; blocks sink twelve tiles.
class SceneEvents_162 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_162)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanJump, "Can_Jump", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Tall walls slide and narrow; the hero jumps higher.
class SceneEvents_163 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_163)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanJump, "Can_Jump", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Swapped controls, falling blocks and a key that drops from above.
class SceneEvents_164 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_164)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  void init() override;
};

// Wide platforms reshape and vanish while blocks fall above the hero.
class SceneEvents_165 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_165)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;

 private:
  // What every trigger does first: the sound and a block falling at `speed` above the hero.
  void dropAboveHero(double speed);
};

// The level that unlocks the second secret world: its exit opens and the game is saved.
class SceneEvents_166 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_166)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// Shots drop the fake floors as they pass; the key triggers reveal the key.
class SceneEvents_167 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_167)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DropFake2Occurred, "Drop_Fake_2_Occurred", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DropFake1Occurred, "Drop_Fake_1_Occurred", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DropFake3Occurred, "Drop_Fake_3_Occurred", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DropFake4Occurred, "Drop_Fake_4_Occurred", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger2Occurred, "Trigger_2_Occurred", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(drop_fake_1);
  SKV_CUSTOM_EVENT(drop_fake_2);
  SKV_CUSTOM_EVENT(drop_fake_3);
  SKV_CUSTOM_EVENT(drop_fake_4);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(button_reset);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  SKV_CUSTOM_EVENT(trigger_keys_2);
  void init() override;
};

}  // namespace scripts
