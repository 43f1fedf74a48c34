// "Save Actors": actors remembered per scene and made again on the next visit. The
// records live in game attributes, which go into saved games; what they read back is
// checked, since a saved game can be edited: an actor is only made of a type the game
// has, at a place within reach.
#include "scripts/pack/saving/SaveActors.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

namespace {

constexpr const char* BASIC_DATA = "BasicData";
constexpr const char* SOURCE = "Source";
constexpr const char* VALUE = "[Value]";

std::string sceneName() { return Script::getCurrentSceneName(); }

}  // namespace

void Design_669_669_SaveActors::init() {
  _BehaviorSplitValues = newMap();
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

MapRef Design_669_669_SaveActors::savedScenes() { return storedMap(textOf(_SaveSceneGlobalValueName)); }

void Design_669_669_SaveActors::_event_Updated(double) {
  if (!behaviorEnabled() || _Loaded) return;
  _Loaded = true;
  _ActorValuesMap = newMap();
  MapRef scenes = savedScenes();
  const Dynamic mine = scenes->get(sceneName());
  _SavedActorsMap = mapOf(mine);
  if (!_SavedActorsMap) {
    if (!mine.isNull()) {
      savedDataWarning("the saved actors of " + sceneName(), mine, "skipped");
      scenes->remove(sceneName());
    }
    _SavedActorsMap = newMap();
  }
  _customEvent_LoadActors();
}

// Saves and erasures need the scene's map, which the first update takes or makes;
// one that comes before it is logged and dropped.
bool Design_669_669_SaveActors::readyFor(const char* what) {
  if (_SavedActorsMap) return true;
  Log::warn(std::string("Save Actors: ") + what + " before the scene's saved actors were loaded; skipped");
  return false;
}

void Design_669_669_SaveActors::_customBlock_SaveActor(ActorRef actor, MapRef values) {
  if (!readyFor("a save")) return;
  Actor& a = *actor;
  if (!_ActorValuesMap) _ActorValuesMap = newMap();
  _ActorValuesMap->clear();
  const std::string typeName = a.getType() ? a.getType()->name : std::string();
  using runtime::formatNumber;
  _ActorValuesMap->set(BASIC_DATA, typeName + "/" + formatNumber(a.getX()) + "/" + formatNumber(a.getY()) + "/" +
                                       std::to_string(a.getLayerID()));
  if (values) {
    for (const std::string& key : values->keys()) {
      ArrayRef p = split(key, ",");
      _BehaviorSplitValues->set(key, p);
      const std::string source = pieceText(p, 1);
      if (source == VALUE) _ActorValuesMap->set(key, a.getActorValue(pieceText(p, 0)));
      else if (a.hasBehavior(source)) _ActorValuesMap->set(key, a.getValue(source, pieceText(p, 0)));
      _ActorValuesMap->set(key + SOURCE, p);
    }
  }
  _SavedActorsMap->set(a.toString(), std::make_shared<runtime::Map>(*_ActorValuesMap));
  savedScenes()->set(sceneName(), _SavedActorsMap);
}

void Design_669_669_SaveActors::_customBlock_EraseActor(ActorRef actor) {
  if (!readyFor("an erasure")) return;
  _SavedActorsMap->remove(actor->toString());
  savedScenes()->set(sceneName(), _SavedActorsMap);
}

void Design_669_669_SaveActors::_customEvent_ClearScene() {
  if (!readyFor("a clearing")) return;
  _SavedActorsMap->clear();
  savedScenes()->remove(sceneName());
}

void Design_669_669_SaveActors::_customEvent_LoadActors() {
  if (!_SavedActorsMap) return;
  for (const std::string& key : _SavedActorsMap->keys()) loadRecord(_SavedActorsMap->get(key));
  _SavedActorsMap->clear();
  savedScenes()->remove(sceneName());
}

void Design_669_669_SaveActors::loadRecord(const Dynamic& record) {
  MapRef r = mapOf(record);
  if (!r) {
    savedDataWarning("a saved actor", record, "skipped");
    return;
  }
  const Dynamic basic = r->get(BASIC_DATA);
  ArrayRef d = split(basic.isString() ? basic.getString() : std::string(), "/");
  _BehaviorSplitValues->set(BASIC_DATA, d);
  // Only a type the game has is made, at a place that is a number.
  auto type = actorTypeNamed(pieceText(d, 0));
  std::optional<double> x = numberInText(pieceText(d, 1));
  std::optional<double> y = numberInText(pieceText(d, 2));
  std::optional<double> layer = numberInText(pieceText(d, 3));
  if (!basic.isString() || !type || !x || !y || !layer || std::fabs(*x) > FARTHEST_SAVED ||
      std::fabs(*y) > FARTHEST_SAVED || std::fabs(*layer) > 1e9) {
    savedDataWarning("a saved actor's BasicData", basic, "no actor made");
    return;
  }
  // A layer the scene lacks: the front layer, as the engine would take it.
  auto* onLayer =
      dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(runtime::truncToInt32(*layer), false));
  if (!onLayer) savedDataWarning("a saved actor's layer", Dynamic(*layer), "the front layer used");
  Actor* made = onLayer ? Script::createRecycledActorOnLayer(type, *x, *y, onLayer)
                        : Script::createRecycledActor(type, *x, *y, Script::FRONT);
  if (!made) return;
  _ActorValuesMap = std::make_shared<runtime::Map>(*r);
  for (const std::string& key : _ActorValuesMap->keys()) {
    const Dynamic source = _ActorValuesMap->get(key + SOURCE);
    if (source.isNull()) continue;
    ArrayRef p = listOf(source);
    if (!p || sizeOf(p) < 2 || !elementAt(p, 0).isString() || !elementAt(p, 1).isString()) {
      savedDataWarning("the source of the saved value " + key, source, "skipped");
      continue;
    }
    const std::string name = pieceText(p, 0), from = pieceText(p, 1);
    if (from == VALUE) made->setActorValue(name, _ActorValuesMap->get(key));
    else if (made->hasBehavior(from))
      restoreAttribute(*made, from, name, _ActorValuesMap->get(key), "the saved value " + key);
  }
}

}  // namespace scripts
