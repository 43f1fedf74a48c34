#include "box2D/dynamics/B2ContactListener.h"

#include "box2D/dynamics/B2ContactOwner.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics {

int32_t B2ContactListener::KEY_LOCK = 0;
B2ContactListener B2ContactListener::b2_defaultListener;
B2PreSolveRule B2ContactListener::s_preSolveRule = nullptr;

void B2ContactOwner::removeContact(contacts::B2Contact* contact) {
  if (contacts.unset(contact->key)) --contactCount;
}

namespace {

// The region of a region pair and its actor, or nulls for an ordinary pair.
struct Pair {
  B2ContactOwner* region = nullptr;
  B2ContactOwner* actor = nullptr;
};

Pair classify(B2ContactOwner* a1, B2ContactOwner* a2) {
  auto plain = [](B2ContactOwner* a) { return !a || (!a->isRegion() && !a->isTerrain()); };
  if (a1 && a1->isRegion() && plain(a2)) return {a1, a2};
  if (a2 && a2->isRegion() && plain(a1)) return {a2, a1};
  return {};
}

}  // namespace

void B2ContactListener::beginContact(contacts::B2Contact* contact) {
  contact->key = KEY_LOCK;
  contact->m_keyed = true;
  KEY_LOCK = static_cast<int32_t>(static_cast<uint32_t>(KEY_LOCK) + 1u);
  B2ContactOwner* a1 = contact->getFixtureA()->getUserData();
  B2ContactOwner* a2 = contact->getFixtureB()->getUserData();
  Pair pair = classify(a1, a2);
  if (pair.region) {
    pair.region->addActor(pair.actor);
    if (pair.actor) pair.actor->regionContacts.set(contact->key, contact);
    return;
  }
  if (a1) {
    a1->contacts.set(contact->key, contact);
    ++a1->contactCount;
  }
  if (a2) {
    a2->contacts.set(contact->key, contact);
    ++a2->contactCount;
  }
}

void B2ContactListener::endContact(contacts::B2Contact* contact) {
  // A contact that has not begun touching since it was handed out holds no
  // key of its own (a new one holds 0, a reused one its last key), and must
  // not take out the entries of the contact that owns that key.
  if (!contact->m_keyed) return;
  B2ContactOwner* a1 = contact->getFixtureA()->getUserData();
  B2ContactOwner* a2 = contact->getFixtureB()->getUserData();
  Pair pair = classify(a1, a2);
  if (pair.region) {
    B2ContactOwner* region = pair.region;
    B2ContactOwner* actor = pair.actor;
    bool joined = false;
    if (actor) {
      actor->regionContacts.unset(contact->key);
      for (const auto& entry : actor->regionContacts) {
        contacts::B2Contact* other = entry.second;
        if (other->getFixtureA()->getUserData() == region || other->getFixtureB()->getUserData() == region) {
          joined = true;
          break;
        }
      }
    }
    if (!joined || (actor && actor->recycled)) region->removeActor(actor);
    return;
  }
  if (a1) a1->removeContact(contact);
  if (a2) a2->removeContact(contact);
}

void B2ContactListener::preSolve(contacts::B2Contact* contact, const collision::B2Manifold* oldManifold) {
  if (s_preSolveRule) s_preSolveRule(*contact, *oldManifold);
}

void B2ContactListener::postSolve(contacts::B2Contact* contact, const B2ContactImpulse* impulse) {
  (void)contact;
  (void)impulse;
}

}  // namespace box2D::dynamics
