// The scene scripts of the Gravity world's last levels (82, 83, 85), the first
// Movement level (86) and the wrap-around level 87.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Trigger 1 sinks the wide floors and lifts the door; the next jump press turns
// gravity to the right and drives the hero along it.
class SceneEvents_82 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_82)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _HorizGravityEnabled, "Horiz_Gravity_Enabled", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void turnGravity();
};

// Chained sinks: each trigger plants the sender of the next.
class SceneEvents_83 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_83)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _FakeTileGravity1, "Fake_Tile_Gravity_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes1, "Spikes_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes2, "Spikes_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _GravSpikeBlock1, "Grav_Spike_Block_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _GravSpikeBlock2, "Grav_Spike_Block_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes3, "Spikes_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spikes4, "Spikes_4", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// The big saw rolls in from the right; a jump press turns gravity sideways while the
// data's "Trigger_1" holds.
class SceneEvents_85 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_85)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _HorizGravityEnabled, "Horiz_Gravity_Enabled", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger3, "Trigger_3", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void turnGravity();
};

// Frictionless floors, no slow-down in the air; the spikes rise at fixed spots.
class SceneEvents_86 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_86)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);

 private:
  void raiseSpikesAt(double x, double y);
};

// Wrap-around: the floors and the low spikes rise 96 pixels; then the blocks sink
// and the spikes at 160 rise.
class SceneEvents_87 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_87)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts
