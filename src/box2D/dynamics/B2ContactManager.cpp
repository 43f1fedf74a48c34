/*
 * Turns the overlaps that the broad phase reports into contacts and looks after them step by step.
 * addPair turns away pairs that need no contact and links each new one into three lists: the
 * world's and one for each of its two bodies. collide then refilters, drops or updates the
 * contacts, and destroy undoes the links that addPair made. m_world must be set before these run,
 * since the world's list and the contact count live there.
 */
#include "box2D/dynamics/B2ContactManager.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"

namespace box2D::dynamics {

using contacts::B2Contact;
using contacts::B2ContactEdge;

B2ContactManager::B2ContactManager()
    : m_contactFilter(&B2ContactFilter::b2_defaultFilter), m_contactListener(&B2ContactListener::b2_defaultListener),
      m_contactFactory(nullptr) {
  // The vector owns the broad phase and m_broadPhase only points at the one in use, so the pointer
  // stays valid when the vector grows.
  m_broadPhases.push_back(std::make_unique<collision::B2DynamicTreeBroadPhase>());
  m_broadPhase = m_broadPhases.back().get();
}

void B2ContactManager::addPair(void* proxyUserDataA, void* proxyUserDataB) {
  auto* fixtureA = static_cast<B2Fixture*>(proxyUserDataA);
  auto* fixtureB = static_cast<B2Fixture*>(proxyUserDataB);
  B2Body* bodyA = fixtureA->getBody();
  B2Body* bodyB = fixtureB->getBody();
  // Two fixtures of one body never get a contact.
  if (bodyA == bodyB) return;
  // Searching body B's list is enough, because a contact is linked into the lists of both its
  // bodies. Either order of the fixtures counts as the same pair.
  for (B2ContactEdge* edge = bodyB->getContactList(); edge; edge = edge->next) {
    if (edge->other == bodyA) {
      B2Fixture* fA = edge->contact->getFixtureA();
      B2Fixture* fB = edge->contact->getFixtureB();
      if (fA == fixtureA && fB == fixtureB) return;
      if (fA == fixtureB && fB == fixtureA) return;
    }
  }
  if (!bodyB->shouldCollide(bodyA)) return;
  if (!m_contactFilter->shouldCollide(fixtureA, fixtureB)) return;
  B2Contact* c = m_contactFactory.create(fixtureA, fixtureB);
  if (!c) return;
  // The contact may hold the fixtures in the other order, so they are read back before the edges
  // are filled. Otherwise m_nodeA could land in the list of the wrong body, and destroy would miss
  // it as that list's head.
  fixtureA = c->getFixtureA();
  fixtureB = c->getFixtureB();
  bodyA = fixtureA->m_body;
  bodyB = fixtureB->m_body;
  c->m_prev = nullptr;
  c->m_next = m_world->m_contactList;
  if (m_world->m_contactList) m_world->m_contactList->m_prev = c;
  m_world->m_contactList = c;
  // m_nodeA goes to the head of body A's list and names body B as the other one; m_nodeB does the
  // reverse.
  c->m_nodeA.contact = c;
  c->m_nodeA.other = bodyB;
  c->m_nodeA.prev = nullptr;
  c->m_nodeA.next = bodyA->m_contactList;
  if (bodyA->m_contactList) bodyA->m_contactList->prev = &c->m_nodeA;
  bodyA->m_contactList = &c->m_nodeA;
  c->m_nodeB.contact = c;
  c->m_nodeB.other = bodyA;
  c->m_nodeB.prev = nullptr;
  c->m_nodeB.next = bodyB->m_contactList;
  if (bodyB->m_contactList) bodyB->m_contactList->prev = &c->m_nodeB;
  bodyB->m_contactList = &c->m_nodeB;
  ++m_world->m_contactCount;
}

// Passes this manager as the callback, so new pairs come back through addPair.
void B2ContactManager::findNewContacts() { m_broadPhase->updatePairs(*this); }

void B2ContactManager::collide() {
  B2Contact* c = m_world->m_contactList;
  while (c) {
    // The list is scattered in memory: ask for the next contact's first two
    // cache lines (links, fixtures, flags) while this one is updated.
    if (B2Contact* next = c->m_next) {
      __builtin_prefetch(next);
      __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
      // Asked for one turn ago, so likely here: the one after it, and its fixtures.
      if (B2Contact* nextNext = next->m_next) {
        __builtin_prefetch(nextNext);
        __builtin_prefetch(reinterpret_cast<const char*>(nextNext) + 64);
      }
      __builtin_prefetch(next->m_fixtureA);
      __builtin_prefetch(next->m_fixtureB);
    }
    // The island search that follows starts with every contact unmarked.
    c->m_flags &= ~B2Contact::e_islandFlag;
    B2Fixture* fixtureA = c->getFixtureA();
    B2Fixture* fixtureB = c->getFixtureB();
    B2Body* bodyA = fixtureA->getBody();
    B2Body* bodyB = fixtureB->getBody();
    // With both bodies asleep the contact is kept as it is, and a pending filter flag waits until
    // one of them wakes.
    if (!bodyA->isAwake() && !bodyB->isAwake()) {
      c = c->getNext();
      continue;
    }
    if ((c->m_flags & B2Contact::e_filterFlag) != 0) {
      if (!bodyB->shouldCollide(bodyA) || !m_contactFilter->shouldCollide(fixtureA, fixtureB)) {
        // The successor is read first, because the contact must not be touched once destroy has
        // handed it to the factory.
        B2Contact* cNuke = c;
        c = cNuke->getNext();
        destroy(cNuke);
        continue;
      }
      c->m_flags &= ~B2Contact::e_filterFlag;
    }
    // This compares the broad phase's boxes, not the shapes, so a contact can live on while its
    // shapes are apart.
    if (!m_broadPhase->testOverlap(fixtureA->m_proxy, fixtureB->m_proxy)) {
      B2Contact* cNuke = c;
      c = cNuke->getNext();
      destroy(cNuke);
      continue;
    }
    c->update(m_contactListener);
    c = c->getNext();
  }
  // Holds for sleeping contacts too, since the mark is cleared ahead of every continue.
  m_islandFlagsClear = true;
}

void B2ContactManager::destroy(B2Contact* c) {
  B2Fixture* fixtureA = c->getFixtureA();
  B2Fixture* fixtureB = c->getFixtureB();
  B2Body* bodyA = fixtureA->getBody();
  B2Body* bodyB = fixtureB->getBody();
  if (c->isTouching()) {
    // The end is reported while the contact is still whole, as the listener reads its fixtures and
    // key.
    m_contactListener->endContact(c);
    c->countTouching(-1);
  }
  // Where the contact is the head of a list, the head moves on to its successor.
  if (c->m_prev) c->m_prev->m_next = c->m_next;
  if (c->m_next) c->m_next->m_prev = c->m_prev;
  if (c == m_world->m_contactList) m_world->m_contactList = c->m_next;
  if (c->m_nodeA.prev) c->m_nodeA.prev->next = c->m_nodeA.next;
  if (c->m_nodeA.next) c->m_nodeA.next->prev = c->m_nodeA.prev;
  if (&c->m_nodeA == bodyA->m_contactList) bodyA->m_contactList = c->m_nodeA.next;
  if (c->m_nodeB.prev) c->m_nodeB.prev->next = c->m_nodeB.next;
  if (c->m_nodeB.next) c->m_nodeB.next->prev = c->m_nodeB.prev;
  if (&c->m_nodeB == bodyB->m_contactList) bodyB->m_contactList = c->m_nodeB.next;
  m_contactFactory.destroy(c);
  --m_world->m_contactCount;
}

}  // namespace box2D::dynamics
