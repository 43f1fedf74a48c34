// The game object every script works on: a display sprite with a position, speeds,
// angle and scale, animations, a layer and group, either a physics body or a
// simple-collision mask, behaviours, listener lists and tweens.
//
// One class, implemented by concern in Actor*.cpp. Actors live in the engine's
// stable storage until the scene is cleaned up, so every operation must stay safe
// on a dead, recycled or destroyed actor: the collision tables, lists and body it
// drops on `destroy` are checked before use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "box2D/collision/B2WorldManifold.h"
#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2ContactOwner.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/models/ActorBehaviors.h"
#include "zorbyne/models/ScriptActor.h"
#include "zorbyne/models/actor/ActorTweenProperties.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/collision/Mask.h"

namespace box2D::dynamics {
class B2Body;
class B2Fixture;
}  // namespace box2D::dynamics
namespace box2D::collision::shapes {
class B2Shape;
class B2PolygonShape;
class B2MassData;
}  // namespace box2D::collision::shapes
namespace zorbyne::graphics {
class BitmapAnimation;
class BitmapWrapper;
class ColorMatrixShader;
class G;
}  // namespace zorbyne::graphics
namespace zorbyne::utils::motion {
class EasingFunction;
}

namespace zorbyne::models {

class ActorEngine;
namespace actor {
class ActorType;
class Animation;
class Group;
class Sprite;
struct ShapeDef;
}  // namespace actor
namespace collision {
class Masklist;
}
namespace scene {
class Layer;
}

// A small integer-keyed table kept in insertion order, walked by index so that a
// listener may change it during a walk.
template <typename V>
class IntTable {
 public:
  void set(std::int32_t key, V value) {
    for (auto& e : entries)
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    entries.emplace_back(key, std::move(value));
  }
  bool unset(std::int32_t key) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first == key) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  V get(std::int32_t key) const {
    for (const auto& e : entries)
      if (e.first == key) return e.second;
    return V{};
  }
  bool exists(std::int32_t key) const {
    for (const auto& e : entries)
      if (e.first == key) return true;
    return false;
  }
  std::size_t size() const { return entries.size(); }
  void clear() { entries.clear(); }
  std::vector<std::pair<std::int32_t, V>> entries;
};

using RecordTable = IntTable<actor::CollisionRef>;

// A physics shape, an array of them, a mask, or nothing: the shape argument of
// the constructor.
struct ActorShape {
  std::shared_ptr<box2D::collision::shapes::B2Shape> shape;
  std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> shapes;
  bool isArray = false;
  collision::MaskRef mask;
  static ActorShape none() { return {}; }
  static ActorShape of(std::shared_ptr<box2D::collision::shapes::B2Shape> s) {
    return {std::move(s), {}, false, nullptr};
  }
  static ActorShape array(std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> s) {
    return {nullptr, std::move(s), true, nullptr};
  }
  static ActorShape ofMask(collision::MaskRef m) { return {nullptr, {}, false, std::move(m)}; }
};

// The constructor's optional arguments, with their defaults.
struct ActorArgs {
  double x = 0;
  double y = 0;
  std::int32_t layerID = -1;
  double width = 32;
  double height = 32;
  std::shared_ptr<actor::Sprite> sprite;
  runtime::MapRef behaviorValues;
  std::shared_ptr<actor::ActorType> actorType;
  std::shared_ptr<box2D::dynamics::B2BodyDef> bodyDef;
  bool isSensor = false;
  bool isStationary = false;
  bool isKinematic = false;
  bool canRotate = false;
  ActorShape shape;
  bool autoScale = true;
  bool ignoreGravity = false;
  std::int32_t physicsMode = 0;
  // Set by the region and terrain constructors, which build on this one.
  box2D::dynamics::B2ContactOwner::Kind ownerKind = box2D::dynamics::B2ContactOwner::e_actor;
};

// What the update step reads of every actor it walks. A base of its own, so that it
// lies at the start of the actor, right after the script base's listener lists,
// instead of about 1 KB in, behind the display object: a step over thousands of
// actors then reads a few neighbouring cache lines of each.
struct ActorStepState {
  ActorEngine* engine = nullptr;
  box2D::dynamics::B2Body* body = nullptr;
  std::int32_t typeID = -1;
  std::int32_t physicsMode = 0;
  bool paused = false;
  bool isCamera = false;
  bool dying = false;
  bool dead = false;
  bool destroyed = false;
  bool isHUD = false;
  bool alwaysSimulate = false;
  bool killLeaveScreen = false;
  bool isOnScreenCache = false;
  bool updateMatrix = true;
  bool resetOrigin = true;
  bool smoothMove = false;
  bool fixedRotation = false;
  bool ignoreGravity = false;
  double realX = 0;
  double realY = 0;
  double realAngle = 0;
  double realScaleX = 1;
  double realScaleY = 1;
  double lastX = -1000;
  double lastY = -1000;
  double lastAngle = 0;
  platform::geom::Point lastScale{1, 1};
  double xSpeed = 0;
  double ySpeed = 0;
  double rSpeed = 0;
};

class Actor : public behavior::ScriptActor,
              public ActorStepState,
              public platform::display::Sprite,
              public box2D::dynamics::B2ContactOwner,
              public collision::MaskOwner {
  SKV_CLASS_EXTERN(Actor, behavior::ScriptActor, "com.zorbyne.models.Actor")

 public:
  using B2Vec2 = box2D::common::math::B2Vec2;
  static constexpr std::int32_t GROUP_OFFSET = 1000000;
  static constexpr std::int32_t TILE_ACTOR_ID = 100000000;
  static constexpr double DEG_TO_RAD = 0.01745329251994278;
  static constexpr double RAD_TO_DEG = 57.29577951308402;
  static constexpr std::int32_t NORMAL_PHYSICS = 0;
  static constexpr std::int32_t SIMPLE_PHYSICS = 1;
  static constexpr std::int32_t MINIMAL_PHYSICS = 2;

  // ---- data model ----
  // First, so that it shares a cache line with the collision box the step also reads.
  std::shared_ptr<graphics::BitmapAnimation> currAnimation;
  // The fields of ActorStepState keep their place in the by-name field order below.
  double createTime = 0;
  SKV_FIELD(createTime);
  std::int32_t ID = 0;
  SKV_FIELD(ID);
  // Where the scene's actor table keeps it in its walk order (a hint the table checks).
  std::int32_t tableSlot = -1;
  scene::Layer* cachedLayer = nullptr;
  scene::Layer* layer = nullptr;
  SKV_FIELD(typeID);
  std::shared_ptr<actor::ActorType> type;
  SKV_FIELD(paused);
  bool isRegion = false;
  SKV_FIELD(isRegion);
  bool isTerrainRegion = false;
  SKV_FIELD(isTerrainRegion);
  bool isTerrain = false;
  SKV_FIELD(isTerrain);
  SKV_FIELD(destroyed);
  bool drawActor = true;
  SKV_FIELD(drawActor);
  SKV_FIELD(isHUD);
  SKV_FIELD(alwaysSimulate);
  SKV_FIELD(isCamera);
  SKV_FIELD(killLeaveScreen);
  SKV_FIELD(physicsMode);
  bool autoScale = true;
  SKV_FIELD(autoScale);
  SKV_FIELD(dead);
  SKV_FIELD(dying);
  SKV_FIELD(fixedRotation);
  SKV_FIELD(ignoreGravity);
  bool defaultGravity = false;
  SKV_FIELD(defaultGravity);
  bool collidable = true;
  SKV_FIELD(collidable);
  bool solid = true;
  SKV_FIELD(solid);
  SKV_FIELD(resetOrigin);
  SKV_FIELD(realX);
  SKV_FIELD(realY);
  SKV_FIELD(realAngle);
  SKV_FIELD(realScaleX);
  SKV_FIELD(realScaleY);
  SKV_FIELD(xSpeed);
  SKV_FIELD(ySpeed);
  SKV_FIELD(rSpeed);
  bool continuousCollision = false;
  SKV_FIELD(continuousCollision);
  std::unique_ptr<actor::ActorTweenProperties> tweenProps;
  std::string currAnimationName;
  SKV_FIELD(currAnimationName);
  std::map<std::string, std::shared_ptr<graphics::BitmapAnimation>> animationMap;
  std::shared_ptr<platform::display::FilterList> bitmapFilters;
  bool usingSoftwareFilter = false;
  // All colour-matrix filters folded into one matrix and the shader that applies it.
  std::shared_ptr<graphics::ColorMatrixShader> filtersAsShader;
  std::vector<double> filterMatrix;
  std::shared_ptr<actor::Sprite> sprite;
  // Animation name -> fixture definitions (normal mode).
  std::map<std::string, std::vector<std::shared_ptr<actor::ShapeDef>>> physicsShapeMap;
  // Animation name -> mask list (simple and minimal modes).
  std::map<std::string, std::shared_ptr<collision::Masklist>> shapeMap;
  std::map<std::string, B2Vec2> originMap;
  std::string defaultAnim;
  bool hasDefaultAnim = false;
  platform::geom::Point currOrigin{0, 0};
  // Minus the shown animation's position: attached images place themselves from it.
  platform::geom::Point cacheAnchor{0, 0};
  std::vector<std::shared_ptr<graphics::BitmapWrapper>> attachedImages;
  platform::geom::Point transformPoint{0, 0};
  platform::geom::Matrix transformMatrix;
  SKV_FIELD(updateMatrix);
  platform::geom::Matrix drawMatrix;
  SKV_FIELD(smoothMove);
  bool firstMove = false;
  bool snapOnSet = false;
  SKV_FIELD(snapOnSet);
  double drawX = 0;
  double drawY = 0;
  double moveMultiplier = 0.33;
  double moveXDistance = 0;
  double moveYDistance = 0;
  double minMove = 3;
  // The layer the constructor was asked for, joined once the engine owns the actor.
  std::int32_t pendingLayerID = -1;
  double maxMove = 99999;
  // Made by the engine the actor runs in; none when that has no script framework.
  BehaviorsRef behaviors;
  bool customizedBehaviors = false;
  std::shared_ptr<std::map<std::string, runtime::Dynamic>> registry;
  std::shared_ptr<std::map<std::int32_t, std::vector<runtime::Dynamic>>> allListeners;
  std::shared_ptr<std::vector<event::EventRef>> allEventReferences;
  std::int32_t mouseState = 0;
  SKV_FIELD(mouseState);
  bool lastScreenState = false;
  bool lastSceneState = false;
  std::shared_ptr<box2D::dynamics::B2BodyDef> bodyDef;
  std::shared_ptr<box2D::collision::shapes::B2MassData> md;
  std::unique_ptr<platform::geom::Point> bodyScale;
  bool handlesCollisions = true;
  SKV_FIELD(handlesCollisions);
  // Physics collision records by contact key; null once destroyed.
  std::unique_ptr<RecordTable> collisions = std::make_unique<RecordTable>();
  B2Vec2 dummy;
  B2Vec2 zero;
  std::int32_t collisionsCount = 0;
  SKV_FIELD(collisionsCount);
  collision::MaskRef HITBOX;
  collision::MaskRef _mask;
  collision::Mask* colMask = nullptr;
  double _x = 0, _y = 0, _moveX = 0, _moveY = 0;
  std::unique_ptr<RecordTable> simpleCollisions = std::make_unique<RecordTable>();
  std::vector<Actor*> collidedList;
  std::int32_t listChecked = 0;

  static inline std::shared_ptr<actor::Animation> recycledAnimation;
  static inline Actor* lastCollided = nullptr;
  static inline box2D::collision::B2WorldManifold manifold;

  // ---- construction (ActorConstruction.cpp) ----
  Actor(ActorEngine* engine, std::int32_t ID, std::int32_t groupID, const ActorArgs& args = {});
  ~Actor() override;
  static void resetStatics();
  std::string toString() const override;

  // ---- body and shapes (ActorBody.cpp) ----
  void initBody(std::int32_t groupID, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                const ActorShape& shape);
  void initFromBody(const std::shared_ptr<box2D::dynamics::B2BodyDef>& def);
  static std::shared_ptr<box2D::collision::shapes::B2PolygonShape> createBox(double width, double height);
  box2D::dynamics::B2Fixture* createFixture(const box2D::collision::shapes::B2Shape& shape);
  void addRectangularShape(double x, double y, double width, double height);
  void addCircularShape(double x, double y, double radius);
  void addPolygonalShape(const std::vector<B2Vec2>& vertices);
  void addVertex(std::vector<B2Vec2>& vertices, double x, double y) const;
  box2D::dynamics::B2Body* getBody() const { return body; }
  box2D::dynamics::B2Fixture* getLastCreatedFixture() const;
  collision::Mask* get_shape() const { return _mask.get(); }
  collision::MaskRef set_shape(const collision::MaskRef& mask);
  bool defaultShapeChanged() const;
  void scaleBody(double scaleX, double scaleY);
  static void scaleShape(box2D::collision::shapes::B2Shape& shape, const B2Vec2& center, double scale);
  void updateBodyScale();
  void setOriginPoint(std::int32_t x, std::int32_t y);
  bool hasLiveBody() const { return body != nullptr && physicsMode == NORMAL_PHYSICS; }

  // ---- physics properties (ActorBody.cpp) ----
  double getFriction() const;
  double getBounciness() const;
  double getMass() const;
  double getAngularMass() const;
  double getLinearDamping() const;
  double getAngularDamping() const;
  void setFriction(double v);
  void setBounciness(double v);
  void setMass(double v);
  void setAngularMass(double v);
  void setLinearDamping(double v);
  void setAngularDamping(double v);
  bool ignoresGravity() const;
  void setIgnoreGravity(bool v);
  void enableRotation();
  void disableRotation();
  double getPhysicsWidth() const;
  double getPhysicsHeight() const;

  // ---- animations (ActorAnimation.cpp) ----
  void addAnim(const std::shared_ptr<actor::Animation>& animation);
  void addAnimation(const std::string& name, const std::shared_ptr<graphics::BitmapAnimation>& display);
  void switchAnimation(const std::string& name, bool force = false);
  void switchToDefaultAnimation();
  void setAnimation(const std::string& name) { switchAnimation(name, false); }
  std::string getAnimation() const { return currAnimationName; }
  std::int32_t getCurrentFrame() const;
  void setCurrentFrame(std::int32_t frame);
  std::int32_t getNumFrames() const;
  std::shared_ptr<platform::bitmap::BitmapData> getCurrentImage();
  bool isAnimationPlaying() const;
  void reloadAnimationGraphics(std::int32_t animID = -1);
  void setFilter(const platform::display::FilterList& filters);

  // ---- update step (ActorMotion.cpp) ----
  virtual void innerUpdate(double elapsedTime, bool hudCheck);
  void internalUpdate(double elapsedTime, bool advanceAnimation);
  void update(double elapsedTime) { innerUpdate(elapsedTime, true); }

  // ---- position and motion (ActorMotion.cpp) ----
  double getX(bool rounded = true) const;
  double getY(bool rounded = true) const;
  double getXCenter() const;
  double getYCenter() const;
  double getScreenX() const;
  double getScreenY() const;
  virtual double getWidth() const { return cacheWidth; }
  virtual double getHeight() const { return cacheHeight; }
  double getXVelocity() const;
  double getYVelocity() const;
  double getAngle() const;
  double getAngleInDegrees() const;
  double getAngularVelocity() const;
  bool isAnchoredToScreen() const { return isHUD; }
  void setX(double x, bool resetSpeed = false, bool noCollision = false);
  void setY(double y, bool resetSpeed = false, bool noCollision = false);
  void setXY(double x, double y, bool resetSpeed = false, bool noCollision = false);
  void setXCenter(double x) { setX(x - getWidth() * 0.5); }
  void setYCenter(double y) { setY(y - getHeight() * 0.5); }
  virtual void setLocation(double x, double y);
  void resetReal(double x, double y);
  void setScreenX(double x);
  void setScreenY(double y);
  void setXVelocity(double v);
  void setYVelocity(double v);
  void setVelocity(double angle, double speed);
  void accelerateX(double dv);
  void accelerateY(double dv);
  void accelerate(double angle, double magnitude);
  void push(double dirX, double dirY, double magnitude);
  void pushInDirection(double angle, double magnitude);
  void applyImpulse(double dirX, double dirY, double magnitude);
  void applyImpulseInDirection(double angle, double magnitude);
  void applyTorque(double torque);
  void setAngle(double angle, bool inRadians = true);
  void rotate(double angle, bool inRadians = true);
  void setAngularVelocity(double w);
  void changeAngularVelocity(double dw);
  void moveTo(double x, double y, double duration = 1, const utils::motion::EasingFunction* easing = nullptr);
  void moveBy(double dx, double dy, double duration = 1, const utils::motion::EasingFunction* easing = nullptr);
  void growTo(double scaleX = 1, double scaleY = 1, double duration = 1,
              const utils::motion::EasingFunction* easing = nullptr);
  void fadeTo(double value, double duration = 1, const utils::motion::EasingFunction* easing = nullptr);
  void spinTo(double angle, double duration = 1, const utils::motion::EasingFunction* easing = nullptr);
  void spinBy(double angle, double duration = 1, const utils::motion::EasingFunction* easing = nullptr);
  void cancelTweens();
  void moveActorTo(double x, double y, bool noCollision = true, bool lastFlag = false);
  void moveActorTowards(double x, double y, double distance, bool noCollision = true, bool lastFlag = false);
  virtual void follow(Actor* target);
  void followWithOffset(Actor* target, std::int32_t offsetX, std::int32_t offsetY);
  void anchorToScreen();
  void unanchorFromScreen();
  // Keeps to the screen as anchorToScreen does, in front of everything the scene
  // draws: what covers the screen for a scene change. Undone by unanchorFromScreen.
  void coverScreen();
  void enableSmoothMotion() { smoothMove = true; }
  double adjustByWidth(bool farSide) const;
  double adjustByHeight(bool farSide) const;
  void updateTweenXY();
  void updateTweenAngle();
  void updateTweenAlpha();
  void updateTweenScaleXY();

  // ---- simple collision (ActorSimpleCollision.cpp) ----
  void moveActorBy(double x, double y, bool noCollision = true, bool lastFlag = false);
  Actor* collide(std::int32_t groupID, double x, double y);
  void collideInto(std::int32_t groupID, double x, double y, std::vector<Actor*>& list);
  Actor* collideTypes(const std::vector<std::int32_t>& types, double x, double y);
  Actor* collideWith(Actor* other, double x, double y);
  actor::CollisionRef getAllCollisionInfo(double xDir, double yDir);
  void fillCollisionInfo(actor::Collision& info, Actor* other, double xDir, double yDir);
  actor::CollisionRef addCollision(const actor::CollisionRef& info);
  std::int32_t alreadyCollided(const actor::Collision& info) const;
  void clearCollidedList();
  void clearCollisionInfoList();
  void disposeRemovedCollisionInfo();
  void handleCollisionsSimple();
  void moveCollideX(actor::Collision*, double) {}
  void moveCollideY(actor::Collision*, double) {}

  // ---- physics collision (ActorPhysicsCollision.cpp) ----
  void addContact(box2D::dynamics::contacts::B2Contact* contact);
  void removeContact(box2D::dynamics::contacts::B2Contact* contact) override;
  void addRegionContact(box2D::dynamics::contacts::B2Contact* contact);
  void removeRegionContact(box2D::dynamics::contacts::B2Contact* contact);
  void handleCollisions();
  static Actor* getLastCollidedActor() { return lastCollided; }
  // Ends every contact of the body through the world's listener.
  void endAllContacts();

  // ---- mouse (ActorMouse.cpp) ----
  virtual bool isMouseOver();
  bool isMouseDown() { return isMouseOver() && Mouse::down(); }
  bool isMouseHover() { return isMouseOver() && !Mouse::down(); }
  bool isMousePressed() { return isMouseOver() && Mouse::pressed(); }
  bool isMouseReleased() { return isMouseOver() && Mouse::released(); }
  void runMouseStateMachine();

  // ---- layers and drawing (ActorDrawing.cpp) ----
  scene::Layer* getLayer() const { return layer; }
  std::int32_t getLayerID() const;
  std::string getLayerName() const;
  std::int32_t getLayerOrder() const;
  void moveToLayer(scene::Layer* l);
  // Layer moves through the engine's layer order; refused on the HUD.
  void bringForward();
  void sendBackward();
  void bringToFront();
  void sendToBack();
  void moveToTop();
  void moveToBottom();
  void moveUp();
  void moveDown();
  std::int32_t getZIndex() const;
  void setZIndex(std::int32_t index);
  void updateDrawingMatrix(bool force = false);
  // The current frame into a drawing object, turned by the actor's angle.
  void drawImage(graphics::G& g);
  bool drawsImage() const { return drawActor; }
  void enableActorDrawing();
  void disableActorDrawing();
  void setBlendMode(platform::display::BlendMode mode) { blendMode = mode; }
  void resetBlendMode() { blendMode = platform::display::BlendMode::NORMAL; }
  // Shows an image on the actor, in front of its graphic or (`behind`) at child
  // index 0, anchored to it; detached first from any other parent.
  void attachImage(const std::shared_ptr<graphics::BitmapWrapper>& image, bool behind = false);
  void removeAttachedImages();
  void updateChildrenPositions();
  void clearFilters();

 private:
  // `attachedImages`, with any image child that was added without being listed.
  void listAttachedChildren();

 public:
  // ---- behaviours, values and listeners (ActorScripts.cpp) ----
  void addBehavior(const std::shared_ptr<behavior::Behavior>& b);
  bool hasBehavior(const std::string& name);
  void enableBehavior(const std::string& name);
  void disableBehavior(const std::string& name) override;
  bool isBehaviorEnabled(const std::string& name);
  void enableAllBehaviors();
  runtime::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName) override;
  void setValue(const std::string& behaviorName, const std::string& attributeName,
                const runtime::Dynamic& value) override;
  runtime::Dynamic shout(const std::string& message, const runtime::ArrayRef& args) override;
  runtime::Dynamic say(const std::string& behaviorName, const std::string& message, const runtime::ArrayRef& args);
  runtime::Dynamic getActorValue(const std::string& name) const;
  void setActorValue(const std::string& name, const runtime::Dynamic& value);
  bool hasActorValue(const std::string& name) const;
  void registerListener(const event::EventRef& list, const runtime::Dynamic& listener) override;
  void removeAllListeners();
  void resetListeners();
  void initScripts();

  // ---- lifecycle and screen state (ActorLifecycle.cpp) ----
  std::int32_t getID() const { return ID; }
  std::string getName() const { return name; }
  std::shared_ptr<actor::ActorType> getType() const { return type; }
  std::int32_t getGroupID() const;
  actor::Group* getGroup() const;
  bool getIsRegion() const { return isRegion; }
  bool getIsTerrainRegion() const { return isTerrainRegion; }
  bool isAlive() override { return !(dead || dying || recycled); }
  bool isDying() const { return dying; }
  void die();
  void destroy();
  bool isOnScreen() const;
  bool isInScene() const;
  void checkScreenState();
  void killSelfAfterLeavingScreen() { killLeaveScreen = true; }
  void pause();
  void unpause();
  bool isPaused() override { return paused; }
  bool isPausable() const;
  bool alwaysSimulates() const { return alwaysSimulate; }
  void makeAlwaysSimulate(bool alterBody = true);
  void makeSometimesSimulate(bool alterBody = true);

 protected:
  // The body's group for the collision responses.
  std::int32_t responseGroup() const;
  // Groups the mask collides with when the actor moves.
  const std::vector<std::int32_t>& hitboxTypes() const;
  ActorEngine& eng() const { return engine ? *engine : sharedEngine(); }

 private:
  // The engine of actors made without one: the current one, else a bare one.
  static ActorEngine& sharedEngine();
  // The input's mouse buttons, read in ActorMouse.cpp so that this header needs no
  // input header.
  struct Mouse {
    static bool down();
    static bool pressed();
    static bool released();
  };
  // The manager while it is not destroyed, else null.
  ActorBehaviors* liveBehaviors() const;
  // `event` names the list in a failing listener's log line.
  void dispatchGuarded(const event::EventRef& list, const runtime::Args& args, const char* event);
  void freeRecordPoints(const actor::CollisionRef& record);
};

// Plain pointer form of a script-visible value holding an actor, or null.
Actor* asActor(const runtime::Dynamic& value);

}  // namespace zorbyne::models
