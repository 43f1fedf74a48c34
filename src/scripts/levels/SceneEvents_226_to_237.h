// The scene scripts of levels 226 to 237: blocks that slide, rise and stretch in step
// series; the levels that punish presses of forbidden controls with the 846 drop (230,
// 231, 233, 234) or turn the hero's shapes into sensors while it jumps (232); and the
// orbit levels, whose spikes circle their origins (235, 236) or carry the hero (237).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Wide blocks slide right and left, tall blocks rise; the listener springs trigger 2.
class SceneEvents_226 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_226)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Blocks cycle every two seconds: up, a column sideways, down and back; trigger 1
// turns the cycle round.
class SceneEvents_227 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_227)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SwitchDirections, "Switch_Directions", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;

 private:
  void cycle();
};

// Pieces picked by their x jab out and back; trigger 3's piece runs right, left, right.
class SceneEvents_228 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_228)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Giant blocks sink and rise; the high small blocks dip.
class SceneEvents_229 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_229)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Every left press drops the 846 at the hero; hazards slide away and back.
class SceneEvents_230 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_230)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Every right press drops the 846 at the hero; blocks and hazards sweep right.
class SceneEvents_231 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_231)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// No jumping force from 500 ms; a jump press makes the hero's shapes sensors for 180 ms.
class SceneEvents_232 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_232)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HeroIsSensor, "Hero_Is_Sensor", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Controls are forbidden in turn; hidden blocks appear, blocks rise and run.
class SceneEvents_233 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_233)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoRight, "Cannot_Go_Right", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoLeft, "Cannot_Go_Left", false);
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
  void init() override;
};

// Walking is forbidden from 500 ms, jumping from trigger 1; the exit door runs away.
class SceneEvents_234 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_234)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoLeft, "Cannot_Go_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotGoRight, "Cannot_Go_Right", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CannotJump, "Cannot_Jump", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;

 private:
  void activate();
};

// Orbiting spikes speed up, turn round, and the two remembered ones move in and out.
class SceneEvents_235 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_235)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike1, "Spike_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike2, "Spike_2", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// The exit door rides an invisible orbiting spike from trigger 1; spikes at radius 120
// move out to 160.
class SceneEvents_236 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_236)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike1, "Spike_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike2, "Spike_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DoorCanRotate, "Door_Can_Rotate", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// The hero rides an invisible orbiting spike from the first press and steers the
// pieces of type 1080; trigger 1 turns the orbit round.
class SceneEvents_237 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_237)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike1, "Spike_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HeroCanRotate, "Hero_Can_Rotate", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

}  // namespace scripts
