// The base of every game script: its state, its by-name access, the three operations
// scripts override, and the block calls that put listeners into listener lists and
// schedule timed tasks.
//
// A game script declares each attribute once, with its type, field, display name and
// initial value; the name map and the by-name tables come from that declaration:
//
//   class Design_1_1_Hero : public zorbyne::behavior::ActorScript {
//     SKV_ACTOR_SCRIPT(Design_1_1_Hero, "scripts.Design_1_1_Hero")
//     SKV_SCRIPT_ATTRIBUTE(double, _JumpHeight, "Jump Height", 0);
//     Design_1_1_Hero(std::int32_t, ScriptActor* actor, ScriptHost*) : ActorScript(actor) {}
//     void init() override { addWhenUpdatedListener(nullptr, getFieldByName("_event_Step")); }
//     void _event_Step(double elapsed, runtime::Dynamic) { ... }
//     SKV_METHOD(_event_Step);
//   };
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box2D/common/math/B2Vec2.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::models {
class Actor;
class Font;
class Region;
class Scene;
class Sound;
class Terrain;
namespace actor {
class ActorType;
class Collision;
class CollisionPoint;
class Group;
}  // namespace actor
namespace scene {
class Layer;
class Tile;
class TileLayer;
namespace layers {
class RegularLayer;
}
}  // namespace scene
}  // namespace zorbyne::models
namespace platform::display {
enum class BlendMode : int;
}
namespace box2D::collision::shapes {
class B2PolygonShape;
}
namespace box2D::dynamics {
class B2Fixture;
namespace joints {
class B2Joint;
}
}  // namespace box2D::dynamics
namespace platform::geom {
struct Rectangle;
struct Point;
}  // namespace platform::geom

namespace zorbyne::behavior {

class Behavior;

// A map keyed by object identity.
class ObjectMap : public runtime::Object {
  SKV_CLASS_EXTERN(ObjectMap, runtime::Object, "com.zorbyne.behavior.ObjectMap")
  std::map<const runtime::Object*, runtime::Dynamic> entries;
};

class Script : public runtime::Object {
  SKV_CLASS_EXTERN(Script, runtime::Object, "com.zorbyne.behavior.Script")

  // ---- state, in declaration order ----
  // The behaviour that owns this script.
  Behavior* wrapper = nullptr;
  SKV_FIELD(wrapper);
  // Property name -> listener list.
  runtime::MapRef propertyChangeEvents = runtime::makeMap();
  SKV_FIELD(propertyChangeEvents);
  std::shared_ptr<ObjectMap> equalityPairs = std::make_shared<ObjectMap>();
  SKV_FIELD(equalityPairs);
  // Switched on by the first property-change listener.
  bool checkProperties = false;
  SKV_FIELD(checkProperties);
  // Attribute display name -> field name, from the class's attribute declarations.
  runtime::MapRef nameMap = runtime::makeMap();
  SKV_FIELD(nameMap);
  runtime::MapRef attributeTweens = runtime::makeMap();
  SKV_FIELD(attributeTweens);
  // Set by the owning behaviour once `init` has run.
  bool scriptInit = false;
  SKV_FIELD(scriptInit);

  Script() = default;

  // ---- what scripts override ----
  // Receives a message for which the script has no handler.
  virtual void forwardMessage(const std::string& message) { (void)message; }
  SKV_METHOD(forwardMessage);
  // Registers the script's listeners and does its set-up.
  virtual void init() {}
  SKV_METHOD(init);
  // Disables the owning behaviour among the scene's behaviours.
  virtual void disableThisBehavior();
  SKV_METHOD(disableThisBehavior);

  // ---- by name ----
  runtime::Dynamic getFieldByName(std::string_view name) override;
  // Number fields take numbers only (anything else writes 0); Bool fields take Bools,
  // and numbers by their whole part; anything else writes false.
  void setFieldByName(std::string_view name, const runtime::Dynamic& value) override;

  // The field that holds the attribute of that display name, or the name itself.
  std::string toInternalName(const runtime::Dynamic& name);
  SKV_METHOD(toInternalName);
  // The name map, filled from the class's attribute declarations on first use.
  const runtime::MapRef& getNameMap();

  // ---- property changes ----
  // Walks the listeners filed under the name, once property listening is on.
  void propertyChanged(const std::string& name);
  SKV_METHOD(propertyChanged);
  void clearListeners();
  SKV_METHOD(clearListeners);

  // ---- tweening the script's own numbers ----
  // Tweens the field of that name from its value to the target over the seconds
  // (1 when null); one reused tween per field, which writes the field every step.
  void tweenNumber(const std::string& fieldName, double target, const runtime::Dynamic& duration,
                   const utils::motion::EasingFunction* easing);
  SKV_METHOD(tweenNumber);
  // Stops the field's tween where it is.
  void abortTweenNumber(const std::string& fieldName);
  SKV_METHOD(abortTweenNumber);
  void pauseTweens();
  SKV_METHOD(pauseTweens);
  void unpauseTweens();
  SKV_METHOD(unpauseTweens);

  // ---- listener registration ----
  // Appends; an actor script also records the pair with its actor. The listener's
  // calls run for this script.
  void addListener(const event::EventRef& list, const runtime::Dynamic& listener);
  SKV_METHOD(addListener);
  // Whether a listener this script added is still held anywhere, and so may be called.
  bool listening();
  // `map` is an event table, the control-name event map or a text-keyed map of lists;
  // a missing list is made.
  void addListenerWithKey(const runtime::Dynamic& map, const runtime::Dynamic& key, const runtime::Dynamic& listener);
  SKV_METHOD(addListenerWithKey);
  void addListenerWithKey2(const std::shared_ptr<event::EventTable2>& map, std::int32_t key1, std::int32_t key2,
                           const runtime::Dynamic& listener);
  SKV_METHOD(addListenerWithKey2);

  // Each wraps `func` so that it receives the event's values converted, then null.
  // The region is a scene region or a script region; anything else counts as none.
  void addActorEntersRegionListener(runtime::Object* region, const runtime::Dynamic& func);
  SKV_METHOD(addActorEntersRegionListener);
  void addActorExitsRegionListener(runtime::Object* region, const runtime::Dynamic& func);
  SKV_METHOD(addActorExitsRegionListener);
  void addActorPositionListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addActorPositionListener);
  void addActorTypeGroupPositionListener(const runtime::Dynamic& key, const runtime::Dynamic& func);
  SKV_METHOD(addActorTypeGroupPositionListener);
  void addAnyGamepadPressedListener(const runtime::Dynamic& func);
  SKV_METHOD(addAnyGamepadPressedListener);
  void addAnyGamepadReleasedListener(const runtime::Dynamic& func);
  SKV_METHOD(addAnyGamepadReleasedListener);
  void addAnyKeyPressedListener(const runtime::Dynamic& func);
  SKV_METHOD(addAnyKeyPressedListener);
  void addAnyKeyReleasedListener(const runtime::Dynamic& func);
  SKV_METHOD(addAnyKeyReleasedListener);
  void addCollisionListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addCollisionListener);
  void addFocusChangeListener(const runtime::Dynamic& func);
  SKV_METHOD(addFocusChangeListener);
  void addFullscreenListener(const runtime::Dynamic& func);
  SKV_METHOD(addFullscreenListener);
  void addGameScaleListener(const runtime::Dynamic& func);
  SKV_METHOD(addGameScaleListener);
  void addKeyStateListener(const std::string& controlName, const runtime::Dynamic& func);
  SKV_METHOD(addKeyStateListener);
  void addMouseDraggedListener(const runtime::Dynamic& func);
  SKV_METHOD(addMouseDraggedListener);
  void addMouseMovedListener(const runtime::Dynamic& func);
  SKV_METHOD(addMouseMovedListener);
  void addMouseOverActorListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addMouseOverActorListener);
  void addMousePressedListener(const runtime::Dynamic& func);
  SKV_METHOD(addMousePressedListener);
  void addMouseReleasedListener(const runtime::Dynamic& func);
  SKV_METHOD(addMouseReleasedListener);
  void addMultiTouchEndListener(const runtime::Dynamic& func);
  SKV_METHOD(addMultiTouchEndListener);
  void addMultiTouchMoveListener(const runtime::Dynamic& func);
  SKV_METHOD(addMultiTouchMoveListener);
  void addMultiTouchStartListener(const runtime::Dynamic& func);
  SKV_METHOD(addMultiTouchStartListener);
  void addPauseListener(const runtime::Dynamic& func);
  SKV_METHOD(addPauseListener);
  // Files under `name`, and under `name2` too when that is not null.
  void addPropertyChangeListener(const std::string& name, const runtime::Dynamic& name2, const runtime::Dynamic& func);
  SKV_METHOD(addPropertyChangeListener);
  void addSceneCollisionListener(std::int32_t key1, std::int32_t key2, const runtime::Dynamic& func);
  SKV_METHOD(addSceneCollisionListener);
  void addScreenSizeListener(const runtime::Dynamic& func);
  SKV_METHOD(addScreenSizeListener);
  // Under the sound when given a sound, else under the channel.
  void addSoundListener(const runtime::Dynamic& soundOrChannel, const runtime::Dynamic& func);
  SKV_METHOD(addSoundListener);
  void addSwipeListener(const runtime::Dynamic& func);
  SKV_METHOD(addSwipeListener);
  void addWhenCreatedListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addWhenCreatedListener);
  // A null actor means the script's own actor, or the scene for a scene script.
  void addWhenDrawingListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addWhenDrawingListener);
  void addWhenKilledListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addWhenKilledListener);
  void addWhenTypeGroupCreatedListener(const runtime::Dynamic& typeOrGroup, const runtime::Dynamic& func);
  SKV_METHOD(addWhenTypeGroupCreatedListener);
  void addWhenTypeGroupKilledListener(const runtime::Dynamic& typeOrGroup, const runtime::Dynamic& func);
  SKV_METHOD(addWhenTypeGroupKilledListener);
  void addWhenUpdatedListener(ScriptActor* actor, const runtime::Dynamic& func);
  SKV_METHOD(addWhenUpdatedListener);

  // ---- statics ----
  static inline double mpx = 0;
  SKV_STATIC(mpx);
  static inline double mpy = 0;
  SKV_STATIC(mpy);
  static inline double mrx = 0;
  SKV_STATIC(mrx);
  static inline double mry = 0;
  SKV_STATIC(mry);
  // The engine the scripts of this run talk to.
  static inline ScriptHost* engine = nullptr;
  SKV_STATIC(engine);
  static inline ScriptActor* lastCreatedActor = nullptr;
  SKV_STATIC(lastCreatedActor);
  // The last created joint, region and terrain region; the scene clean-up and
  // resetStatics put all four back to null.
  static inline box2D::dynamics::joints::B2Joint* lastCreatedJoint = nullptr;
  static inline models::Region* lastCreatedRegion = nullptr;
  static inline models::Terrain* lastCreatedTerrainRegion = nullptr;
  static inline bool imageApiAutoscale = true;
  SKV_STATIC(imageApiAutoscale);
  // Scratch values that picture calls fill before each platform call; no call keeps
  // them across calls.
  static platform::geom::Rectangle dummyRect;
  static platform::geom::Point dummyPoint;
  // The other statics and the static block calls by name (ScriptByName.cpp).
  SKV_DETAIL_MEMBER(declareBlockCalls(b));

  static ScriptActor* getLastCreatedActor() { return lastCreatedActor; }
  SKV_STATIC(getLastCreatedActor);

  // Timed tasks on the engine: the delay in milliseconds, truncated toward zero.
  static std::shared_ptr<TimedTask> runLater(double delay, const runtime::Dynamic& toExecute,
                                             ScriptActor* actor = nullptr);
  SKV_STATIC(runLater);
  static std::shared_ptr<TimedTask> runPeriodically(double interval, const runtime::Dynamic& toExecute,
                                                    ScriptActor* actor = nullptr);
  SKV_STATIC(runPeriodically);

  // ---- the scene's behaviours and messages ----
  static runtime::Dynamic shoutToScene(const std::string& message, const runtime::ArrayRef& args);
  SKV_STATIC(shoutToScene);
  static runtime::Dynamic sayToScene(const std::string& behaviorName, const std::string& message,
                                     const runtime::ArrayRef& args);
  SKV_STATIC(sayToScene);
  static runtime::Dynamic getValueForScene(const std::string& behaviorName, const std::string& attributeName);
  SKV_STATIC(getValueForScene);
  static void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                               const runtime::Dynamic& value);
  SKV_STATIC(setValueForScene);
  static void enableBehaviorForScene(const std::string& behaviorName);
  SKV_STATIC(enableBehaviorForScene);
  static void disableBehaviorForScene(const std::string& behaviorName);
  SKV_STATIC(disableBehaviorForScene);
  static bool isBehaviorEnabledForScene(const std::string& behaviorName);
  SKV_STATIC(isBehaviorEnabledForScene);
  static bool sceneHasBehavior(const std::string& behaviorName);
  SKV_STATIC(sceneHasBehavior);

  // ---- pause, time ----
  static void pause();
  SKV_STATIC(pause);
  static void unpause();
  SKV_STATIC(unpause);
  // The engine's flag alone: scene tasks freeze, actors are left as they are.
  static void pauseAll();
  SKV_STATIC(pauseAll);
  static void unpauseAll();
  SKV_STATIC(unpauseAll);
  static void setTimeScale(double scale);
  SKV_STATIC(setTimeScale);
  static std::int32_t getStepSize();
  SKV_STATIC(getStepSize);
  // The group of one side of a collision, for the record's actor and shape of that
  // side: in the simple collision mode the record's group of that actor's side;
  // otherwise the shape's group, where -1000 means the group of the body's actor (a
  // null shape warns and gives the actor's own group). Null without a scene.
  static models::actor::Group* internalGetGroup(models::Actor* actor, box2D::dynamics::B2Fixture* shape,
                                                models::actor::Collision* event);
  // Back to the start values, for a whole-game reload.
  static void resetStatics();
  SKV_STATIC(resetStatics);

  // ---- game attributes and saved games ----
  static runtime::Dynamic getGameAttribute(const std::string& name);
  SKV_STATIC(getGameAttribute);
  static void setGameAttribute(const std::string& name, const runtime::Dynamic& value);
  SKV_STATIC(setGameAttribute);
  static void setSavable(const std::string& name, bool savable);
  SKV_STATIC(setSavable);
  // Completion callbacks take one Bool and may be null: true once written, false
  // when the store could not be written (logged).
  static void saveGame(const std::string& fileName, const runtime::Dynamic& onComplete);
  SKV_STATIC(saveGame);
  static void loadGame(const std::string& fileName, const runtime::Dynamic& onComplete);
  SKV_STATIC(loadGame);
  static void saveData(const std::string& fileName, const std::string& tag, const runtime::Dynamic& value,
                       const runtime::Dynamic& onComplete);
  SKV_STATIC(saveData);
  static runtime::Dynamic loadData(const std::string& fileName, const std::string& tag,
                                   const runtime::Dynamic& onComplete);
  SKV_STATIC(loadData);
  static bool checkData(const std::string& fileName, const std::string& tag);
  SKV_STATIC(checkData);

  // ---- values, texts, random numbers ----
  static bool asBoolean(const runtime::Dynamic& value);
  SKV_STATIC(asBoolean);
  static double asNumber(const runtime::Dynamic& value);
  SKV_STATIC(asNumber);
  static bool isPrimitive(const runtime::Dynamic& value);
  SKV_STATIC(isPrimitive);
  static bool hasValue(const runtime::Dynamic& value);
  SKV_STATIC(hasValue);
  static runtime::Dynamic getDefaultValue(const runtime::Dynamic& value);
  SKV_STATIC(getDefaultValue);
  static bool sameAs(const runtime::Dynamic& a, const runtime::Dynamic& b);
  SKV_STATIC(sameAs);
  static bool sameAsAny(const runtime::Dynamic& a, const runtime::Dynamic& b, const runtime::Dynamic& c);
  SKV_STATIC(sameAsAny);
  static bool strCompare(const std::string& a, const std::string& b, std::int32_t direction);
  SKV_STATIC(strCompare);
  static bool strCompareBefore(const std::string& a, const std::string& b);
  SKV_STATIC(strCompareBefore);
  static bool strCompareAfter(const std::string& a, const std::string& b);
  SKV_STATIC(strCompareAfter);
  static std::string charFromCharCode(std::int32_t code);
  SKV_STATIC(charFromCharCode);
  static std::string convertToPseudoUnicode(const std::string& text) { return text; }
  SKV_STATIC(convertToPseudoUnicode);
  static std::int32_t randomInt(std::int32_t a, std::int32_t b);
  SKV_STATIC(randomInt);
  static double randomFloat();
  SKV_STATIC(randomFloat);
  static double randomFloatBetween(double a, double b);
  SKV_STATIC(randomFloatBetween);
  // Restarts the random source from a seed, so a run can be replayed.
  static void seedRandom(std::uint64_t seed);
  // ---- outside the game ----
  // Ends the program with exit code 0: the platform loop stops once the frame under
  // way has ended, and the program takes itself down in order; nothing is saved first.
  // Without the platform loop (a test that steps the engine) there is nothing to stop.
  static void exitGame();
  SKV_STATIC(exitGame);
  // Only http and https addresses are opened.
  static void openURLInBrowser(const std::string& url);
  SKV_STATIC(openURLInBrowser);
  // GET and POST requests. The completion function receives the response body;
  // without one, defaultURLHandler logs it. A request that cannot start is logged.
  static void visitURL(const std::string& url, const runtime::Dynamic& onComplete);
  SKV_STATIC(visitURL);
  // A response later than 500 ms of game steps is dropped.
  static void postToURL(const std::string& url, const runtime::Dynamic& variables, const runtime::Dynamic& onComplete);
  SKV_STATIC(postToURL);
  static void defaultURLHandler(const std::string& body);
  SKV_STATIC(defaultURLHandler);
  // Opens the page for writing a post with the message and address.
  static void simpleTweet(const std::string& message, const std::string& url);
  SKV_STATIC(simpleTweet);
  // Where simpleTweet sends the browser.
  static inline std::string tweetPageHost = "https://twitter.com";

  // ---- calls meant for phones and the web that do nothing here ----
  static std::string gameURL() { return ""; }
  SKV_STATIC(gameURL);
  static void showAlert(const std::string&, const std::string&) {}
  SKV_STATIC(showAlert);
  static void vibrate(double) {}
  SKV_STATIC(vibrate);
  static void setIconBadgeNumber(std::int32_t) {}
  SKV_STATIC(setIconBadgeNumber);
  static void showKeyboard() {}
  SKV_STATIC(showKeyboard);
  static void hideKeyboard() {}
  SKV_STATIC(hideKeyboard);
  static void setKeyboardText(const std::string&) {}
  SKV_STATIC(setKeyboardText);

  // ---- scenes and transitions (a missing engine makes the scene calls do nothing) ----
  using TransitionPtr = std::shared_ptr<graphics::transitions::Transition>;
  // The engine keeps its defaults for null transitions and ignores a switch while
  // one runs.
  static void switchScene(std::int32_t sceneID, const TransitionPtr& leave = nullptr,
                          const TransitionPtr& enter = nullptr);
  static void reloadCurrentScene(const TransitionPtr& leave = nullptr, const TransitionPtr& enter = nullptr);
  // Names the scene the game goes to next, ahead of the switch: its images and
  // records are made ready while this scene runs.
  static void prepareScene(std::int32_t sceneID);
  static std::int32_t getCurrentScene();
  static std::string getCurrentSceneName();
  static std::int32_t getSceneWidth();
  static std::int32_t getSceneHeight();
  static bool isTransitioning();
  // Applied by the engine at the next scene change.
  static void loadAtlas(std::int32_t atlasID);
  static void unloadAtlas(std::int32_t atlasID);
  // A colour's top byte has no effect; an absent colour is black.
  static constexpr std::int32_t BLACK = static_cast<std::int32_t>(0xFF000000u);
  static TransitionPtr createFadeOut(double duration, std::int32_t color = BLACK);
  static TransitionPtr createFadeIn(double duration, std::int32_t color = BLACK);
  static TransitionPtr createCrossfadeTransition(double duration);
  static TransitionPtr createBlindsOut(double duration, std::int32_t color = BLACK);
  static TransitionPtr createBlindsIn(double duration, std::int32_t color = BLACK);
  static TransitionPtr createBubblesOut(double duration, std::int32_t color = BLACK);
  static TransitionPtr createBubblesIn(double duration, std::int32_t color = BLACK);
  static TransitionPtr createCircleOut(double duration, std::int32_t color = BLACK);
  static TransitionPtr createCircleIn(double duration, std::int32_t color = BLACK);
  static TransitionPtr createRectangleOut(double duration, std::int32_t color = BLACK);
  static TransitionPtr createRectangleIn(double duration, std::int32_t color = BLACK);
  // The pixel size is taken for the callers' sake; the sizes always run 1..15.
  static TransitionPtr createPixelizeOut(double duration, std::int32_t pixelSize = 0);
  static TransitionPtr createPixelizeIn(double duration, std::int32_t pixelSize = 0);
  static TransitionPtr createSlideTransition(double duration, const std::string& direction);
  static TransitionPtr createSlideUpTransition(double duration);
  static TransitionPtr createSlideDownTransition(double duration);
  static TransitionPtr createSlideLeftTransition(double duration);
  static TransitionPtr createSlideRightTransition(double duration);

  // ---- physics units, camera and screen ----
  static double toPhysicalUnits(double value);
  static double toPixelUnits(double value);
  // The physics world's own gravity vector (changing it changes the gravity); with
  // no world, the engine's gravity in a shared vector, valid until the next call.
  static box2D::common::math::B2Vec2* getGravity();
  // The scene's gravity for every actor until the scene ends (Engine::setGravity).
  static void setGravity(double x, double y);
  // Lasts until the next scene makes its physics world.
  static void enableContinuousCollisions();
  static inline box2D::common::math::B2Vec2 dummyVec;
  static void enableDebugDrawing();
  static void disableDebugDrawing();
  // The engine's camera actor; null without a scene.
  static models::Actor* getCamera();
  static double getScreenX();
  static double getScreenY();
  static double getScreenXCenter();
  static double getScreenYCenter();
  static std::int32_t getScreenWidth();
  static std::int32_t getScreenHeight();
  static std::int32_t getStageWidth();
  static std::int32_t getStageHeight();
  static void startShakingScreen(double intensity = 0.05, double seconds = 0.5);
  static void stopShakingScreen();
  // Top, left, bottom, right.
  static void setOffscreenTolerance(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right);
  static void toggleFullScreen();

  // ---- keys, controls and the mouse ----
  static bool isKeyDown(const std::string& control);
  static bool isKeyPressed(const std::string& control);
  static bool isKeyReleased(const std::string& control);
  static bool isCtrlDown();
  static bool isShiftDown();
  static void simulateKeyPress(const std::string& control);
  static void simulateKeyRelease(const std::string& control);
  static bool isMouseDown();
  static bool isMousePressed();
  static bool isMouseReleased();
  // The pointer on the screen, in scene pixels.
  static double getMouseX();
  static double getMouseY();
  // The pointer in the scene.
  static double getMouseWorldX();
  static double getMouseWorldY();
  static double getMousePressedX() { return mpx; }
  static double getMousePressedY() { return mpy; }
  static double getMouseReleasedX() { return mrx; }
  static double getMouseReleasedY() { return mry; }
  static void showCursor();
  static void hideCursor();

  // ---- actors, actor types and groups (null-safe without a scene) ----
  using ActorType = std::shared_ptr<models::actor::ActorType>;
  using Layer = models::scene::layers::RegularLayer;
  // Layer order constants.
  static constexpr std::int32_t FRONT = 0;
  static constexpr std::int32_t MIDDLE = 1;
  static constexpr std::int32_t BACK = 2;
  // On the layer of that id; x and y are cut to whole pixels.
  static models::Actor* createActor(const ActorType& type, double x, double y, std::int32_t layerID);
  // Revives a retired actor of the type or makes one, on the layer of the order constant.
  static models::Actor* createRecycledActor(const ActorType& type, double x, double y, std::int32_t layerOrder);
  static models::Actor* createRecycledActorOnLayer(const ActorType& type, double x, double y, Layer* layer);
  // Made when the next scene loads, after its own actors.
  static void createActorInNextScene(const ActorType& type, double x, double y, std::int32_t layerID);
  static void recycleActor(models::Actor* actor);
  static models::Actor* getActor(std::int32_t id);
  static ActorType getActorType(std::int32_t resourceID);
  static ActorType getActorTypeByName(const std::string& name);
  static std::vector<ActorType> getAllActorTypes();
  // The engine's own list, recycled and dying actors included: walk it by index and
  // read its size before each pass, so actors created during the walk are visited.
  // A null type (logged) or no scene gives an empty list.
  static const std::vector<models::Actor*>& getActorsOfType(const ActorType& type);
  static models::actor::Group* getActorGroup(std::int32_t groupID);
  static models::actor::Group* getGroupByName(const std::string& name);
  static void makeActorNotPassThroughTerrain(models::Actor* actor);
  static void makeActorPassThroughTerrain(models::Actor* actor);
  // The layer of an order constant; any other number is logged and means FRONT.
  static models::scene::Layer* getLayerByOrder(std::int32_t order);

  // ---- regions ----
  static models::Region* createBoxRegion(double x, double y, double width, double height);
  static models::Region* createCircularRegion(double x, double y, double radius);
  static models::Region* getLastCreatedRegion();
  static models::Region* getRegion(std::int32_t id);
  static void removeRegion(std::int32_t id);
  static std::vector<models::Region*> getAllRegions();
  // Null entries for actors that are gone.
  static std::vector<models::Actor*> getActorsInRegion(models::Region* region);
  static bool isInRegion(models::Actor* actor, models::Region* region);

  // ---- the scene model and atlases ----
  static std::shared_ptr<models::Scene> getScene();
  // The first scene of the game with that name; -1 when none.
  static std::int32_t getIDForScene(const std::string& name);
  static bool atlasIsLoaded(std::int32_t atlasID);

  // ---- tiles ----
  using TilePtr = std::shared_ptr<models::scene::Tile>;
  static TilePtr getTileAt(std::int32_t row, std::int32_t col, Layer* layer);
  static bool tileExistsAt(std::int32_t row, std::int32_t col, Layer* layer);
  static std::int32_t getTileIDAt(std::int32_t row, std::int32_t col, Layer* layer);
  static std::int32_t getTileColIDAt(std::int32_t row, std::int32_t col, Layer* layer);
  static std::string getTileDataAt(std::int32_t row, std::int32_t col, Layer* layer);
  static std::int32_t getTilesetIDAt(std::int32_t row, std::int32_t col, Layer* layer);
  // A null layer asks every interactive layer.
  static bool tileCollisionAt(std::int32_t row, std::int32_t col, Layer* layer);
  static models::scene::TileLayer* getTileLayerAt(Layer* layer);
  static std::int32_t getTilesetIDByName(const std::string& name);
  static std::int32_t getTileWidth();
  static std::int32_t getTileHeight();
  // The column for axis 0, else the row; -1 in a scene without a tile size.
  static std::int32_t getTilePosition(const runtime::Dynamic& axis, double pixels);
  static TilePtr getTileForCollision(models::actor::Collision* event, models::actor::CollisionPoint* point);
  static std::string getTileDataForCollision(models::actor::Collision* event, models::actor::CollisionPoint* point);
  static std::int32_t getTilePositionForCollision(const runtime::Dynamic& axis, models::actor::Collision* event,
                                                  models::actor::CollisionPoint* point);
  // Keeps the tile collision (terrain actor or simple grid) in step.
  static void setTileAt(std::int32_t row, std::int32_t col, Layer* layer, std::int32_t tilesetID,
                        std::int32_t tileIndex);
  static void removeTileAt(std::int32_t row, std::int32_t col, Layer* layer);
  // The terrain actor carrying one tile's polygon (pixels), filed under its tile key.
  static models::Actor* createDynamicTile(const std::shared_ptr<box2D::collision::shapes::B2PolygonShape>& shape,
                                          double x, double y, std::int32_t layerID, double width, double height);

  // ---- layers and backgrounds ----
  static models::scene::Layer* addTileLayer(const std::string& name, std::int32_t order);
  static Layer* addBackground(const std::string& backgroundName, const std::string& layerName, std::int32_t order);
  static void changeBackground(Layer* layer, const std::string& backgroundName);
  // -2 is no colour; a second colour other than -2 makes a gradient.
  static void setColorBackground(std::int32_t color, std::int32_t color2 = -2);
  // Layer ids; -1 without a scene.
  static std::int32_t getTopLayer();
  static std::int32_t getMiddleLayer();
  static std::int32_t getBottomLayer();
  static void showTileLayer(Layer* layer);
  static void hideTileLayer(Layer* layer);
  // A percentage.
  static double getTileLayerOpacity(Layer* layer);
  static void fadeTileLayerTo(Layer* layer, double alpha, double seconds,
                              const utils::motion::EasingFunction* easing = nullptr);
  static void setBlendModeForLayer(Layer* layer, platform::display::BlendMode mode);
  static void setScrollFactorForLayer(Layer* layer, double x, double y);
  // A null layer means every background layer.
  static void setScrollSpeedForBackground(Layer* layer, double x, double y);
  static void setDrawingLayer(Layer* layer);
  static void setDrawingLayerToActorLayer(models::Actor* actor);
  static void setDrawingLayerToSceneLayer();

  // ---- sounds on the engine's channels ----
  using SoundRef = std::shared_ptr<models::Sound>;
  // On the first free channel; logged when all are busy.
  static void playSound(const SoundRef& sound);
  static void loopSound(const SoundRef& sound);
  // Channel numbers outside the channel list are ignored.
  static void playSoundOnChannel(const SoundRef& sound, std::int32_t channel);
  static void loopSoundOnChannel(const SoundRef& sound, std::int32_t channel);
  static void stopSoundOnChannel(std::int32_t channel);
  static void stopAllSounds();
  static void pauseSoundOnChannel(std::int32_t channel);
  static void resumeSoundOnChannel(std::int32_t channel);
  static void setVolumeForChannel(double volume, std::int32_t channel);
  static void setPanningForChannel(double panning, std::int32_t channel);
  static void setVolumeForAllSounds(double volume);
  static void fadeInSoundOnChannel(std::int32_t channel, double seconds);
  static void fadeOutSoundOnChannel(std::int32_t channel, double seconds);
  // The volume in percent.
  static void fadeSoundOnChannel(std::int32_t channel, double seconds, double volumePercent);
  static void fadeInForAllSounds(double seconds);
  static void fadeOutForAllSounds(double seconds);
  static void fadeForAllSounds(double seconds, double volumePercent);
  // Milliseconds.
  static double getPositionForChannel(std::int32_t channel);
  static void setPositionForChannel(std::int32_t channel, std::int32_t position);
  static double getSoundLength(const SoundRef& sound);
  static double getSoundLengthForChannel(std::int32_t channel);
  static SoundRef getSound(std::int32_t resourceID);
  static SoundRef getSoundByName(const std::string& name);
  static std::shared_ptr<models::Font> getFont(std::int32_t resourceID);
  static void mute() {}
  static void unmute() {}

  static std::string toBase64(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> fromBase64(const std::string& text);

 protected:
  // The script's actor for an actor script, else null.
  virtual ScriptActor* ownActor() { return nullptr; }
  // The class named in error texts: the behaviour's, or this object's.
  std::string scriptClassName();
  ScriptHost& host();
  // Adds a wrapper to an actor's or a region's list, refusing a missing owner.
  bool refuseNullOwner(const runtime::Object* owner, bool region);

 private:
  static void declareBlockCalls(runtime::detail::Builder<Script>& b);
  bool nameMapFilled_ = false;
  // The listeners added, as long as something holds them.
  std::vector<std::weak_ptr<const runtime::Function>> listeners_;
};

}  // namespace zorbyne::behavior

// Opens a generated script class; actor scripts are made from (0, actor, engine),
// scene scripts from (0, engine).
#define SKV_ACTOR_SCRIPT(Self_, Name_)                      \
  SKV_CLASS(Self_, ::zorbyne::behavior::ActorScript, Name_) \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptActor*, ::zorbyne::behavior::ScriptHost*)
#define SKV_SCENE_SCRIPT(Self_, Name_)                      \
  SKV_CLASS(Self_, ::zorbyne::behavior::SceneScript, Name_) \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptHost*)
// One attribute: its field with type and initial value, and its display name.
#define SKV_SCRIPT_ATTRIBUTE(type_, field_, display_, initial_) \
  type_ field_ = initial_;                                      \
  SKV_ATTRIBUTE(display_, field_)
