/*
 * Turns an actor record's actorID into its resource while the record is built, and refuses a
 * resource that is not an actor type.
 */
#include "zorbyne/models/scene/Placements.h"

#include "runtime/Errors.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/actor/ActorType.h"

namespace zorbyne::models::scene {

ActorInstance::ActorInstance(std::int32_t elementID, std::int32_t x, std::int32_t y, double scaleX, double scaleY,
                             std::int32_t layerID, std::int32_t orderInLayer, std::int32_t angle, std::int32_t groupID,
                             std::int32_t actorID, runtime::MapRef behaviorValues, bool isCustomized)
    : elementID(elementID), x(x), y(y), scaleX(scaleX), scaleY(scaleY), layerID(layerID), orderInLayer(orderInLayer),
      angle(angle), groupID(groupID), actorID(actorID), isCustomized(isCustomized),
      behaviorValues(std::move(behaviorValues)) {
  auto r = ActorEngine::resource(actorID);
  // An unknown id is accepted and leaves actorType empty, so users of the record must check it.
  if (!r) return;
  // Tests only that a group exists; group 0 passes, and the record keeps its own groupID.
  if (!typeGroup(*r)) throw runtime::InvalidCast();
  actorType = std::move(r);
}

std::optional<std::int32_t> ActorInstance::typeGroup(const Resource& r) {
  // Once set, the hook decides alone: an empty answer from it does not fall through to the cast.
  if (actorTypeGroup) return actorTypeGroup(r);
  if (auto* t = dynamic_cast<const actor::ActorType*>(&r)) return t->groupID;
  return std::nullopt;
}

}  // namespace zorbyne::models::scene
