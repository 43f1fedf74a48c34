// The scene scripts of levels 239 to 249: the last orbit levels (239, 240), the ball
// levels (242, 247), the splitting saws (243, 245) and the blocks of 244 and 246; and
// the two wide levels that scroll with the hero (247, 249). Scenes 241 and 248 are menu
// scenes and 238 has no script.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Orbits tighten and speed up; hidden pieces travel a three-leg path.
class SceneEvents_239 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_239)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Orbiting pieces drop under gravity on either side of x 240, their speeds capped.
class SceneEvents_240 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_240)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Three balls: two held until trigger 1, the third held at its height and rolled left.
class SceneEvents_242 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_242)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BallCanDrop, "Ball_Can_Drop", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball1, "Ball_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball2, "Ball_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Ball1Y, "Ball_1_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Ball2Y, "Ball_2_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Ball3Y, "Ball_3_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball3, "Ball_3", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Saws split; blocks thrown apart, then dropped; the saws slide left.
class SceneEvents_243 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_243)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// The screen shakes; blocks regrouped, sunk and raised.
class SceneEvents_244 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_244)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Saws split; blocks slide, jolt, drop and rise.
class SceneEvents_245 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_245)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// The exit door shrinks away and comes back at x 64; high blocks come down.
class SceneEvents_246 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_246)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// A wide level that scrolls with the hero: balls held, then parked; right and jump
// forbidden for a while; blocks slid, raised and dropped through nine triggers.
class SceneEvents_247 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_247)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike, "Spike", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos1, "xPos_1", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos2, "xPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos2, "yPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Ball1Y, "Ball_1_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball1, "Ball_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Ball2, "Ball_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Ball2Y, "Ball_2_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _BallCanDrop, "Ball_Can_Drop", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoLeft, "Cannot_Go_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoRight, "Cannot_Go_Right", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotJump, "Cannot_Jump", false);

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
  void init() override;
};

// A wide level that scrolls with the hero: the door, blocks, a spring and hazards moved
// in step series through eight triggers; launched blocks shrink and park above the top.
class SceneEvents_249 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_249)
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
  void init() override;
};

}  // namespace scripts
