/*
 * Reads actor type and sprite records into plain forms, then passes each form to the build hook,
 * or wraps it as a resource itself when no hook is set. A sprite record is read animation by
 * animation, and each animation's shape list is walked twice: once for simple collision boxes and
 * once for physics fixtures. Both results are keyed by the stored shape id, so a box and a fixture
 * with the same id come from the same shape. A record of the wrong type ends in the null-reference
 * error.
 */
#include "zorbyne/io/ActorReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "box2D/dynamics/B2Body.h"
#include "runtime/Errors.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/ShapeReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::io {

namespace {
// A null record fails the cast as well, so it raises the same error as a record of another type.
template <class T>
T& as(::vrk::core::VrkObject* record) {
  auto* r = dynamic_cast<T*>(record);
  if (!r) throw runtime::NullObjectReference();
  return *r;
}
// The lowest durations would round below the int range: they stay at its bottom.
std::int32_t roundDuration(std::int32_t d) {
  // Rounds down to a multiple of 10: 125 gives 120, 7 gives 0 and -5 gives -10. The product is
  // taken in 64 bits because the lowest int would give -2147483650, which 32 bits cannot hold.
  const auto r = static_cast<std::int64_t>(std::floor(d / 10.0)) * 10;
  return static_cast<std::int32_t>(std::max<std::int64_t>(r, INT32_MIN));
}
// width / count truncated; a count of 0 or less (bad data) gives 0.
std::int32_t frameSize(std::int32_t size, std::int32_t count) {
  if (count <= 0) return 0;
  // A sheet 100 wide with 3 frames across gives 33; the remainder is dropped.
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(size) / count));
}
}  // namespace

// ---- actor types

std::string ActorTypeReader::recordTypeName() const {
  // Called for its effect alone, as the result is dropped; the static type is asked for its name
  // only afterwards.
  vrk::Typedefs::get();
  return vrk::VrkActorType::staticType()->getName();
}

ActorTypeFields ActorTypeReader::readFields(::vrk::core::VrkObject* record) {
  auto& r = as<vrk::VrkActorType>(record);
  const auto v = r.values();
  ActorTypeFields f;
  f.ID = v.id;
  f.atlasID = v.atlasID;
  f.name = r.getName();
  auto& b = f.bodyDef;
  b.fixedRotation = v.fixedRotation;
  const int bodyType = v.bodyType;
  using box2D::dynamics::B2Body;
  // 0 is static, 1 is kinematic, and any other number counts as dynamic.
  b.type = bodyType == 0 ? B2Body::b2_staticBody : bodyType == 1 ? B2Body::b2_kinematicBody : B2Body::b2_dynamicBody;
  b.linearDamping = v.linearDamping;
  b.angularDamping = v.angularDamping;
  b.friction = v.friction;
  b.bounciness = v.restitution;
  b.mass = v.mass;
  b.aMass = v.inertia;
  b.active = true;
  b.allowSleep = false;
  b.awake = true;
  b.ignoreGravity = v.ignoreGravity;
  b.bullet = v.continuous;
  f.spriteID = v.sprite;
  f.groupID = v.groupID;
  f.physicsMode = v.physicsMode;
  f.autoScale = v.autoScale;
  f.pausable = v.pausable;
  // The form's flag is wider than the body's. A kinematic type stored with the flag off keeps
  // false in the body definition but gets true here, since only dynamic bodies can be subject to
  // gravity.
  f.ignoreGravity = b.ignoreGravity || b.type != box2D::dynamics::B2Body::b2_dynamicBody;
  f.behaviorValues = AttributeValues::readBehaviors(r.getSnippets());
  const int e = v.eventSnippetID;
  // The event snippet is added after the ordinary behaviors, under its own id and with an empty
  // property map. A negative id means there is none.
  if (e > -1)
    f.behaviorValues->set(std::to_string(e), std::make_shared<behavior::BehaviorInstance>(e, runtime::makeMap()));
  return f;
}

std::shared_ptr<models::Resource> ActorTypeReader::read(::vrk::core::VrkObject* record) {
  auto f = readFields(record);
  // The form is moved into the hook and must not be used after this.
  if (build) return build(std::move(f));
  return std::make_shared<ActorTypeData>(std::move(f));
}

// ---- sprites

std::string SpriteReader::recordTypeName() const {
  vrk::Typedefs::get();
  return vrk::VrkSprite::staticType()->getName();
}

SpriteFields SpriteReader::readFields(::vrk::core::VrkObject* record) {
  auto& r = as<vrk::VrkSprite>(record);
  const auto v = r.values();
  SpriteFields s;
  s.defaultAnimation = v.defaultAnimation;
  s.readableImages = v.readableImages;
  s.ID = v.id;
  s.atlasID = v.atlasID;
  s.name = r.getName();
  auto& list = r.getAnimations();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto a = readAnimation(*list.next<vrk::VrkAnimation>());
    const auto id = a.animID;
    // When two animations carry the same id, the later one replaces the earlier.
    s.animations[id] = std::move(a);
  }
  return s;
}

std::shared_ptr<models::Resource> SpriteReader::read(::vrk::core::VrkObject* record) {
  auto f = readFields(record);
  if (build) return build(std::move(f));
  return std::make_shared<SpriteData>(std::move(f));
}

AnimationFields SpriteReader::readAnimation(vrk::VrkAnimation& r) {
  const auto v = r.values();
  AnimationFields a;
  a.animID = v.id;
  a.animName = r.getName();
  a.imgWidth = v.width;
  a.imgHeight = v.height;
  a.originX = v.originX;
  a.originY = v.originY;
  a.frameCount = v.numFrames;
  a.framesAcross = v.across;
  a.framesDown = v.down;
  // Bad counts are only logged: the animation is still read in full and keeps the counts as
  // stored.
  if (a.framesAcross <= 0 || a.framesDown <= 0 || a.frameCount <= 0)
    utils::Log::error("Animation " + std::to_string(a.animID) + " (" + a.animName + ") has " +
                      std::to_string(a.frameCount) + " frames in " + std::to_string(a.framesAcross) + " x " +
                      std::to_string(a.framesDown) + "; its frame size is taken as 0");
  // The frame size has to be known before the physics shapes are read, because circles and
  // polygons are created against it.
  const std::int32_t fw = frameSize(a.imgWidth, a.framesAcross);
  const std::int32_t fh = frameSize(a.imgHeight, a.framesDown);
  a.simpleShapes = readSimpleShapes(r);
  a.physicsShapes = readShapes(r, fw, fh);
  a.looping = v.loop;
  a.sync = v.sync;
  auto& dl = r.getDurations();
  const int n = dl.length();
  // The number of durations comes from the stored list and is not compared with the frame count.
  for (int i = 0; i < n; ++i) a.durations.push_back(roundDuration(dl.readInt()));
  return a;
}

std::map<std::int32_t, FixtureFields> SpriteReader::readShapes(vrk::VrkAnimation& r, std::int32_t fw, std::int32_t fh) {
  std::map<std::int32_t, FixtureFields> out;
  auto& list = r.getShapes();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* s = list.next<vrk::VrkAnimShape>();
    const auto v = s->values();
    ::vrk::io::VrkValue shape = s->getShape();
    // A missing shape is an error, whereas a shape that is neither circle nor polygon goes on with
    // a null pointer.
    if (shape.isNull()) throw runtime::NullObjectReference();
    FixtureFields f;
    if (auto* c = shape.as<vrk::VrkCircle>()) {
      const double radius = c->getRadius();
      auto& p = c->getPosition();
      const double x = p.getX(), y = p.getY();
      f.shape = ShapeReader::createCircle(radius, x, y, fw, fh);
    } else if (auto* poly = shape.as<vrk::VrkPolygon>()) {
      auto points = ShapeReader::readPoints(poly->getPoints());
      auto made = ShapeReader::createPolygon(poly->getVrkType()->getName(), points, fw, fh);
      f.shape = made.polygon;
    }
    // The definition holds a bare pointer into the shape that the form owns. Moving the form into
    // the map keeps it valid, since the shape itself stays where it is on the heap.
    f.def.shape = f.shape.get();
    f.def.density = v.density;
    f.def.friction = v.friction;
    f.def.restitution = v.restitution;
    f.def.isSensor = v.sensor;
    f.def.groupID = v.groupID;
    out[v.id] = std::move(f);
  }
  return out;
}

std::map<std::int32_t, HitboxFields> SpriteReader::readSimpleShapes(vrk::VrkAnimation& r) {
  std::map<std::int32_t, HitboxFields> out;
  auto& list = r.getShapes();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* s = list.next<vrk::VrkAnimShape>();
    const auto v = s->values();
    ::vrk::io::VrkValue shape = s->getShape();
    auto* poly = shape.as<vrk::VrkPolygon>();
    // Only polygons of exactly four points become boxes; the others, circles included, exist as
    // physics shapes alone.
    if (!poly) continue;
    auto points = ShapeReader::readPoints(poly->getPoints());
    if (points.size() != 4) continue;
    // Each step truncates the running bounds. Points (2.7, 3), (34, 3), (34, 20.9), (2.7, 20.9)
    // give bounds 2 to 34 and 3 to 20, so the box is 32 wide and 17 high. Its position is the
    // first point, truncated to (2, 3).
    double minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
    const std::int32_t x = static_cast<std::int32_t>(points[0].x), y = static_cast<std::int32_t>(points[0].y);
    for (const auto& p : points) {
      minX = std::trunc(std::min(minX, p.x));
      minY = std::trunc(std::min(minY, p.y));
      maxX = std::trunc(std::max(maxX, p.x));
      maxY = std::trunc(std::max(maxY, p.y));
    }
    HitboxFields h;
    h.width = static_cast<std::int32_t>(maxX - minX);
    h.height = static_cast<std::int32_t>(maxY - minY);
    h.x = x;
    h.y = y;
    h.solid = !v.sensor;
    h.groupID = v.groupID;
    out[v.id] = h;
  }
  return out;
}

}  // namespace zorbyne::io
