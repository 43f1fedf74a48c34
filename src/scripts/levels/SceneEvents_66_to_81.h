// The scene scripts of the worlds of doors, saws, flappy flight and gravity (levels
// 66 to 81).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The exit door creeps 144 pixels to the right; the spikes at x 256 pop up.
class SceneEvents_66 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_66)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The exit and its floor slide away to the right, then drop; a new door rises at 448.
class SceneEvents_67 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_67)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Teleports: most triggers warp the hero to a fixed point; some slide the hazard held
// in Warp with the trigger held in Trigger_1, some send hazards away to x 1000.
class SceneEvents_68 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_68)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Warp, "Warp", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Trigger1, "Trigger_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(warp);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(trigger_8);

 private:
  // Writes the target and warps, when the hero field holds an actor.
  // `count` steps of `by` pixels, 800 a second, each moving Warp then Trigger_1 as the
  // fields hold them when it runs.
  void slide(std::int32_t count, double by);
  // Each live hazard 619 standing at x goes to x 1000.
  void sendAway(double x);
};

// Swapped disguises: the hidden hero steers the scenery pieces 682, the door looks
// like the hero until the hero touches it.
class SceneEvents_69 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_69)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_HeroHitsDoor(Ref<Collision> event);
  SKV_METHOD(_event_HeroHitsDoor);
  SKV_CUSTOM_EVENT(trigger_1);
};

// A saw patrols between x 176 and 352 dragging the triggers along; trigger 1 swells
// it and shoots it off to the right.
class SceneEvents_70 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_70)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// A big saw flares on trigger 1; trigger 2 shrinks it, flares it and rolls it left.
class SceneEvents_71 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_71)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// A saw patrols between 192 and 240 carrying triggers; it races right, rolls back big,
// sinks at 384 and pops up again.
class SceneEvents_72 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_72)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger2, "Trigger_2", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// Saws at one and a half times their size: two swap places and drop, one slides and
// rises, jerks, and the saws at x 360 rise shrunk.
class SceneEvents_73 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_73)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw2, "Saw_2", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// Saws picked by height roll off with hidden blocks; the top saw and the blocks 600 are
// stopped at x 384 and sent back left.
class SceneEvents_74 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_74)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw2, "Saw_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw3, "Saw_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw4, "Saw_4", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger3, "Trigger_3", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
};

// The flyer's first level: the door and the wide blocks lift 48 pixels.
class SceneEvents_75 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_75)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Rising capped at 30; the wide blocks sink, the blocks 645 slide left, the key wall
// lowers and the key sparkles.
class SceneEvents_76 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_76)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_keys_1);
};

// Bars and pillars: the long bars slide right, the bars 645 narrow, the pieces 647
// and 649 step left; rising capped at 30.
class SceneEvents_77 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_77)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1, "Trigger_1", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// The flyer is turned back and forth; columns rise, switches creep and roll away.
class SceneEvents_78 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_78)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
};

// The flyer turned left, then right and weakened second by second while spikes and
// blocks drift to the line y 120 and the door slides away.
class SceneEvents_79 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_79)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The door runs away to the right and comes back at the left; the flyer is turned
// left and the spikes step right.
class SceneEvents_80 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_80)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// A chain of eight triggers that turn the flyer back and forth, make switches and the
// next triggers, and lift or slide scenery.
class SceneEvents_81 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_81)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(trigger_8);
};

}  // namespace scripts
