// Scenes in code for the menu tests: the actor types of the menus as the content
// declares them (groups, bodies, animations, pausing), and stand-ins for the game
// flow's behaviours the menus talk to: the cursor manager on menu items and the level
// scene manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Registry.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"

namespace menutest {

using gamekit::ActorTypeSpec;
using gamekit::SceneBuilder;

// What the game flow attaches to menu items: the cursor's contact and "Nav_Select"
// become hover and click events on the item's own actor.
class KitCursorManager : public scripts::ActorBase {
  GAME_ACTOR_SCRIPT(KitCursorManager)
  SKV_SCRIPT_ATTRIBUTE(bool, _InZone, "In_Zone", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _WasInZone, "Was_In_Zone", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _CursorType, "Cursor_Type", 749);

  void init() override {
    addListener(self().whenCollided, handler("_event_Touched"));
    addListener(self().whenUpdated, handler("_event_Step"));
  }
  void _event_Touched(scripts::Ref<scripts::Collision> e) {
    if (!behaviorEnabled()) return;
    if (scripts::isOfType(e->otherActor, scripts::ActorTypeId::of(_CursorType)) && !_InZone) {
      _InZone = true;
      self().shout("_customEvent_hover_event", nullptr);
    }
  }
  SKV_METHOD(_event_Touched);
  void _event_Step(double) {
    if (!behaviorEnabled()) return;
    if (isKeyPressed("Nav_Select") && _WasInZone) self().shout("_customEvent_click_event", nullptr);
    _WasInZone = _InZone;
    _InZone = false;
  }
  SKV_METHOD(_event_Step);
};

// The level scene manager's part the pause menu reaches: a field set by name and the
// colour reset.
class KitSceneManager : public scripts::SceneBase {
  GAME_SCENE_SCRIPT(KitSceneManager)
  SKV_SCRIPT_ATTRIBUTE(bool, _TransitioningScenes, "Transitioning_Scenes", false);
  int colourResets = 0;
  void _customEvent_color_reset() { ++colourResets; }
  SKV_METHOD(_customEvent_color_reset);
};

inline void registerStandIns() {
  static bool done = false;
  if (!done) runtime::Registry::global().addAll<KitCursorManager, KitSceneManager>();
  done = true;
}

// An actor type with its own script, named after the type.
inline ActorTypeSpec& scripted(SceneBuilder& s, std::int32_t id) {
  return s.actorType(id).behavior("scripts.ActorEvents_" + std::to_string(id));
}

// A menu item: a static sensor of the menu-button group.
inline ActorTypeSpec& menuItem(SceneBuilder& s, std::int32_t id, std::int32_t w, std::int32_t h,
                               std::vector<std::string> animations) {
  return scripted(s, id).size(w, h).body("static").sensor().group(9).animations(std::move(animations));
}

// A menu item the cursor (749) or the selector (1108) hovers and confirms.
inline ActorTypeSpec& cursorItem(SceneBuilder& s, std::int32_t id, std::int32_t w, std::int32_t h,
                                 std::vector<std::string> animations, std::int32_t cursorType = 749) {
  registerStandIns();
  return menuItem(s, id, w, h, std::move(animations))
      .behavior("scripts.KitCursorManager", {{"Cursor_Type", cursorType}});
}

// The menu cursor: a weightless sensor of the menu-cursor group.
inline ActorTypeSpec& cursor(SceneBuilder& s, std::int32_t id = 749) {
  return scripted(s, id).size(8, 8).sensor().group(10).ignoreGravity().animations({"Default", "B"});
}

// A display that touches nothing.
inline ActorTypeSpec& display(SceneBuilder& s, std::int32_t id, std::int32_t w, std::int32_t h,
                              std::vector<std::string> animations) {
  return scripted(s, id).size(w, h).body("static").physicsMode(1).group(7).animations(std::move(animations));
}

// The curtain panels, which every scene change makes.
inline void panels(SceneBuilder& s) {
  display(s, 710, 440, 136, {"Wide_A", "Wide_B", "Wide_C"}).pausable(false);
  display(s, 712, 440, 140, {"Wide_A", "Wide_B", "Wide_C"}).pausable(false);
  s.sounds({727, 735});
}

// The pause button, the pause menu and the in-level pointer.
inline void pauseMenu(SceneBuilder& s) {
  panels(s);
  display(s, 1067, 16, 16, {"A_Red", "A_Blue", "B"}).pausable(false);
  display(s, 1071, 80, 64, {"Default"}).pausable(false);
  display(s, 1104, 8, 8, {"Default"}).pausable(false);
  for (std::int32_t id : {759, 796, 784}) cursorItem(s, id, 20, 20, {"A_Red", "A_Blue", "B"}, 1108).pausable(false);
  cursor(s, 1108).pausable(false).animations({"Default"});
  display(s, 1069, 8, 8, {"A", "B"}).pausable(false);
}

// A confirm as the cursor manager sends it.
inline void confirm(gamekit::Actor& item) { item.shout("_customEvent_click_event", nullptr); }

// The pointer moved to screen (x, y) and pressed there; the engine reads the pointer
// once a frame, so each part takes two steps.
inline void click(gamekit::Game& game, double x, double y) {
  game.mouseMove(x, y);
  game.step(2);
  game.mouseDown();
  game.step(2);
  game.mouseUp();
}

inline void sceneManager(SceneBuilder& s) {
  registerStandIns();
  s.behavior("scripts.KitSceneManager", {}, "Scene_Manager");
}

}  // namespace menutest
