// The resource holding an actor type's animations.
#pragma once

#include <map>
#include <memory>

#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::models::actor {

class Sprite : public Resource {
  SKV_CLASS(Sprite, Resource, "com.zorbyne.models.actor.Sprite")

  std::int32_t defaultAnimation = 0;
  SKV_FIELD(defaultAnimation);
  std::map<std::int32_t, AnimationRef> animations;
  bool readableImages = false;
  SKV_FIELD(readableImages);

  Sprite(std::int32_t ID, std::int32_t atlasID, std::string name, std::int32_t defaultAnimation, bool readableImages)
      : Resource(ID, std::move(name), atlasID), defaultAnimation(defaultAnimation), readableImages(readableImages) {}

  // Frame size of the default animation; 0 without one or with an empty frame grid.
  std::int32_t get_width() const;
  std::int32_t get_height() const;
  void loadGraphics() override;
  void unloadGraphics() override;
  void reloadGraphics(std::int32_t id) override;

  // Live actors whose type shows this sprite get their frames refreshed on reload;
  // the engine installs the walk.
  static inline std::function<void(Sprite&, std::int32_t)> refreshActors;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace zorbyne::models::actor
