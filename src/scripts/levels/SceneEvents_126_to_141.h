// The scene scripts of the levels of balls, crates, pushing, levers and boxes in the
// game's second part (126 to 141).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The falling blocks are held above the scene, and at x 200, until trigger 1 lets them
// fall.
class SceneEvents_126 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_126)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball, "Ball", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _LetBallFall, "Let_Ball_Fall", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// Trigger 1 sinks the scenery for two seconds.
class SceneEvents_127 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_127)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// The push blocks shrink away, and with the hero alive the floor after them; the key
// trigger lifts the key walls and slides the keys out.
class SceneEvents_128 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_128)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// Scenery moves up, sideways and down in three phases; a push block at x 352 plants
// the second trigger once.
class SceneEvents_129 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_129)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpawnedTrigger2, "Spawned_Trigger_2", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Crates narrow, widen and flatten; the door shrinks, moves to x 416 and grows back.
class SceneEvents_130 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_130)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Crate1, "Crate_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Crate2, "Crate_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Crate3, "Crate_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Crate1Grown, "Crate_1_Grown", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Crate2Grown, "Crate_2_Grown", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Crate3Grown, "Crate_3_Grown", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Four triggers move saws, hazards and crates; trigger 3 warps the hero to (432, 16);
// the key trigger slides the key down.
class SceneEvents_131 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_131)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// Scenery rises twice and slides right; the other triggers drop the second kind.
class SceneEvents_132 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_132)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// Pieces are launched upwards and recycled three seconds later.
class SceneEvents_133 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_133)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_5);

 private:
  // Its upward speed grows by one every `period` ms from now on; recycled after 3 s.
  void launch(Actor& piece, double period);
};

// Trigger 1 starts two endless streams of pieces from the left; trigger 2 sets the
// long scenery moving left.
class SceneEvents_134 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_134)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The tall scenery turns on trigger 1.
class SceneEvents_135 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_135)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Each trigger sets one kind of scenery turning.
class SceneEvents_136 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_136)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// Bars turn and slide, blocks turn ever faster, the key trigger shows the hidden
// scenery and slides the key out in two legs.
class SceneEvents_137 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_137)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// Pixel-step traps, two pieces made passable, the key lowered slowly.
class SceneEvents_138 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_138)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// The exit door rides on a hidden ball that trigger 1 creates and pushes.
class SceneEvents_139 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_139)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DoorBouncing, "Door_Bouncing", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Door, "Door", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BallToFollow, "Ball_To_Follow", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// Five balls, kicked up and pushed down, carry hidden scenery; trigger 1 pulls the
// last one down and removes the block at 332; the key slides out to the right.
class SceneEvents_140 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_140)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball1, "Ball_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball2, "Ball_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball3, "Ball_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball4, "Ball_4", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball5, "Ball_5", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnLastBall, "On_Last_Ball", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_keys_1);

 private:
  void kickBalls();
};

// The controls move the scenery instead of the hero, which stays pinned to a hidden
// block.
class SceneEvents_141 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_141)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // Unless a shift runs: the lock for 500 ms, and the scenery 16 pixels the step's way.
  void shift(Step step);
};

}  // namespace scripts
