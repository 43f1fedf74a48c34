/*
 * Moves the world's bodies by solving islands, groups of bodies linked by touching contacts or
 * joints. solve() grows islands by a search from awake bodies and has m_island solve them for the
 * whole step. solveTOI() repeatedly takes the earliest impact among continuous contacts, advances
 * its two bodies to that moment and solves a small island for the rest of the step. Both record
 * visited bodies, contacts and joints in island flags, which must be clear before a search starts.
 * Both end a round of movement by looking for new contacts.
 */
#include "box2D/dynamics/B2World.h"

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "box2D/dynamics/controllers/B2Controller.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics {

using common::B2Settings;
using contacts::B2Contact;
using contacts::B2ContactEdge;
using joints::B2Joint;
using joints::B2JointEdge;

namespace {
// The vector keeps its size between searches and count alone says how much is in use. With size 3
// and count 1 this overwrites stack[1] and allocates nothing. It needs count <= stack.size().
void push(std::vector<B2Body*>& stack, size_t& count, B2Body* b) {
  if (count == stack.size()) stack.push_back(b);
  else stack[count] = b;
  ++count;
}
}  // namespace

void B2World::solve(const B2TimeStep& step) {
  for (controllers::B2Controller* controller = m_controllerList; controller; controller = controller->m_next)
    controller->step(step);

  B2Island& island = m_island;
  // Room for the whole world in one island, so the search below adds without the capacity checks
  // that solveTOI() needs.
  island.initialize(m_bodyCount, m_contactCount, m_jointCount, nullptr, m_contactManager.m_contactListener,
                    &m_contactSolver);

  // The walk is skipped when an earlier call left the bodies unmarked. The note turns false here
  // because the search is about to mark them.
  if (!m_bodyIslandFlagsClear)
    for (B2Body* b = m_bodyList; b; b = b->m_next) b->m_flags &= ~B2Body::e_islandFlag;
  m_bodyIslandFlagsClear = false;
  if (!m_contactManager.m_islandFlagsClear)
    for (B2Contact* c = m_contactList; c; c = c->m_next) c->m_flags &= ~B2Contact::e_islandFlag;
  m_contactManager.m_islandFlagsClear = false;
  for (B2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

  std::vector<B2Body*>& stack = s_stack;
  for (B2Body* seed = m_bodyList; seed; seed = seed->m_next) {
    if ((seed->m_flags & B2Body::e_islandFlag) != 0) continue;

    // Screen-bounds switching. Without bounds nothing is switched.
    const B2AABB* bounds = m_aabb;
    // The box may merely touch the bounds to count as inside. With bounds from x = 0 to 800, a
    // body at px = -50 with size.x = 60 reaches x = 10 and is switched on.
    if (bounds && !seed->isActive() && !seed->isAlwaysActive()) {
      const double px = seed->m_xf.position.x + seed->origin.x;
      const double py = seed->m_xf.position.y + seed->origin.y;
      if (bounds->lowerBound.x <= px + seed->size.x && bounds->lowerBound.y <= py + seed->size.y &&
          bounds->upperBound.x >= px && bounds->upperBound.y >= py) {
        seed->setActive(true);
        seed->setAwake(true);
      }
    }
    // Tested after the switching above, so a body that has just come into the bounds can start an
    // island in this same step.
    if (!seed->isAwake() || !seed->isActive() || seed->isPaused()) continue;
    // A static body starts no island; it enters one only as the neighbour of a moving body.
    if (seed->getType() == B2Body::b2_staticBody) continue;
    if (bounds && !seed->isAlwaysActive()) {
      const double px = seed->m_xf.position.x + seed->origin.x;
      const double py = seed->m_xf.position.y + seed->origin.y;
      // The exact opposite of the test above, so a body just switched on is not switched off again
      // here. Only seeds get this far: a body already drawn into another's island was skipped at
      // the top of the loop.
      if (bounds->lowerBound.x > px + seed->size.x || bounds->lowerBound.y > py + seed->size.y ||
          px > bounds->upperBound.x || py > bounds->upperBound.y) {
        seed->setAwake(false);
        seed->setActive(false);
        continue;
      }
    }

    island.clear();
    seed->m_flags |= B2Body::e_islandFlag;
    // A body touching nothing and joined to nothing is an island of its own
    // (most of a world in flight): the search below would add it alone.
    if (seed->m_touchingContactCount == 0 && seed->m_jointList == nullptr) {
      island.addBody(seed);
      island.solve(step, m_gravity, m_allowSleep);
      continue;
    }
    size_t stackSize = 0;
    push(stack, stackSize, seed);
    while (stackSize > 0) {
      // Taken from the end, so the search goes depth first.
      B2Body* b = stack[--stackSize];
      island.addBody(b);
      if (!b->isAwake()) b->setAwake(true);
      // The search stops at static bodies. Going on through the ground would join everything
      // resting on it into one island.
      if (b->getType() == B2Body::b2_staticBody) continue;
      // A zero touching count, kept by B2Contact::countTouching(), saves walking a list of
      // contacts that would all be refused.
      for (B2ContactEdge* ce = b->m_touchingContactCount > 0 ? b->m_contactList : nullptr; ce; ce = ce->next) {
        B2Contact* contact = ce->contact;
        // A contact hangs in the lists of both its bodies, so it is met from either side; the flag
        // lets it in once.
        if ((contact->m_flags & B2Contact::e_islandFlag) != 0) continue;
        if (contact->isSensor() || !contact->isEnabled() || !contact->isTouching()) continue;
        island.addContact(contact);
        contact->m_flags |= B2Contact::e_islandFlag;
        B2Body* other = ce->other;
        if ((other->m_flags & B2Body::e_islandFlag) != 0) continue;
        push(stack, stackSize, other);
        // Marked when pushed, not when popped, or a body reachable by two paths would be pushed
        // twice.
        other->m_flags |= B2Body::e_islandFlag;
      }
      for (B2JointEdge* jn = b->m_jointList; jn; jn = jn->next) {
        if (jn->joint->m_islandFlag) continue;
        B2Body* other = jn->other;
        if (!other->isActive()) continue;
        island.addJoint(jn->joint);
        jn->joint->m_islandFlag = true;
        if ((other->m_flags & B2Body::e_islandFlag) != 0) continue;
        push(stack, stackSize, other);
        other->m_flags |= B2Body::e_islandFlag;
      }
    }
    island.solve(step, m_gravity, m_allowSleep);
    for (int32_t i = 0; i < island.m_bodyCount; ++i) {
      B2Body* b = island.m_bodies[static_cast<size_t>(i)];
      // Static bodies are unmarked so that later islands can take them too: two separate boxes on
      // one floor give two islands, each holding the floor.
      if (b->getType() == B2Body::b2_staticBody) b->m_flags &= ~B2Body::e_islandFlag;
    }
  }

  // The list outlives the step, so its body pointers are dropped. Pushes fill it from the front,
  // so the first null ends the used part.
  for (size_t i = 0; i < stack.size() && stack[i]; ++i) stack[i] = nullptr;

  for (B2Body* b = m_bodyList; b; b = b->m_next) {
    b->m_flags &= ~B2Body::e_islandFlag;
    if (!b->isAwake() || !b->isActive()) continue;
    if (b->getType() == B2Body::b2_staticBody) continue;
    b->synchronizeFixtures();
  }
  m_bodyIslandFlagsClear = true;
  // Comes after the fixtures of the moved bodies have been synchronized, as the search for new
  // pairs depends on where they are now.
  m_contactManager.findNewContacts();
}

void B2World::solveTOI(const B2TimeStep& step) {
  B2Island& island = m_island;
  // Contacts and joints have fixed limits here, so the search below checks for a full island
  // before it adds one.
  island.initialize(m_bodyCount, B2Settings::b2_maxTOIContactsPerIsland, B2Settings::b2_maxTOIJointsPerIsland, nullptr,
                    m_contactManager.m_contactListener, &m_contactSolver);
  std::vector<B2Body*>& queue = s_queue;

  m_bodyIslandFlagsClear = false;
  for (B2Body* b = m_bodyList; b; b = b->m_next) {
    b->m_flags &= ~B2Body::e_islandFlag;
    b->m_sweep.t0 = 0.0;
  }
  for (B2Contact* c = m_contactList; c; c = c->m_next) c->m_flags &= ~(B2Contact::e_toiFlag | B2Contact::e_islandFlag);
  for (B2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

  for (;;) {
    B2Contact* minContact = nullptr;
    // Times are fractions of the step. Starting at 1.0 with a strict comparison means a contact
    // with no impact before the end is not chosen.
    double minTOI = 1.0;
    for (B2Contact* c = m_contactList; c; c = c->m_next) {
      if (c->isSensor() || !c->isEnabled() || !c->isContinuous()) continue;
      double toi = 1.0;
      if ((c->m_flags & B2Contact::e_toiFlag) != 0) {
        toi = c->m_toi;
      } else {
        B2Body* bodyA = c->m_fixtureA->m_body;
        B2Body* bodyB = c->m_fixtureB->m_body;
        if ((bodyA->getType() != B2Body::b2_dynamicBody || !bodyA->isAwake()) &&
            (bodyB->getType() != B2Body::b2_dynamicBody || !bodyB->isAwake()))
          continue;
        // Both sweeps must start at the same moment before computeTOI(), so the one that lags is
        // advanced: with t0 of 0.25 and 0, the second moves up to 0.25.
        double t0 = bodyA->m_sweep.t0;
        if (bodyA->m_sweep.t0 < bodyB->m_sweep.t0) {
          t0 = bodyB->m_sweep.t0;
          bodyA->m_sweep.advance(t0);
        } else if (bodyB->m_sweep.t0 < bodyA->m_sweep.t0) {
          t0 = bodyA->m_sweep.t0;
          bodyB->m_sweep.advance(t0);
        }
        toi = c->computeTOI(bodyA->m_sweep, bodyB->m_sweep);
        B2Settings::b2Assert(0.0 <= toi && toi <= 1.0);
        if (toi > 0.0 && toi < 1.0) {
          // The result is a fraction of what remains after t0 and is turned into a fraction of the
          // whole step: t0 = 0.25 and toi = 0.5 give 0.5 * 0.25 + 0.5 = 0.625.
          toi = (1.0 - toi) * t0 + toi;
          if (toi > 1.0) toi = 1.0;
        }
        // Kept for later rounds; e_toiFlag says the value still holds and is cleared once a body
        // of the contact has moved.
        c->m_toi = toi;
        c->m_flags |= B2Contact::e_toiFlag;
      }
      if (common::math::B2Math::MIN_VALUE < toi && toi < minTOI) {
        minContact = c;
        minTOI = toi;
      }
    }
    if (!minContact) break;

    B2Body* bodyA = minContact->m_fixtureA->m_body;
    B2Body* bodyB = minContact->m_fixtureB->m_body;
    // Saved before advancing, because update() calls the listener, which may disable the contact
    // and so cancel the move.
    s_backupA.set(bodyA->m_sweep);
    s_backupB.set(bodyB->m_sweep);
    bodyA->advance(minTOI);
    bodyB->advance(minTOI);

    minContact->update(m_contactManager.m_contactListener);
    minContact->m_flags &= ~B2Contact::e_toiFlag;

    // The move is undone and the transforms rebuilt from the restored sweeps. A disabled contact
    // stays so until its next update(), so the next scan passes it over and the loop goes on.
    if (minContact->isSensor() || !minContact->isEnabled()) {
      bodyA->m_sweep.set(s_backupA);
      bodyB->m_sweep.set(s_backupB);
      bodyA->synchronizeTransform();
      bodyB->synchronizeTransform();
      continue;
    }
    if (!minContact->isTouching()) continue;

    B2Body* seed = bodyA;
    // The search spreads only from dynamic bodies, so the seed should be one.
    if (seed->getType() != B2Body::b2_dynamicBody) seed = bodyB;

    island.clear();
    size_t queueStart = 0;
    size_t queueSize = 0;
    auto enqueue = [&](B2Body* b) {
      // Entries are appended behind the ones already taken and do not wrap round, which makes the
      // search breadth first.
      const size_t at = queueStart + queueSize;
      if (at == queue.size()) queue.push_back(b);
      else queue[at] = b;
      ++queueSize;
    };
    enqueue(seed);
    seed->m_flags |= B2Body::e_islandFlag;

    while (queueSize > 0) {
      B2Body* b = queue[queueStart++];
      --queueSize;
      island.addBody(b);
      if (!b->isAwake()) b->setAwake(true);
      if (b->getType() != B2Body::b2_dynamicBody) continue;
      for (B2ContactEdge* cEdge = b->m_contactList; cEdge; cEdge = cEdge->next) {
        if (island.m_contactCount == island.m_contactCapacity) break;
        if ((cEdge->contact->m_flags & B2Contact::e_islandFlag) != 0) continue;
        if (cEdge->contact->isSensor() || !cEdge->contact->isEnabled() || !cEdge->contact->isTouching()) continue;
        island.addContact(cEdge->contact);
        cEdge->contact->m_flags |= B2Contact::e_islandFlag;
        B2Body* other = cEdge->other;
        if ((other->m_flags & B2Body::e_islandFlag) != 0) continue;
        if (other->getType() != B2Body::b2_staticBody) {
          // Neighbours are brought to the moment of impact as well, so that the whole island
          // starts its sub-step at one time.
          other->advance(minTOI);
          other->setAwake(true);
        }
        enqueue(other);
        other->m_flags |= B2Body::e_islandFlag;
      }
      for (B2JointEdge* jEdge = b->m_jointList; jEdge; jEdge = jEdge->next) {
        if (island.m_jointCount == island.m_jointCapacity) continue;
        if (jEdge->joint->m_islandFlag) continue;
        B2Body* other = jEdge->other;
        if (!other->isActive()) continue;
        island.addJoint(jEdge->joint);
        jEdge->joint->m_islandFlag = true;
        if ((other->m_flags & B2Body::e_islandFlag) != 0) continue;
        if (other->getType() != B2Body::b2_staticBody) {
          other->advance(minTOI);
          other->setAwake(true);
        }
        enqueue(other);
        other->m_flags |= B2Body::e_islandFlag;
      }
    }

    B2TimeStep& subStep = s_timestep;
    subStep.warmStarting = false;
    // The part of the step left after the impact: minTOI = 0.625 and dt = 0.04 leave 0.015. As
    // minTOI is below 1, a positive dt stays positive and can be inverted.
    subStep.dt = (1.0 - minTOI) * step.dt;
    subStep.inv_dt = 1.0 / subStep.dt;
    subStep.dtRatio = 0.0;
    subStep.velocityIterations = step.velocityIterations;
    subStep.positionIterations = step.positionIterations;
    island.solveTOI(subStep);

    for (int32_t i = 0; i < island.m_bodyCount; ++i) {
      B2Body* b = island.m_bodies[static_cast<size_t>(i)];
      b->m_flags &= ~B2Body::e_islandFlag;
      if (!b->isAwake()) continue;
      if (b->getType() != B2Body::b2_dynamicBody) continue;
      b->synchronizeFixtures();
      // The body has moved, so the stored impact times of all its contacts are stale and must be
      // computed anew.
      for (B2ContactEdge* cEdge = b->m_contactList; cEdge; cEdge = cEdge->next)
        cEdge->contact->m_flags &= ~B2Contact::e_toiFlag;
    }
    for (int32_t i = 0; i < island.m_contactCount; ++i)
      island.m_contacts[static_cast<size_t>(i)]->m_flags &= ~(B2Contact::e_toiFlag | B2Contact::e_islandFlag);
    for (int32_t i = 0; i < island.m_jointCount; ++i) island.m_joints[static_cast<size_t>(i)]->m_islandFlag = false;

    m_contactManager.findNewContacts();
  }
  // Each island's bodies were unmarked after it, the others at the start.
  m_bodyIslandFlagsClear = true;
}

}  // namespace box2D::dynamics
