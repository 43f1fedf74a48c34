#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "box2D/collision/B2AABB.h"
#include "box2D/common/B2BlockStore.h"
#include "box2D/common/B2Color.h"
#include "box2D/common/math/B2Sweep.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactManager.h"
#include "box2D/dynamics/B2Island.h"
#include "box2D/dynamics/B2QueryCallbacks.h"
#include "box2D/dynamics/B2TimeStep.h"
#include "box2D/dynamics/contacts/B2ContactSolver.h"

namespace box2D::dynamics {

class B2ContactFilter;
class B2ContactListener;
class B2DestructionListener;
class B2DebugDraw;
namespace joints {
class B2Joint;
class B2JointDef;
}  // namespace joints
namespace controllers {
class B2Controller;
}

// The physics world of one scene. It owns its bodies (with their fixtures),
// joints and contacts; destroying them unlinks them. A destroyed body's memory
// is reused from the next step on; joints' and contacts' memory goes with the
// world.
class B2World {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2AABB = collision::B2AABB;
  using B2Shape = collision::shapes::B2Shape;
  using B2Transform = common::math::B2Transform;

  static constexpr int32_t e_newFixture = 0x0001;
  static constexpr int32_t e_locked = 0x0002;

  static B2TimeStep s_timestep2;
  static B2Transform s_xf;
  static common::math::B2Sweep s_backupA;
  static common::math::B2Sweep s_backupB;
  static B2TimeStep s_timestep;
  static std::vector<B2Body*> s_queue;
  static common::B2Color s_jointColor;
  static bool m_warmStarting;
  static bool m_continuousPhysics;

  B2World(const B2Vec2& gravity, bool doSleep);
  ~B2World();
  B2World(const B2World&) = delete;
  B2World& operator=(const B2World&) = delete;

  void step(double dt, int32_t velocityIterations, int32_t positionIterations);
  void clearForces();
  bool isLocked() const { return (m_flags & e_locked) > 0; }

  void setGravity(const B2Vec2& gravity) { m_gravity.setV(gravity); }
  B2Vec2& getGravity() { return m_gravity; }
  void setContactFilter(B2ContactFilter* filter);
  void setContactListener(B2ContactListener* listener);
  void setDestructionListener(B2DestructionListener* listener) { m_destructionListener = listener; }
  void setDebugDraw(B2DebugDraw* debugDraw) { m_debugDraw = debugDraw; }
  void setWarmStarting(bool flag) { m_warmStarting = flag; }
  void setContinuousPhysics(bool flag) { m_continuousPhysics = flag; }
  // The world keeps its own box; the engine rewrites it in place through
  // getScreenBounds, which is null until bounds are set.
  void setScreenBounds(const B2AABB& aabb);
  B2AABB* getScreenBounds() { return m_aabb; }
  int32_t getBodyCount() const { return m_bodyCount; }
  int32_t getJointCount() const { return m_jointCount; }
  int32_t getContactCount() const { return m_contactCount; }
  B2Body* getBodyList() const { return m_bodyList; }
  joints::B2Joint* getJointList() const { return m_jointList; }
  contacts::B2Contact* getContactList() const { return m_contactList; }
  B2Body* getGroundBody() const { return m_groundBody; }
  int32_t getProxyCount() const { return m_contactManager.m_broadPhase->getProxyCount(); }
  void validate() { m_contactManager.m_broadPhase->validate(); }
  void setBroadPhase(std::unique_ptr<collision::IBroadPhase> broadPhase);

  controllers::B2Controller* addController(controllers::B2Controller* c);
  void removeController(controllers::B2Controller* c);
  controllers::B2Controller* createController(controllers::B2Controller* controller);
  void destroyController(controllers::B2Controller* controller);

  B2Body* createBody(const B2BodyDef& def);
  void destroyBody(B2Body* b);
  joints::B2Joint* createJoint(const joints::B2JointDef& def);
  void destroyJoint(joints::B2Joint* j);

  void queryAABB(const B2QueryFixtureCallback& callback, const B2AABB& aabb);
  void queryPoint(const B2QueryFixtureCallback& callback, const B2Vec2& p);
  void queryShape(const B2QueryFixtureCallback& callback, const B2Shape& shape, const B2Transform* transform = nullptr);
  void rayCast(const B2RayCastFixtureCallback& callback, const B2Vec2& point1, const B2Vec2& point2);
  std::vector<B2Fixture*> rayCastAll(const B2Vec2& point1, const B2Vec2& point2);
  B2Fixture* rayCastOne(const B2Vec2& point1, const B2Vec2& point2);

  void drawDebugData();
  void drawJoint(joints::B2Joint* joint);
  void drawShape(const B2Shape& shape, const B2Transform& xf, const common::B2Color& color);

  void solve(const B2TimeStep& step);
  void solveTOI(const B2TimeStep& step);

  std::vector<B2Body*> s_stack;
  B2AABB* m_aabb = nullptr;
  int32_t m_flags = 0;
  B2ContactManager m_contactManager;
  contacts::B2ContactSolver m_contactSolver;
  B2Island m_island;
  B2Body* m_bodyList = nullptr;
  joints::B2Joint* m_jointList = nullptr;
  contacts::B2Contact* m_contactList = nullptr;
  int32_t m_bodyCount = 0;
  int32_t m_contactCount = 0;
  int32_t m_jointCount = 0;
  controllers::B2Controller* m_controllerList = nullptr;
  int32_t m_controllerCount = 0;
  B2Vec2 m_gravity;
  bool m_allowSleep = false;
  B2Body* m_groundBody = nullptr;
  B2DestructionListener* m_destructionListener = nullptr;
  B2DebugDraw* m_debugDraw = nullptr;
  double m_inv_dt0 = 0.0;
  AABBQueryCallback aabbQueryCallback;
  ShapeQueryCallback shapeQueryCallback;
  PointQueryCallback pointQueryCallback;

 private:
  // True when no body is marked as in an island: the last solve's final walk
  // cleared the marks, so the next needs no walk of its own for that.
  bool m_bodyIslandFlagsClear = false;
  B2AABB m_screenBounds;
  // Bodies side by side in blocks. A destroyed body's storage is reused from
  // the next step on, so code running in the step that destroyed it can still
  // read it.
  common::B2BlockStore<B2Body> m_bodyStore;
  std::vector<B2Body*> m_destroyedBodies;
  std::vector<std::unique_ptr<joints::B2Joint>> m_jointStore;
};

}  // namespace box2D::dynamics
