// The world's step bookkeeping, its lock, structure changes, controllers
// and joint links.

#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsKit.h"
#include "box2D/dynamics/controllers/B2Controller.h"
#include "box2D/dynamics/joints/B2Joint.h"

using namespace kit;
using box2D::dynamics::controllers::B2Controller;
using box2D::dynamics::joints::B2Joint;
using box2D::dynamics::joints::B2JointDef;

namespace {

// Exercises the bookkeeping around a world's step: the time step values carried from one step to
// the next, the lock held while stepping, and the lists of bodies, contacts, controllers and
// joints. Tests build a scene with the kit helpers, step it, and then read counts, list heads and
// links. Some act from inside the step, through a contact listener that forwards to a hook.
// Several settings and the last time step are static members of B2World, shared by all worlds, so
// a test that changes them affects those that follow. Joint tests first register a creator for a
// joint that applies no forces.
TEST(World, NewWorldState) {
  // Both flags are set to the opposite of what the checks below expect, so the test shows that
  // making a world resets them.
  B2World::m_continuousPhysics = true;
  B2World::m_warmStarting = false;
  auto w = makeWorld();
  EXPECT_EQ(w->getBodyCount(), 1);
  EXPECT_EQ(w->getBodyList(), w->getGroundBody());
  EXPECT_EQ(w->getGroundBody()->getType(), B2Body::b2_staticBody);
  EXPECT_EQ(w->getJointCount(), 0);
  EXPECT_EQ(w->getContactCount(), 0);
  EXPECT_EQ(w->m_inv_dt0, 0.0);
  EXPECT_EQ(w->getScreenBounds(), nullptr);
  EXPECT_TRUE(B2World::m_warmStarting);
  EXPECT_FALSE(B2World::m_continuousPhysics);
  EXPECT_FALSE(w->isLocked());
}

TEST(World, TimeStepRatioAndInverse) {
  auto w = makeWorld();
  w->step(0.01, 3, 3);
  // The ratio is the previous step's inverse length times the new length. No step came before this
  // one, so the stored inverse is 0 and the ratio is 0; later it is 100 * 0.01 = 1, then 100 *
  // 0.02 = 2.
  EXPECT_EQ(B2World::s_timestep2.dtRatio, 0.0);
  EXPECT_EQ(B2World::s_timestep2.inv_dt, 100.0);
  w->step(0.01, 3, 3);
  EXPECT_EQ(B2World::s_timestep2.dtRatio, 1.0);
  w->step(0.02, 3, 3);
  EXPECT_EQ(B2World::s_timestep2.dtRatio, 100.0 * 0.02);
  w->step(0.0, 3, 3);
  EXPECT_EQ(B2World::s_timestep2.inv_dt, 0.0);
  // A step of zero or negative length leaves the stored inverse alone, so 1 / 0.02 = 50 survives
  // both calls below and stays ready for the next real step.
  EXPECT_EQ(w->m_inv_dt0, 50.0);
  w->step(-0.01, 3, 3);
  EXPECT_EQ(B2World::s_timestep2.inv_dt, 0.0);
  EXPECT_EQ(w->m_inv_dt0, 50.0);
}

TEST(World, ZeroStepRunsTheNarrowPhaseOnly) {
  auto w = makeWorld();
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  // With y pointing down, the lower face is at -1.49 + 0.5 = -0.99, which is 0.01 into the static
  // box whose top is at -1. Several tests below use this placement to get a touching pair on the
  // first step.
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  w->step(0.0, 3, 3);
  EXPECT_EQ(b->getPosition().y, -1.49);
  EXPECT_EQ(b->getLinearVelocity().y, 0.0);
  ASSERT_EQ(w->getContactCount(), 1);
  EXPECT_TRUE(w->getContactList()->isTouching());
}

TEST(World, GravityIsTheWorldsOwnVector) {
  auto w = makeWorld(0, 10);
  B2Body* b = circle(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
  // getGravity gives a reference, so these writes change the world itself. One step then adds 10 *
  // 0.01 = 0.1 to vx, and nothing of the old downward pull remains.
  w->getGravity().x = 10.0;
  w->getGravity().y = 0.0;
  steps(*w, 1);
  EXPECT_NEAR(b->getLinearVelocity().x, 0.1, 1e-12);
  EXPECT_EQ(b->getLinearVelocity().y, 0.0);
}

// Calls a hook from inside the step.
class Hook : public B2ContactListener {
 public:
  std::function<void(B2Contact*)> onBegin;
  std::function<void(B2Contact*)> onPostSolve;
  void beginContact(B2Contact* c) override {
    B2ContactListener::beginContact(c);
    // An unset hook must be skipped, because calling an empty std::function throws.
    if (onBegin) onBegin(c);
  }
  void postSolve(B2Contact* c, const box2D::dynamics::B2ContactImpulse* impulse) override {
    B2ContactListener::postSolve(c, impulse);
    if (onPostSolve) onPostSolve(c);
  }
};

TEST(World, LockedWhileSteppingRefusesStructureChanges) {
  auto w = makeWorld(0, 0);
  Hook hook;
  w->setContactListener(&hook);
  B2Body* g = box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  bool locked = false;
  // A non-null marker, never dereferenced, so that the null found later must have come from
  // createBody.
  B2Body* made = reinterpret_cast<B2Body*>(1);
  // Refusals differ by method: the create calls return null, the destroy calls and setPosition do
  // nothing, and setMassData throws. EXPECT_THROW catches that error inside the hook, so the step
  // itself runs to its end.
  hook.onBegin = [&](B2Contact*) {
    locked = w->isLocked();
    made = w->createBody(B2BodyDef());
    w->destroyBody(b);
    EXPECT_EQ(b->createFixture2(B2CircleShape(1.0)), nullptr);
    b->DestroyFixture(b->getFixtureList());
    b->setPosition(B2Vec2(5, 5));
    EXPECT_THROW(b->setMassData(box2D::collision::shapes::B2MassData()), box2D::common::B2AssertionError);
  };
  steps(*w, 1);
  EXPECT_TRUE(locked);
  EXPECT_EQ(made, nullptr);
  // The world's own ground body, g and b; neither the creation nor the destruction from the hook
  // took effect.
  EXPECT_EQ(w->getBodyCount(), 3);
  EXPECT_EQ(b->m_fixtureCount, 1);
  EXPECT_NE(b->getPosition().x, 5.0);
  EXPECT_FALSE(w->isLocked());
  (void)g;
}

TEST(World, AnErrorInsideTheStepReleasesTheLock) {
  auto w = makeWorld(0, 0);
  Hook hook;
  hook.onBegin = [](B2Contact*) { throw std::runtime_error("listener failed"); };
  w->setContactListener(&hook);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  EXPECT_THROW(w->step(kDt, kVel, kPos), std::runtime_error);
  EXPECT_FALSE(w->isLocked());
  // A world that was still locked would return null here, so this confirms the release through
  // behaviour as well as through the flag.
  EXPECT_NE(w->createBody(B2BodyDef()), nullptr);
}

TEST(World, AnErrorInsideTheSolveLeavesNoBodyOutOfTheNextStep) {
  // The error leaves the slider's island marked; the next step must not take
  // the marks for its own and leave the slider out.
  auto w = makeWorld(0, 10);
  Hook hook;
  int calls = 0;
  hook.onPostSolve = [&calls](B2Contact*) {
    // The single contact reports once per step: call 0 passes in the first step, call 1 throws in
    // the second, and call 2 passes in the third.
    if (calls++ == 1) throw std::runtime_error("listener failed");
  };
  w->setContactListener(&hook);
  // Zero friction keeps the slider at speed 1, so a full step moves it about 0.01.
  box(*w, B2Body::b2_staticBody, 0, 0, 5, 1, 1.0, 0.0);
  B2Body* slider = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5, 1.0, 0.0);
  slider->setLinearVelocity(B2Vec2(1, 0));
  w->step(kDt, kVel, kPos);
  EXPECT_THROW(w->step(kDt, kVel, kPos), std::runtime_error);
  // Read after the failed step, so movement made before the error doesn't count towards the
  // distance checked below.
  const double x = slider->getPosition().x;
  w->step(kDt, kVel, kPos);
  EXPECT_EQ(calls, 3);
  // Half a step's travel is the threshold: a slider left out of the solve would not move at all,
  // while one that is solved clears it easily.
  EXPECT_GT(slider->getPosition().x, x + 0.5 * kDt);
}

TEST(World, DestroyingEveryBodyWhileWalkingTheList) {
  auto w = makeWorld();
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  for (int i = 0; i < 5; ++i) box(*w, B2Body::b2_dynamicBody, 0, -1.4 - i, 0.5, 0.5);
  steps(*w, 5);
  ASSERT_GT(w->getContactCount(), 0);
  int visited = 0;
  B2Body* b = w->getBodyList();
  while (b) {
    w->destroyBody(b);
    ++visited;
    // Reading the link after destroyBody works because a destroyed body stays readable until the
    // next step. A step inside this loop would break the walk.
    b = b->getNext();
  }
  // Five dynamic boxes, the static box and the world's ground body, which is in the list too and
  // can be destroyed like the others.
  EXPECT_EQ(visited, 7);
  EXPECT_EQ(w->getBodyCount(), 0);
  EXPECT_EQ(w->getBodyList(), nullptr);
  EXPECT_EQ(w->getContactCount(), 0);
  EXPECT_EQ(w->getProxyCount(), 0);
}

// A destroyed body stays readable until the next step; after it, its storage
// goes to the next body made. Destroying it again, or destroying a body of
// another world, changes nothing.
TEST(World, DestroyedBodyStorageIsReusedFromTheNextStep) {
  auto w = makeWorld();
  auto other = makeWorld();
  B2Body* ground = box(*w, B2Body::b2_staticBody, 0, 0, 5, 0.5);
  B2Body* gone = box(*w, B2Body::b2_dynamicBody, 0, -2, 0.5, 0.5);
  B2Body* stranger = box(*other, B2Body::b2_dynamicBody, 0, -2, 0.5, 0.5);
  w->destroyBody(gone);
  EXPECT_EQ(w->getBodyCount(), 2);         // the ground body and the box
  EXPECT_EQ(gone->getPosition().y, -2.0);  // still readable in this step
  w->destroyBody(gone);
  w->destroyBody(stranger);
  EXPECT_EQ(w->getBodyCount(), 2);
  EXPECT_EQ(other->getBodyCount(), 2);
  B2Body* early = box(*w, B2Body::b2_dynamicBody, 3, -2, 0.5, 0.5);
  EXPECT_NE(early, gone);  // not reused within the step that destroyed it
  // Stepping is what releases the storage of destroyed bodies; until then a new body gets other
  // memory, as early did. A pointer kept past this point may refer to a different body.
  steps(*w, 1);
  B2Body* next = box(*w, B2Body::b2_dynamicBody, 1, -3, 0.5, 0.5);
  EXPECT_EQ(next, gone);
  EXPECT_EQ(next->getPosition().y, -3.0);
  EXPECT_EQ(w->getBodyCount(), 4);
  int listed = 0;
  // Walking the links checks that the list agrees with the counter after reuse: the ground body,
  // the static box, early and next.
  for (B2Body* b = w->getBodyList(); b; b = b->getNext()) ++listed;
  EXPECT_EQ(listed, 4);
  steps(*w, 150);  // the new body falls 2 m onto the ground (0.63 s) and rests there
  // The static box's top is at -0.5, so a box of half height 0.5 rests with its centre near -1.
  EXPECT_NEAR(next->getPosition().y, -1.0, 0.05);
  EXPECT_NE(ground, next);
}

TEST(World, SetBroadPhaseMovesEveryProxy) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  B2Body* off = box(*w, B2Body::b2_dynamicBody, 9, 9, 0.5, 0.5);
  off->setActive(false);  // no proxy to move
  // The world takes ownership of the new broad phase.
  w->setBroadPhase(std::make_unique<box2D::collision::B2DynamicTreeBroadPhase>());
  EXPECT_EQ(w->getProxyCount(), 2);
  steps(*w, 1);
  // No step ran before the swap, so this pair was found through proxies in the new tree.
  EXPECT_EQ(w->getContactCount(), 1);
  (void)b;
}

TEST(World, NewestBodyHeadsTheListAndWarmStartingIsShared) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  EXPECT_EQ(w->getBodyList(), b);
  EXPECT_EQ(b->getNext(), a);
  auto other = makeWorld();
  w->setWarmStarting(false);
  EXPECT_FALSE(B2World::m_warmStarting);
  // Put back because the flag is static and would otherwise carry over past this test.
  w->setWarmStarting(true);
}

TEST(World, ControllerLists) {
  auto w = makeWorld();
  B2Controller c1, c2;
  w->addController(&c1);
  w->addController(&c2);
  // The newest controller heads the list, so this takes out the tail, and c2 must lose its link to
  // it.
  w->removeController(&c1);
  EXPECT_EQ(w->m_controllerList, &c2);
  EXPECT_EQ(c2.getNext(), nullptr);
  EXPECT_EQ(w->m_controllerCount, 1);
  auto w2 = makeWorld();
  EXPECT_THROW(
      {
        try {
          // c2 still belongs to w, so the second world has to refuse it before changing its own
          // count.
          w2->createController(&c2);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Controller can only be a member of one world");
          // Thrown again so that the outer EXPECT_THROW still sees the error once its text has
          // been compared.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(w2->m_controllerCount, 0);
}

TEST(Controller, BodyEdgesAndClear) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* c = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Controller one, two;
  EXPECT_EQ(one.getBodyList(), nullptr);
  one.addBody(a);
  one.addBody(b);
  one.addBody(c);
  two.addBody(a);
  EXPECT_EQ(one.getBodyList()->body, c);
  EXPECT_EQ(one.m_bodyCount, 3);
  EXPECT_EQ(a->m_controllerCount, 2);
  // The list runs c, b, a, so this removes the head: b has to become the new head with no previous
  // edge. Removing a afterwards covers the tail.
  one.removeBody(c);
  EXPECT_EQ(one.getBodyList()->body, b);
  EXPECT_EQ(one.getBodyList()->prevBody, nullptr);
  one.removeBody(a);
  EXPECT_EQ(a->m_controllerCount, 1);
  // A body holds a separate edge for each controller, so leaving one keeps its membership of two
  // intact.
  EXPECT_EQ(a->getControllerList()->controller, &two);
  // Added again so that clear has two bodies to drop, a and b.
  one.addBody(a);
  one.clear();
  EXPECT_EQ(one.m_bodyCount, 0);
  EXPECT_EQ(b->m_controllerCount, 0);
  // Destroying a body takes it out of its controllers.
  w->createController(&two);
  w->destroyBody(a);
  EXPECT_EQ(two.m_bodyCount, 0);
  w->destroyController(&two);
  EXPECT_EQ(w->m_controllerCount, 0);
}

// A joint that only links; its solver hooks do nothing.
class LinkJoint : public B2Joint {
 public:
  explicit LinkJoint(const B2JointDef& d) : B2Joint(d) {}
  B2Vec2 getAnchorA() const override { return m_bodyA->getPosition(); }
  B2Vec2 getAnchorB() const override { return m_bodyB->getPosition(); }
  B2Vec2 getReactionForce(double) const override { return B2Vec2(); }
  double getReactionTorque(double) const override { return 0.0; }
  void initVelocityConstraints(const B2TimeStep&) override {}
  void solveVelocityConstraints(const B2TimeStep&) override {}
  // True reports the joint's position error as solved, so it never asks for further position
  // iterations.
  bool solvePositionConstraints(double) override { return true; }
};

// Registers the LinkJoint creator in slot 0 for the lifetime of the object, then empties the slot
// so no later test inherits it. It must exist before createJoint is called, since the tests' plain
// joint definitions are built through that slot.
struct LinkJoints {
  LinkJoints() {
    B2Joint::s_creators[0] = [](const B2JointDef& d) -> std::unique_ptr<B2Joint> {
      return std::make_unique<LinkJoint>(d);
    };
  }
  ~LinkJoints() { B2Joint::s_creators[0] = nullptr; }
};

TEST(World, JointsLinkFilterAndGoWithTheirBodies) {
  LinkJoints make;
  auto w = makeWorld(0, 0);
  B2Body* g = box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  B2Body* c = box(*w, B2Body::b2_dynamicBody, 5, 0, 0.5, 0.5);
  steps(*w, 1);
  ASSERT_EQ(w->getContactCount(), 1);
  b->setAwake(false);
  B2JointDef def;
  def.bodyA = g;
  def.bodyB = b;
  B2Joint* j = w->createJoint(def);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(w->getJointList(), j);
  EXPECT_EQ(g->getJointList()->other, b);
  EXPECT_EQ(b->getJointList()->other, g);
  EXPECT_FALSE(b->isAwake());  // creating a joint wakes nothing
  // collideConnected is left unset here, so the joint turns off collision between its two bodies.
  // The second joint sets it, and b and c may still collide.
  EXPECT_FALSE(b->shouldCollide(g));
  b->setAwake(true);
  steps(*w, 1);  // the flagged contact fails the bodies' test and goes
  EXPECT_EQ(w->getContactCount(), 0);
  B2JointDef def2;
  def2.bodyA = b;
  def2.bodyB = c;
  def2.collideConnected = true;
  B2Joint* j2 = w->createJoint(def2);
  EXPECT_TRUE(b->shouldCollide(c));
  // Put to sleep first so that the check after the destruction shows c being woken by the loss of
  // its joint.
  c->setAwake(false);
  // Both joints hang on b, so both go, and their edges must also leave the lists of the surviving
  // bodies g and c.
  w->destroyBody(b);
  EXPECT_EQ(w->getJointCount(), 0);
  EXPECT_EQ(w->getJointList(), nullptr);
  EXPECT_TRUE(c->isAwake());
  EXPECT_EQ(g->getJointList(), nullptr);
  EXPECT_EQ(c->getJointList(), nullptr);
  (void)j2;
}

TEST(World, JointedBodiesShareAnIsland) {
  LinkJoints make;
  auto w = makeWorld(0, 0, true);
  // The boxes are 5 apart and never touch, so the joint is the sole link that can bring them into
  // one island.
  B2Body* a = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 5, 0, 0.5, 0.5);
  a->setSleepingAllowed(true);
  b->setSleepingAllowed(true);
  B2JointDef def;
  def.bodyA = a;
  def.bodyB = b;
  w->createJoint(def);
  b->setAwake(false);
  steps(*w, 1);
  // b was pulled into a's island through the joint and woken.
  EXPECT_TRUE(b->isAwake());
  // A sleeping body can't start an island, so a starts it with index 0 and b follows with index 1,
  // although b comes first in the body list.
  EXPECT_EQ(b->m_islandIndex, 1);
}

}  // namespace
