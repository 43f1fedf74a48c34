// What every game script shares: its base class, checked access to the actors and
// behaviours it looks up, walks over the live actors of a type, timed steps taking
// lambdas, sound cues and the world colour.
//
// A script reaches another actor or behaviour only through a checked handle
// (`ActorRef`, `Ref<T>`) or a checked reference (`behavior<T>`, `create`, `self`):
// a missing hero or a behaviour of another class raises "Null Object Reference" or
// "Invalid Cast", which the guard around the listener, message, task or `init` logs
// with its call; the step goes on. Never dereference a looked-up raw pointer.
//
//   class SceneEvents_99 : public SceneBase {
//     GAME_SCENE_SCRIPT(SceneEvents_99)
//     SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
//     SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
//     SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
//
//     void init() override {
//       for (Actor& h : liveActorsOfType(HERO)) _Hero = h;    // hero lookup (ids: Ids.h)
//       for (Actor& p : liveActorsOfType(600)) {               // each live actor of type 600
//         _Fake1 = p;
//         p.growTo(1, 7, 0.01, linear());
//       }
//       addListener(engineEvents().whenUpdated, handler("_event_Updating"));
//     }
//     SKV_CUSTOM_EVENT(trigger_1);                 // the handler, defined below
//     void _event_Updating(double) {
//       if (!behaviorEnabled()) return;
//       ...
//     }
//     SKV_METHOD(_event_Updating);
//   };
//
//   void SceneEvents_99::_customEvent_trigger_1() {
//     _Fake1->setYVelocity(20);                     // an empty _Fake1 raises, logged
//     playOnChannel(TRAP_SOUND, TRAP_CHANNEL);
//     after(2000, [this] { _Fake1->setYVelocity(0); });
//     if (isPresent(_Hero))                          // hero guard
//       behavior<Design_277_277_JumpandRunMovementmodified>(_Hero, MOVEMENT)._JumpControl = P0_JUMP;
//   }
//
// Register each class in the registration function of its group file (see the
// folder's *Scripts.h and src/scripts/README.md).
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Errors.h"
#include "runtime/Object.h"
#include "scripts/support/Checked.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/ActorScript.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"

namespace scripts {

using zorbyne::behavior::Script;
using zorbyne::behavior::TimedTask;
using zorbyne::models::Actor;
using zorbyne::models::actor::ActorType;
using zorbyne::models::actor::Collision;
using zorbyne::models::actor::Group;
using zorbyne::utils::motion::EasingFunction;
using ActorRef = Ref<Actor>;
using TaskRef = std::shared_ptr<TimedTask>;

// ---- live actors ----

// Not null, neither dead nor recycled (a dying actor still counts until the frame ends).
bool isLive(const Actor* a);
// Not null and alive: neither dead, dying nor recycled (the hero guard).
bool isPresent(const ActorRef& a);

// The live actors of an engine list in list order, walked by index with the list's
// size read again before every pass: an actor added to the list during the walk is
// visited too.
class LiveActors {
 public:
  explicit LiveActors(const std::vector<Actor*>& list) : list_(&list) {}

  struct End {};
  class Iterator {
   public:
    Iterator(const std::vector<Actor*>* list, std::size_t i) : list_(list), i_(i) { skip(); }
    Actor& operator*() const { return *(*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator!=(End) const { return i_ < list_->size(); }

   private:
    void skip() {
      while (i_ < list_->size() && !isLive((*list_)[i_])) ++i_;
    }
    const std::vector<Actor*>* list_;
    std::size_t i_;
  };

  Iterator begin() const { return Iterator(list_, 0); }
  End end() const { return {}; }
  bool empty() const { return !(begin() != end()); }

 private:
  const std::vector<Actor*>* list_;
};

// getActorsOfType(getActorType(typeId)); an id that is no actor type is logged and
// walks nothing.
LiveActors liveActorsOfType(ActorTypeId typeId);
// The actors of the group (getActorGroup); none for an unknown group.
LiveActors liveActorsOfGroup(GroupId groupId);
// Every live actor of the type recycled, in list order.
void recycleAll(ActorTypeId type);

// ---- checked lookups ----

// getBehavior(name) on the actor's behaviours / the scene's: null, after the
// framework's warning, when there is none. An empty actor raises NullObjectReference.
Script* behaviorScript(const ActorRef& actor, const std::string& name);
Script* sceneBehaviorScript(const std::string& name);
// The script of the actor's behaviour of that display name, as class T. An empty
// actor or a missing behaviour raises NullObjectReference; a script of another class
// raises InvalidCast.
template <class T>
T& behavior(const ActorRef& actor, const std::string& name) {
  return runtime::notNull(runtime::castObject<T>(behaviorScript(actor, name)));
}
// The same among the scene's behaviours.
template <class T>
T& sceneBehavior(const std::string& name) {
  return runtime::notNull(runtime::castObject<T>(sceneBehaviorScript(name)));
}

// ---- fields of a behaviour of another folder, by name ----

// Scripts written in parallel reach each other's fields by name, so that a folder
// compiles without the other's headers. The write goes straight to the field, with no
// change notification. An empty actor, a behaviour the actor lacks (after the
// framework's warning) or a field its script does not declare is logged as an error
// naming it; nothing is written, nothing is raised, and the caller goes on.
bool setBehaviorField(const ActorRef& actor, const std::string& behaviorName, const std::string& field,
                      const runtime::Dynamic& value);
// The field's value; null after the same logged error when it cannot be read.
runtime::Dynamic behaviorField(const ActorRef& actor, const std::string& behaviorName, const std::string& field);

// createRecycledActor(getActorType(typeId), x, y, layer order): the actor made, also
// remembered as the last created one. Raises NullObjectReference when none was made.
Actor& create(ActorTypeId typeId, double x, double y, std::int32_t layer);
// getLastCreatedActor, checked when used.
ActorRef lastCreated();
// getActorGroup, checked when used.
Ref<Group> group(GroupId groupId);
// Whether the actor's type is getActorType(typeId) / its group is getActorGroup(groupId).
bool isOfType(const ActorRef& actor, ActorTypeId typeId);
bool isInGroup(const ActorRef& actor, GroupId groupId);

// ---- the engine ----

// The running engine as scripts reach it: its event lists (`whenUpdated`,
// `whenDrawing`, `whenAnyKeyPressed`, ..., `whenCollidedEvents`) and a few services.
// The one way a script adds a listener to an engine list:
//   addListener(engineEvents().whenUpdated, handler("_event_Updating"));
// Raises NullObjectReference when no game runs.
zorbyne::behavior::ScriptHost& engineEvents();

// A simulated press of the control and at once its release: one tap.
void tapControl(const std::string& control);
// The view centred on the scene point (x, y) at once (Engine.moveCamera).
void cameraOn(double x, double y);
// The view centred on (scene width * 0.5, y).
void centreCamera(double y);

// ---- numbers ----

// A number of the script's cut toward zero as the runtime cuts it (not-a-number gives 0,
// out of range wraps), never the undefined plain cast.
std::int32_t whole(double v);

// ---- sounds, colour, messages ----

// playSoundOnChannel(getSound(soundId), channel): the sound cue of the levels.
void playOnChannel(SoundId soundId, ChannelId channel);
// The game attributes "Color_R", "Color_G" and "Color_B" (absent as 0), each cut to a
// whole number, as R × 65536 + G × 256 + B.
std::int32_t worldColor();
// shoutToScene("_customEvent_" + name): a custom event to every scene behaviour.
runtime::Dynamic sendToScene(const std::string& name, const runtime::ArrayRef& args = nullptr);

// The linear easing (Easing::linear), which most tweens of the levels pass.
const EasingFunction* linear();

// The `enabled` flag of the script's own behaviour.
bool behaviorEnabled(const Script& script);

// ---- timed steps ----

// A function value calling f with the task, or with nothing.
template <class F>
runtime::Dynamic taskStep(F f) {
  return runtime::makeFunction([f = std::move(f)](const runtime::Args& a) mutable {
    if constexpr (std::invocable<F&, TimedTask&>) {
      f(runtime::notNull(runtime::castObject<TimedTask>(runtime::argAt(a, 0))));
    } else {
      f();
    }
    return runtime::Dynamic();
  });
}

// What actor and scene scripts share; never a class of its own in the data.
template <class EngineScript>
class ScriptBase : public EngineScript {
 public:
  using EngineScript::EngineScript;

  // The owning behaviour's `enabled` flag, which every handler tests first.
  bool behaviorEnabled() const { return ::scripts::behaviorEnabled(*this); }
  // One of this script's own methods, read by name, as a listener to add; a name the
  // class does not declare raises NullObjectReference.
  runtime::Dynamic handler(const char* method) {
    if (!this->hasMethod(method)) throw runtime::NullObjectReference();
    return this->getFieldByName(method);
  }

  // Timed steps, the delay cut to whole milliseconds. An actor script's are bound to
  // its actor: they wait while it is paused and are dropped once it is no longer
  // alive. A scene script's are bound to the scene: they wait while the engine is
  // paused.
  template <class F>
  TaskRef after(double ms, F f) {
    return Script::runLater(ms, taskStep(std::move(f)), owner());
  }
  template <class F>
  TaskRef every(double ms, F f) {
    return Script::runPeriodically(ms, taskStep(std::move(f)), owner());
  }

 private:
  zorbyne::behavior::ScriptActor* owner() {
    if constexpr (std::is_base_of_v<zorbyne::behavior::ActorScript, EngineScript>) return this->actor;
    else return nullptr;
  }
};

class ActorBase : public ScriptBase<zorbyne::behavior::ActorScript> {
 public:
  using ScriptBase::ScriptBase;

  // The script's own actor.
  Actor& self() const { return runtime::notNull(engineActor()); }
  // Timed steps bound to the scene, for the steps the data says are not the actor's.
  template <class F>
  TaskRef afterInScene(double ms, F f) {
    return runLater(ms, taskStep(std::move(f)), nullptr);
  }
  template <class F>
  TaskRef everyInScene(double ms, F f) {
    return runPeriodically(ms, taskStep(std::move(f)), nullptr);
  }
};

class SceneBase : public ScriptBase<zorbyne::behavior::SceneScript> {};

}  // namespace scripts

// Opens a game script class `scripts.<Self>` on an actor (actor scripts and actor
// behaviours) or on the scene; the engine makes it by that name.
#define GAME_ACTOR_SCRIPT(Self_)                                                                     \
  SKV_CLASS(Self_, ::zorbyne::behavior::ActorScript, "scripts." #Self_)                              \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptActor*, ::zorbyne::behavior::ScriptHost*) \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptActor* a, ::zorbyne::behavior::ScriptHost*)         \
      : ::scripts::ActorBase(a) {}
// Declares a custom event's handler `_customEvent_<name>` and its reflected method in
// one line: `SKV_CUSTOM_EVENT(trigger_1);` in the class, and the body in the .cpp.
#define SKV_CUSTOM_EVENT(name_) \
  void _customEvent_##name_();  \
  SKV_METHOD(_customEvent_##name_)
#define GAME_SCENE_SCRIPT(Self_)                                        \
  SKV_CLASS(Self_, ::zorbyne::behavior::SceneScript, "scripts." #Self_) \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptHost*)       \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptHost*) {}
// Opens a family class: fields and handlers that several game script classes share,
// never made by name itself. An actor family's constructor takes the actor first.
#define GAME_ACTOR_FAMILY(Self_) SKV_CLASS(Self_, ::zorbyne::behavior::ActorScript, "scripts." #Self_)
// Opens a game script class `scripts.<Self>` of a family; the family's constructor gets
// the actor, then the further arguments given here.
#define GAME_ACTOR_SCRIPT_OF(Self_, Family_, ...)                                                    \
  SKV_CLASS(Self_, Family_, "scripts." #Self_)                                                       \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptActor*, ::zorbyne::behavior::ScriptHost*) \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptActor* a, ::zorbyne::behavior::ScriptHost*)         \
      : Family_(a __VA_OPT__(, ) __VA_ARGS__) {}
// The same for scene scripts: a scene family, and a class of it whose family's
// constructor gets the arguments given here.
#define GAME_SCENE_FAMILY(Self_) SKV_CLASS(Self_, ::zorbyne::behavior::SceneScript, "scripts." #Self_)
#define GAME_SCENE_SCRIPT_OF(Self_, Family_, ...)                 \
  SKV_CLASS(Self_, Family_, "scripts." #Self_)                    \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptHost*) \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptHost*) : Family_(__VA_ARGS__) {}
