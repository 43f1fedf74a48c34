// The scene scripts of the last two boss levels (99, 100), the first secret level
// (105), the two-player versus levels (106, 108 to 113, 115, 116, 121 to 124) and the
// first levels of the balls' world (117, 118).
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace box2D::dynamics {
class B2Fixture;
}

namespace scripts {

// A field that holds a physics fixture. Fixtures are not script values, so nothing
// written by name is one: a write leaves the field empty, and a read gives null.
class FixtureField {
 public:
  box2D::dynamics::B2Fixture* get() const { return fixture_; }
  static FixtureField fromDynamic(const runtime::Dynamic&) { return {}; }
  runtime::Dynamic toDynamic() const { return {}; }

 private:
  box2D::dynamics::B2Fixture* fixture_ = nullptr;
};

// The hero wraps round the screen; the saws bounce between the screen's edges once
// trigger 1 has started them; triggers 2 to 6 grow the saws, slide scenery and plant
// the next trigger; "warp" warps the hero.
class SceneEvents_99 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_99)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(warp);

 private:
  // One of triggers 2 to 6: the saws grow to `scale`, the cue, the pieces of `type`
  // slide 16 pixels right.
  void growAndSlide(double scale, ActorTypeId type);
};

// Each button shakes the screen harder and slows the hero; the sixth sends the door
// round the scene and, 5.3 s later, rolls the saws; "warp" warps the hero.
class SceneEvents_100 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_100)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ButtonsPressed, "Buttons_Pressed", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  SKV_CUSTOM_EVENT(trigger_7);
  SKV_CUSTOM_EVENT(warp);

 private:
  // Button k: counted, a shake of `intensity` renewed every second while the count is
  // k, the hero's running speed cut to `speed`.
  void button(double k, double intensity, double speed);
};

// The secret level: its achievement once per saved game, the camera on the hero, and
// eight triggers that move scenery, saws, a spring and the door in pixel runs.
class SceneEvents_105 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_105)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Spike, "Spike", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos1, "xPos_1", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _xPos2, "xPos_2", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos2, "yPos_2", 0);

  void init() override;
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
};

// Versus: blocks blink away at random tile positions; each trigger makes a random
// column vanish and is re-armed two seconds later.
class SceneEvents_106 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_106)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // The column drawn from first to last vanishes; two seconds later the zones of
  // `triggerType` and the switches of one half of the scene are re-armed.
  void vanishColumn(std::int32_t first, std::int32_t last, ActorTypeId triggerType, bool leftHalf);
};

// Versus: two saws race in from the sides and are put back; re-armed until easy mode.
class SceneEvents_108 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_108)
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Versus: a stream of saws from the left, slower in easy mode; trigger 1 pulses them.
class SceneEvents_109 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_109)
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// Versus: the springs at y 48 step aside and back; the doors change sides.
class SceneEvents_110 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_110)
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Versus: four saws swing 48 pixels at random pauses, at half speed after 30 s; both
// heroes wrap round the screen.
class SceneEvents_111 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_111)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HeroP1, "Hero_P1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HeroP2, "Hero_P2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifted, "Shifted", false);
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw1, "Saw_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw2, "Saw_2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw3, "Saw_3", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw4, "Saw_4", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Saw5, "Saw_5", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw1Left, "Saw_1_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw2Left, "Saw_2_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw3Left, "Saw_3_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw4Left, "Saw_4_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw5Left, "Saw_5_Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw1Moving, "Saw_1_Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw2Moving, "Saw_2_Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw3Moving, "Saw_3_Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw4Moving, "Saw_4_Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Saw5Moving, "Saw_5_Moving", false);
  SKV_SCRIPT_ATTRIBUTE(double, _SawSpeed, "Saw_Speed", 0);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  // One saw's turn: unless it swings, a pause, then 48 steps the other way from its
  // last swing. Each step moves the saw the field holds when it runs.
  void swing(ActorRef& saw, bool& left, bool& moving);
};

// Versus: every coin gets a look-alike partner; the triggers swap two rows.
class SceneEvents_112 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_112)

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // Pieces at `rising` go up 18 pixels and those at `sinking` down 18; 3 s later the
  // zones of `triggerType` and the switches at `switchY` are re-armed.
  void swapRows(double rising, double sinking, ActorTypeId triggerType, double switchY);
};

// Versus: platforms run sideways, wrap at the sides and turn every 4 s; the triggers
// throw the saws of one half across.
class SceneEvents_113 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_113)
  SKV_SCRIPT_ATTRIBUTE(bool, _Reversed, "Reversed", false);
  SKV_SCRIPT_ATTRIBUTE(double, _PlatformSpeed, "Platform_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(reverse);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // The saws of one half slide 13 tiles across and are put at `home` after 2 s; the
  // re-arm of the zones of `triggerType` then.
  void throwSaws(bool leftHalf, double home, ActorTypeId triggerType);
};

// Versus: the heroes fade out right of x 72 in the upper part; trigger 1 makes the
// blocks at y 160 hop, trigger 2 shows the players below y 144.
class SceneEvents_115 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_115)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// Versus: both heroes jump every 200 ms; trigger 1 makes blocks hop; in easy mode four
// blocks sink.
class SceneEvents_116 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_116)
  SKV_SCRIPT_ATTRIBUTE(bool, _P1CanJump, "P1_Can_Jump", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _P2CanJump, "P2_Can_Jump", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Once trigger 1 has come the balls follow the hero and wear down the fake tiles they
// hit, a hit counted at most every 250 ms; trigger 2 slides the doors in.
class SceneEvents_117 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_117)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BallFollowing, "Ball_Following", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _BallCollidedWFakeTile, "Ball_Collided_W_Fake_Tile", false);
  SKV_SCRIPT_ATTRIBUTE(double, _HitsFakeTile, "Hits_Fake_Tile", 0);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_BallHitsFakeTile(Ref<Collision> event);
  SKV_METHOD(_event_BallHitsFakeTile);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
};

// The falling blocks get their own pull and are sent down; trigger 1 slides scenery.
class SceneEvents_118 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_118)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Trigger1Occurred, "Trigger_1_Occurred", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);
};

// Versus: rising blocks every second at random columns, fewer in easy mode; each
// trigger releases three more.
class SceneEvents_121 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_121)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // A block of the type rising from y 224 at a column from first to last.
  void release(ActorTypeId type, std::int32_t first, std::int32_t last);
  // Three blocks 609, then the re-arm of `triggerType` and the switch at `switchX`.
  void volley(std::int32_t first, std::int32_t last, ActorTypeId triggerType, double switchX);
};

// Versus: a stream of saws from the right, slower in easy mode; trigger 1 pulses them.
class SceneEvents_122 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_122)
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
};

// Versus: upside-down pieces drop every second at random columns, fewer in easy mode;
// each trigger drops three more.
class SceneEvents_123 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_123)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);

 private:
  // A piece of the type dropping from y -16 at a column from first to last, turned.
  void drop(ActorTypeId type, std::int32_t first, std::int32_t last);
  // Three pieces 609, then the re-arm of `triggerType` and the switch at `switchX`.
  void volley(std::int32_t first, std::int32_t last, ActorTypeId triggerType, double switchX);
};

// Versus: from 3 s on the players' running speed switches every second between 3 and
// 20; trigger 1 makes the saws at 208 and 304 hop towards each other; in easy mode two
// blocks sink.
class SceneEvents_124 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_124)
  SKV_SCRIPT_ATTRIBUTE(FixtureField, _CollisionShape, "Collision_Shape", {});
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeForEasyMode, "Time_For_Easy_Mode", false);

  void init() override;
  SKV_CUSTOM_EVENT(trigger_1);

 private:
  void speedTick();
};

}  // namespace scripts
