/*
 * Runs the world's step and keeps its linked lists of bodies, joints and controllers. A step first
 * reuses the storage of bodies destroyed earlier, then looks for new contacts, and only then locks
 * the world, collides and solves. Creation pushes at the head of a list, and destruction unlinks
 * from the list and from whatever the object is attached to. Destroying a body goes through the
 * joint, controller, contact and fixture lists hanging off it, so those lists must be consistent
 * before the body itself is unlinked.
 */
#include "box2D/dynamics/B2World.h"

#include <stdexcept>

#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "box2D/dynamics/controllers/B2Controller.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics {

// Scratch step that step() refills on every call and passes by reference to the solvers. Being
// static, it is shared by all worlds.
B2TimeStep B2World::s_timestep2;
common::math::B2Transform B2World::s_xf;
common::math::B2Sweep B2World::s_backupA;
common::math::B2Sweep B2World::s_backupB;
B2TimeStep B2World::s_timestep;
std::vector<B2Body*> B2World::s_queue;
common::B2Color B2World::s_jointColor(0.5, 0.8, 0.8);
// Static although the setters are called on an instance: changing either flag affects all worlds,
// and constructing a world sets both back to the values in the constructor.
bool B2World::m_warmStarting = true;
bool B2World::m_continuousPhysics = false;

B2World::B2World(const B2Vec2& gravity, bool doSleep) {
  m_warmStarting = true;
  m_continuousPhysics = false;
  m_allowSleep = doSleep;
  m_gravity.setV(gravity);
  m_inv_dt0 = 0.0;
  m_flags = 0;
  m_contactManager.m_world = this;
  // The ground body is an ordinary entry in the body list, so a new world already has a body count
  // of 1.
  B2BodyDef bd;
  m_groundBody = createBody(bd);
}

B2World::~B2World() = default;

namespace {
// Clears the lock however the step is left, so an error raised inside it does
// not leave the world refusing every later change.
struct StepLock {
  int32_t& flags;
  // Only the lock bit is touched. If a new-fixture bit is set during the step, flags go from 3 to
  // 1 on leaving, and the next step still sees it.
  explicit StepLock(int32_t& f) : flags(f) { flags |= B2World::e_locked; }
  ~StepLock() { flags &= ~B2World::e_locked; }
};
}  // namespace

void B2World::step(double dt, int32_t velocityIterations, int32_t positionIterations) {
  common::math::B2Vec2::freePool();
  // Bodies destroyed since the last step give up their storage here. When the world is locked, a
  // step is still running and may be reading them, so they wait.
  if (!isLocked()) {
    for (B2Body* b : m_destroyedBodies) m_bodyStore.release(b);
    m_destroyedBodies.clear();
  }
  // Fixtures added since the last step need their pairs found before collide() below, or they
  // would miss this step's collision pass.
  if ((m_flags & e_newFixture) != 0) {
    m_contactManager.findNewContacts();
    m_flags &= ~e_newFixture;
  }
  StepLock lock(m_flags);
  B2TimeStep& step = s_timestep2;
  step.dt = dt;
  step.velocityIterations = velocityIterations;
  step.positionIterations = positionIterations;
  step.inv_dt = dt > 0.0 ? 1.0 / dt : 0.0;
  // Ratio of this step's length to the last one that advanced time. After a step of 1/30, a step
  // of 1/60 gives 30 * 1/60 = 0.5; before any such step m_inv_dt0 is 0, and so is the ratio.
  step.dtRatio = m_inv_dt0 * dt;
  step.warmStarting = m_warmStarting;
  m_contactManager.collide();
  // With dt of 0 contacts are still updated, but nothing is solved and m_inv_dt0 keeps its value,
  // so the next ratio is measured against the last step that moved time.
  if (step.dt > 0.0) solve(step);
  if (m_continuousPhysics && step.dt > 0.0) solveTOI(step);
  if (step.dt > 0.0) m_inv_dt0 = step.inv_dt;
}

void B2World::clearForces() {
  for (B2Body* body = m_bodyList; body; body = body->m_next) {
    body->m_force.setZero();
    body->m_torque = 0.0;
  }
}

void B2World::setContactFilter(B2ContactFilter* filter) { m_contactManager.m_contactFilter = filter; }

void B2World::setContactListener(B2ContactListener* listener) { m_contactManager.m_contactListener = listener; }

void B2World::setScreenBounds(const B2AABB& aabb) {
  m_screenBounds.setTo(aabb);
  m_aabb = &m_screenBounds;
}

// Takes ownership of the new broad phase and gives it a proxy for each fixture that had one. The
// old broad phase stays in m_broadPhases, which keeps it alive while its boxes are read below.
void B2World::setBroadPhase(std::unique_ptr<collision::IBroadPhase> broadPhase) {
  collision::IBroadPhase* oldBroadPhase = m_contactManager.m_broadPhase;
  m_contactManager.m_broadPhases.push_back(std::move(broadPhase));
  m_contactManager.m_broadPhase = m_contactManager.m_broadPhases.back().get();
  for (B2Body* b = m_bodyList; b; b = b->m_next) {
    for (B2Fixture* f = b->m_fixtureList; f; f = f->m_next) {
      // Inactive bodies' fixtures have no proxy to move.
      if (!f->m_proxy) continue;
      // The old proxy is read for its fat box before the handle is overwritten; it means nothing
      // to the new broad phase.
      f->m_proxy = m_contactManager.m_broadPhase->createProxy(oldBroadPhase->getFatAABB(f->m_proxy), f);
    }
  }
}

controllers::B2Controller* B2World::addController(controllers::B2Controller* c) {
  c->m_next = m_controllerList;
  c->m_prev = nullptr;
  if (m_controllerList) m_controllerList->m_prev = c;
  m_controllerList = c;
  c->m_world = this;
  ++m_controllerCount;
  return c;
}

void B2World::removeController(controllers::B2Controller* c) {
  if (c->m_prev) c->m_prev->m_next = c->m_next;
  if (c->m_next) c->m_next->m_prev = c->m_prev;
  if (m_controllerList == c) m_controllerList = c->m_next;
  --m_controllerCount;
}

controllers::B2Controller* B2World::createController(controllers::B2Controller* controller) {
  // Checked before any link changes, so a refused controller leaves both worlds' lists as they
  // were.
  if (controller->m_world && controller->m_world != this)
    throw std::runtime_error("Controller can only be a member of one world");
  controller->m_next = m_controllerList;
  controller->m_prev = nullptr;
  if (m_controllerList) m_controllerList->m_prev = controller;
  m_controllerList = controller;
  ++m_controllerCount;
  controller->m_world = this;
  return controller;
}

void B2World::destroyController(controllers::B2Controller* controller) {
  // Clearing comes first, while the controller is still linked into the world.
  controller->clear();
  if (controller->m_next) controller->m_next->m_prev = controller->m_prev;
  if (controller->m_prev) controller->m_prev->m_next = controller->m_next;
  if (controller == m_controllerList) m_controllerList = controller->m_next;
  --m_controllerCount;
}

// --- creating and destroying ---

B2Body* B2World::createBody(const B2BodyDef& def) {
  // Callers must expect null: code running inside a step, such as a listener, cannot create
  // bodies.
  if (isLocked()) return nullptr;
  B2Body* b = m_bodyStore.make(def, this);
  b->m_prev = nullptr;
  b->m_next = m_bodyList;
  if (m_bodyList) m_bodyList->m_prev = b;
  m_bodyList = b;
  ++m_bodyCount;
  return b;
}

// Takes apart everything attached to the body, then unlinks it. Each loop below moves to the next
// entry before destroying the current one, because destruction unlinks the entry; destroyJoint,
// for one, nulls the edge's next pointer. The destruction listener hears of a joint or fixture
// while it is still intact.
void B2World::destroyBody(B2Body* b) {
  // A body destroyed already, or not of this world, is left alone.
  if (isLocked() || !m_bodyStore.holds(b) || b->m_destroyed) return;
  joints::B2JointEdge* jn = b->m_jointList;
  while (jn) {
    joints::B2JointEdge* jn0 = jn;
    jn = jn->next;
    if (m_destructionListener) m_destructionListener->sayGoodbyeJoint(jn0->joint);
    destroyJoint(jn0->joint);
  }
  controllers::B2ControllerEdge* coe = b->m_controllerList;
  while (coe) {
    controllers::B2ControllerEdge* coe0 = coe;
    coe = coe->nextController;
    coe0->controller->removeBody(b);
  }
  contacts::B2ContactEdge* ce = b->m_contactList;
  while (ce) {
    contacts::B2ContactEdge* ce0 = ce;
    ce = ce->next;
    m_contactManager.destroy(ce0->contact);
  }
  b->m_contactList = nullptr;
  B2Fixture* f = b->m_fixtureList;
  while (f) {
    B2Fixture* f0 = f;
    f = f->m_next;
    if (m_destructionListener) m_destructionListener->sayGoodbyeFixture(f0);
    f0->destroyProxy(*m_contactManager.m_broadPhase);
    f0->destroy();
  }
  b->m_fixtureList = nullptr;
  b->m_fixtureCount = 0;
  if (b->m_prev) b->m_prev->m_next = b->m_next;
  if (b->m_next) b->m_next->m_prev = b->m_prev;
  if (b == m_bodyList) m_bodyList = b->m_next;
  --m_bodyCount;
  // The mark makes a second call return early, and the queue hands the storage back at the start
  // of a later step.
  b->m_destroyed = true;
  m_destroyedBodies.push_back(b);
}

joints::B2Joint* B2World::createJoint(const joints::B2JointDef& def) {
  std::unique_ptr<joints::B2Joint> made = joints::B2Joint::create(def, nullptr);
  // A definition of a type no joint class handles makes nothing.
  if (!made) return nullptr;
  m_jointStore.push_back(std::move(made));
  joints::B2Joint* j = m_jointStore.back().get();
  j->m_prev = nullptr;
  j->m_next = m_jointList;
  if (m_jointList) m_jointList->m_prev = j;
  m_jointList = j;
  ++m_jointCount;
  // Each joint carries two edges, one for each body's joint list. The edge in body A's list names
  // B as the other body and the reverse, so walking a body's list gives its neighbours.
  j->m_edgeA.joint = j;
  j->m_edgeA.other = j->m_bodyB;
  j->m_edgeA.prev = nullptr;
  j->m_edgeA.next = j->m_bodyA->m_jointList;
  if (j->m_bodyA->m_jointList) j->m_bodyA->m_jointList->prev = &j->m_edgeA;
  j->m_bodyA->m_jointList = &j->m_edgeA;
  j->m_edgeB.joint = j;
  j->m_edgeB.other = j->m_bodyA;
  j->m_edgeB.prev = nullptr;
  j->m_edgeB.next = j->m_bodyB->m_jointList;
  if (j->m_bodyB->m_jointList) j->m_bodyB->m_jointList->prev = &j->m_edgeB;
  j->m_bodyB->m_jointList = &j->m_edgeB;
  // The bodies may already be in contact when the joint forbids it, so their existing contacts are
  // marked to be filtered again. Walking body B's list is enough, since a contact between the two
  // appears there with A as the other body.
  if (!def.collideConnected) {
    for (contacts::B2ContactEdge* edge = def.bodyB->getContactList(); edge; edge = edge->next)
      if (edge->other == def.bodyA) edge->contact->flagForFiltering();
  }
  return j;
}

void B2World::destroyJoint(joints::B2Joint* j) {
  // A joint already destroyed (say, with one of its bodies) is unlinked;
  // unlinking it again would splice stale neighbours back into the lists.
  if (j->isDestroyed()) return;
  // This and the two body pointers are copied out because they are needed after the joint has been
  // destroyed.
  const bool collideConnected = j->m_collideConnected;
  if (j->m_prev) j->m_prev->m_next = j->m_next;
  if (j->m_next) j->m_next->m_prev = j->m_prev;
  if (j == m_jointList) m_jointList = j->m_next;
  B2Body* bodyA = j->m_bodyA;
  B2Body* bodyB = j->m_bodyB;
  // Both bodies are woken so that a sleeping one reacts to losing the constraint.
  bodyA->setAwake(true);
  bodyB->setAwake(true);
  if (j->m_edgeA.prev) j->m_edgeA.prev->next = j->m_edgeA.next;
  if (j->m_edgeA.next) j->m_edgeA.next->prev = j->m_edgeA.prev;
  if (&j->m_edgeA == bodyA->m_jointList) bodyA->m_jointList = j->m_edgeA.next;
  j->m_edgeA.prev = nullptr;
  j->m_edgeA.next = nullptr;
  if (j->m_edgeB.prev) j->m_edgeB.prev->next = j->m_edgeB.next;
  if (j->m_edgeB.next) j->m_edgeB.next->prev = j->m_edgeB.prev;
  if (&j->m_edgeB == bodyB->m_jointList) bodyB->m_jointList = j->m_edgeB.next;
  j->m_edgeB.prev = nullptr;
  j->m_edgeB.next = nullptr;
  joints::B2Joint::destroy(j, nullptr);
  --m_jointCount;
  // The joint had kept the two from colliding, so contacts between them must be filtered anew now
  // that it is gone.
  if (!collideConnected) {
    for (contacts::B2ContactEdge* edge = bodyB->getContactList(); edge; edge = edge->next)
      if (edge->other == bodyA) edge->contact->flagForFiltering();
  }
}

}  // namespace box2D::dynamics
