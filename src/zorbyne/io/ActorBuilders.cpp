/*
 * Builds the actor type and sprite models from the plain forms the readers have filled. The
 * builders are installed as hooks in the readers, whose read calls then move each form in here and
 * return the finished model. A sprite is created first and its animations are added to it
 * afterwards, because each animation is given a pointer to its sprite.
 */
#include "zorbyne/io/ActorBuilders.h"

#include "platform/assets/Assets.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/collision/Hitbox.h"

namespace zorbyne::models::actor {

std::shared_ptr<ActorType> buildActorType(io::ActorTypeFields f) {
  auto def = std::make_shared<box2D::dynamics::B2BodyDef>(f.bodyDef);
  return std::make_shared<ActorType>(f.ID, f.atlasID, f.name, f.groupID, f.spriteID, f.behaviorValues, def,
                                     f.physicsMode, f.autoScale, f.pausable, f.ignoreGravity);
}

std::shared_ptr<Sprite> buildSprite(io::SpriteFields f) {
  auto s = std::make_shared<Sprite>(f.ID, f.atlasID, f.name, f.defaultAnimation, f.readableImages);
  // The animations load their sheets one after the other: the first decodes here while
  // the workers decode the others.
  if (f.animations.size() > 1 && Atlas::isActive(f.atlasID)) {
    // The first sheet is left out because the loop below starts on it at once. The size check
    // above also makes std::next valid here.
    std::vector<std::string> later;
    for (auto it = std::next(f.animations.begin()); it != f.animations.end(); ++it)
      later.push_back(Animation::sheetPath(f.ID, it->second.animID));
    platform::Assets::decodeAhead(later);
  }
  for (auto& [id, a] : f.animations) {
    auto simple = std::make_shared<std::map<std::int32_t, collision::MaskRef>>();
    for (auto& [k, h] : a.simpleShapes)
      (*simple)[k] = std::make_shared<collision::Hitbox>(h.width, h.height, h.x, h.y, h.solid, h.groupID);
    auto physics = std::make_shared<std::map<std::int32_t, ShapeDefRef>>();
    for (auto& [k, p] : a.physicsShapes) {
      auto d = std::make_shared<ShapeDef>();
      // The shape is shared with the form, so it outlives the form. Density, sensor flag and group
      // are the only values copied from the fixture definition.
      d->shape = p.shape;
      d->density = p.def.density;
      d->isSensor = p.def.isSensor;
      d->groupID = p.def.groupID;
      (*physics)[k] = d;
    }
    // The sprite is passed as a plain pointer: the sprite owns its animations, and a shared
    // pointer back would risk a cycle that never frees.
    s->animations[id] = std::make_shared<Animation>(a.animID, a.animName, s.get(), simple, physics, a.looping, a.sync,
                                                    a.imgWidth, a.imgHeight, a.originX, a.originY, a.durations,
                                                    a.frameCount, a.framesAcross, a.framesDown);
  }
  return s;
}

// Must run before the first record is read; until then the readers return their data forms instead
// of models.
void installActorBuilders() {
  io::ActorTypeReader::build = [](io::ActorTypeFields f) -> std::shared_ptr<Resource> {
    return buildActorType(std::move(f));
  };
  io::SpriteReader::build = [](io::SpriteFields f) -> std::shared_ptr<Resource> { return buildSprite(std::move(f)); };
}

}  // namespace zorbyne::models::actor
