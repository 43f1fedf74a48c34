/*
 * Lets an actor script reach the actor it is bound to. Attribute access, messages and disabling
 * are handed on to that actor, and each checks the pointer first.
 */
#include "zorbyne/behavior/ActorScript.h"

#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/models/Actor.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ActorScript)

using runtime::Dynamic;

models::Actor* ActorScript::engineActor() const { return dynamic_cast<models::Actor*>(actor); }

Dynamic ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName) {
  return runtime::notNull(actor).getValue(behaviorName, attributeName);
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName, const Dynamic& value) {
  runtime::notNull(actor).setValue(behaviorName, attributeName, value);
}

Dynamic ActorScript::shout(const std::string& message, const runtime::ArrayRef& args) {
  return runtime::notNull(actor).shout(message, args);
}

// Needs the wrapper as well as the actor. Behavior::initScript sets the wrapper only after
// construction, so a script's constructor cannot call this.
void ActorScript::disableThisBehavior() { runtime::notNull(actor).disableBehavior(runtime::notNull(wrapper).name); }

}  // namespace zorbyne::behavior
