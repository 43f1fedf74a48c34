/*
 * Turns ids and names into the engine's actors, behaviours, sounds and colours for the scripts.
 * Lookups that must succeed pass through runtime::notNull and raise on null, while the two
 * functions that reach a field by name share scriptWithField, which logs the reason and lets the
 * caller go on. The actor walks skip dead and recycled entries through isLive, and recycleAll is
 * built on such a walk. The state all of this reads and changes belongs to the engine, not to
 * these functions.
 */
#include "scripts/support/Support.h"

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

bool isLive(const Actor* a) { return a && !a->dead && !a->recycled; }

bool isPresent(const ActorRef& a) { return a && a->isAlive(); }

LiveActors liveActorsOfType(ActorTypeId typeId) {
  return LiveActors(Script::getActorsOfType(Script::getActorType(typeId)));
}

LiveActors liveActorsOfGroup(GroupId groupId) {
  // LiveActors keeps only a pointer to its list, so the empty list for an unknown group must
  // outlive this call; a local one would dangle.
  static const std::vector<Actor*> none;
  Group* g = Script::getActorGroup(groupId);
  return LiveActors(g ? g->list : none);
}

void recycleAll(ActorTypeId type) {
  for (Actor& a : liveActorsOfType(type)) Script::recycleActor(&a);
}

Script* behaviorScript(const ActorRef& actor, const std::string& name) {
  return runtime::notNull(actor->behaviors.get()).getBehavior(name);
}

Script* sceneBehaviorScript(const std::string& name) {
  // Raises without a running engine as well, since engineEvents checks that before the scene's
  // behaviours are looked at.
  return runtime::notNull(engineEvents().sceneBehaviors()).getBehavior(name);
}

zorbyne::behavior::ScriptHost& engineEvents() { return runtime::notNull(Script::engine); }

void tapControl(const std::string& control) {
  Script::simulateKeyPress(control);
  Script::simulateKeyRelease(control);
}

void cameraOn(double x, double y) { runtime::notNull(zorbyne::Engine::engine).moveCamera(x, y); }

void centreCamera(double y) { cameraOn(Script::getSceneWidth() * 0.5, y); }

std::int32_t whole(double v) { return runtime::truncToInt32(v); }

namespace {

// The script of the actor's behaviour when it declares the field, else null after the
// logged error.
Script* scriptWithField(const ActorRef& actor, const std::string& behaviorName, const std::string& field, bool write) {
  auto fail = [&](const std::string& why) -> Script* {
    zorbyne::utils::Log::error(std::string(write ? "Cannot write " : "Cannot read ") + field + " of behavior " +
                               behaviorName + ": " + why);
    return nullptr;
  };
  // Each test guards the dereference after it, so the order matters: actor, its behaviours, the
  // script, then the field.
  if (!actor) return fail("no actor");
  if (!actor->behaviors) return fail("the actor has no behaviors");
  Script* script = actor->behaviors->getBehavior(behaviorName);
  if (!script) return fail("the actor has no such behavior");
  const runtime::FieldInfo* f = script->getClass().findField(field);
  // A write also needs a setter: a field declared without one is refused here with the same
  // message, before setFieldByName is reached.
  if (!f || (write && !f->set)) return fail("its script " + script->getClass().name() + " has no such field");
  return script;
}

}  // namespace

bool setBehaviorField(const ActorRef& actor, const std::string& behaviorName, const std::string& field,
                      const runtime::Dynamic& value) {
  Script* script = scriptWithField(actor, behaviorName, field, true);
  if (script) script->setFieldByName(field, value);
  return script != nullptr;
}

runtime::Dynamic behaviorField(const ActorRef& actor, const std::string& behaviorName, const std::string& field) {
  Script* script = scriptWithField(actor, behaviorName, field, false);
  // A null result may also be the field's own value; only the log tells the two apart.
  return script ? script->getFieldByName(field) : runtime::Dynamic();
}

const EasingFunction* linear() { return zorbyne::utils::motion::Easing::linear; }

// A script without a wrapper raises rather than counting as disabled.
bool behaviorEnabled(const Script& script) { return runtime::notNull(script.wrapper).enabled; }

Actor& create(ActorTypeId typeId, double x, double y, std::int32_t layer) {
  return runtime::notNull(Script::createRecycledActor(Script::getActorType(typeId), x, y, layer));
}

// The cast gives an empty reference when the last created object is not an Actor, so the caller
// meets that only on use.
ActorRef lastCreated() { return dynamic_cast<Actor*>(Script::getLastCreatedActor()); }

Ref<Group> group(GroupId groupId) { return Script::getActorGroup(groupId); }

bool isOfType(const ActorRef& actor, ActorTypeId typeId) { return actor->getType() == Script::getActorType(typeId); }

bool isInGroup(const ActorRef& actor, GroupId groupId) { return actor->getGroup() == Script::getActorGroup(groupId); }

void playOnChannel(SoundId soundId, ChannelId channel) {
  Script::playSoundOnChannel(Script::getSound(soundId), channel);
}

std::int32_t worldColor() {
  auto part = [](const char* name) { return runtime::truncToInt32(runtime::toNumber(Script::getGameAttribute(name))); };
  const auto r = static_cast<std::uint32_t>(part("Color_R"));
  const auto g = static_cast<std::uint32_t>(part("Color_G"));
  const auto b = static_cast<std::uint32_t>(part("Color_B"));
  // Each part must lie in 0 to 255, as nothing here clamps it and a larger one would run into its
  // neighbour's bits. For example 255, 128, 0 gives 16711680 + 32768 + 0 = 16744448.
  return static_cast<std::int32_t>((r << 16) | (g << 8) | b);
}

runtime::Dynamic sendToScene(const std::string& name, const runtime::ArrayRef& args) {
  // The prefix matches the handler names SKV_CUSTOM_EVENT declares: "trigger_1" reaches
  // _customEvent_trigger_1.
  return Script::shoutToScene("_customEvent_" + name, args);
}

}  // namespace scripts
