// The scene scripts of the hubs (49, 174, 241), the unlock-and-erase scene 102, the
// language scene 248, the small curtain scenes (103, 125, 205), the two-player scene
// 107, the graphics-reload scene 54 and the gravity scene 104, and the resize
// behaviour that does nothing.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

// The hub of the game's first part, with its hidden double-click spot.
class SceneEvents_49 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_49)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TempBoolean, "Temp_Boolean", false);

  void init() override;
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
  void _event_PrintGamepadInput(Text input);
  SKV_METHOD(_event_PrintGamepadInput);
};

// The hub of the game's second part.
class SceneEvents_174 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_174)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TempBoolean, "Temp_Boolean", false);

  void init() override;
};

// The hub of the game's third part.
class SceneEvents_241 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_241)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TempBoolean, "Temp_Boolean", false);

  void init() override;
};

// Waiting unlocks the first secret; five clicks in a top corner within 2 s unlock
// everything (left) or erase the progress (right).
class SceneEvents_102 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_102)
  SKV_SCRIPT_ATTRIBUTE(double, _ClickCounter, "Click_Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _AreYouSure, "Are_You_Sure", false);

  void init() override;
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);

 private:
  void countClick();
  void unlockAll();
  void erase();
};

// The eight language buttons.
class SceneEvents_248 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_248)
  SKV_SCRIPT_ATTRIBUTE(double, _ClickCounter, "Click_Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _AreYouSure, "Are_You_Sure", false);

  void init() override;
};

// Scenes that only open the curtain panels, 125 and 205 after centring the camera.
class SceneEvents_103 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_103)
  void init() override;
};
class SceneEvents_125 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_125)
  void init() override;
};
class SceneEvents_205 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_205)
  void init() override;
};

// About half the scenery blocks move 16 pixels to the right.
class SceneEvents_107 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_107)
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _CollisionShape, "Collision_Shape", nullptr);
  void init() override;
};

// Reloads the images of the exit door and of type 600, then goes to the hub.
class SceneEvents_54 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_54)
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _ActorTypesToReset, "Actor_Types_To_Reset", nullptr);
  void init() override;
};

// The first jump switches gravity off and makes the hero fully bouncy.
class SceneEvents_104 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_104)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  void init() override;
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
};

// Settings of a web build that nothing here reads; the behaviour does nothing.
class Design_458_458_HTML5Resize : public SceneBase {
  GAME_SCENE_SCRIPT(Design_458_458_HTML5Resize)
  static inline std::string bgColor = "#FF0000";
  SKV_STATIC(bgColor);
  static inline bool limitToScene = true;
  SKV_STATIC(limitToScene);
  static inline bool screenScaling = true;
  SKV_STATIC(screenScaling);
  static inline std::int32_t portraitCutoff = 0;
  SKV_STATIC(portraitCutoff);
};

}  // namespace scripts
