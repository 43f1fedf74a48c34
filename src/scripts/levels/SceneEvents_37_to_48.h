// The scene scripts of levels 37 to 48: springs, platforms, controls and push levels.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Four spike traps: triggers 1-3 lift the spikes at their spots 5 px, trigger 4
// lowers its spikes with a sound for every spike.
class SceneEvents_37 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_37)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// A fake block and a wide spring slide right until x 368; the block's visible copy
// slides left until x 144.
class SceneEvents_38 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_38)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spring1, "Spring_1", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Blocks, springs and spikes slide a pixel at a time on three triggers.
class SceneEvents_39 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_39)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// Widened blocks fall group after group, rise or drop.
class SceneEvents_40 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_40)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// The floor blocks vanish (no width, shapes in the doodad group) and come back.
class SceneEvents_41 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_41)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Continue, "Continue", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// A tall block and a spring slide left; spikes sink and a spring rises.
class SceneEvents_42 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_42)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Left and right swapped 50 ms in; a spike slides right.
class SceneEvents_43 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_43)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Left and right swapped and the jump moved to "4"; the jump controls throw the
// resting spikes instead.
class SceneEvents_44 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_44)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpControl, "Jump_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpikesJumping, "Spikes_Jumping", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// Blocks and wide springs shift 16 px sideways on four triggers; a key chain slides
// the key wall and reveals the keys.
class SceneEvents_45 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_45)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake3, "Fake_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake4, "Fake_4", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spring1, "Spring_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spring2, "Spring_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spring3, "Spring_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spring4, "Spring_4", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  SKV_CUSTOM_EVENT(trigger_keys_2);

 private:
  void shift(Step direction);
};

// Five blocks set off in turn and stop at x 256; then, with the hero alive, all fall.
class SceneEvents_46 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_46)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// A block rises and slides, a wall slides left, a block gets a speed.
class SceneEvents_47 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_47)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Fake1xPos, "Fake_1_xPos", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Fake1yPos, "Fake_1_yPos", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The hero's jump made huge 100 ms in.
class SceneEvents_48 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_48)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);

  void init() override;
};

}  // namespace scripts
