// Construction and beginning: the order of the start-up calls, the display tree,
// the run fields, the game attributes and scene messages.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "box2D/common/math/B2Vec2.h"
#include "runtime/Registry.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/scene/Layer.h"

namespace enginetest {

using runtime::ArrayRef;
using runtime::Dynamic;
using runtime::MapRef;
using zorbyne::Engine;
using zorbyne::EngineStatics;

TEST_F(EngineTest, StartUpSequence) {
  start(true, {std::make_shared<RecordingExtension>(ev)});
  EXPECT_EQ(ev, (Events{"ext.initialize", "ext.loadScene 61"}));
  EXPECT_TRUE(zorbyne::Input::_enabled);
  for (auto [name, code] : {std::pair{"iSHIFT", 16}, {"iCTRL", 17}, {"iCOMMAND", 15}}) {
    auto keys = zorbyne::Input::getKeys(name);
    ASSERT_TRUE(keys) << name;
    EXPECT_EQ(*keys, std::vector<std::int32_t>{code}) << name;
  }
  ASSERT_NE(engine->content, nullptr);
  EXPECT_NE(engine->world, nullptr);
  EXPECT_EQ(zorbyne::behavior::Script::engine, engine.get());
  EXPECT_EQ(Engine::engine, engine.get());
  EXPECT_TRUE(EngineStatics::started);
  EXPECT_TRUE(engine->sceneInitialized);
  EXPECT_EQ(engine->sceneToEnter, 61);
  EXPECT_EQ(engine->scene->ID, 61);
  EXPECT_TRUE(engine->isFullScreen);
  EXPECT_TRUE(window->__fullscreen);
  EXPECT_FALSE(root->mouseChildren);
  // The root hears no mouse events of its own; the input's gesture agent turns its
  // mouse events back on for swipes.
  EXPECT_EQ(engine->shakeIntensity, 0.01);
  EXPECT_EQ(engine->lastTime, 1000.0);
  // Headless there is no GL context: a warning, and the game goes on.
  EXPECT_EQ(logged, (std::vector<std::string>{"new: WARNING: Unexpectedly running without a GL context."}));
}

TEST_F(EngineTest, GlContextTypesGiveNoWarning) {
  for (const char* type : {"opengl", "opengles", "webgl"}) {
    logged.clear();
    zorbyne::Config::startInFullScreen = false;
    window = std::make_unique<zorbyne::HeadlessWindow>(1281, 720, 1920, 1080, type);
    zorbyne::Universal::initWindow(window.get());
    root = std::make_shared<zorbyne::Universal>();
    window->stage().addChild(root);
    engine = std::make_unique<Engine>(root, std::vector<std::shared_ptr<zorbyne::Extension>>{});
    EXPECT_TRUE(logged.empty()) << type;
    engine.reset();
    Engine::resetStatics();
  }
}

TEST_F(EngineTest, DisplayTreeBackToFront) {
  start();
  std::vector<std::string> names;
  for (const auto& c : root->children()) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Color Layer", "Master", "HUD Layer", "Transition Layer", "Debug Layer",
                                             "Shader Layer", "Mask Layer"}));
  EXPECT_EQ(engine->hudLayer->ID, -1);
  EXPECT_EQ(engine->hudLayer->layerName, "__hud__");
  EXPECT_EQ(root->children().back(), root->maskLayer);
}

TEST_F(EngineTest, RunFieldsFromTheScreen) {
  start();  // full screen on a 1920 x 1080 display: 427 x 240 logical
  EXPECT_EQ(EngineStatics::screenWidth, 427);
  EXPECT_EQ(EngineStatics::screenWidthHalf, 213);
  EXPECT_EQ(EngineStatics::screenHeight, 240);
  EXPECT_EQ(EngineStatics::screenHeightHalf, 120);
  EXPECT_EQ(EngineStatics::SCALE, 4.0);
  ASSERT_EQ(engine->channels.size(), 32u);
  EXPECT_EQ(runtime::toInt(engine->channels[31]->getFieldByName("channelNum")), 31);
  EXPECT_EQ(engine->stats, nullptr);  // showConsole is false
  EXPECT_EQ(EngineStatics::toPhysicalUnits(25), 2.5);
  EXPECT_EQ(EngineStatics::toPixelUnits(2.5), 25);
}

TEST_F(EngineTest, SimplePhysicsModeHasNoWorld) {
  zorbyne::Config::loadFromString(R"({"physicsMode": "SIMPLE_PHYSICS", "stageWidth": 427,
                                      "stageHeight": 240, "gameScale": 3, "initSceneID": 61})",
                                  false);
  start(false);
  EXPECT_TRUE(EngineStatics::NO_PHYSICS);
  EXPECT_EQ(engine->world, nullptr);
  EXPECT_EQ(EngineStatics::debugDrawer, nullptr);
}

TEST_F(EngineTest, StatsOverlayAtTopRight) {
  start(false);
  engine->setStatsVisible(true);
  engine->setStatsVisible(true);
  ASSERT_NE(engine->stats, nullptr);
  int overlays = 0;
  for (const auto& c : window->stage().children()) overlays += c == engine->stats;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(engine->stats->x, window->stage().stageWidth() - engine->stats->getWidth());
  engine->setStatsVisible(false);
  EXPECT_EQ(engine->stats, nullptr);
  engine->setStatsVisible(false);
}

TEST_F(EngineTest, GameAttributesByName) {
  start(false);
  engine->setGameAttribute("X", 5);
  EXPECT_EQ(runtime::toInt(engine->getGameAttribute("X")), 5);
  EXPECT_TRUE(engine->getGameAttribute("Nope").isNull());
  EXPECT_EQ(engine->getGameAttributes(), engine->gameAttributes);
  EXPECT_EQ(engine->getSavableAttributes(), engine->savableAttributes);
}

TEST_F(EngineTest, FieldsAndMethodsByName) {
  start(false);
  EXPECT_EQ(runtime::toNumber(engine->getFieldByName("shakeIntensity")), 0.01);
  engine->setFieldByName("physicalWidth", 12);
  EXPECT_EQ(runtime::toNumber(engine->callMethod("getPhysicalWidth")), 12.0);
  engine->callMethod("setGameAttribute", {"A", 7});
  EXPECT_EQ(runtime::toInt(engine->callMethod("getGameAttribute", {"A"})), 7);
  // A missing argument counts as 0 / false / null.
  engine->callMethod("shakeScreen", {});
  EXPECT_EQ(engine->shakeTimer, 0);
  EXPECT_TRUE(engine->isShaking);
  const runtime::ClassInfo& c = Engine::staticClass();
  EXPECT_EQ(runtime::toInt(c.getStatic("STEP_SIZE")), 10);
  EXPECT_TRUE(c.setStatic("STEP_SIZE", 20));
  EXPECT_EQ(EngineStatics::STEP_SIZE, 20);
  EXPECT_EQ(runtime::toText(c.getStatic("INTERNAL_SHIFT")), "iSHIFT");
  EXPECT_EQ(runtime::toNumber(c.callStatic("toPixelUnits", {"1.5"})), 15.0);
  // The script calls reach the engine by name as well.
  const runtime::ClassInfo& script = zorbyne::behavior::Script::staticClass();
  ASSERT_NE(engine->camera, nullptr);
  EXPECT_EQ(zorbyne::behavior::Script::getCamera(), engine->camera);
  EXPECT_EQ(script.callStatic("getCamera").getObject(), engine->camera);
  script.callStatic("startShakingScreen", {});
  EXPECT_EQ(engine->shakeTimer, 500);
  EXPECT_EQ(engine->shakeIntensity, 0.05);
}

// The engine's names, as its declaration lists them.
// clang-format off
const std::vector<std::string> kEngineStatics = {
    "STEP_SIZE",      "MS_PER_SEC",      "INTERNAL_SHIFT",     "INTERNAL_CTRL",    "INTERNAL_COMMAND",
    "NO_PHYSICS",     "DEBUG_DRAW",      "IMG_BASE",           "SCALE",            "engine",
    "landscape",      "limitCameraToScene", "cameraX",         "cameraY",          "screenScaleX",
    "screenScaleY",   "unzoomedScaleX",  "unzoomedScaleY",     "screenOffsetX",    "screenOffsetY",
    "screenWidth",    "screenHeight",    "sceneWidth",         "sceneHeight",      "screenWidthHalf",
    "screenHeightHalf", "paused",        "started",            "inFocus",          "physicsScale",
    "preservePadding", "paddingLeft",    "paddingRight",       "paddingTop",       "paddingBottom",
    "elapsedTime",    "timeScale",       "totalElapsedTime",   "debugDrawer",      "stage",
    "am"};
const std::vector<std::string> kEngineFields = {
    "zoomMultiplier", "isHUDZoomable", "world", "gravityX", "gravityY", "physicalWidth", "physicalHeight", "leave",
    "enter", "sceneToEnter", "shakeTimer", "shakeIntensity", "isShaking", "scene", "camera", "sceneInitialized",
    "channels", "tasks", "regions", "terrainRegions", "joints", "root", "colorLayer", "master", "hudLayer",
    "transitionLayer", "debugLayer", "g", "extensions", "groups", "reverseGroups", "allActors", "nextID",
    "actorsOfType", "recycledActorsOfType", "actorsToCreateInNextScene", "layers", "layersByName",
    "interactiveLayers", "backgroundLayers", "dynamicTiles", "animatedTiles", "topLayer", "bottomLayer",
    "middleLayer", "layersToDraw", "tileUpdated", "loadedAtlases", "atlasesToLoad", "atlasesToUnload",
    "actorsToCreate", "gameAttributes", "savableAttributes", "behaviors", "lastTime", "acc", "mx", "my",
    "collisionPairs", "disableCollisionList", "keyPollOccurred", "whenKeyPressedEvents", "whenAnyKeyPressed",
    "whenAnyKeyReleased", "whenAnyGamepadPressed", "whenAnyGamepadReleased", "whenTypeGroupCreatedEvents",
    "whenTypeGroupKilledEvents", "whenTypeGroupPositionStateChangedEvents", "whenCollidedEvents",
    "whenSoundEndedEvents", "whenChannelEndedEvents", "whenUpdated", "whenDrawing", "whenMousePressed",
    "whenMouseReleased", "whenMouseMoved", "whenMouseDragged", "whenPaused", "whenFullscreenChanged",
    "whenScreenSizeChanged", "whenGameScaleChanged", "whenSwiped", "whenMTStarted", "whenMTDragged", "whenMTEnded",
    "whenFocusChanged", "shaderLayer", "shaders", "isFullScreen", "ignoreResize", "stats"};
// clang-format on
// Null on a started engine whose first scene has loaded and started its actors.
const std::vector<std::string> kNullWhileRunning = {"leave", "enter", "actorsToCreate", "shaders", "stats"};

TEST_F(EngineTest, EveryFieldAndStaticAnswersByNameInDeclarationOrder) {
  EngineStatics::am = &Engine::staticClass();
  start(false);
  EXPECT_EQ(engine->fieldNames(), kEngineFields);
  const runtime::ClassInfo& c = Engine::staticClass();
  std::vector<std::string> statics;
  for (const auto& s : c.statics()) statics.push_back(s.name);
  statics.resize(kEngineStatics.size());
  EXPECT_EQ(statics, kEngineStatics);
  auto expectNull = [](const std::string& name) {
    return std::find(kNullWhileRunning.begin(), kNullWhileRunning.end(), name) != kNullWhileRunning.end();
  };
  for (const std::string& name : kEngineFields)
    EXPECT_EQ(engine->getFieldByName(name).isNull(), expectNull(name)) << name;
  for (const std::string& name : kEngineStatics) EXPECT_EQ(c.getStatic(name).isNull(), expectNull(name)) << name;

  // Values of classes outside reflection come back as themselves.
  EXPECT_EQ(runtime::Handle::get<platform::display::Sprite>(engine->getFieldByName("master")), engine->master.get());
  EXPECT_EQ(runtime::Handle::get<zorbyne::models::scene::Layer>(engine->getFieldByName("hudLayer")),
            engine->hudLayer.get());
  EXPECT_EQ(runtime::Handle::get<const runtime::ClassInfo>(c.getStatic("am")), &Engine::staticClass());
  EXPECT_EQ(runtime::Handle::get<platform::display::Stage>(c.getStatic("stage")), EngineStatics::stage);
  // Two reads of one value are the same object.
  Dynamic world = engine->getFieldByName("world");
  EXPECT_TRUE(runtime::equals(world, engine->getFieldByName("world")));
  EXPECT_EQ(world.getObject()->getClass().name(), "box2D.dynamics.B2World");

  // The scene's tables are read where they live, in the scene content.
  engine->content->nextID = 7;
  EXPECT_EQ(runtime::toInt(engine->getFieldByName("nextID")), 7);
  engine->setFieldByName("gravityY", 3);
  EXPECT_EQ(engine->content->gravityY, 3.0);
  ArrayRef tasks = engine->getFieldByName("tasks").getArray();
  EXPECT_TRUE(tasks->empty());
  engine->addTask(task("t", 10, false));
  EXPECT_EQ(engine->getFieldByName("tasks").getArray()->size(), 1u);
  MapRef layers = engine->getFieldByName("layers").getMap();
  EXPECT_EQ(layers->size(), engine->content->allLayers.size());
  EXPECT_EQ(engine->getFieldByName("whenUpdated").getObject(), engine->whenUpdated.get());

  // Wrong names: null on reads, the framework's error on writes and calls.
  EXPECT_TRUE(engine->getFieldByName("WORLD").isNull());
  try {
    engine->setFieldByName("nope", 1);
    FAIL();
  } catch (const runtime::InvalidField& e) {
    EXPECT_STREQ(e.what(), "Invalid field:nope");
  }
  EXPECT_THROW(engine->callMethod("nope"), runtime::NullObjectReference);
  EXPECT_TRUE(c.getStatic("nope").isNull());
  EXPECT_FALSE(c.setStatic("nope", 1));
  EngineStatics::am = nullptr;
}

// The scene's tables read by name are fresh copies: each read is a new one, what a
// script does to it reaches no table of the scene, and a write by name is refused.
TEST_F(EngineTest, TheScenesTablesReadByNameAreFreshCopiesThatRefuseAWrite) {
  start(false);
  for (const char* name : {"allActors", "layers", "groups", "actorsOfType", "layersByName"}) {
    SCOPED_TRACE(name);
    Dynamic first = engine->getFieldByName(name), second = engine->getFieldByName(name);
    ASSERT_TRUE(first.isMap());
    EXPECT_NE(first.getMap().get(), second.getMap().get());
    const auto size = first.getMap()->size();
    first.getMap()->set("script's", 1);
    EXPECT_EQ(engine->getFieldByName(name).getMap()->size(), size);
    EXPECT_THROW(engine->setFieldByName(name, Dynamic(runtime::makeMap())), runtime::InvalidField);
    EXPECT_EQ(engine->getFieldByName(name).getMap()->size(), size);
  }
  EXPECT_EQ(engine->getFieldByName("layers").getMap()->size(), engine->content->allLayers.size());
}

// The physics classes take no part in reflection: the world read by name is a handle
// that answers no field, method or write by name.
TEST_F(EngineTest, ThePhysicsWorldByNameAnswersNothingByName) {
  start(false);
  Dynamic world = engine->getFieldByName("world");
  ASSERT_TRUE(world.isObject());
  runtime::Object& w = *world.getObject();
  EXPECT_TRUE(w.getClass().fields().empty());
  EXPECT_TRUE(w.getClass().methods().empty());
  for (const char* name : {"gravity", "m_gravity", "bodyCount", "step"}) {
    EXPECT_TRUE(w.getFieldByName(name).isNull()) << name;
    EXPECT_ANY_THROW(w.setFieldByName(name, 1)) << name;
  }
  EXPECT_ANY_THROW(w.callMethod("step", {0.01, 3, 3}));
}

TEST_F(EngineTest, VectorsConvertInPlace) {
  box2D::common::math::B2Vec2 v(25, -40);
  EXPECT_EQ(Engine::vToPhysicalUnits(&v), &v);
  EXPECT_EQ(v.x, 2.5);
  EXPECT_EQ(v.y, -4.0);
  EXPECT_EQ(Engine::vToPixelUnits(&v), &v);
  EXPECT_EQ(v.x, 25.0);
  EXPECT_EQ(v.y, -40.0);
  EXPECT_THROW(Engine::vToPhysicalUnits(nullptr), runtime::NullObjectReference);
  EXPECT_THROW(Engine::vToPixelUnits(nullptr), runtime::NullObjectReference);
  // By name: the same vector comes back; a missing one is the null access error.
  const runtime::ClassInfo& c = Engine::staticClass();
  Dynamic given = runtime::Handle::of(&v);
  Dynamic back = c.callStatic("vToPhysicalUnits", {given});
  EXPECT_EQ(runtime::Handle::get<box2D::common::math::B2Vec2>(back), &v);
  EXPECT_EQ(v.x, 2.5);
  EXPECT_THROW(c.callStatic("vToPixelUnits", {}), runtime::NullObjectReference);
  EngineStatics::physicsScale = 32;
  Engine::vToPixelUnits(&v);
  EXPECT_EQ(v.x, 80.0);
  EngineStatics::physicsScale = 10;
}

// The statics a script writes by name are the ones the models and the drawing read
// through the small header.
TEST_F(EngineTest, StaticsByNameAreTheOnesTheModelsRead) {
  const runtime::ClassInfo& c = Engine::staticClass();
  ASSERT_TRUE(c.setStatic("SCALE", 2.0));
  ASSERT_TRUE(c.setStatic("screenWidth", 300));
  ASSERT_TRUE(c.setStatic("physicsScale", 20.0));
  EXPECT_EQ(zorbyne::EngineStatics::SCALE, 2.0);
  EXPECT_EQ(zorbyne::models::ActorEngine::scaledScreenWidth(), 600);
  EXPECT_EQ(zorbyne::EngineStatics::toPhysicalUnits(50), 2.5);
  zorbyne::EngineStatics::cameraX = 12;
  EXPECT_EQ(runtime::toNumber(c.getStatic("cameraX")), 12.0);
  Engine::resetStatics();
}

// A start-up stand-in whose reload records the order of its steps.
struct FakeStartup {
  SKV_STATIC_CLASS(FakeStartup, "test.FakeStartup")
  static inline runtime::ArrayRef reloadListeners = runtime::makeArray();
  SKV_STATIC(reloadListeners);
  static inline std::vector<std::string>* out = nullptr;
  static void reloadGame() {
    for (const auto& l : *reloadListeners) l.call();
    out->push_back("statics reset " + std::to_string(EngineStatics::STEP_SIZE));
  }
  SKV_STATIC(reloadGame);
};

TEST_F(EngineTest, ReloadListenersRunBeforeStaticsReset) {
  start(false);
  EngineStatics::am = &FakeStartup::staticClass();
  FakeStartup::out = &ev;
  FakeStartup::reloadListeners->clear();
  Engine::addReloadListener(recorder(ev, "listener 1"));
  Engine::addReloadListener(recorder(ev, "listener 2"));
  ev.clear();
  Engine::reloadGame();
  EXPECT_EQ(ev, (Events{"listener 1", "listener 2", "statics reset 10"}));
}

TEST_F(EngineTest, ResetStaticsUnhooksAndKeepsSomeSettings) {
  start(false);
  engine->whenUpdated->add(recorder(ev, "updated"));
  EngineStatics::limitCameraToScene = false;
  EngineStatics::STEP_SIZE = 25;
  Engine::resetStatics();
  EXPECT_EQ(Engine::engine, nullptr);
  EXPECT_EQ(EngineStatics::STEP_SIZE, 10);
  EXPECT_EQ(EngineStatics::SCALE, 1.0);
  EXPECT_FALSE(EngineStatics::limitCameraToScene);
  EngineStatics::limitCameraToScene = true;
  // The old engine no longer hears frames.
  ev.clear();
  frame(50);
  EXPECT_TRUE(ev.empty());
}

}  // namespace enginetest

namespace enginetest {

class ThrowingExtension : public zorbyne::Extension {
 public:
  void loadScene(zorbyne::models::Scene*) override { throw runtime::InvalidCast(); }
};

TEST_F(EngineTest, FailedStartLeavesNoEngineBehind) {
  EXPECT_THROW(start(true, {std::make_shared<ThrowingExtension>()}), runtime::InvalidCast);
  EXPECT_EQ(Engine::engine, nullptr);
  EXPECT_EQ(engine, nullptr);
  frame(15);  // no handler of the failed engine is left on the stage
  window->stage().setFocus(false);
  window->onRestore.dispatch();
}

}  // namespace enginetest

namespace enginetest {

constexpr const char* kEngineClass = "com.zorbyne.Engine";

// Created by name with (root, extensions), the engine is constructed as the start-up
// constructs it: it is the game's engine, has begun the first scene and hears frames.
TEST_F(EngineTest, CreatedByNameWithRootAndExtensions) {
  runtime::Registry registry;
  registry.add<Engine>();
  ASSERT_NE(registry.find(kEngineClass), nullptr);
  EXPECT_TRUE(registry.find(kEngineClass)->canCreate());
  makeRoot(false);
  auto ext = std::make_shared<RecordingExtension>(ev);
  runtime::ObjectRef made = registry.create(kEngineClass, {Dynamic(root), Dynamic(runtime::makeArray({ext}))});
  auto* e = dynamic_cast<Engine*>(made.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Engine::engine, e);
  EXPECT_TRUE(EngineStatics::started);
  EXPECT_EQ(e->root, root);
  ASSERT_EQ(e->extensions.size(), 1u);
  EXPECT_EQ(e->extensions[0], ext);
  EXPECT_EQ(ev, (Events{"ext.initialize", "ext.loadScene 61"}));
  ASSERT_NE(e->scene, nullptr);
  EXPECT_EQ(e->scene->ID, 61);
  ev.clear();
  frame(35);
  EXPECT_EQ(count("ext.preSceneUpdate"), 3u);
  made.reset();
  EXPECT_EQ(Engine::engine, nullptr);
}

// Without a root there is nothing to build under: the creation fails with the null
// access error and leaves no engine behind.
TEST_F(EngineTest, CreatedByNameWithoutARootFails) {
  runtime::Registry registry;
  registry.add<Engine>();
  makeRoot(false);
  EXPECT_THROW(registry.create(kEngineClass), runtime::NullObjectReference);
  EXPECT_EQ(Engine::engine, nullptr);
  EXPECT_FALSE(EngineStatics::started);
}

// Created empty, the constructor does not run: the fields keep their initial values,
// nothing is hooked and no scene begins, yet the fields answer by name.
TEST_F(EngineTest, CreatedEmptyByNameRunsNoConstructor) {
  runtime::Registry registry;
  registry.add<Engine>();
  makeRoot(true);
  runtime::ObjectRef made = registry.createEmpty(kEngineClass);
  auto* e = dynamic_cast<Engine*>(made.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Engine::engine, nullptr);
  EXPECT_FALSE(EngineStatics::started);
  EXPECT_EQ(e->root, nullptr);
  EXPECT_EQ(e->scene, nullptr);
  EXPECT_EQ(e->shaderLayer, nullptr);
  EXPECT_EQ(e->gameAttributes, nullptr);
  EXPECT_FALSE(e->isFullScreen);  // the configuration asks for full screen; nothing read it
  EXPECT_EQ(e->zoomMultiplier, 1.0);
  EXPECT_TRUE(logged.empty()) << "the GL check of the constructor ran";
  e->setFieldByName("physicalWidth", 12);
  EXPECT_EQ(runtime::toNumber(e->callMethod("getPhysicalWidth")), 12.0);
  EXPECT_TRUE(e->getFieldByName("gravityX").isNull());  // no scene to read it from
  frame(10);                                            // the stage has no handler of it
  EXPECT_TRUE(ev.empty());
  // A class without an empty constructor is not created empty.
  registry.add<zorbyne::Extension>();
  EXPECT_EQ(registry.createEmpty("com.zorbyne.Extension"), nullptr);
  EXPECT_EQ(registry.createEmpty("com.zorbyne.Nothing"), nullptr);
}

class FullRecordingExtension : public RecordingExtension {
 public:
  explicit FullRecordingExtension(Events& ev) : RecordingExtension(ev), ev_(ev) {}
  void reloadGame() override { ev_.push_back("ext.reloadGame"); }

 private:
  Events& ev_;
};

// Every hook of an extension is reached by name, in the order the class declares them.
TEST_F(EngineTest, EveryExtensionHookAnswersByName) {
  start(false);
  const runtime::ClassInfo& c = zorbyne::Extension::staticClass();
  std::vector<std::string> names;
  for (const runtime::MethodInfo& m : c.methods()) names.push_back(m.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"initialize", "loadScene", "preSceneUpdate", "cleanupScene", "reloadGame"}));
  ASSERT_NE(c.findMethod("loadScene"), nullptr);
  EXPECT_EQ(c.findMethod("loadScene")->arity, 1);

  FullRecordingExtension ext(ev);
  ev.clear();
  for (const std::string& name : names) ext.callMethod(name, {Dynamic(engine->scene)});
  EXPECT_EQ(ev,
            (Events{"ext.initialize", "ext.loadScene 61", "ext.preSceneUpdate", "ext.cleanupScene", "ext.reloadGame"}));
  // The base's hooks do nothing, by name as well.
  zorbyne::Extension base;
  for (const std::string& name : names) EXPECT_NO_THROW(base.callMethod(name, {Dynamic(engine->scene)})) << name;
}

}  // namespace enginetest
