// The script object by name, the actor and scene bases, and listener registration:
// each kind of listener receives its event's values converted, then null.
#include "BehaviorFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/input/Input.h"

namespace behaviortest {
namespace {

// Drives scripts both through their C++ members and by name, the way script code reaches them, and
// checks that the two agree. A recorder function stores the arguments of its calls in received, so
// a test registers it, dispatches on the event list that the engine, an actor or a region owns,
// and then compares what arrived. The scene behaviour built in SetUp gets its script on the first
// call of levelScript(). Several tests write static members of Script, which outlive a test, so
// they put back or empty what they wrote.
class ScriptTest : public BehaviorTest {
 protected:
  // A script function that records each call's arguments.
  Dynamic recorder() {
    // The function captures the fixture, so it must not be called after the test ends. Each call
    // of recorder() builds a new function value; a test that needs the same listener twice has to
    // keep one in a variable.
    return Dynamic(runtime::makeFunction([this](const Args& a) {
      received.push_back(a);
      return Dynamic();
    }));
  }
  void SetUp() override {
    BehaviorTest::SetUp();
    level = sceneBehavior("Level");
  }
  std::shared_ptr<Behavior> level;
  LevelScript* levelScript() {
    // The script is started at most once here, so repeated calls return the same object and its
    // init does not register its listeners a second time.
    if (!level->script) level->initScript();
    // The cast gives null if the behaviour's script is of another class, and callers use the
    // result without a check.
    return dynamic_cast<LevelScript*>(level->script.get());
  }
  std::vector<Args> received;
};

// The order counts: fieldNames() is compared with this list as a whole, and derived scripts put
// their own names in front of these seven.
const std::vector<std::string> kScriptFields = {"wrapper", "propertyChangeEvents", "equalityPairs", "checkProperties",
                                                "nameMap", "attributeTweens",      "scriptInit"};

TEST_F(ScriptTest, FieldsByName) {
  Script s;
  EXPECT_EQ(s.fieldNames(), kScriptFields);
  EXPECT_TRUE(s.getFieldByName("nameMap").isMap());
  // Names are case-sensitive, and reading an unknown one gives null instead of throwing. Writing
  // is stricter, as the InvalidField check below shows.
  EXPECT_TRUE(s.getFieldByName("NameMap").isNull());

  struct Case {
    Dynamic value;
    bool expected;
  };
  // A string gives false whatever it says, and so does null. The numbers behave as if cut to an
  // integer first: 0.5 becomes 0 and reads false, while -1.5 becomes -1 and reads true.
  for (const Case& c : {Case{"true", false}, Case{"1", false}, Case{0.5, false}, Case{2, true}, Case{-1.5, true},
                        Case{true, true}, Case{Dynamic(), false}}) {
    // Both flags go through the same rows because each has its own branch by name; the value is
    // read back from the C++ member, not by name.
    s.setFieldByName("scriptInit", c.value);
    EXPECT_EQ(s.scriptInit, c.expected) << c.value;
    s.setFieldByName("checkProperties", c.value);
    EXPECT_EQ(s.checkProperties, c.expected) << c.value;
  }
  FakeActor actor;
  // A value of the wrong class is not refused but stored as null, so an actor leaves wrapper empty
  // while a behaviour is accepted.
  s.setFieldByName("wrapper", Dynamic(&actor));
  EXPECT_EQ(s.wrapper, nullptr);
  s.setFieldByName("wrapper", Dynamic(level));
  EXPECT_EQ(s.wrapper, level.get());
  // An array is no map, so this write empties the field and the map it held before is lost to the
  // script.
  s.setFieldByName("nameMap", Dynamic(runtime::makeArray()));
  EXPECT_TRUE(s.getFieldByName("nameMap").isNull());
  try {
    // A member function can be read by name but not replaced. FAIL() returns from the test, so the
    // arity checks below are skipped if nothing is thrown.
    s.setFieldByName("init", 1);
    FAIL();
  } catch (const runtime::InvalidField& e) {
    EXPECT_STREQ(e.what(), "Invalid field:init");
  }
  // The arity counts the listener function itself: one owner and the function make 2, while an
  // event table, two keys and the function make 4.
  EXPECT_EQ(s.getFieldByName("addCollisionListener").getFunction()->arity, 2);
  EXPECT_EQ(s.getFieldByName("addListenerWithKey2").getFunction()->arity, 4);
}

TEST_F(ScriptTest, GeneratedScriptsListTheirOwnFieldsFirst) {
  LevelScript* s = levelScript();
  std::vector<std::string> expected = {"_Hero", "_GameOver"};
  // The class's own fields come first and the base fields follow in their usual order, so the
  // expected list is built by appending.
  expected.insert(expected.end(), kScriptFields.begin(), kScriptFields.end());
  EXPECT_EQ(s->fieldNames(), expected);

  FakeActor actor;
  HeroScript hero(0, &actor, nullptr);
  std::vector<std::string> names = hero.fieldNames();
  // One field of its own, actor and the seven base names make at least nine. Stopping here also
  // keeps the unsigned subtraction below from wrapping round on a short list.
  ASSERT_GE(names.size(), 9u);
  // Counting from the end finds actor without fixing how many fields HeroScript declares: the last
  // seven are the base names, so the eighth from the end is the one the actor base adds.
  EXPECT_EQ(names[names.size() - 8], "actor");
  EXPECT_EQ(names.front(), "_JumpHeight");
  EXPECT_EQ(hero.getFieldByName("actor").getObject(), &actor);
  // A behaviour is not an actor, so the write clears the member, by the same rule as wrapper
  // above.
  hero.setFieldByName("actor", Dynamic(level));
  EXPECT_EQ(hero.actor, nullptr);
}

TEST_F(ScriptTest, NameMapComesFromTheAttributeDeclarations) {
  LevelScript* s = levelScript();
  MapRef names = s->getFieldByName("nameMap").getMap();
  // The map leads from the name shown to the user, such as Game_Over, to the member's name, such
  // as _GameOver.
  EXPECT_EQ(names->get("Game_Over"), Dynamic("_GameOver"));
  EXPECT_EQ(names->get("Hero"), Dynamic("_Hero"));
  EXPECT_EQ(s->toInternalName("Game_Over"), "_GameOver");
  // A name that is not a key comes back unchanged. This covers names that are already internal as
  // well as unknown ones, so a caller can pass either form.
  EXPECT_EQ(s->toInternalName("_Hero"), "_Hero");
  EXPECT_EQ(s->toInternalName("Other"), "Other");
}

TEST_F(ScriptTest, InitReadByNameRunsTheOverride) {
  LevelScript* s = levelScript();
  // Starting the script may already have run init, so the test measures the rise and not the
  // total.
  int before = s->inits;
  Dynamic f = s->getFieldByName("init");
  // The function was read under the base class's member name, yet the call has to reach
  // LevelScript's own init, which is what counts inits.
  f.call();
  EXPECT_EQ(s->inits, before + 1);
  // Two reads of one member are one listener.
  Event list;
  list.add(s->getFieldByName("forwardMessage"));
  // The second read is another function value but compares equal to the first, so remove finds the
  // entry. If reads were told apart, the list would keep a length of 1 and listeners added by name
  // could not be taken off again.
  list.remove(s->getFieldByName("forwardMessage"));
  EXPECT_EQ(list.length, 0);
}

TEST_F(ScriptTest, StaticsByName) {
  FakeActor actor;
  // This stores a plain pointer to a local actor in a static member. The write of a non-actor
  // further down empties it again before the actor goes out of scope.
  Script::lastCreatedActor = &actor;
  const runtime::ClassInfo& c = Script::staticClass();
  EXPECT_EQ(c.getStatic("lastCreatedActor").getObject(), &actor);
  EXPECT_EQ(c.callStatic("getLastCreatedActor").getObject(), &actor);
  EXPECT_TRUE(c.getStatic("nothing").isNull());
  // An unknown static is reported by a false result, whereas setFieldByName on an object throws
  // for an unknown name.
  EXPECT_FALSE(c.setStatic("nothing", 1));
  // The string is parsed as a number on its way into the member, so "2.5" arrives as 2.5.
  EXPECT_TRUE(c.setStatic("mpx", "2.5"));
  EXPECT_EQ(Script::mpx, 2.5);
  // The behaviour is of the wrong class, so null is stored, and no pointer to the local actor
  // remains after the test.
  c.setStatic("lastCreatedActor", Dynamic(level));
  EXPECT_EQ(Script::lastCreatedActor, nullptr);
  // The value is static and would otherwise still be 2.5 for tests that run later in the same
  // process.
  Script::mpx = 0;
}

// The member functions a script answers by name, with their argument counts.
struct Member {
  const char* name;
  int arity;
};
// Each count includes the listener function as the last argument. addPropertyChangeListener has 3,
// for two property names and the function. A row has to change together with the parameter list of
// its member.
const Member kMembers[] = {{"init", 0},
                           {"disableThisBehavior", 0},
                           {"clearListeners", 0},
                           {"pauseTweens", 0},
                           {"unpauseTweens", 0},
                           {"forwardMessage", 1},
                           {"toInternalName", 1},
                           {"propertyChanged", 1},
                           {"abortTweenNumber", 1},
                           {"addAnyGamepadPressedListener", 1},
                           {"addAnyGamepadReleasedListener", 1},
                           {"addAnyKeyPressedListener", 1},
                           {"addAnyKeyReleasedListener", 1},
                           {"addFocusChangeListener", 1},
                           {"addFullscreenListener", 1},
                           {"addGameScaleListener", 1},
                           {"addMouseDraggedListener", 1},
                           {"addMouseMovedListener", 1},
                           {"addMousePressedListener", 1},
                           {"addMouseReleasedListener", 1},
                           {"addMultiTouchEndListener", 1},
                           {"addMultiTouchMoveListener", 1},
                           {"addMultiTouchStartListener", 1},
                           {"addPauseListener", 1},
                           {"addScreenSizeListener", 1},
                           {"addSwipeListener", 1},
                           {"addListener", 2},
                           {"addActorEntersRegionListener", 2},
                           {"addActorExitsRegionListener", 2},
                           {"addActorPositionListener", 2},
                           {"addActorTypeGroupPositionListener", 2},
                           {"addCollisionListener", 2},
                           {"addKeyStateListener", 2},
                           {"addMouseOverActorListener", 2},
                           {"addSoundListener", 2},
                           {"addWhenCreatedListener", 2},
                           {"addWhenDrawingListener", 2},
                           {"addWhenKilledListener", 2},
                           {"addWhenTypeGroupCreatedListener", 2},
                           {"addWhenTypeGroupKilledListener", 2},
                           {"addWhenUpdatedListener", 2},
                           {"internalGetGroup", 3},
                           {"addListenerWithKey", 3},
                           {"addPropertyChangeListener", 3},
                           {"addSceneCollisionListener", 3},
                           {"tweenNumber", 4},
                           {"addListenerWithKey2", 4}};

// Each row of the table runs as a test of its own, so a failure names the member and does not hide
// the rows after it.
class ScriptMemberTest : public ::testing::TestWithParam<Member> {};

TEST_P(ScriptMemberTest, AnswersAsAFunctionOfThisScriptThatCannotBeWritten) {
  Script s;
  const Member& m = GetParam();
  Dynamic f = s.getFieldByName(m.name);
  ASSERT_TRUE(f.isFunction());
  EXPECT_EQ(f.getFunction()->arity, m.arity);
  // Two separate reads must compare equal, since removing a listener by name relies on that.
  EXPECT_TRUE(runtime::equals(f, s.getFieldByName(m.name)));
  // The whole name has to match. A lookup that compared only the beginning would answer for the
  // name with an underscore added.
  EXPECT_TRUE(s.getFieldByName(std::string(m.name) + "_").isNull());
  EXPECT_THROW(s.setFieldByName(m.name, 1), runtime::InvalidField);
}

// The member name becomes the test's suffix. GoogleTest requires these to be unique and made of
// letters, digits or underscores, so a member may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Script, ScriptMemberTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// The static block calls: each answers as a function value.
// clang-format off
const char* const kBlockCalls[] = {
    "shoutToScene", "sayToScene", "getValueForScene", "setValueForScene", "enableBehaviorForScene",
    "disableBehaviorForScene", "isBehaviorEnabledForScene", "sceneHasBehavior", "pause", "unpause", "pauseAll",
    "unpauseAll", "setTimeScale", "getStepSize", "resetStatics", "internalGetGroup", "createActor",
    "createRecycledActor", "createRecycledActorOnLayer", "createActorInNextScene", "recycleActor",
    "getLastCreatedActor", "getActor", "getActorType", "getActorTypeByName", "getAllActorTypes",
    "getActorsOfType", "getActorGroup", "getGroupByName", "makeActorNotPassThroughTerrain",
    "makeActorPassThroughTerrain", "createBoxRegion", "createCircularRegion", "getLastCreatedRegion",
    "getRegion", "removeRegion", "getAllRegions", "getActorsInRegion", "isInRegion", "switchScene",
    "reloadCurrentScene", "getScene", "getCurrentScene", "getCurrentSceneName", "getIDForScene",
    "getSceneWidth", "getSceneHeight", "isTransitioning", "createFadeOut", "createFadeIn",
    "createCrossfadeTransition", "createBlindsOut", "createBlindsIn", "createBubblesOut", "createBubblesIn",
    "createCircleOut", "createCircleIn", "createRectangleOut", "createRectangleIn", "createPixelizeOut",
    "createPixelizeIn", "createSlideTransition", "createSlideUpTransition", "createSlideDownTransition",
    "createSlideLeftTransition", "createSlideRightTransition", "loadAtlas", "unloadAtlas", "atlasIsLoaded",
    "getTileAt", "tileExistsAt", "getTileIDAt", "getTileColIDAt", "getTileDataAt", "getTilesetIDAt",
    "tileCollisionAt", "getTileLayerAt", "getTilesetIDByName", "getTileWidth", "getTileHeight",
    "getTilePosition", "getTileForCollision", "getTileDataForCollision", "getTilePositionForCollision",
    "setTileAt", "removeTileAt", "createDynamicTile", "addTileLayer", "addBackground", "changeBackground",
    "setColorBackground", "getTopLayer", "getMiddleLayer", "getBottomLayer", "showTileLayer", "hideTileLayer",
    "getTileLayerOpacity", "fadeTileLayerTo", "setBlendModeForLayer", "setScrollFactorForLayer",
    "setScrollSpeedForBackground", "setDrawingLayer", "setDrawingLayerToActorLayer",
    "setDrawingLayerToSceneLayer", "toPhysicalUnits", "toPixelUnits", "getGravity", "setGravity",
    "enableContinuousCollisions", "enableDebugDrawing", "disableDebugDrawing", "getCamera", "getScreenX",
    "getScreenY", "getScreenXCenter", "getScreenYCenter", "getScreenWidth", "getScreenHeight", "getStageWidth",
    "getStageHeight", "startShakingScreen", "stopShakingScreen", "setOffscreenTolerance", "toggleFullScreen",
    "isKeyDown", "isKeyPressed", "isKeyReleased", "isCtrlDown", "isShiftDown", "simulateKeyPress",
    "simulateKeyRelease", "isMouseDown", "isMousePressed", "isMouseReleased", "getMouseX", "getMouseY",
    "getMouseWorldX", "getMouseWorldY", "getMousePressedX", "getMousePressedY", "getMouseReleasedX",
    "getMouseReleasedY", "showCursor", "hideCursor", "playSound", "loopSound", "playSoundOnChannel",
    "loopSoundOnChannel", "stopSoundOnChannel", "stopAllSounds", "pauseSoundOnChannel", "resumeSoundOnChannel",
    "setVolumeForChannel", "setPanningForChannel", "setVolumeForAllSounds", "fadeInSoundOnChannel",
    "fadeOutSoundOnChannel", "fadeSoundOnChannel", "fadeInForAllSounds", "fadeOutForAllSounds",
    "fadeForAllSounds", "getPositionForChannel", "setPositionForChannel", "getSoundLength",
    "getSoundLengthForChannel", "getSound", "getSoundByName", "getFont", "mute", "unmute", "getGameAttribute",
    "setGameAttribute", "setSavable", "saveGame", "loadGame", "saveData", "loadData", "checkData", "asBoolean",
    "asNumber", "isPrimitive", "hasValue", "getDefaultValue", "sameAs", "sameAsAny", "strCompare",
    "strCompareBefore", "strCompareAfter", "charFromCharCode", "convertToPseudoUnicode", "randomInt",
    "randomFloat", "randomFloatBetween", "toBase64", "fromBase64",
    "exitGame", "openURLInBrowser", "visitURL", "postToURL", "defaultURLHandler", "simpleTweet", "gameURL",
    "showAlert", "vibrate", "setIconBadgeNumber", "showKeyboard", "hideKeyboard", "setKeyboardText", "newImage",
    "getExternalImage", "loadImageFromURL", "getImageForActor", "getSubImage", "captureScreenshot",
    "attachImageToActor", "attachImageToHUD", "attachImageToLayer", "removeImage", "bringImageBack",
    "bringImageForward", "bringImageToBack", "bringImageToFront", "getOrderForImage", "setOrderForImage",
    "setXForImage", "setYForImage", "setOriginForImage", "moveImageTo", "moveImageBy", "spinImageTo",
    "spinImageBy", "fadeImageTo", "growImageTo", "addBackgroundFromImage", "changeBackgroundImage",
    "clearImage", "clearImagePartially", "fillImage", "imageGetPixel", "imageSetPixel", "imageSwapColor",
    "clearImageUsingMask", "retainImageUsingMask", "drawImageOnImage", "drawTextOnImage", "resizeImage",
    "flipImageHorizontal", "flipImageVertical", "imageToText", "imageFromText", "filterImage",
    "setFilterForImage", "clearFiltersForImage", "createBrightnessFilter", "createGrayscaleFilter",
    "createHueFilter", "createNegativeFilter", "createSaturationFilter", "createSepiaFilter",
    "createTintFilter",
};
// clang-format on

TEST_F(ScriptTest, EveryStaticAnswersByName) {
  const runtime::ClassInfo& c = Script::staticClass();
  // Only the presence of a function is checked here, so calls that would leave the game or open a
  // page are read but not run.
  for (const char* name : kBlockCalls) EXPECT_TRUE(c.getStatic(name).isFunction()) << name;
  for (const char* name :
       {"mpx", "mpy", "mrx", "mry", "engine", "imageApiAutoscale", "dummyVec", "dummyRect", "dummyPoint"})
    EXPECT_FALSE(c.getStatic(name).isNull()) << name;
  // Null has two meanings when read: a known member that is empty, or an unknown name. The true
  // result of setStatic tells them apart, because an unknown name gives false.
  for (const char* name : {"lastCreatedActor", "lastCreatedJoint", "lastCreatedRegion", "lastCreatedTerrainRegion"}) {
    EXPECT_TRUE(c.getStatic(name).isNull()) << name;
    EXPECT_TRUE(c.setStatic(name, Dynamic())) << name;
  }
  EXPECT_TRUE(c.getStatic("getcamera").isNull());
  // Calling an unknown name throws, though reading it just gives null: the call is made on that
  // null value.
  EXPECT_THROW(c.callStatic("getcamera"), runtime::NullObjectReference);

  // Calls convert their arguments; missing ones take the call's defaults.
  EXPECT_DOUBLE_EQ(runtime::toNumber(c.callStatic("toPhysicalUnits", {"32"})), 3.2);
  // Ten pixels make one physical unit, so 32 pixels are 3.2 units and back. The line above passes
  // its 32 as a string, which is converted first.
  EXPECT_DOUBLE_EQ(runtime::toNumber(c.callStatic("toPixelUnits", {3.2})), 32);
  EXPECT_TRUE(c.callStatic("getCamera").isNull());  // no engine
  Dynamic picture = c.callStatic("newImage", {4, 3});
  // The picture travels through script values as a handle, and get returns the object behind it or
  // null if the class does not match.
  auto* pixels = runtime::Handle::get<platform::bitmap::BitmapData>(picture);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width(), 4);
  c.callStatic("fillImage", {picture, 0x123456});
  // The pixel comes back as plain red, green and blue without alpha bits, so it equals the colour
  // that was passed in.
  EXPECT_EQ(runtime::toInt(c.callStatic("imageGetPixel", {picture, 1, 1})), 0x123456);
}

TEST_F(ScriptTest, ScratchValuesByName) {
  const runtime::ClassInfo& c = Script::staticClass();
  // Read by name, a scratch value is the shared one itself.
  Dynamic rect = c.getStatic("dummyRect");
  // Comparing addresses shows that no copy was made: changes through this handle are seen by all
  // users of the scratch rectangle.
  EXPECT_EQ(runtime::Handle::get<platform::geom::Rectangle>(rect), &Script::dummyRect);
  // Asking the handle for another class gives null, so a rectangle cannot be mistaken for a point.
  EXPECT_EQ(runtime::Handle::get<platform::geom::Point>(rect), nullptr);
  // A picture call fills the point before it draws.
  Dynamic a = c.callStatic("newImage", {2, 2}), b = c.callStatic("newImage", {8, 8});
  c.callStatic("drawImageOnImage", {a, b, 3, 5});
  EXPECT_EQ(Script::dummyPoint.x, 3);
  EXPECT_EQ(Script::dummyPoint.y, 5);
  // A write takes a value of the class and empties the scratch value otherwise.
  platform::geom::Rectangle other(1, 2, 3, 4);
  // The values are copied into the shared rectangle, so it does not depend on the local one after
  // the test.
  EXPECT_TRUE(c.setStatic("dummyRect", runtime::Handle::of(&other)));
  EXPECT_EQ(Script::dummyRect, other);
  // A point is of the wrong class for this member. The write still answers for a known name, but
  // leaves an empty rectangle, not the old 1, 2, 3, 4.
  c.setStatic("dummyRect", c.getStatic("dummyPoint"));
  EXPECT_EQ(Script::dummyRect, platform::geom::Rectangle());
  // Null counts as a wrong value too and empties the point, which held 3 and 5 from the drawing
  // call.
  c.setStatic("dummyPoint", Dynamic());
  EXPECT_EQ(Script::dummyPoint.x, 0);
}

TEST_F(ScriptTest, DisablingTheOwnBehaviour) {
  FakeActor actor;
  // Both behaviours carry the same name on purpose. If the script looked its behaviour up in the
  // wrong place, the other one would be switched off and the checks below would catch it.
  auto onActor = actorBehavior("Same", actor);
  actor.behaviors.add(onActor);
  onActor->initScript();
  auto onScene = sceneBehavior("Same");
  engine->behaviors->add(onScene);
  onScene->initScript();
  // The script on the actor switches off the actor's behaviour and leaves the scene's namesake
  // running.
  onActor->script->disableThisBehavior();
  EXPECT_FALSE(onActor->enabled);
  EXPECT_TRUE(onScene->enabled);
  // The scene's script is called by name this time, so both ways of reaching the call are covered.
  onScene->script->callMethod("disableThisBehavior");
  EXPECT_FALSE(onScene->enabled);

  ActorScript orphan;
  // Without an actor to send to, shout throws and does not quietly ignore the message.
  EXPECT_THROW(orphan.shout("x", nullptr), runtime::NullObjectReference);
}

TEST_F(ScriptTest, EachListenerKindReceivesItsValuesThenNull) {
  LevelScript* s = levelScript();
  FakeActor actor, notActor;
  FakeRegion region;
  auto collision = std::make_shared<FakeCollision>();
  auto g = std::make_shared<FakeG>();
  auto sound = std::make_shared<FakeSound>();
  auto type = std::make_shared<FakeFont>();
  // These wrap the fakes as script values. The behaviour in other stands for an object of the
  // wrong class wherever a listener expects an actor.
  Dynamic a(&actor), col(collision), gv(g), other(level);
  // The input events as the engine dispatches them.
  Dynamic key(std::make_shared<zorbyne::InputKeyboardEvent>());
  Dynamic touch(std::make_shared<zorbyne::InputTouchEvent>());
  FakeEngine& e = *engine;

  struct Case {
    const char* member;
    Args before;  // registration arguments before the function
    // The list is looked up by a function because a keyed list may not exist until the listener
    // has been registered; the loop calls it after that step.
    std::function<EventRef()> list;
    // These are raw values as an event might send them: wrong kinds, too few or too many are
    // included on purpose.
    Args dispatched;
    // The last expected entry is the extra null that closes a listener's arguments, so an event
    // without values still gives one argument.
    Args expected;
  };
  // Values are converted to the kind the listener declares: 3 becomes "3" for a gamepad button,
  // 3.7 becomes 3 for the mouse state, and "1" becomes 1.0 for drawing. A missing value takes the
  // empty value of its kind, so an update without a time gives 0.0 and a key event with one flag
  // gives false for the second. Surplus values are dropped, as the 5 sent to the fullscreen
  // listener shows. An object of the wrong class arrives as null.
  const std::vector<Case> cases = {
      {"addActorEntersRegionListener", {Dynamic(&region)}, [&] { return region.whenActorEntered; }, {a}, {a, nullptr}},
      {"addActorExitsRegionListener",
       {Dynamic(&region)},
       [&] { return region.whenActorExited; },
       {other},
       {nullptr, nullptr}},
      {"addActorPositionListener",
       {a},
       [&] { return actor.whenPositionStateChanged; },
       {1, 0, "true", 2.5},
       {true, false, false, true, nullptr}},
      {"addActorTypeGroupPositionListener",
       {1000004},
       [&] { return e.whenTypeGroupPositionStateChangedEvents->get(1000004); },
       {a, 0, 1, 0, 1},
       {a, false, true, false, true, nullptr}},
      {"addAnyGamepadPressedListener", {}, [&] { return e.whenAnyGamepadPressed; }, {3}, {"3", nullptr}},
      {"addAnyGamepadReleasedListener",
       {},
       [&] { return e.whenAnyGamepadReleased; },
       {"+axis 0"},
       {"+axis 0", nullptr}},
      {"addAnyKeyPressedListener", {}, [&] { return e.whenAnyKeyPressed; }, {col}, {nullptr, nullptr}},
      {"addAnyKeyPressedListener", {}, [&] { return e.whenAnyKeyPressed; }, {key}, {key, nullptr}},
      {"addAnyKeyReleasedListener", {}, [&] { return e.whenAnyKeyReleased; }, {key}, {key, nullptr}},
      {"addCollisionListener", {a}, [&] { return actor.whenCollided; }, {col}, {col, nullptr}},
      {"addFocusChangeListener", {}, [&] { return e.whenFocusChanged; }, {1}, {true, nullptr}},
      {"addFullscreenListener", {}, [&] { return e.whenFullscreenChanged; }, {5}, {nullptr}},
      {"addGameScaleListener", {}, [&] { return e.whenGameScaleChanged; }, {}, {nullptr}},
      {"addKeyStateListener",
       {"Jump"},
       [&] { return e.whenKeyPressedEvents->getEvent("Jump"); },
       {true},
       {true, false, nullptr}},
      {"addMouseDraggedListener", {}, [&] { return e.whenMouseDragged; }, {}, {nullptr}},
      {"addMouseMovedListener", {}, [&] { return e.whenMouseMoved; }, {}, {nullptr}},
      {"addMouseOverActorListener", {a}, [&] { return actor.whenMousedOver; }, {3.7}, {3, nullptr}},
      {"addMousePressedListener", {}, [&] { return e.whenMousePressed; }, {}, {nullptr}},
      {"addMouseReleasedListener", {}, [&] { return e.whenMouseReleased; }, {}, {nullptr}},
      {"addMultiTouchEndListener", {}, [&] { return e.whenMTEnded; }, {7}, {nullptr, nullptr}},
      {"addMultiTouchMoveListener", {}, [&] { return e.whenMTDragged; }, {}, {nullptr, nullptr}},
      {"addMultiTouchStartListener", {}, [&] { return e.whenMTStarted; }, {}, {nullptr, nullptr}},
      {"addMultiTouchStartListener", {}, [&] { return e.whenMTStarted; }, {touch}, {touch, nullptr}},
      {"addMultiTouchMoveListener", {}, [&] { return e.whenMTDragged; }, {touch}, {touch, nullptr}},
      {"addMultiTouchEndListener", {}, [&] { return e.whenMTEnded; }, {touch}, {touch, nullptr}},
      {"addPauseListener", {}, [&] { return e.whenPaused; }, {false}, {false, nullptr}},
      {"addSceneCollisionListener",
       {850, 600},
       [&] { return e.whenCollidedEvents->get(850, 600); },
       {col},
       {col, nullptr}},
      {"addScreenSizeListener", {}, [&] { return e.whenScreenSizeChanged; }, {}, {nullptr}},
      {"addSoundListener",
       {Dynamic(sound)},
       [&] { return e.whenSoundEndedEvents->get(Dynamic(sound)); },
       {},
       {nullptr}},
      {"addSoundListener", {3}, [&] { return e.whenChannelEndedEvents->get(3); }, {}, {nullptr}},
      {"addSwipeListener", {}, [&] { return e.whenSwiped; }, {}, {nullptr}},
      {"addWhenCreatedListener", {a}, [&] { return actor.whenCreated; }, {}, {nullptr}},
      {"addWhenDrawingListener", {nullptr}, [&] { return e.whenDrawing; }, {gv, 0, 0}, {gv, 0.0, 0.0, nullptr}},
      {"addWhenDrawingListener", {a}, [&] { return actor.whenDrawing; }, {gv, "1", 2}, {gv, 1.0, 2.0, nullptr}},
      {"addWhenKilledListener", {a}, [&] { return actor.whenKilled; }, {}, {nullptr}},
      {"addWhenTypeGroupCreatedListener",
       {Dynamic(type)},
       [&] { return e.whenTypeGroupCreatedEvents->get(Dynamic(type)); },
       {a},
       {a, nullptr}},
      {"addWhenTypeGroupKilledListener",
       {Dynamic(type)},
       [&] { return e.whenTypeGroupKilledEvents->get(Dynamic(type)); },
       {other},
       {nullptr, nullptr}},
      {"addWhenUpdatedListener", {nullptr}, [&] { return e.whenUpdated; }, {10}, {10.0, nullptr}},
      {"addWhenUpdatedListener", {a}, [&] { return actor.whenUpdated; }, {}, {0.0, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Args reg = c.before;
    // The function is the last argument of all these registrations, so it can be added after the
    // row's own arguments.
    reg.push_back(recorder());
    s->callMethod(c.member, reg);
    EventRef list = c.list();
    ASSERT_NE(list, nullptr);
    // Exactly one entry shows that the call registered once and that the list was empty before it.
    ASSERT_EQ(list->length, 1);
    received.clear();
    zorbyne::event::dispatch(list, c.dispatched);
    ASSERT_EQ(received.size(), 1u);
    const Args& got = received[0];
    // The size is checked first because the loop below indexes both lists by the size of the
    // received one.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // The kind is compared as well as the value, so that an integer delivered where a
      // floating-point number is expected fails the row.
      EXPECT_TRUE(runtime::equals(got[i], c.expected[i]) && got[i].kind() == c.expected[i].kind())
          << "argument " << i << ": " << got[i] << " expected " << c.expected[i];
    }
    // Some rows share a list, such as the two for whenAnyKeyPressed. Without emptying it, the
    // second would find two listeners and fail.
    list->removeAll();
  }
  EXPECT_TRUE(logs.empty());
  // Property changes have their own table on the script, and none of the registrations above may
  // leave anything in it.
  EXPECT_TRUE(s->propertyChangeEvents->empty());
}

TEST_F(ScriptTest, PropertyChangeListeners) {
  LevelScript* s = levelScript();
  // The null second name means that the listener watches a single property. Registering also turns
  // checkProperties on, without which propertyChanged calls nobody.
  s->addPropertyChangeListener("a", Dynamic(), recorder());
  EXPECT_TRUE(s->checkProperties);
  EXPECT_EQ(s->propertyChangeEvents->size(), 1u);
  s->propertyChanged("a");
  ASSERT_EQ(received.size(), 1u);
  // The listener is told that something changed but not what: it gets two nulls and has to read
  // the property itself.
  EXPECT_EQ(received[0].size(), 2u);
  EXPECT_TRUE(received[0][0].isNull() && received[0][1].isNull());
  // A listener given two names runs when either of them changes. The changes of "c" and "b" below
  // therefore raise the count from 1 to 3.
  s->addPropertyChangeListener("b", "c", recorder());
  s->propertyChanged("c");
  s->propertyChanged("b");
  EXPECT_EQ(received.size(), 3u);
  // Clearing drops the lists and leaves the switch on.
  s->clearListeners();
  s->propertyChanged("a");
  EXPECT_EQ(received.size(), 3u);
  EXPECT_TRUE(s->checkProperties);
  // With the switch off nothing is walked.
  s->addPropertyChangeListener("a", Dynamic(), recorder());
  // A listener for "a" is registered again at this point, so the unchanged count of 3 is due to
  // the switch and not to an empty table.
  s->checkProperties = false;
  s->propertyChanged("a");
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(ScriptTest, NullOwnersAreRefused) {
  LevelScript* s = levelScript();
  // A null owner is logged and the registration is dropped; nothing is thrown, so the script goes
  // on.
  s->addCollisionListener(nullptr, recorder());
  s->callMethod("addWhenCreatedListener", {Dynamic(level), recorder()});  // not an actor
  s->addActorEntersRegionListener(nullptr, recorder());
  // The count is 2 because the call by name turns the behaviour into a null actor and ends in the
  // same message as the direct call.
  EXPECT_EQ(logged("Error in scripts.SceneEvents_14: Cannot add listener function to null "
                   "actor."),
            2);
  EXPECT_EQ(logged("Error in scripts.SceneEvents_14: Cannot add listener function to null "
                   "region."),
            1);
}

TEST_F(ScriptTest, ActorScriptListenersLeaveWithTheirActor) {
  FakeActor hero, other;
  auto b = actorBehavior("Hero", hero);
  b->initScript();
  auto* s = dynamic_cast<HeroScript*>(b->script.get());
  // This first registration is also recorded on the actor and is part of the four counted below.
  EXPECT_EQ(hero.whenUpdated->length, 1);  // from init, on its own actor
  // The three registrations that follow go to lists the hero does not own: the engine's, another
  // actor's and a keyed pair's. They show that removal is not limited to the hero's own lists.
  s->addListener(engine->whenUpdated, recorder());
  s->addCollisionListener(&other, recorder());
  s->addListenerWithKey2(engine->whenCollidedEvents, 850, 600, recorder());
  // The actor's record holds one entry for each registration its script made: one from init and
  // the three above.
  EXPECT_EQ(hero.record.size(), 4u);
  // Removal walks that record, so a listener added to a list without being recorded would stay
  // behind and be called after its actor is gone.
  hero.removeRegisteredListeners();
  EXPECT_EQ(engine->whenUpdated->length, 0);
  EXPECT_EQ(other.whenCollided->length, 0);
  EXPECT_EQ(hero.whenUpdated->length, 0);
  EXPECT_EQ(engine->whenCollidedEvents->get(850, 600)->length, 0);

  // A scene script records nothing.
  LevelScript* level = levelScript();
  // A scene script has no actor to leave with, so its listener stays on the other actor's list,
  // which was empty after the removal above.
  level->addCollisionListener(&other, recorder());
  EXPECT_EQ(other.whenCollided->length, 1);
}

TEST_F(ScriptTest, KeyedRegistration) {
  LevelScript* s = levelScript();
  Dynamic f = recorder();
  // The first call creates the list for the pair 850 and 600, and the second adds to the same one.
  // The same function is kept twice, so a single dispatch calls it twice.
  s->addListenerWithKey2(engine->whenCollidedEvents, 850, 600, f);
  s->addListenerWithKey2(engine->whenCollidedEvents, 850, 600, f);
  EventRef pair = engine->whenCollidedEvents->get(850, 600);
  EXPECT_EQ(pair->length, 2);
  zorbyne::event::dispatch(pair, {1});
  EXPECT_EQ(received.size(), 2u);

  // The table is passed as a script value and may be of several kinds. Here the key is a channel
  // number, then a control name, then a key of a plain map.
  s->addListenerWithKey(Dynamic(engine->whenChannelEndedEvents), 4, f);
  EXPECT_EQ(engine->whenChannelEndedEvents->get(4)->length, 1);
  s->addListenerWithKey(Dynamic(engine->whenKeyPressedEvents), "Left", f);
  EXPECT_EQ(engine->whenKeyPressedEvents->getEvent("Left")->length, 1);
  MapRef plain = runtime::makeMap();
  s->addListenerWithKey(Dynamic(plain), "x", f);
  // The plain map held nothing for "x", so the registration had to create an event list and store
  // it there as a script value.
  EXPECT_EQ(zorbyne::event::asEvent(plain->get("x"))->length, 1);
}

TEST_F(ScriptTest, SameFunctionTwiceAndNullFunctions) {
  LevelScript* s = levelScript();
  Dynamic f = recorder();
  s->addPauseListener(f);
  s->addPauseListener(f);
  zorbyne::event::dispatch(engine->whenPaused, {true});
  // One dispatch gives two calls, since equal functions are not merged when they are added.
  EXPECT_EQ(received.size(), 2u);

  s->addMouseMovedListener(Dynamic());
  // A null function is accepted when it is registered and takes up a place in the list. The
  // trouble shows only at dispatch, as one logged line and no exception.
  EXPECT_EQ(engine->whenMouseMoved->length, 1);
  zorbyne::event::dispatch(engine->whenMouseMoved);
  EXPECT_EQ(logged("Null Function Pointer"), 1);
}

}  // namespace
}  // namespace behaviortest
