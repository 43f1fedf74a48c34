// Actor types and the three physics modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "box2D/dynamics/B2BodyDef.h"
#include "runtime/Dynamic.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::models::actor {

struct PhysicsMode {
  static constexpr std::int32_t NORMAL_PHYSICS = 0;
  static constexpr std::int32_t SIMPLE_PHYSICS = 1;
  static constexpr std::int32_t MINIMAL_PHYSICS = 2;
  // There is no range check: 7 stays 7, and toString is what maps it to the normal mode.
  static std::int32_t fromInt(std::int32_t v) { return v; }
  static std::int32_t fromString(const std::string* text);
  static std::int32_t fromString(const std::string& text) { return fromString(&text); }
  static std::string toString(std::int32_t v);
};

class ActorType : public Resource {
  SKV_CLASS_EXTERN(ActorType, Resource, "com.zorbyne.models.actor.ActorType")

  std::int32_t groupID = 0;
  SKV_FIELD(groupID);
  std::int32_t spriteID = -1;
  SKV_FIELD(spriteID);
  // Behaviour id -> behaviour instance.
  runtime::MapRef behaviorValues;
  SKV_FIELD(behaviorValues);
  // Ownership is shared, so the definition lives at least as long as this type.
  std::shared_ptr<box2D::dynamics::B2BodyDef> bodyDef;
  std::int32_t physicsMode = 0;
  SKV_FIELD(physicsMode);
  bool autoScale = true;
  SKV_FIELD(autoScale);
  bool pausable = false;
  SKV_FIELD(pausable);
  bool ignoreGravity = false;
  SKV_FIELD(ignoreGravity);

  // The arguments are stored as given: neither the sprite ID nor the physics mode is checked here.
  ActorType(std::int32_t ID, std::int32_t atlasID, std::string name, std::int32_t groupID, std::int32_t spriteID,
            runtime::MapRef behaviorValues, std::shared_ptr<box2D::dynamics::B2BodyDef> bodyDef,
            std::int32_t physicsMode, bool autoScale, bool pausable, bool ignoreGravity);

  // The images belong to the sprite, so types with the same spriteID load and unload the same
  // ones; unloading for one type takes them from the others too.
  void loadGraphics() override;
  void unloadGraphics() override;
  std::string toString() const override { return name; }
};

using ActorTypeRef = std::shared_ptr<ActorType>;

}  // namespace zorbyne::models::actor
