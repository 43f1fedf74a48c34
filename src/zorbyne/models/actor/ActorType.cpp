/*
 * Translates physics modes between names and integer codes, and builds actor types, which hold no
 * images: their graphics calls go to the sprite resource found by spriteID.
 */
#include "zorbyne/models/actor/ActorType.h"

#include "zorbyne/models/ActorEngine.h"

namespace zorbyne::models::actor {

SKV_CLASS_DEFINE(ActorType)

std::int32_t PhysicsMode::fromString(const std::string* text) {
  // A null or unknown text falls back to normal physics; the match is case-sensitive.
  if (!text) return NORMAL_PHYSICS;
  if (*text == "MINIMAL_PHYSICS") return MINIMAL_PHYSICS;
  if (*text == "NORMAL_PHYSICS") return NORMAL_PHYSICS;
  if (*text == "SIMPLE_PHYSICS") return SIMPLE_PHYSICS;
  return NORMAL_PHYSICS;
}

std::string PhysicsMode::toString(std::int32_t v) {
  switch (v) {
    case SIMPLE_PHYSICS: return "SIMPLE_PHYSICS";
    case MINIMAL_PHYSICS: return "MINIMAL_PHYSICS";
    // An unlisted value such as 7 also becomes "NORMAL_PHYSICS", so it does not survive a round
    // trip through text.
    default: return "NORMAL_PHYSICS";
  }
}

ActorType::ActorType(std::int32_t ID, std::int32_t atlasID, std::string name, std::int32_t groupID,
                     std::int32_t spriteID, runtime::MapRef behaviorValues,
                     std::shared_ptr<box2D::dynamics::B2BodyDef> bodyDef, std::int32_t physicsMode, bool autoScale,
                     bool pausable, bool ignoreGravity)
    : Resource(ID, std::move(name), atlasID), groupID(groupID), spriteID(spriteID),
      behaviorValues(std::move(behaviorValues)), bodyDef(std::move(bodyDef)), physicsMode(physicsMode),
      autoScale(autoScale), pausable(pausable), ignoreGravity(ignoreGravity) {}

void ActorType::loadGraphics() {
  // The sprite is looked up on each call; when no resource has that ID, nothing happens.
  if (auto sprite = ActorEngine::resource(spriteID)) sprite->loadGraphics();
}

void ActorType::unloadGraphics() {
  if (auto sprite = ActorEngine::resource(spriteID)) sprite->unloadGraphics();
}

}  // namespace zorbyne::models::actor
