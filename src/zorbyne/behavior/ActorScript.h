// The base of actor scripts: a script bound to the actor that carries it.
#pragma once

#include <string>

#include "zorbyne/behavior/Script.h"

namespace zorbyne::models {
class Actor;
}

namespace zorbyne::behavior {

class ActorScript : public Script {
  SKV_CLASS_EXTERN(ActorScript, Script, "com.zorbyne.behavior.ActorScript")
  SKV_CONSTRUCTOR(ScriptActor*)

  // Null only when the behaviour was made without an actor.
  ScriptActor* actor = nullptr;
  SKV_FIELD(actor);

  explicit ActorScript(ScriptActor* actor = nullptr) : actor(actor) {}

  // The actor as the engine's actor type; null when there is none (or it is a
  // stand-in that is no engine actor).
  models::Actor* engineActor() const;

  // Forwarded to the actor; a missing actor is a null reference.
  runtime::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
  SKV_METHOD(getValue);
  void setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Dynamic& value);
  SKV_METHOD(setValue);
  runtime::Dynamic shout(const std::string& message, const runtime::ArrayRef& args);
  SKV_METHOD(shout);
  // Disables the behaviour of this script's name on its own actor.
  void disableThisBehavior() override;

 protected:
  ScriptActor* ownActor() override { return actor; }
};

}  // namespace zorbyne::behavior
