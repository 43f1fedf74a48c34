/*
 * Wires a level scene's input to handler methods and carries out the actions that the level
 * managers share. Key presses pass through six thin handlers into one start check, while the skip
 * and the trap view work on live actors through the flow toolkit. Handlers are bound by name, so a
 * method and its text here must be renamed together.
 */
#include "scripts/flow/LevelSceneManager.h"

#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"

namespace scripts {

using namespace flow;

// This class declares no updating, touch or refresh handlers, so the concrete scene manager has to
// provide methods with exactly these names.
void LevelSceneManager::registerLevelControls() {
  zorbyne::behavior::ScriptHost& engine = engineEvents();
  addListener(engine.whenUpdated, handler("_event_Updating"));
  addListener(engine.whenMTStarted, handler("_event_TouchButtonControls"));
  addListener(engine.whenMTDragged, handler("_event_DragButtonControls"));
  addListener(engine.whenMTEnded, handler("_event_ReleaseButtonControls"));
  const std::pair<const char*, const char*> keys[] = {
      {"r", "_event_Refresh"},        {P1_LEFT, "_event_Keyboard"},     {P1_RIGHT, "_event_Keyboard2"},
      {P1_JUMP, "_event_Keyboard3"},  {P0_JUMP, "_event_Keyboard4"},    {P0_LEFT, "_event_Keyboard5"},
      {P0_RIGHT, "_event_Keyboard6"}, {"2", "_event_ShowTrapsTriggers"}};
  for (const auto& [control, method] : keys) addKeyStateListener(control, handler(method));
}

void LevelSceneManager::started(bool pressed) {
  if (!behaviorEnabled()) return;
  // Releases and later presses change nothing: the flag only goes from false to true here.
  if (pressed && !_GameStarted) _GameStarted = true;
}

void LevelSceneManager::_event_Keyboard(bool pressed, bool) { started(pressed); }
void LevelSceneManager::_event_Keyboard2(bool pressed, bool) { started(pressed); }
void LevelSceneManager::_event_Keyboard3(bool pressed, bool) { started(pressed); }
void LevelSceneManager::_event_Keyboard4(bool pressed, bool) { started(pressed); }
void LevelSceneManager::_event_Keyboard5(bool pressed, bool) { started(pressed); }
void LevelSceneManager::_event_Keyboard6(bool pressed, bool) { started(pressed); }

void LevelSceneManager::_event_ShowTrapsTriggers(bool, bool released) {
  if (!behaviorEnabled() || !released) return;
  if (Script::isKeyDown("Action1")) _customEvent_show_traps_triggers();
}

void LevelSceneManager::_customEvent_color_reset() { colorReset(); }

void LevelSceneManager::_customEvent_skip_level() {
  setGameAttribute("Attempts", 0);
  // The door's corner is left in the two skip attributes, where other scripts can read it by name.
  skipToDoor(_SkipDoorX, _SkipDoorY, {HERO, FLYER});
}

// Groups 3 and 8 at full opacity, the trigger types at half.
void LevelSceneManager::_customEvent_show_traps_triggers() {
  for (GroupId groupId : Groups{3, 8}) {
    for (Actor& a : liveActorsOfGroup(groupId)) {
      // Sent before the drawing and opacity are set, so that these two lines come after the reset.
      shoutTo(a, "color_reset");
      a.enableActorDrawing();
      a.alpha = 1;
    }
  }
  for (ActorTypeId type : triggerTypes_) {
    for (Actor& trigger : liveActorsOfType(type)) {
      trigger.enableActorDrawing();
      trigger.alpha = 0.5;
    }
  }
}

}  // namespace scripts
