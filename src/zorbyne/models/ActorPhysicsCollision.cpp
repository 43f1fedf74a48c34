/*
 * Keeps an actor's Box2D contacts and turns them into collision records for listeners. The add and
 * remove methods file contacts by their key, and handleCollisions files one record under the same
 * key, so a contact's end can find and drop its record. handleCollisions works in two passes: it
 * first creates or refreshes the records from the current contacts, then reports them to
 * whenCollided and the engine. A record lives as long as its contact stays filed, so a lasting
 * touch is reported again on each call.
 */
#include "zorbyne/models/Actor.h"

#include <cstddef>
#include <vector>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "runtime/KeptArgs.h"
#include "runtime/KeptBuffer.h"
#include "zorbyne/models/ActorEngine.h"

namespace zorbyne::models {

using actor::Collision;
using actor::CollisionPoint;
using actor::CollisionRef;
using box2D::dynamics::contacts::B2Contact;

namespace {
constexpr std::int32_t TERRAIN_GROUP = 1;
constexpr std::int32_t REGION_GROUP = -2;
}  // namespace

// Empties the record's point list, handing each point to CollisionPoint::free before dropping it,
// so no freed point stays reachable through the record.
void Actor::freeRecordPoints(const CollisionRef& r) {
  if (!r || !r->points) return;
  while (!r->points->empty()) {
    CollisionPoint::free(r->points->back());
    r->points->pop_back();
  }
}

void Actor::addContact(B2Contact* c) {
  if (destroyed || !c) return;
  contacts.set(c->key, c);
  ++contactCount;
}

// Works on a destroyed actor too, unlike addContact, so contacts that end late are still cleared
// out.
void Actor::removeContact(B2Contact* c) {
  if (!c) return;
  if (collisions) {
    if (CollisionRef r = collisions->get(c->key)) {
      collisions->unset(c->key);
      --collisionsCount;
      freeRecordPoints(r);
    }
  }
  // The count drops only if the key was filed; a contact that addContact refused must not push it
  // down.
  if (contacts.unset(c->key)) --contactCount;
}

void Actor::addRegionContact(B2Contact* c) {
  if (!destroyed && c) regionContacts.set(c->key, c);
}

void Actor::removeRegionContact(B2Contact* c) {
  if (c) regionContacts.unset(c->key);
}

void Actor::handleCollisions() {
  if (destroyed || !collisions) return;
  if (contactCount > 0) {
    // Contacts are filed by the listener outside this walk; copy the pointers into
    // a kept list (a collision listener may lead to another actor's walk).
    runtime::KeptBuffer<std::vector<B2Contact*>, Actor> list;
    for (const auto& [k, c] : contacts) list->push_back(c);
    for (B2Contact* c : *list) {
      const std::int32_t k = c->key;
      auto* fa = c->getFixtureA();
      auto* fb = c->getFixtureB();
      CollisionRef r = collisions->get(k);
      // A fresh world manifold for every contact: a contact without points must not
      // read the points and normal another contact left behind.
      manifold.reset();
      c->getWorldManifold(manifold);
      const double nx = manifold.m_normal.x, ny = manifold.m_normal.y;
      if (!r) {
        // User data that is not an Actor gives null here. Such a record may end up without an
        // otherActor, and the reporting pass below skips it.
        Actor* a = dynamic_cast<Actor*>(fa ? fa->getUserData() : nullptr);
        Actor* b = dynamic_cast<Actor*>(fb ? fb->getUserData() : nullptr);
        r = std::make_shared<Collision>();
        Actor* other;
        if (a == this) {
          other = b;
          r->thisShape = fa;
          r->otherShape = fb;
        } else {
          other = a;
          r->thisShape = fb;
          r->otherShape = fa;
        }
        r->thisActor = this;
        r->otherActor = other;
        r->actorA = a;
        r->actorB = b;
        collisions->set(k, r);
        ++collisionsCount;
        auto* T = body;
        auto* O = other ? other->body : nullptr;
        auto* A = fa ? fa->getBody() : nullptr;
        auto* B = fb ? fb->getBody() : nullptr;
        const bool thisSensor = r->thisShape && r->thisShape->isSensor();
        // The flags gather with |=, so running this once for each manifold point gives the same
        // result as running it once.
        auto kinds = [&] {
          if (other) {
            r->thisCollidedWithActor |=
                other->groupID != TERRAIN_GROUP && other->groupID != REGION_GROUP && !other->isTerrainRegion;
            r->thisCollidedWithTerrain |= other->isTerrainRegion;
            r->thisCollidedWithTile |= other->groupID == TERRAIN_GROUP;
          }
          r->otherCollidedWithActor |= groupID != TERRAIN_GROUP && groupID != REGION_GROUP && !isTerrainRegion;
          r->otherCollidedWithTerrain |= isTerrainRegion;
          r->otherCollidedWithTile |= groupID == TERRAIN_GROUP;
          r->thisCollidedWithSensor |= r->otherShape && r->otherShape->isSensor();
          r->otherCollidedWithSensor |= thisSensor;
        };
        for (const auto& p : manifold.m_points) {
          // A sensor shape on this side gets no points and no side flags, just the kinds. A point
          // with either coordinate at zero is passed over, here and in the refresh below.
          if (p.x != 0 && p.y != 0 && !thisSensor) {
            r->points->push_back(CollisionPoint::get(p.x, p.y, nx, ny));
            // The Box2D normal points from fixture A to fixture B, so the signs flip with the side
            // a body is on. If this actor is A and the normal is (0, -1), thisFromTop is set, and
            // the other actor, being B, gets otherFromBottom. The null checks keep a missing body
            // from matching a missing fixture body.
            if (T && T == A) {
              r->thisFromTop |= ny < 0;
              r->thisFromBottom |= ny > 0;
              r->thisFromLeft |= nx < 0;
              r->thisFromRight |= nx > 0;
            } else if (T && T == B) {
              r->thisFromTop |= ny > 0;
              r->thisFromBottom |= ny < 0;
              r->thisFromLeft |= nx > 0;
              r->thisFromRight |= nx < 0;
            }
            if (O && O == A) {
              r->otherFromTop |= ny < 0;
              r->otherFromBottom |= ny > 0;
              r->otherFromLeft |= nx < 0;
              r->otherFromRight |= nx > 0;
            } else if (O && O == B) {
              r->otherFromTop |= ny > 0;
              r->otherFromBottom |= ny < 0;
              r->otherFromLeft |= nx > 0;
              r->otherFromRight |= nx < 0;
            }
            kinds();
          } else if (thisSensor) {
            kinds();
          }
        }
      } else {
        // A known record has its points and normals rewritten in place, while its shapes, actors,
        // side flags and kinds stay as first found. n counts the points in use: with two stored
        // points and one usable now, the first is overwritten and the second is freed.
        std::size_t n = 0;
        for (const auto& p : manifold.m_points) {
          if (p.x == 0 || p.y == 0) continue;
          if (n < r->points->size()) {
            auto& q = (*r->points)[n];
            q->x = p.x;
            q->y = p.y;
            q->normalX = nx;
            q->normalY = ny;
          } else {
            r->points->push_back(CollisionPoint::get(p.x, p.y, nx, ny));
          }
          ++n;
        }
        while (r->points->size() > n) {
          CollisionPoint::free(r->points->back());
          r->points->pop_back();
        }
      }
    }
  }
  if (collisionsCount > 0) {
    // Listeners may change the records or drop the map, so the map and its size are checked on
    // each turn, and r holds its own reference to the record during the calls.
    for (std::size_t i = 0; collisions && i < collisions->entries.size(); ++i) {
      CollisionRef r = collisions->entries[i].second;
      if (!r || !r->thisActor || !r->otherActor) continue;
      if (!r->thisActor->handlesCollisions || !r->otherActor->handlesCollisions) continue;
      if (r->otherActor->destroyed) continue;
      lastCollided = r->otherActor;
      dispatchGuarded(whenCollided, runtime::KeptArgs{runtime::Dynamic(r)}, "whenCollided");
      // Either callback can destroy this actor, so the flag is tested after each one before its
      // members are touched again.
      if (destroyed) return;
      eng().handleCollision(*this, r);
      if (destroyed) return;
    }
  }
}

}  // namespace zorbyne::models
