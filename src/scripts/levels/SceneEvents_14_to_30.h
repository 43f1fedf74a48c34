// The scene scripts of the levels 14 to 30.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// One trap: the stretched fake floor sinks for two seconds.
class SceneEvents_14 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_14)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Two sinking floors, 600 slowly and 645 twice as fast.
class SceneEvents_15 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_15)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Door, "Door", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos1, "xPos_1", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Every stretched 600 and 645 slides 64 pixels left.
class SceneEvents_16 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_16)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// The spikes at x 240 slide 16 pixels left.
class SceneEvents_19 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_19)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// The spikes at x 272 slide left; then every spike creeps 400 pixels left.
class SceneEvents_20 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_20)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The hero's left and right controls swapped 50 ms in.
class SceneEvents_21 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_21)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right_Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left_Control", nullptr);

  void init() override;
};

// The coin level: a sliding floor, and fourteen coins in one attempt earn "All_Coins".
class SceneEvents_22 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_22)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CoinsTotal, "Coins_Total", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(count_coins);
};

// Wide blocks slide right and jump to x 500, sending trigger 2 to the tall ones.
class SceneEvents_23 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_23)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Wide floors that are never drawn.
class SceneEvents_24 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_24)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
};

// A wave at 120 pixels a second lifts every spike 16 pixels.
class SceneEvents_25 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_25)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// The floors rise, slide left and drop.
class SceneEvents_26 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_26)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Large blocks pushed right; a key behind a wall that a second key trigger opens.
class SceneEvents_27 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_27)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_keys_1);
  SKV_CUSTOM_EVENT(trigger_keys_2);
};

// Waves through the spikes: left to right and back down, right to left and staying up.
class SceneEvents_28 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_28)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake2, "Fake_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The 645 pieces slide right; the 600 floors hop right and end lower.
class SceneEvents_29 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_29)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The long floor at x 256 drops for two seconds; the piece at x 272 is hidden.
class SceneEvents_30 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_30)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

}  // namespace scripts
