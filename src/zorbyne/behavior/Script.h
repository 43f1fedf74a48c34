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

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"

namespace zorbyne::behavior {

class Behavior;

// A map keyed by object identity.
class ObjectMap : public runtime::Object {
  SKV_CLASS(ObjectMap, runtime::Object, "com.zorbyne.behavior.ObjectMap")
  std::map<const runtime::Object*, runtime::Dynamic> entries;
};

class Script : public runtime::Object {
  SKV_CLASS(Script, runtime::Object, "com.zorbyne.behavior.Script")

  // ---- state, in declaration order ----
  // The behaviour that owns this script.
  Behavior* wrapper = nullptr;
  SKV_DETAIL_MEMBER(declareWrapper(b));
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
  // The two flags read texts as false; everything else as the table says.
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

  // ---- listener registration ----
  // Appends; an actor script also records the pair with its actor.
  void addListener(const event::EventRef& list, const runtime::Dynamic& listener);
  SKV_METHOD(addListener);
  // `map` is an event table, the control-name event map or a text-keyed map of lists;
  // a missing list is made.
  void addListenerWithKey(const runtime::Dynamic& map, const runtime::Dynamic& key,
                          const runtime::Dynamic& listener);
  SKV_METHOD(addListenerWithKey);
  void addListenerWithKey2(const std::shared_ptr<event::EventTable2>& map, std::int32_t key1,
                           std::int32_t key2, const runtime::Dynamic& listener);
  SKV_METHOD(addListenerWithKey2);

  // Each wraps `func` so that it receives the event's values converted, then null.
  void addActorEntersRegionListener(ScriptRegion* region, const runtime::Dynamic& func);
  SKV_METHOD(addActorEntersRegionListener);
  void addActorExitsRegionListener(ScriptRegion* region, const runtime::Dynamic& func);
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
  void addPropertyChangeListener(const std::string& name, const runtime::Dynamic& name2,
                                 const runtime::Dynamic& func);
  SKV_METHOD(addPropertyChangeListener);
  void addSceneCollisionListener(std::int32_t key1, std::int32_t key2,
                                 const runtime::Dynamic& func);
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
  void addWhenTypeGroupCreatedListener(const runtime::Dynamic& typeOrGroup,
                                       const runtime::Dynamic& func);
  SKV_METHOD(addWhenTypeGroupCreatedListener);
  void addWhenTypeGroupKilledListener(const runtime::Dynamic& typeOrGroup,
                                      const runtime::Dynamic& func);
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
  static inline ScriptRegion* lastCreatedRegion = nullptr;
  SKV_STATIC(lastCreatedRegion);
  static inline bool imageApiAutoscale = true;
  SKV_STATIC(imageApiAutoscale);

  static ScriptActor* getLastCreatedActor() { return lastCreatedActor; }
  SKV_STATIC(getLastCreatedActor);

  // Timed tasks on the engine: the delay in milliseconds, truncated toward zero.
  static std::shared_ptr<TimedTask> runLater(double delay, const runtime::Dynamic& toExecute,
                                             ScriptActor* actor = nullptr);
  SKV_STATIC(runLater);
  static std::shared_ptr<TimedTask> runPeriodically(double interval,
                                                    const runtime::Dynamic& toExecute,
                                                    ScriptActor* actor = nullptr);
  SKV_STATIC(runPeriodically);

 protected:
  // The script's actor for an actor script, else null.
  virtual ScriptActor* ownActor() { return nullptr; }
  // The class named in error texts: the behaviour's, or this object's.
  std::string scriptClassName();
  ScriptHost& host();
  // Adds a wrapper to an actor's or a region's list, refusing a missing owner.
  bool refuseNullOwner(const runtime::Object* owner, bool region);

 private:
  static void declareWrapper(runtime::detail::Builder<Script>& b);
  bool nameMapFilled_ = false;
};

}  // namespace zorbyne::behavior

// Opens a generated script class; actor scripts are made from (0, actor, engine),
// scene scripts from (0, engine).
#define SKV_ACTOR_SCRIPT(Self_, Name_)                                            \
  SKV_CLASS(Self_, ::zorbyne::behavior::ActorScript, Name_)                       \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptActor*,                \
                  ::zorbyne::behavior::ScriptHost*)
#define SKV_SCENE_SCRIPT(Self_, Name_)                                            \
  SKV_CLASS(Self_, ::zorbyne::behavior::SceneScript, Name_)                       \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptHost*)
// One attribute: its field with type and initial value, and its display name.
#define SKV_SCRIPT_ATTRIBUTE(type_, field_, display_, initial_) \
  type_ field_ = initial_;                                      \
  SKV_ATTRIBUTE(display_, field_)
