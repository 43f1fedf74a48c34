// The actor-type and sprite readers. They read every value a record holds into plain
// data forms; the actor classes turn those into their ActorType and Sprite models
// through the `build` hooks (until then the forms themselves are the resources).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "runtime/Dynamic.h"
#include "zorbyne/io/AbstractReader.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::io::vrk {
class VrkAnimation;
}

namespace zorbyne::io {

struct ActorTypeFields {
  std::int32_t ID = 0, atlasID = -1;
  std::string name;
  std::int32_t groupID = 0, spriteID = 0;
  runtime::MapRef behaviorValues;
  box2D::dynamics::B2BodyDef bodyDef;
  std::int32_t physicsMode = 0;
  bool autoScale = false, pausable = false, ignoreGravity = false;
};

// One physics shape of an animation: the fixture definition and the shape it points
// at, which this form owns (null for a wireframe).
struct FixtureFields {
  std::shared_ptr<box2D::collision::shapes::B2Shape> shape;
  box2D::dynamics::B2FixtureDef def;
};

// One simple-collision box of an animation, in frame pixels.
struct HitboxFields {
  std::int32_t width = 0, height = 0, x = 0, y = 0;
  bool solid = true;
  std::int32_t groupID = 0;
};

struct AnimationFields {
  std::int32_t animID = 0;
  std::string animName;
  std::map<std::int32_t, HitboxFields> simpleShapes;
  std::map<std::int32_t, FixtureFields> physicsShapes;
  bool looping = false, sync = false;
  std::int32_t imgWidth = 0, imgHeight = 0;
  double originX = 0, originY = 0;
  std::vector<std::int32_t> durations;
  std::int32_t frameCount = 0, framesAcross = 0, framesDown = 0;
};

struct SpriteFields {
  std::int32_t ID = 0, atlasID = -1;
  std::string name;
  std::int32_t defaultAnimation = 0;
  bool readableImages = false;
  std::map<std::int32_t, AnimationFields> animations;
};

// The forms as resources, for as long as no actor classes take them over.
class ActorTypeData : public models::Resource {
  SKV_CLASS(ActorTypeData, models::Resource, "com.zorbyne.io.ActorTypeData")
  ActorTypeFields fields;
  explicit ActorTypeData(ActorTypeFields f) : Resource(f.ID, f.name, f.atlasID), fields(std::move(f)) {}
};

class SpriteData : public models::Resource {
  SKV_CLASS(SpriteData, models::Resource, "com.zorbyne.io.SpriteData")
  SpriteFields fields;
  explicit SpriteData(SpriteFields f) : Resource(f.ID, f.name, f.atlasID), fields(std::move(f)) {}
};

class ActorTypeReader : public NamedReader {
 public:
  static inline std::function<std::shared_ptr<models::Resource>(ActorTypeFields)> build;
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
  static ActorTypeFields readFields(::vrk::core::VrkObject* record);
};

class SpriteReader : public NamedReader {
 public:
  static inline std::function<std::shared_ptr<models::Resource>(SpriteFields)> build;
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
  static SpriteFields readFields(::vrk::core::VrkObject* record);
  static AnimationFields readAnimation(vrk::VrkAnimation& record);
  static std::map<std::int32_t, FixtureFields> readShapes(vrk::VrkAnimation& record, std::int32_t frameWidth,
                                                          std::int32_t frameHeight);
  static std::map<std::int32_t, HitboxFields> readSimpleShapes(vrk::VrkAnimation& record);
};

}  // namespace zorbyne::io
