/*
 * Answers two queries for the object scripts, each false when its subject is absent: an actor
 * without a type, or a scene without the manager. The actor reference itself must not be null.
 */
#include "scripts/objects/ObjectKit.h"

#include "runtime/Convert.h"

namespace scripts {

bool hasTypeId(const ActorRef& actor, ActorTypeId typeId) {
  const auto& type = actor->getType();
  return type && type->ID == typeId;
}

bool sceneManagerFlag(const char* field) {
  Script* manager = sceneBehaviorScript(SCENE_MANAGER);
  if (!manager) return false;
  if (!manager->getClass().findField(field)) throw runtime::InvalidCast();
  return runtime::toBool(manager->getFieldByName(field));
}

}  // namespace scripts
