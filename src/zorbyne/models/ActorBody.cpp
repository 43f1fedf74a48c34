#include "zorbyne/models/Actor.h"

#include <algorithm>
#include <cmath>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;
using box2D::dynamics::B2Body;
using box2D::dynamics::B2FixtureDef;

namespace {
double px(double v) { return EngineStatics::toPhysicalUnits(v); }
}  // namespace

void Actor::initBody(std::int32_t group, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                     const ActorShape& shape) {
  auto* world = eng().world;
  if (!world) return;
  auto def = std::make_shared<box2D::dynamics::B2BodyDef>();
  def->groupID = group;
  def->position.set(px(Sprite::x), px(Sprite::y));
  def->angle = 0;
  def->fixedRotation = !canRotate;
  def->allowSleep = false;
  def->type = isStationary ? B2Body::b2_staticBody : isKinematic ? B2Body::b2_kinematicBody : B2Body::b2_dynamicBody;
  def->userData = this;
  body = world->createBody(*def);
  if (!body) return;
  if (shape.isArray) {
    for (auto& s : shape.shapes) {
      if (!s) continue;
      B2FixtureDef fd;
      fd.shape = s.get();
      fd.friction = 1;
      fd.density = 0.1;
      fd.restitution = 0;
      fd.isSensor = false;
      fd.groupID = 1;
      fd.userData = this;
      body->createFixture(fd);
    }
  } else if (shape.shape) {
    B2FixtureDef fd;
    fd.shape = shape.shape.get();
    fd.friction = 1;
    fd.density = 0.1;
    fd.restitution = 0;
    fd.isSensor = isSensor;
    fd.groupID = -1000;
    fd.userData = this;
    body->createFixture(fd);
  }
  bodyDef = def;
  // Scaling needs the scale the shapes have now; a fresh body has its own.
  bodyScale = std::make_unique<platform::geom::Point>(1, 1);
}

void Actor::initFromBody(const std::shared_ptr<box2D::dynamics::B2BodyDef>& def) {
  if (!def) return;
  def->allowSleep = false;
  def->userData = this;
  bodyDef = def;
  if (auto* world = eng().world) body = world->createBody(*def);
}

std::shared_ptr<B2PolygonShape> Actor::createBox(double width, double height) {
  auto box = std::make_shared<B2PolygonShape>();
  box->setAsBox(px(width * 0.5), px(height * 0.5));
  return box;
}

box2D::dynamics::B2Fixture* Actor::createFixture(const B2Shape& shape) {
  if (!body) return nullptr;
  B2FixtureDef fd;
  fd.shape = &shape;
  if (bodyDef) {
    fd.density = bodyDef->mass * 0.1;
    fd.friction = bodyDef->friction;
    fd.restitution = bodyDef->bounciness;
  }
  return body->createFixture(fd);
}

void Actor::addRectangularShape(double x, double y, double width, double height) {
  if (!hasLiveBody()) return;
  double left = px(x - std::floor(cacheWidth * 0.5) - currOffset.x);
  double top = px(y - std::floor(cacheHeight * 0.5) - currOffset.y);
  double w = px(width), h = px(height);
  B2PolygonShape poly;
  poly.setAsArray({B2Vec2(left, top), B2Vec2(left + w, top), B2Vec2(left + w, top + h), B2Vec2(left, top + h)}, 4);
  if (auto* f = createFixture(poly)) f->SetUserData(this);
}

void Actor::addCircularShape(double x, double y, double radius) {
  if (!hasLiveBody()) return;
  B2CircleShape c(px(radius));
  c.m_p.set(px(x), px(y));
  if (auto* f = createFixture(c)) f->SetUserData(this);
}

void Actor::addPolygonalShape(const std::vector<B2Vec2>& vertices) {
  if (!hasLiveBody() || vertices.size() < 3) return;
  B2PolygonShape poly;
  poly.setAsArray(vertices, static_cast<std::int32_t>(vertices.size()));
  if (auto* f = createFixture(poly)) f->SetUserData(this);
}

void Actor::addVertex(std::vector<B2Vec2>& vertices, double x, double y) const {
  vertices.emplace_back(px(x - std::floor(cacheWidth * 0.5) - currOffset.x),
                        px(y - std::floor(cacheHeight * 0.5) - currOffset.y));
}

box2D::dynamics::B2Fixture* Actor::getLastCreatedFixture() const {
  return hasLiveBody() ? body->getFixtureList() : nullptr;
}

collision::MaskRef Actor::set_shape(const collision::MaskRef& mask) {
  if (mask == _mask) return mask;
  if (_mask) _mask->assignTo(nullptr);
  _mask = mask;
  if (_mask) _mask->assignTo(this);
  return mask;
}

bool Actor::defaultShapeChanged() const {
  if (physicsMode != NORMAL_PHYSICS) return true;
  auto it = physicsShapeMap.find(defaultAnim);
  const std::vector<std::shared_ptr<actor::ShapeDef>>* shapes = it == physicsShapeMap.end() ? nullptr : &it->second;
  auto* f = body ? body->getFixtureList() : nullptr;
  if (!f || !f->getShape()) return shapes ? !shapes->empty() : false;
  if (!shapes || shapes->empty() || shapes->size() > 1 || !(*shapes)[0]) return true;
  const auto& e = *(*shapes)[0];
  std::int32_t entryGroup = e.groupID;
  if (f->groupID != entryGroup || f->isSensor() != e.isSensor) return true;
  if (!e.shape || f->getShape()->getType() != e.shape->getType()) return true;
  if (auto* a = dynamic_cast<B2PolygonShape*>(f->getShape())) {
    auto* b = static_cast<B2PolygonShape*>(e.shape.get());
    if (a->m_vertexCount != b->m_vertexCount) return true;
    if (a->m_vertexCount < 1) return false;
    for (std::int32_t i = 0; i < a->m_vertexCount; ++i)
      if (a->m_vertices[i].x != b->m_vertices[i].x || a->m_vertices[i].y != b->m_vertices[i].y) return true;
    return false;
  }
  if (auto* a = dynamic_cast<B2CircleShape*>(f->getShape())) {
    auto* b = static_cast<B2CircleShape*>(e.shape.get());
    return a->m_radius != b->m_radius || a->m_p.x != b->m_p.x || a->m_p.y != b->m_p.y;
  }
  return false;
}

void Actor::scaleBody(double scaleX, double scaleY) {
  if (!body) return;
  if (!bodyScale) bodyScale = std::make_unique<platform::geom::Point>(1, 1);
  // A zero scale cannot be scaled back from; the shapes keep their size.
  if (bodyScale->x == 0 || bodyScale->y == 0) return;
  std::vector<box2D::dynamics::B2Fixture*> fixtures;
  for (auto* f = body->getFixtureList(); f; f = f->getNext()) fixtures.push_back(f);
  for (auto* f : fixtures) {
    B2Vec2 center = body->getLocalCenter();
    B2Shape* shape = f->getShape();
    if (auto* c = dynamic_cast<B2CircleShape*>(shape)) {
      double fx = scaleX / bodyScale->x, fy = scaleY / bodyScale->y;
      B2Vec2 d(c->m_p.x - center.x, c->m_p.y - center.y);
      c->m_p.set(center.x + d.x * fx, center.y + d.y * fy);
      c->m_radius *= std::fabs(fx);
    } else if (auto* p = dynamic_cast<B2PolygonShape*>(shape)) {
      bool flipX = (bodyScale->x > 0 && scaleX < 0) || (bodyScale->x < 0 && scaleX > 0);
      bool flipY = (bodyScale->y > 0 && scaleY < 0) || (bodyScale->y < 0 && scaleY > 0);
      std::vector<B2Vec2> vs;
      for (std::int32_t i = 0; i < p->m_vertexCount; ++i) {
        B2Vec2 d(p->m_vertices[i].x - center.x, p->m_vertices[i].y - center.y);
        d.x = d.x / std::fabs(bodyScale->x) * std::fabs(scaleX);
        d.y = d.y / std::fabs(bodyScale->y) * std::fabs(scaleY);
        if (flipX) d.x = -d.x;
        if (flipY) d.y = -d.y;
        vs.emplace_back(center.x + d.x, center.y + d.y);
      }
      if (flipX != flipY) std::reverse(vs.begin(), vs.end());
      p->setAsArray(vs, static_cast<std::int32_t>(vs.size()));
    }
  }
  bodyScale->x = scaleX;
  bodyScale->y = scaleY;
  body->size.set(px(scaleX * cacheWidth), px(scaleY * cacheHeight));
}

void Actor::scaleShape(B2Shape& shape, const B2Vec2& center, double scale) {
  if (auto* c = dynamic_cast<B2CircleShape*>(&shape)) {
    c->m_radius *= scale;
  } else if (auto* p = dynamic_cast<B2PolygonShape*>(&shape)) {
    std::vector<B2Vec2> vs;
    for (std::int32_t i = 0; i < p->m_vertexCount; ++i)
      vs.emplace_back(center.x + (p->m_vertices[i].x - center.x) * scale,
                      center.y + (p->m_vertices[i].y - center.y) * scale);
    p->setAsArray(vs, static_cast<std::int32_t>(vs.size()));
  }
}

void Actor::updateBodyScale() {
  if (autoScale && physicsMode == NORMAL_PHYSICS && body && bodyDef && bodyDef->type != B2Body::b2_staticBody &&
      realScaleX != 0 && realScaleY != 0)
    scaleBody(realScaleX, realScaleY);
}

void Actor::setOriginPoint(std::int32_t x, std::int32_t y) {
  bool normal = hasLiveBody();
  B2Vec2 position = normal ? body->getPosition() : B2Vec2(px(realX), px(realY));
  platform::geom::Point oldOffset = currOffset;
  double angle = normal ? body->getAngle() : realAngle * DEG_TO_RAD;
  auto degrees = static_cast<std::int64_t>(angle * RAD_TO_DEG);
  double newOffX = std::trunc(x - cacheWidth * 0.5);
  double newOffY = std::trunc(y - cacheHeight * 0.5);
  if ((newOffX != std::trunc(currOffset.x) || newOffY != std::trunc(currOffset.y)) && degrees != 0) {
    double oldAngle = std::atan2(-currOffset.y, -currOffset.x) + angle;
    double newAngle = std::atan2(-newOffY, -newOffX) + angle;
    double oldDistance = std::sqrt(currOffset.y * currOffset.y + currOffset.x * currOffset.x);
    double newDistance = std::sqrt(newOffY * newOffY + newOffX * newOffX);
    double oldFixX = std::floor(std::cos(oldAngle) * oldDistance + currOrigin.x + 0.5);
    double oldFixY = std::floor(std::sin(oldAngle) * oldDistance + currOrigin.y + 0.5);
    double newFixX = std::floor(x + std::cos(newAngle) * newDistance + 0.5);
    double newFixY = std::floor(y + std::sin(newAngle) * newDistance + 0.5);
    position.x += px(oldFixX - newFixX);
    position.y += px(oldFixY - newFixY);
  }
  currOrigin = {static_cast<double>(x), static_cast<double>(y)};
  currOffset = {newOffX, newOffY};
  position.x += px(newOffX - oldOffset.x);
  position.y += px(newOffY - oldOffset.y);
  if (normal) {
    body->setPosition(position);
  } else {
    realX = EngineStatics::toPixelUnits(position.x);
    realY = EngineStatics::toPixelUnits(position.y);
  }
  resetOrigin = true;
}

// ---- material and motion properties ----

double Actor::getFriction() const {
  auto* f = hasLiveBody() ? body->getFixtureList() : nullptr;
  return f ? f->m_friction : 0;
}
double Actor::getBounciness() const {
  auto* f = hasLiveBody() ? body->getFixtureList() : nullptr;
  return f ? f->m_restitution : 0;
}
// Without mass data of its own (a body made from shapes) the body's own values answer.
double Actor::getMass() const {
  if (!hasLiveBody()) return 0;
  return md ? md->mass : body->getMass();
}
double Actor::getAngularMass() const {
  if (!hasLiveBody()) return 0;
  return md ? md->I : body->getInertia();
}
double Actor::getLinearDamping() const { return hasLiveBody() ? body->getLinearDamping() : 0; }
double Actor::getAngularDamping() const { return hasLiveBody() ? body->getAngularDamping() : 0; }
void Actor::setFriction(double v) {
  if (hasLiveBody()) body->setFriction(v);
}
void Actor::setBounciness(double v) {
  if (hasLiveBody()) body->setBounciness(v);
}
void Actor::setMass(double v) {
  if (!hasLiveBody()) return;
  if (!md) {
    md = std::make_shared<box2D::collision::shapes::B2MassData>();
    body->getMassData(*md);
  }
  md->mass = v;
  body->setMassData(*md);
}
void Actor::setAngularMass(double v) {
  if (!hasLiveBody()) return;
  if (!md) {
    md = std::make_shared<box2D::collision::shapes::B2MassData>();
    body->getMassData(*md);
  }
  md->I = v;
  body->setMassData(*md);
}
void Actor::setLinearDamping(double v) {
  if (hasLiveBody()) body->setLinearDamping(v);
}
void Actor::setAngularDamping(double v) {
  if (hasLiveBody()) body->setAngularDamping(v);
}
bool Actor::ignoresGravity() const { return hasLiveBody() ? body->isIgnoringGravity() : ignoreGravity; }
void Actor::setIgnoreGravity(bool v) {
  ignoreGravity = v;
  if (hasLiveBody()) body->setIgnoreGravity(v);
}
void Actor::enableRotation() {
  if (hasLiveBody()) body->setFixedRotation(false);
  else fixedRotation = false;
}
void Actor::disableRotation() {
  if (hasLiveBody()) body->setFixedRotation(true);
  else fixedRotation = true;
}
double Actor::getPhysicsWidth() const { return cacheWidth / EngineStatics::physicsScale; }
double Actor::getPhysicsHeight() const { return cacheHeight / EngineStatics::physicsScale; }

}  // namespace zorbyne::models
