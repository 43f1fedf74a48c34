#include "zorbyne/models/Actor.h"

#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::models {

SKV_CLASS_DEFINE(Actor)

using box2D::collision::shapes::B2MassData;
using box2D::collision::shapes::B2PolygonShape;
using box2D::dynamics::B2ContactOwner;

Actor::Actor(ActorEngine* eng_, std::int32_t id, std::int32_t group, const ActorArgs& a) : B2ContactOwner(a.ownerKind) {
  minMove = 3;
  maxMove = 99999;
  moveMultiplier = 0.33;
  std::int32_t mode = a.physicsMode;
  if (EngineStatics::NO_PHYSICS && mode == NORMAL_PHYSICS) mode = SIMPLE_PHYSICS;
  const bool region = a.ownerKind == B2ContactOwner::e_region;
  const bool terrain = a.ownerKind == B2ContactOwner::e_terrain;

  HITBOX = std::make_shared<collision::Mask>();
  set_shape(HITBOX);
  if (region && EngineStatics::NO_PHYSICS) {
    HITBOX = std::make_shared<collision::Hitbox>(collision::truncInt(a.width), collision::truncInt(a.height), 0, 0,
                                                 false, -2);
    set_shape(HITBOX);
  }
  Sprite::x = Sprite::y = 0;
  rotation = 0;
  solid = !a.isSensor;

  tweenProps = std::make_unique<actor::ActorTweenProperties>();
  tweenProps->xy.doOnUpdate(utils::motion::callback([this] { updateTweenXY(); }));
  tweenProps->angle.doOnUpdate(utils::motion::callback([this] { updateTweenAngle(); }));
  tweenProps->alpha.doOnUpdate(utils::motion::callback([this] { updateTweenAlpha(); }));
  tweenProps->realScaleXY.doOnUpdate(utils::motion::callback([this] { updateTweenScaleXY(); }));
  registry = std::make_shared<std::map<std::string, runtime::Dynamic>>();

  physicsMode = mode;
  autoScale = a.autoScale;
  ignoreGravity = defaultGravity = a.ignoreGravity;
  allListeners = std::make_shared<std::map<std::int32_t, std::vector<runtime::Dynamic>>>();
  allEventReferences = std::make_shared<std::vector<event::EventRef>>();
  name = "Unknown";

  engine = eng_ ? eng_ : ActorEngine::engine;
  ID = id;
  groupID = group;
  typeID = a.actorType ? a.actorType->ID : -1;
  behaviors = eng().makeBehaviors();
  sprite = a.sprite;
  type = a.actorType;

  if (sprite) {
    for (auto& [animId, anim] : sprite->animations) {
      addAnim(anim);
      if (animId == sprite->defaultAnimation) {
        defaultAnim = anim->animName;
        hasDefaultAnim = true;
      }
    }
  }
  if (!recycledAnimation)
    recycledAnimation = std::make_shared<actor::Animation>(-1, "recyclingDefault", nullptr, nullptr, nullptr, false,
                                                           false, 1, 1, 0, 0, std::vector<std::int32_t>{10}, 1, 1, 1);
  addAnim(recycledAnimation);

  box2D::dynamics::B2World* world = engine ? engine->world : nullptr;
  if (mode == NORMAL_PHYSICS && a.bodyDef) {
    if (a.bodyDef->bullet) box2D::dynamics::B2World::m_continuousPhysics = true;
    a.bodyDef->groupID = groupID;
    initFromBody(a.bodyDef);
    if (body) {
      B2PolygonShape box;
      box.setAsBox(1, 1);
      body->createFixture2(box, 0.1);
      md = std::make_shared<B2MassData>();
      md->mass = a.bodyDef->mass;
      md->I = a.bodyDef->aMass;
      md->center.set(0, 0);
      body->setMassData(*md);
      bodyScale = std::make_unique<platform::geom::Point>(1, 1);
    }
  } else {
    ActorShape shape = a.shape;
    if (!shape.mask && !shape.isArray && !shape.shape) shape = ActorShape::of(createBox(a.width, a.height));
    if (a.bodyDef) continuousCollision = a.bodyDef->bullet;
    bool sensor = region ? true : a.isSensor;
    bool rotate = (region || terrain) ? false : a.canRotate;
    if (shape.mask) {
      set_shape(shape.mask);
      isTerrain = true;
    } else if (mode == NORMAL_PHYSICS && world) {
      initBody(groupID, sensor, a.isStationary, a.isKinematic, rotate, shape);
    }
  }
  cacheAnchor = {0, 0};
  attachedImages.clear();

  if (hasDefaultAnim) switchToDefaultAnimation();

  if (sprite) {
    setLocation(a.x, a.y);
  } else if (a.shape.mask) {
    cacheWidth = a.width;
    cacheHeight = a.height;
  } else if (hasLiveBody()) {
    body->setPosition(B2Vec2(EngineStatics::toPhysicalUnits(a.x), EngineStatics::toPhysicalUnits(a.y)));
  }

  runtime::MapRef values = a.behaviorValues;
  if (values) customizedBehaviors = true;
  else if (type) values = type->behaviorValues;
  if (a.layerID != -1 && engine) {
    if (weak_from_this().expired()) pendingLayerID = a.layerID;
    else engine->moveActorToLayer(*this, engine->getLayerById(a.layerID));
  }
  if (engine && values && behaviors) engine->initBehaviors(*behaviors, values, *this);
}

Actor::~Actor() = default;

void Actor::resetStatics() {
  lastCollided = nullptr;
  manifold = box2D::collision::B2WorldManifold();
}

std::string Actor::toString() const {
  if (!name.empty()) return "[Actor " + std::to_string(ID) + "," + name + "]";
  return "Unknown Actor " + std::to_string(ID);
}

ActorEngine& Actor::sharedEngine() {
  static ActorEngine fallback;
  if (ActorEngine::engine) return *ActorEngine::engine;
  return fallback;
}

Actor* asActor(const runtime::Dynamic& value) {
  if (!value.isObject()) return nullptr;
  return dynamic_cast<Actor*>(value.getObject());
}

}  // namespace zorbyne::models
