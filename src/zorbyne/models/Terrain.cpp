#include "zorbyne/models/Terrain.h"

#include <algorithm>
#include <cmath>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;

namespace {
ActorArgs terrainArgs(double x, double y,
                      const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes) {
  ActorArgs a;
  a.x = x;
  a.y = y;
  a.width = 1;
  a.height = 1;
  a.isStationary = true;
  if (!shapes.empty()) a.shape = ActorShape::of(shapes[0]);
  a.ownerKind = box2D::dynamics::B2ContactOwner::e_terrain;
  return a;
}
}  // namespace

Terrain::Terrain(ActorEngine* engine, double x, double y,
                 const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes, std::int32_t group,
                 std::int32_t fill)
    : Actor(engine, -1, group, terrainArgs(x, y, shapes)) {
  alwaysSimulate = true;
  isRegion = false;
  isTerrainRegion = true;
  fillColor = fill;
  copy = shapes.empty() ? nullptr : shapes[0];
  if (body) {
    body->setSleepingAllowed(true);
    body->setAwake(false);
    body->setIgnoreGravity(true);
  }
  if (copy && dynamic_cast<B2PolygonShape*>(copy.get())) {
    isCircle = false;
    box2D::common::math::B2Transform xf;
    xf.setIdentity();
    box2D::collision::B2AABB box;
    copy->computeAABB(box, xf);
    double lx = box.lowerBound.x, ly = box.lowerBound.y, ux = box.upperBound.x, uy = box.upperBound.y;
    for (auto& s : shapes) {
      // Only polygons follow a polygon.
      if (!s || !dynamic_cast<B2PolygonShape*>(s.get())) continue;
      if (body) {
        box2D::dynamics::B2FixtureDef fd;
        fd.isSensor = false;
        fd.userData = this;
        fd.shape = s.get();
        fd.friction = 1.0;
        fd.density = 0.1;
        fd.restitution = 0;
        fd.groupID = group;
        body->createFixture(fd);
      }
      s->computeAABB(box, xf);
      lx = std::min(lx, box.lowerBound.x);
      ly = std::min(ly, box.lowerBound.y);
      ux = std::max(ux, box.upperBound.x);
      uy = std::max(uy, box.upperBound.y);
    }
    originalWidth = regionWidth = std::trunc(std::floor(EngineStatics::toPixelUnits(std::fabs(lx - ux)) + 0.5));
    originalHeight = regionHeight = std::trunc(std::floor(EngineStatics::toPixelUnits(std::fabs(ly - uy)) + 0.5));
  } else if (auto* c = dynamic_cast<B2CircleShape*>(copy.get())) {
    isCircle = true;
    originalWidth = regionWidth = originalHeight = regionHeight = EngineStatics::toPixelUnits(2 * c->m_radius);
  }
}

void Terrain::follow(Actor* other) {
  if (!other) return;
  setX(other->realX + other->cacheWidth * 0.5, true, true);
  setY(other->realY + other->cacheHeight * 0.5, true, true);
}

void Terrain::setLocation(double x, double y) {
  setX(x + regionWidth * 0.5, true, true);
  setY(y + regionHeight * 0.5, true, true);
}

void Terrain::setRegionSize(double w, double h) {
  double oldW = regionWidth, oldH = regionHeight;
  double pw = EngineStatics::toPhysicalUnits(w), ph = EngineStatics::toPhysicalUnits(h);
  std::shared_ptr<box2D::collision::shapes::B2Shape> shape;
  if (isCircle) {
    shape = std::make_shared<B2CircleShape>(pw * 0.5);
  } else {
    auto p = std::make_shared<B2PolygonShape>();
    p->setAsBox(pw * 0.5, ph * 0.5);
    shape = p;
  }
  if (body && body->getFixtureList()) {
    box2D::dynamics::B2FixtureDef fd;
    fd.isSensor = true;
    fd.userData = this;
    fd.shape = shape.get();
    while (body->getFixtureList()) body->DestroyFixture(body->getFixtureList());
    body->createFixture(fd);
    regionWidth = EngineStatics::toPixelUnits(pw);
    regionHeight = EngineStatics::toPixelUnits(ph);
  }
  setLocation(getX(true) + (regionWidth - oldW) * 0.5, getY(true) + (regionHeight - oldH) * 0.5);
}

}  // namespace zorbyne::models
