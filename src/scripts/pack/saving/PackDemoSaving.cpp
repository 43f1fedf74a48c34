// The save point of the pack's demo scenes: a control saves the game, another loads
// it back in the scene it was saved in.
#include "scripts/pack/saving/PackDemoSaving.h"

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

// A load switches to the saved scene first and loads there, in this set-up, which
// runs before the scene's other behaviours: they all start from the loaded state,
// and nothing of the scene left behind writes over it.
void PackDemoSaving::init() {
  if (asBoolean(gameAttribute(LOADING))) {
    Script::loadGame(DEMO_SAVE, Dynamic());
    setGameAttribute(LOADING, false);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

void PackDemoSaving::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (!_SaveControl.isNull() && Script::isKeyPressed(_SaveControl.str())) _customEvent_SaveGame();
  if (!_LoadControl.isNull() && Script::isKeyPressed(_LoadControl.str())) _customEvent_LoadGame();
}

// The scene and its actors store what they keep in game attributes first.
void PackDemoSaving::_customEvent_SaveGame() {
  for (std::size_t i = 0; i < sizeOf(_SceneEvents); ++i) shoutSceneEvent(textOf(elementAt(_SceneEvents, i)));
  for (const auto& type : Script::getAllActorTypes()) {
    if (!type) continue;
    for (Actor& a : liveActorsOfType(ActorTypeId::of(type->ID)))
      for (std::size_t i = 0; i < sizeOf(_ActorEvents); ++i) shoutEvent(a, textOf(elementAt(_ActorEvents, i)));
  }
  setGameAttribute(textOf(_SceneValueName), Script::getCurrentScene());
  Script::setSavable(LOADING, false);
  Script::saveGame(DEMO_SAVE, Dynamic());
}

// The saved scene comes from the saved game: only a scene of the list is gone to.
void PackDemoSaving::_customEvent_LoadGame() {
  const std::string name = textOf(_SceneValueName);
  if (!Script::checkData(DEMO_SAVE, name)) {
    Log::info("Pack demo: nothing saved yet");
    return;
  }
  const Dynamic saved = Script::loadData(DEMO_SAVE, name, Dynamic());
  const std::optional<std::int32_t> scene = wholeNumberIn(saved, 0, 2147483647.0);
  if (!scene || !listContains(_Scenes, Dynamic(*scene))) {
    savedDataWarning("the scene " + name, saved, "not loaded");
    return;
  }
  setUnsavedAttribute(LOADING, true);
  pack::switchScene(*scene, nullptr, nullptr, "Pack demo");
}

void registerPackDemoSaving(runtime::Registry& registry) { registry.addAll<PackDemoSaving>(); }

}  // namespace scripts
