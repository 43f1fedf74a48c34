// The scene scripts of levels 142 and 144 to 153: the carrier levels (142, 148, 150, 151,
// 153), where the hero rides a carrier moved 16 pixels a key press, and the spike, sweep
// and bar levels between them. Scene 143 has no script.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Carrier level: movers speed up in stages, a spike drops, hazards on the hero's side run.
class SceneEvents_142 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_142)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Hidden spikes appear beside the hero (trigger 1 re-armed); a spike travels a long path.
class SceneEvents_144 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_144)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike1, "Spike_1", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Three spikes side by side slide left and right.
class SceneEvents_145 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_145)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike1, "Spike_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike2, "Spike_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike3, "Spike_3", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Hazards sweep across, dropping a row each time; smaller pieces shift.
class SceneEvents_146 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_146)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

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

// Bars spin for half a second; switches go; blocks widen.
class SceneEvents_147 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_147)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;
};

// Carrier level: trap pieces slide pixel by pixel, some after a delay.
class SceneEvents_148 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_148)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  void init() override;
};

// Falling blocks speed up; blocks rise and part; a fresh trigger 2 each time.
class SceneEvents_149 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_149)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void init() override;
};

// Carrier level: hazards rise; each trigger slides its pieces and removes its senders.
class SceneEvents_150 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_150)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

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

// Carrier level: blocks rise twelve tiles, a spike twitches and drops, blocks sweep left.
class SceneEvents_151 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_151)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// A tilting bar travels the level; two hazards slide and swell; the hero never slips.
class SceneEvents_152 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_152)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Carrier level with warps that move the carrier, a spike square and a creeping door.
class SceneEvents_153 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_153)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Warping, "Warping", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1Phase1, "Trigger_1_Phase_1", false);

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
  SKV_CUSTOM_EVENT(trigger_spikes);
  SKV_CUSTOM_EVENT(warp);
  void init() override;

 private:
  // A warp trigger: with the hero present, the target stored and the warp 250 ms later.
  void warpAfter(double x, double y);
};

}  // namespace scripts
