#include "zorbyne/models/Actor.h"

#include <cmath>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/ColorMatrixShader.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;

void Actor::addAnim(const std::shared_ptr<actor::Animation>& a) {
  if (!a || destroyed) return;
  if (physicsMode != NORMAL_PHYSICS) {
    if (a->simpleShapes) {
      std::vector<collision::MaskRef> list;
      if (physicsMode == SIMPLE_PHYSICS) {
        for (auto& [id, m] : *a->simpleShapes) {
          if (auto* h = dynamic_cast<collision::Hitbox*>(m.get()); h && h->_class == collision::Mask::CLASS_HITBOX) {
            auto copy = h->clone();
            copy->assignTo(this);
            list.push_back(copy);
          } else if (m) {
            list.push_back(m);
          }
        }
      }
      shapeMap[a->animName] = std::make_shared<collision::Masklist>(list, this);
    }
  } else if (a->physicsShapes) {
    auto& list = physicsShapeMap[a->animName];
    list.clear();
    for (auto& [id, s] : *a->physicsShapes) list.push_back(s);
  }
  animationMap[a->animName] = std::make_shared<graphics::BitmapAnimation>(a);
  originMap[a->animName] = B2Vec2(a->originX, a->originY);
}

void Actor::addAnimation(const std::string& n, const std::shared_ptr<graphics::BitmapAnimation>& display) {
  if (!destroyed) animationMap[n] = display;
}

namespace {

bool sameShape(const actor::ShapeDef& a, const actor::ShapeDef& b) {
  if (a.isSensor != b.isSensor || a.groupID != b.groupID) return false;
  if (!a.shape || !b.shape || a.shape->getType() != b.shape->getType()) return a.shape == b.shape;
  if (auto* pa = dynamic_cast<B2PolygonShape*>(a.shape.get())) {
    auto* pb = static_cast<B2PolygonShape*>(b.shape.get());
    if (pa->m_vertexCount != pb->m_vertexCount) return false;
    for (std::int32_t i = 0; i < pa->m_vertexCount; ++i)
      if (pa->m_vertices[i].x != pb->m_vertices[i].x || pa->m_vertices[i].y != pb->m_vertices[i].y) return false;
    return true;
  }
  if (auto* ca = dynamic_cast<B2CircleShape*>(a.shape.get())) {
    auto* cb = static_cast<B2CircleShape*>(b.shape.get());
    return ca->m_radius == cb->m_radius && ca->m_p.x == cb->m_p.x && ca->m_p.y == cb->m_p.y;
  }
  return true;
}

// The animation's display size in scene pixels: its model's frame size.
double animWidth(const graphics::BitmapAnimation& a) { return a.model ? a.model->frameWidth : 0; }
double animHeight(const graphics::BitmapAnimation& a) { return a.model ? a.model->frameHeight : 0; }

}  // namespace

void Actor::switchAnimation(const std::string& n, bool force) {
  if (destroyed) return;
  if (n == currAnimationName && !force) return;
  auto it = animationMap.find(n);
  if (it == animationMap.end() || !it->second) return;
  auto display = it->second;
  if (currAnimation && currAnimation->parent() == this) removeChild(currAnimation.get());

  if (body && physicsMode == NORMAL_PHYSICS && !force) {
    auto o = physicsShapeMap.find(currAnimationName);
    auto nw = physicsShapeMap.find(n);
    bool unchanged = o != physicsShapeMap.end() && nw != physicsShapeMap.end() &&
                     o->second.size() == nw->second.size() && o->second.size() <= 1 && !o->second.empty() &&
                     o->second[0] && nw->second[0] && sameShape(*o->second[0], *nw->second[0]);
    if (!unchanged) force = true;
  }
  currAnimationName = n;
  currAnimation = display;
  if (usingSoftwareFilter && bitmapFilters) display->set_filter(*bitmapFilters);
  else display->set_filter(std::nullopt);
  display->shader = filtersAsShader;
  display->visible = drawActor;
  addChild(display);

  B2Vec2 origin = originMap.count(n) ? originMap[n] : B2Vec2(0, 0);
  double xOffset = animWidth(*display) * 0.5 - origin.x;
  double yOffset = animHeight(*display) * 0.5 - origin.y;

  bool rebuild = body && force;
  if (rebuild && physicsMode == NORMAL_PHYSICS) {
    std::vector<Region*> regions;
    std::vector<box2D::dynamics::contacts::B2Contact*> list;
    for (auto* edge = body->getContactList(); edge; edge = edge->next) {
      auto* c = edge->contact;
      if (edge->other && c->isTouching())
        if (auto* r = dynamic_cast<Region*>(edge->other->getUserData())) regions.push_back(r);
      list.push_back(c);
    }
    auto* listener = eng().contactListener();
    for (auto* c : list) {
      if (listener) listener->endContact(c);
      else removeContact(c);
    }
    if (collisions)
      for (auto& [k, r] : collisions->entries) freeRecordPoints(r);
    collisions = std::make_unique<RecordTable>();
    simpleCollisions = std::make_unique<RecordTable>();
    contacts.clear();
    regionContacts.clear();
    contactCount = collisionsCount = 0;
    while (body->getFixtureList()) body->DestroyFixture(body->getFixtureList());

    auto shapes = physicsShapeMap.find(n);
    if (shapes != physicsShapeMap.end()) {
      for (auto& def : shapes->second) {
        if (!def || !def->shape) continue;
        box2D::dynamics::B2FixtureDef fd;
        if (bodyDef && bodyDef->friction < 1.79769313486231e308) {
          fd.friction = bodyDef->friction;
          fd.restitution = bodyDef->bounciness;
        }
        fd.density = def->density;
        fd.isSensor = def->isSensor;
        fd.groupID = def->groupID;
        fd.userData = this;
        const double ox = EngineStatics::toPhysicalUnits(xOffset), oy = EngineStatics::toPhysicalUnits(yOffset);
        std::unique_ptr<B2Shape> shifted;
        if (auto* poly = dynamic_cast<B2PolygonShape*>(def->shape.get())) {
          std::vector<B2Vec2> vs(poly->m_vertices.begin(), poly->m_vertices.begin() + poly->m_vertexCount);
          for (auto& v : vs) {
            v.x += ox;
            v.y += oy;
          }
          auto p = std::make_unique<B2PolygonShape>();
          p->setAsArray(vs, static_cast<std::int32_t>(vs.size()));
          shifted = std::move(p);
        } else if (auto* circle = dynamic_cast<B2CircleShape*>(def->shape.get())) {
          auto c = std::make_unique<B2CircleShape>(circle->m_radius);
          c->m_p.set(circle->m_p.x + ox, circle->m_p.y + oy);
          shifted = std::move(c);
        }
        fd.shape = shifted ? shifted.get() : def->shape.get();
        body->origin.set(EngineStatics::toPhysicalUnits(-origin.x), EngineStatics::toPhysicalUnits(-origin.y));
        body->createFixture(fd);
      }
    }
    if (auto* first = body->getFixtureList()) {
      bodyScale = std::make_unique<platform::geom::Point>(1, 1);
      for (Region* r : regions) {
        auto* rf = r->body ? r->body->getFixtureList() : nullptr;
        if (rf && first->getAABB().testOverlap(rf->getAABB())) r->addActor(this);
      }
    }
    if (md) body->setMassData(*md);
  }
  if (!rebuild && physicsMode == SIMPLE_PHYSICS) {
    auto s = shapeMap.find(n);
    if (s != shapeMap.end()) {
      set_shape(s->second);
      HITBOX = s->second;
    }
  }
  cacheWidth = animWidth(*display);
  cacheHeight = animHeight(*display);
  if (body) body->size.set(EngineStatics::toPhysicalUnits(cacheWidth), EngineStatics::toPhysicalUnits(cacheHeight));
  if (physicsMode == NORMAL_PHYSICS && body) {
    realX = getX(false);
    realY = getY(false);
    updateBodyScale();
  }
  setOriginPoint(static_cast<std::int32_t>(origin.x), static_cast<std::int32_t>(origin.y));
  updateChildrenPositions();
  updateMatrix = true;
  display->timer = 0;
  display->frameIndex = 0;
  display->finished = false;
  display->reset();
  display->smoothing = Config::antialias;
}

void Actor::switchToDefaultAnimation() {
  if (!hasDefaultAnim || destroyed) return;
  switchAnimation(defaultAnim, defaultShapeChanged());
  if (currAnimation) currAnimation->setFrame(0);
}

std::int32_t Actor::getCurrentFrame() const { return currAnimation ? currAnimation->getCurrentFrame() : 0; }
void Actor::setCurrentFrame(std::int32_t f) {
  if (currAnimation) currAnimation->setFrame(f);
}
std::int32_t Actor::getNumFrames() const { return currAnimation ? currAnimation->getNumFrames() : 0; }
std::shared_ptr<platform::bitmap::BitmapData> Actor::getCurrentImage() {
  return currAnimation ? currAnimation->getCurrentImage() : nullptr;
}
bool Actor::isAnimationPlaying() const { return currAnimation && !currAnimation->isFinished(); }

void Actor::reloadAnimationGraphics(std::int32_t animID) {
  if (!sprite) return;
  if (animID == -1) {
    for (auto& [id, a] : sprite->animations) {
      auto it = animationMap.find(a->animName);
      if (it != animationMap.end() && it->second) it->second->framesUpdated();
    }
    updateChildrenPositions();
    return;
  }
  auto a = sprite->animations.find(animID);
  if (a == sprite->animations.end()) return;
  auto it = animationMap.find(a->second->animName);
  if (it == animationMap.end() || !it->second) return;
  it->second->framesUpdated();
  if (it->second == currAnimation) updateChildrenPositions();
}

void Actor::setFilter(const platform::display::FilterList& filters) {
  auto all = std::make_shared<platform::display::FilterList>();
  if (bitmapFilters) *all = *bitmapFilters;
  all->insert(all->end(), filters.begin(), filters.end());
  bitmapFilters = all;
  usingSoftwareFilter = false;
  for (auto& f : *bitmapFilters)
    if (!dynamic_cast<platform::display::ColorMatrixFilter*>(f.get())) usingSoftwareFilter = true;
  filtersAsShader = nullptr;
  filterMatrix.clear();
  if (!usingSoftwareFilter && !bitmapFilters->empty()) {
    auto values = [](const platform::display::BitmapFilter& f) {
      std::vector<double> m = static_cast<const platform::display::ColorMatrixFilter&>(f).getMatrix();
      m.resize(20, 0.0);
      return m;
    };
    std::vector<double> M = values(*(*bitmapFilters)[0]);
    for (std::size_t i = 1; i < bitmapFilters->size(); ++i) {
      std::vector<double> Q = values(*(*bitmapFilters)[i]);
      std::vector<double> next(20, 0.0);
      // The later filter's own offsets are not added.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
          for (int k = 0; k < 4; ++k) next[r * 5 + c] += Q[r * 5 + k] * M[k * 5 + c];
      M = next;
    }
    filterMatrix = M;
    filtersAsShader = std::make_shared<graphics::ColorMatrixShader>();
    filtersAsShader->init(M);
  }
  if (usingSoftwareFilter && currAnimation) currAnimation->set_filter(*bitmapFilters);
  if (currAnimation) currAnimation->shader = filtersAsShader;
}

}  // namespace zorbyne::models
