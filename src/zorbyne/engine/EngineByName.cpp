// The engine's fields and static variables by name, in declaration order. Each name
// reaches its value where it lives: on the engine object, in the scene content (the
// scene's tables, null between scenes) or in the script host (the listener lists).
// The scene's tables are read as fresh views: a by-name write cannot replace them.
#include "zorbyne/engine/Engine.h"

#include <map>
#include <string>
#include <vector>

#include "box2D/dynamics/B2DebugDraw.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/shaders/PostProcess.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

namespace {

using runtime::Dynamic;

// A table keyed by id as a map keyed by the id in decimal.
template <class Table>
Dynamic byID(const Table& table) {
  // The map is built anew on each call, so adding or removing keys in the result leaves the table
  // untouched. An empty table gives an empty map, not null.
  auto out = runtime::makeMap();
  // Keys become text: the entry for id 12 is found under "12", and a negative id keeps its minus
  // sign. As text "10" compares before "2", so a caller that needs numeric order has to turn the
  // keys back into numbers first.
  for (const auto& [id, value] : table) out->set(std::to_string(id), runtime::toDynamic(value));
  return Dynamic(out);
}

// The counterpart of byID for tables whose keys are already strings. The keys go in unchanged,
// with no to_string step, so passing an integer-keyed table here would not give the decimal keys
// that byID promises.
template <class Table>
Dynamic byName(const Table& table) {
  auto out = runtime::makeMap();
  for (const auto& [name, value] : table) out->set(name, runtime::toDynamic(value));
  return Dynamic(out);
}

// For lists the engine holds through a shared_ptr. Callers can tell two cases apart: a pointer
// that is not set reads as null, while a list that exists but has no elements is still converted
// as a list.
template <class List>
Dynamic listOrNull(const std::shared_ptr<List>& list) {
  return list ? runtime::toDynamic(*list) : Dynamic();
}

// A value of the scene content, null while no scene is loaded.
template <class Read>
std::function<Dynamic(Engine&)> inScene(Read read) {
  // The content pointer is tested on every read, not when the name is declared, so one accessor
  // serves every scene the engine loads. The reader is captured by value because the returned
  // function outlives this call. It receives a reference and therefore needs no null check of its
  // own for the content, only for pointers inside it.
  return [read](Engine& e) { return e.content ? read(*e.content) : Dynamic(); };
}

// The address of an inherited member has the type "member of ScriptHost", and template deduction
// does not convert that to "member of Engine" by itself. This helper makes the conversion explicit
// so the listener lists can be declared on an Engine builder. It compiles only while ScriptHost is
// a non-virtual base of Engine.
template <class M>
M Engine::*own(M behavior::ScriptHost::*member) {
  return static_cast<M Engine::*>(member);
}

}  // namespace

// Appends to the caller's vector without clearing it, so names already there stay in front. The
// order is that of the class's field table, which is filled by the declarations in declareByName;
// moving a declaration there moves the name here.
void Engine::listFieldNames(std::vector<std::string>& out) const {
  // The engine's own table repeats the script host's lists in their places.
  for (const runtime::FieldInfo& f : staticClass().fields()) out.push_back(f.name);
}

// Each call ties a text name to a static's address, a member pointer, an accessor or a method. The
// compiler checks the member but not the text, so renaming a member in C++ leaves the by-name
// spelling as it was, and a mistyped string still builds. Use a plain field for what sits on the
// engine itself, and a computed field when the value lives behind the content pointer or must be
// converted on reading.
void Engine::declareByName(runtime::detail::Builder<Engine>& b) {
  // ---- constants and statics ----
  b.staticMember("STEP_SIZE", &STEP_SIZE);
  b.staticMember("MS_PER_SEC", &MS_PER_SEC);
  b.staticMember("INTERNAL_SHIFT", &INTERNAL_SHIFT);
  b.staticMember("INTERNAL_CTRL", &INTERNAL_CTRL);
  b.staticMember("INTERNAL_COMMAND", &INTERNAL_COMMAND);
  b.staticMember("NO_PHYSICS", &NO_PHYSICS);
  b.staticMember("DEBUG_DRAW", &DEBUG_DRAW);
  b.staticMember("IMG_BASE", &IMG_BASE);
  b.staticMember("SCALE", &SCALE);
  // Statics are declared by address, so what is registered is the variable and not the value it
  // holds while this function runs.
  b.staticMember("engine", &engine);
  b.staticMember("landscape", &landscape);
  b.staticMember("limitCameraToScene", &limitCameraToScene);
  b.staticMember("cameraX", &cameraX);
  b.staticMember("cameraY", &cameraY);
  b.staticMember("screenScaleX", &screenScaleX);
  b.staticMember("screenScaleY", &screenScaleY);
  b.staticMember("unzoomedScaleX", &unzoomedScaleX);
  b.staticMember("unzoomedScaleY", &unzoomedScaleY);
  b.staticMember("screenOffsetX", &screenOffsetX);
  b.staticMember("screenOffsetY", &screenOffsetY);
  b.staticMember("screenWidth", &screenWidth);
  b.staticMember("screenHeight", &screenHeight);
  b.staticMember("sceneWidth", &sceneWidth);
  b.staticMember("sceneHeight", &sceneHeight);
  b.staticMember("screenWidthHalf", &screenWidthHalf);
  b.staticMember("screenHeightHalf", &screenHeightHalf);
  b.staticMember("paused", &paused);
  b.staticMember("started", &started);
  b.staticMember("inFocus", &inFocus);
  b.staticMember("physicsScale", &physicsScale);
  b.staticMember("preservePadding", &preservePadding);
  b.staticMember("paddingLeft", &paddingLeft);
  b.staticMember("paddingRight", &paddingRight);
  b.staticMember("paddingTop", &paddingTop);
  b.staticMember("paddingBottom", &paddingBottom);
  b.staticMember("elapsedTime", &elapsedTime);
  b.staticMember("timeScale", &timeScale);
  b.staticMember("totalElapsedTime", &totalElapsedTime);
  b.staticMember("debugDrawer", &debugDrawer);
  b.staticMember("stage", &stage);
  b.staticMember("am", &am);
  b.staticMember("vToPhysicalUnits", &vToPhysicalUnits);
  b.staticMember("vToPixelUnits", &vToPixelUnits);

  // ---- instance fields ----
  b.field("zoomMultiplier", &Engine::zoomMultiplier);
  b.field("isHUDZoomable", &Engine::isHUDZoomable);
  b.field("world", &Engine::world);
  // Unlike the tables, gravity has a setter as well as a getter. The number belongs to the
  // content: between scenes it reads as null even if a script wrote it a moment earlier.
  b.computedField("gravityX", inScene([](SceneContent& c) { return Dynamic(c.gravityX); }),
                  [](Engine& e, const Dynamic& v) {
                    // Without the check, a write between scenes would go through a null pointer.
                    // With it the write is dropped silently: nothing is kept for the next scene.
                    // The setter stores the number in the content and does nothing else; it
                    // touches neither the world nor gravityY.
                    if (e.content) e.content->gravityX = runtime::toNumber(v);
                  });
  // Same rules as gravityX. The two are written independently, so changing both by name takes two
  // writes.
  b.computedField("gravityY", inScene([](SceneContent& c) { return Dynamic(c.gravityY); }),
                  [](Engine& e, const Dynamic& v) {
                    if (e.content) e.content->gravityY = runtime::toNumber(v);
                  });
  b.field("physicalWidth", &Engine::physicalWidth);
  b.field("physicalHeight", &Engine::physicalHeight);
  b.field("leave", &Engine::leave);
  b.field("enter", &Engine::enter);
  b.field("sceneToEnter", &Engine::sceneToEnter);
  b.field("shakeTimer", &Engine::shakeTimer);
  b.field("shakeIntensity", &Engine::shakeIntensity);
  b.field("isShaking", &Engine::isShaking);
  // This is the engine's own scene member. The animatedTiles accessor goes through the content's
  // scene pointer instead, so the two names do not depend on the same variable.
  b.field("scene", &Engine::scene);
  b.field("camera", &Engine::camera);
  b.field("sceneInitialized", &Engine::sceneInitialized);
  b.field("channels", &Engine::channels);
  // The walk leaves a finished task's entry empty until its end: the list without them.
  b.computedField("tasks", [](Engine& e) {
    // A task list that does not exist reads as null, whereas one holding only emptied entries
    // reads as an empty list.
    if (!e.tasks) return Dynamic();
    std::vector<TaskRef> pending;
    // Order is kept but positions are not: stored entries A, empty, B come back as A, B, so B is
    // at index 1 here and at index 2 in the engine's list. Do not use an index from this result on
    // the stored list.
    for (const TaskRef& t : *e.tasks)
      if (t) pending.push_back(t);
    return runtime::toDynamic(pending);
  });
  // No setter is passed for this or the other tables. A region with id 3 is read as the entry "3"
  // of a new map, and taking that entry out of the map does not take the region out of the scene.
  b.computedField("regions", inScene([](SceneContent& c) { return byID(c.regions); }));
  b.computedField("terrainRegions", inScene([](SceneContent& c) { return byID(c.terrainRegions); }));
  b.computedField("joints", inScene([](SceneContent& c) { return byID(c.joints); }));
  b.field("root", &Engine::root);
  b.field("colorLayer", &Engine::colorLayer);
  b.field("master", &Engine::master);
  b.field("hudLayer", &Engine::hudLayer);
  b.field("transitionLayer", &Engine::transitionLayer);
  b.field("debugLayer", &Engine::debugLayer);
  b.field("g", &Engine::g);
  b.field("extensions", &Engine::extensions);
  b.computedField("groups", inScene([](SceneContent& c) { return byID(c.groups); }));
  // There is no second table behind this name: it is derived from groups on each read, so it
  // cannot fall out of step with it. A group stored under id 4 with the name "Enemies" appears as
  // "4" in groups and as "Enemies" here.
  b.computedField("reverseGroups", inScene([](SceneContent& c) {
                    auto out = runtime::makeMap();
                    // Empty entries are skipped because the key is read through the group pointer.
                    // Groups that share a name also share a key, so the result can have fewer
                    // entries than groups.
                    for (const auto& [id, group] : c.groups)
                      if (group) out->set(group->name, Dynamic(group));
                    return Dynamic(out);
                  }));
  b.computedField("allActors", inScene([](SceneContent& c) { return byID(c.allActors); }));
  // The counter is writable, under the same rule as gravity: a write with no content loaded has no
  // effect. The value is converted to an integer before it is stored.
  b.computedField("nextID", inScene([](SceneContent& c) { return Dynamic(c.nextID); }),
                  [](Engine& e, const Dynamic& v) {
                    if (e.content) e.content->nextID = runtime::toInt(v);
                  });
  b.computedField("actorsOfType", inScene([](SceneContent& c) { return byID(c.actorsOfType); }));
  b.computedField("recycledActorsOfType", inScene([](SceneContent& c) { return byID(c.recycledActorsOfType); }));
  // Held by the engine and not by the content, so this name stays readable while no scene is
  // loaded.
  b.field("actorsToCreateInNextScene", &Engine::actorsToCreateInNextScene);
  // The by-name spelling differs from the member: "layers" reads the content's allLayers, keyed by
  // id.
  b.computedField("layers", inScene([](SceneContent& c) { return byID(c.allLayers); }));
  b.computedField("layersByName", inScene([](SceneContent& c) { return byName(c.layersByName); }));
  b.computedField("interactiveLayers",
                  inScene([](SceneContent& c) { return runtime::toDynamic(c.interactiveLayers); }));
  b.computedField("backgroundLayers", inScene([](SceneContent& c) { return runtime::toDynamic(c.backgroundLayers); }));
  b.computedField("dynamicTiles", inScene([](SceneContent& c) { return byName(c.dynamicTiles); }));
  // Two kinds of nothing are kept apart. No content, or content without a scene, reads as null; a
  // scene whose tile list is unset reads as an empty array, so a script can loop over the result
  // whenever a scene is present.
  b.computedField("animatedTiles", inScene([](SceneContent& c) {
                    if (!c.scene) return Dynamic();
                    // A scene without animated tiles has none to list.
                    return c.scene->animatedTiles ? runtime::toDynamic(*c.scene->animatedTiles)
                                                  : Dynamic(runtime::makeArray());
                  }));
  b.computedField("topLayer", inScene([](SceneContent& c) { return runtime::toDynamic(c.topLayer); }));
  b.computedField("bottomLayer", inScene([](SceneContent& c) { return runtime::toDynamic(c.bottomLayer); }));
  b.computedField("middleLayer", inScene([](SceneContent& c) { return runtime::toDynamic(c.middleLayer); }));
  b.computedField("layersToDraw", inScene([](SceneContent& c) { return byID(c.layersToDraw); }));
  b.field("tileUpdated", &Engine::tileUpdated);
  // The atlas tables sit on the engine, so these three skip inScene and give a map even between
  // scenes, empty if there is nothing in them.
  b.computedField("loadedAtlases", [](Engine& e) { return byID(e.loadedAtlases); });
  b.computedField("atlasesToLoad", [](Engine& e) { return byID(e.atlasesToLoad); });
  b.computedField("atlasesToUnload", [](Engine& e) { return byID(e.atlasesToUnload); });
  b.computedField("actorsToCreate", [](Engine& e) { return listOrNull(e.actorsToCreate); });
  b.field("gameAttributes", &Engine::gameAttributes);
  b.field("savableAttributes", &Engine::savableAttributes);
  b.field("behaviors", &Engine::behaviors);
  b.field("lastTime", &Engine::lastTime);
  b.field("acc", &Engine::acc);
  b.field("mx", &Engine::mx);
  b.field("my", &Engine::my);
  // The pairs are a table of tables, and both levels are converted: the entry for first id 2 and
  // second id 5 is reached as "2" and then "5". If the content has no pair table the name reads as
  // null, not as an empty map.
  b.computedField("collisionPairs", inScene([](SceneContent& c) {
                    if (!c.collisionPairs) return Dynamic();
                    auto out = runtime::makeMap();
                    for (const auto& [first, seconds] : *c.collisionPairs)
                      out->set(std::to_string(first), byID(seconds));
                    return Dynamic(out);
                  }));
  b.computedField("disableCollisionList", [](Engine& e) { return listOrNull(e.disableCollisionList); });
  b.field("keyPollOccurred", &Engine::keyPollOccurred);
  // From here to whenFocusChanged the lists are inherited from ScriptHost, so each needs own() to
  // match the Engine builder. Passing the bare member address would leave the template with a
  // different class type.
  b.field("whenKeyPressedEvents", own(&ScriptHost::whenKeyPressedEvents));
  b.field("whenAnyKeyPressed", own(&ScriptHost::whenAnyKeyPressed));
  b.field("whenAnyKeyReleased", own(&ScriptHost::whenAnyKeyReleased));
  b.field("whenAnyGamepadPressed", own(&ScriptHost::whenAnyGamepadPressed));
  b.field("whenAnyGamepadReleased", own(&ScriptHost::whenAnyGamepadReleased));
  b.field("whenTypeGroupCreatedEvents", own(&ScriptHost::whenTypeGroupCreatedEvents));
  b.field("whenTypeGroupKilledEvents", own(&ScriptHost::whenTypeGroupKilledEvents));
  b.field("whenTypeGroupPositionStateChangedEvents", own(&ScriptHost::whenTypeGroupPositionStateChangedEvents));
  b.field("whenCollidedEvents", own(&ScriptHost::whenCollidedEvents));
  b.field("whenSoundEndedEvents", own(&ScriptHost::whenSoundEndedEvents));
  b.field("whenChannelEndedEvents", own(&ScriptHost::whenChannelEndedEvents));
  b.field("whenUpdated", own(&ScriptHost::whenUpdated));
  b.field("whenDrawing", own(&ScriptHost::whenDrawing));
  b.field("whenMousePressed", own(&ScriptHost::whenMousePressed));
  b.field("whenMouseReleased", own(&ScriptHost::whenMouseReleased));
  b.field("whenMouseMoved", own(&ScriptHost::whenMouseMoved));
  b.field("whenMouseDragged", own(&ScriptHost::whenMouseDragged));
  b.field("whenPaused", own(&ScriptHost::whenPaused));
  b.field("whenFullscreenChanged", own(&ScriptHost::whenFullscreenChanged));
  b.field("whenScreenSizeChanged", own(&ScriptHost::whenScreenSizeChanged));
  b.field("whenGameScaleChanged", own(&ScriptHost::whenGameScaleChanged));
  b.field("whenSwiped", own(&ScriptHost::whenSwiped));
  b.field("whenMTStarted", own(&ScriptHost::whenMTStarted));
  b.field("whenMTDragged", own(&ScriptHost::whenMTDragged));
  b.field("whenMTEnded", own(&ScriptHost::whenMTEnded));
  b.field("whenFocusChanged", own(&ScriptHost::whenFocusChanged));
  b.field("shaderLayer", &Engine::shaderLayer);
  b.computedField("shaders", [](Engine& e) { return listOrNull(e.shaders); });
  b.field("isFullScreen", &Engine::isFullScreen);
  b.field("ignoreResize", &Engine::ignoreResize);
  b.field("stats", &Engine::stats);

  // ---- the scene operations, called by name as the other methods are ----
  b.method("addTask", &Engine::addTask);
  // Methods are registered as they are, without the null check that inScene gives the fields. What
  // a call does while no scene is loaded is therefore decided in the method's own body.
  b.method("removeTask", &Engine::removeTask);
  b.method("cameraFollow", &Engine::cameraFollow);
  b.method("setColorBackground", &Engine::setColorBackground);
  b.method("addShader", &Engine::addShader);
  b.method("switchScene", &Engine::switchScene);
  b.method("removeActor", &Engine::removeActor);
  b.method("recycleActor", &Engine::recycleActor);
  b.method("getLayerById", &Engine::getLayerById, {true});
  b.method("getLayerByName", &Engine::getLayerByName, {true});
  b.method("getLayerByOrder", &Engine::getLayerByOrder);
  b.method("getTopLayer", &Engine::getTopLayer);
  b.method("getMiddleLayer", &Engine::getMiddleLayer);
  b.method("getBottomLayer", &Engine::getBottomLayer);
  b.method("getNumberOfLayers", &Engine::getNumberOfLayers);
  b.method("getOrderOfLayer", &Engine::getOrderOfLayer);
  b.method("getNextLayerID", &Engine::getNextLayerID);
  b.method("insertLayer", &Engine::insertLayer);
  b.method("removeLayer", &Engine::removeLayer);
  b.method("moveLayerToOrder", &Engine::moveLayerToOrder);
  b.method("refreshLayers", &Engine::refreshLayers);
  b.method("bringToFront", &Engine::bringToFront);
  b.method("sendToBack", &Engine::sendToBack);
  b.method("bringForward", &Engine::bringForward);
  b.method("sendBackward", &Engine::sendBackward);
  b.method("setLayerScrollFactor", &Engine::setLayerScrollFactor);
  b.method("setScrollFactor", &Engine::setScrollFactor);
  b.method("getNumberOfActorsWithinLayer", &Engine::getNumberOfActorsWithinLayer);
  b.method("moveActorToLayer", &Engine::moveActorToLayer);
  b.method("removeActorFromLayer", &Engine::removeActorFromLayer);
  b.method("getRecycledActorOfType", &Engine::getRecycledActorOfType);
  b.method("getRecycledActorOfTypeOnLayer", &Engine::getRecycledActorOfTypeOnLayer);
  b.method("optimizePool", &Engine::optimizePool);
  b.method("setZoom", &Engine::setZoom, {true});
  b.method("setOffscreenTolerance", &Engine::setOffscreenTolerance);
  b.method("createBoxRegion", &Engine::createBoxRegion);
  b.method("createCircularRegion", &Engine::createCircularRegion);
  b.method("addRegion", &Engine::addRegion);
  b.method("removeRegion", &Engine::removeRegion);
  b.method("nextRegionID", &Engine::nextRegionID);
  b.method("isInRegion", &Engine::isInRegion);
  b.method("createBoxTerrainRegion", &Engine::createBoxTerrainRegion, {1});
  b.method("createCircularTerrainRegion", &Engine::createCircularTerrainRegion, {1});
  b.method("addTerrainRegion", &Engine::addTerrainRegion);
  b.method("removeTerrainRegion", &Engine::removeTerrainRegion);
  b.method("getTerrainRegion", &Engine::getTerrainRegion);
  b.method("nextTerrainRegionID", &Engine::nextTerrainRegionID);
  b.method("getGroupByName", &Engine::getGroupByName);
  // The cast names the exact signature to register. The address of an overloaded method has no
  // single type for the template to deduce, so the overload has to be chosen here; if its
  // parameters or return type change, this line must change with them or it stops compiling.
  b.method("getGroup", static_cast<models::actor::Group* (Engine::*)(std::int32_t, Actor*)>(&Engine::getGroup));
  b.method("nextJointID", &Engine::nextJointID);
  b.method("setGravity", &Engine::setGravity);
}

}  // namespace zorbyne
