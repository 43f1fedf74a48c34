/*
 * Moves an actor and finds its collisions without Box2D, using boxes and masks. moveActorBy marks
 * the old records for removal, then moves along x and after that along y, gathering the actors it
 * meets in collidedList. getAllCollisionInfo turns new entries of that list into records, and a
 * solid one stops the pass. addCollision renews a record whose contact goes on,
 * disposeRemovedCollisionInfo erases those still marked, and handleCollisionsSimple reports the
 * unmarked ones. The queries share the scratch fields _x, _y and colMask, so they must not be
 * nested.
 */
#include "zorbyne/models/Actor.h"

#include <algorithm>
#include <cmath>

#include "box2D/dynamics/B2Body.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/actor/Group.h"

namespace zorbyne::models {

using actor::Collision;
using actor::CollisionRef;

namespace {
constexpr std::int32_t REGION_GROUP = -2;
constexpr std::int32_t TILE_GROUP = 1;

// The candidate test of q against this actor at its trial position.
bool meets(Actor& self, Actor& q) {
  // Edges count as touching: a box at 0 with width 10 meets one at 10. Only q's collidable flag is
  // tested here; this actor's own is up to the caller.
  if (!(q.colX <= self.colX + self.cacheWidth && q.colY <= self.colY + self.cacheHeight &&
        self.colX <= q.colX + q.cacheWidth && self.colY <= q.colY + q.cacheHeight && q.collidable))
    return false;
  // The box test above is the cheap filter. When just one side has a mask, the other side's HITBOX
  // stands in for it, and without that HITBOX there is no hit. With no mask on either side the box
  // test decides.
  if (self._mask) {
    collision::Mask* other = q._mask ? q._mask.get() : q.HITBOX.get();
    return other && self._mask->collide(*other);
  }
  if (!q._mask) return true;
  return self.HITBOX && q._mask->collide(*self.HITBOX);
}
}  // namespace

std::int32_t Actor::responseGroup() const {
  if (physicsMode == NORMAL_PHYSICS && body) return body->groupID;
  return groupID;
}

const std::vector<std::int32_t>& Actor::hitboxTypes() const {
  // Static, so the returned reference stays valid for an actor without a HITBOX.
  static const std::vector<std::int32_t> none;
  return HITBOX ? HITBOX->collideTypes : none;
}

// Tests at a trial position: the real one is saved in _x and _y, and resetReal puts it back before
// the result is returned. The first hit in list order wins, and colMask is left on what was met.
Actor* Actor::collide(std::int32_t group, double x, double y) {
  auto* g = eng().getGroup(group);
  if (!g) return nullptr;
  _x = realX;
  _y = realY;
  resetReal(x, y);
  Actor* found = nullptr;
  // Listeners never run in here, but the group may hold this actor: walk by index.
  for (std::size_t i = 0; i < g->list.size(); ++i) {
    Actor* q = g->list[i];
    if (!q || q->recycled || q == this || q->destroyed) continue;
    if (meets(*this, *q)) {
      colMask = (_mask && !q->_mask) ? q->HITBOX.get() : q->_mask.get();
      found = q;
      break;
    }
  }
  resetReal(_x, _y);
  return found;
}

// Unlike collide, this gathers each hit and leaves colMask alone. An actor already in the list is
// not added twice, even when several of the tested groups hold it.
void Actor::collideInto(std::int32_t group, double x, double y, std::vector<Actor*>& list) {
  auto* g = eng().getGroup(group);
  if (!g) return;
  _x = realX;
  _y = realY;
  resetReal(x, y);
  for (std::size_t i = 0; i < g->list.size(); ++i) {
    Actor* q = g->list[i];
    if (!q || q->recycled || q == this || q->destroyed) continue;
    if (meets(*this, *q) && std::find(list.begin(), list.end(), q) == list.end()) list.push_back(q);
  }
  resetReal(_x, _y);
}

Actor* Actor::collideTypes(const std::vector<std::int32_t>& types, double x, double y) {
  std::size_t n = collidedList.size();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] != REGION_GROUP) collideInto(types[i], x, y, collidedList);
  // Reports just what this call added. An actor already in collidedList does not count as met
  // again, so the list must be cleared before a fresh search.
  return collidedList.size() > n ? collidedList.back() : nullptr;
}

Actor* Actor::collideWith(Actor* other, double x, double y) {
  if (!other || other->destroyed) return nullptr;
  _x = realX;
  _y = realY;
  resetReal(x, y);
  bool hit = collidable && meets(*this, *other);
  resetReal(_x, _y);
  return hit ? other : nullptr;
}

void Actor::moveActorBy(double x, double y, bool noCollision, bool lastFlag) {
  // Returns before the records are marked, so an actor that is not moved keeps its records as they
  // are.
  if (x == 0 && y == 0) return;
  if (destroyed) return;
  clearCollisionInfoList();
  const auto& T = hitboxTypes();
  if (noCollision || !collidable || T.empty()) {
    realX += x;
    realY += y;
    resetReal(realX, realY);
    return;
  }
  // A copy: a region's listeners do not run here, but the mask may change later.
  const std::vector<std::int32_t> types = T;
  auto pass = [&](bool horizontal, double amount) {
    // Rounds outward in the direction of travel: from 10.2, a move of 3.5 tests 14, and a move of
    // -3.5 tests 6. The amount added to the position is not rounded.
    auto target = [&](double from, double step) { return step > 0 ? std::ceil(from + step) : std::floor(from + step); };
    clearCollidedList();
    // The quick way tests just the end position and jumps there if nothing is met. lastFlag turns
    // it off, so the path is walked in steps from the start.
    if (!lastFlag) {
      double t = target(horizontal ? realX : realY, amount);
      if (!(horizontal ? collideTypes(types, t, realY) : collideTypes(types, realX, t))) {
        (horizontal ? realX : realY) += amount;
        return;
      }
    }
    // Needed again after the quick test: its hits would otherwise already be listed, and
    // collideTypes would report nothing new while stepping.
    clearCollidedList();
    double r = amount;
    // Each pass ends: a NaN or infinite amount would step forever.
    if (!std::isfinite(r)) return;
    while (r != 0) {
      // Whole units first, then the rest: 2.5 is walked as 1, 1 and 0.5. The last step equals what
      // is left, so r reaches exactly 0 and the loop ends.
      double step = (r >= 1 || r <= -1) ? 1 : std::fabs(r);
      if (!(r > 0)) step = -step;
      double& pos = horizontal ? realX : realY;
      double t = target(pos, step);
      Actor* q = horizontal ? collide(REGION_GROUP, t, realY) : collide(REGION_GROUP, realX, t);
      // Regions are joined on the way and do not block; collideTypes leaves their group out.
      if (auto* region = dynamic_cast<Region*>(q)) region->addActor(this);
      Actor* met = horizontal ? collideTypes(types, t, realY) : collideTypes(types, realX, t);
      if (met) {
        CollisionRef c = horizontal ? getAllCollisionInfo(step, 0) : getAllCollisionInfo(0, step);
        // Null means that the new hits were not solid, so the actor walks on through them.
        if (c) {
          if (horizontal) {
            xSpeed = 0;
            // Puts the actor flush against the obstacle. Moving right with bounds.x at 100 and a
            // width adjustment of 16 gives 84; moving left against bounds 32 wide gives 16 + 100 +
            // 32 = 148. Without bounds it stays at its last clear step.
            if (c->useBounds)
              realX = step > 0 ? c->bounds.x - std::ceil(adjustByWidth(true))
                               : std::floor(adjustByWidth(false)) + c->bounds.x + c->bounds.width;
          } else {
            ySpeed = 0;
            if (c->useBounds)
              realY = step > 0 ? c->bounds.y - std::ceil(adjustByHeight(true))
                               : std::floor(adjustByHeight(false)) + c->bounds.y + c->bounds.height;
          }
          // Ends this axis only and drops the rest of its amount; the other axis still gets its
          // own pass.
          return;
        }
      }
      r -= step;
      pos += step;
    }
  };
  // The vertical pass runs from the x that the horizontal pass reached, so the order affects where
  // the actor ends up.
  if (x != 0) pass(true, x);
  if (y != 0) pass(false, y);
  resetReal(realX, realY);
}

// listChecked lasts between calls, so a later step handles just the actors added since. The loop
// goes on after a solid hit so that each new actor gets its record; the last solid one is
// returned.
CollisionRef Actor::getAllCollisionInfo(double xDir, double yDir) {
  CollisionRef result;
  while (listChecked < static_cast<std::int32_t>(collidedList.size())) {
    CollisionRef info = Collision::get();
    Actor* q = collidedList[static_cast<std::size_t>(listChecked)];
    colMask = q->_mask.get();
    fillCollisionInfo(*info, q, xDir, yDir);
    addCollision(info);
    // Gives the other actor a mirrored record of its own. A record that replaced an older one has
    // already been offered that one's twin in addCollision, so a second is made only if none is
    // linked.
    if (!info->linked() && q->simpleCollisions) {
      CollisionRef twin = Collision::get();
      info->switchData(twin);
      q->addCollision(twin);
    }
    if (info->solidCollision) result = info;
    ++listChecked;
  }
  return result;
}

void Actor::fillCollisionInfo(Collision& info, Actor* other, double xDir, double yDir) {
  if (!other) return;
  if (auto* region = dynamic_cast<Region*>(other)) {
    region->addActor(this);
    return;
  }
  info.actorA = info.thisActor = this;
  info.actorB = info.otherActor = other;
  info.maskA = _mask.get();
  info.maskB = colMask;
  info.solidCollision = _mask && _mask->solid && colMask && colMask->solid;
  collision::Mask* hit = _mask ? _mask->lastCheckedMask : nullptr;
  if (hit) {
    info.groupA = hit->groupID;
    info.groupB = hit->lastColID;
  }
  int kind = 0;  // 1 sensor response, 2 solid response
  // A response set for the two groups overrules the solid flags of the masks: "sensor" makes the
  // hit non-solid, and another value makes it solid. Without a response the masks decide.
  if (const std::string* r = Collision::response(responseGroup(), other->responseGroup())) {
    kind = *r == "sensor" ? 1 : 2;
    info.solidCollision = kind == 2;
  }
  if (colMask) {
    info.useBounds = true;
    info.bounds = colMask->lastBounds;
  }
  bool tile = other->ID == TILE_ACTOR_ID;
  if (xDir != 0) {
    // For a tile the side follows the direction of movement, otherwise the two positions are
    // compared. At colX 50 against an ordinary actor at 80, thisFromRight and otherFromLeft are
    // set.
    info.thisFromLeft = tile ? xDir < 0 : colX > other->colX;
    info.thisFromRight = tile ? xDir > 0 : other->colX > colX;
    info.otherFromLeft = !info.thisFromLeft;
    info.otherFromRight = !info.thisFromRight;
    info.thisFromTop = info.thisFromBottom = info.otherFromTop = info.otherFromBottom = false;
  }
  if (yDir != 0) {
    info.thisFromTop = tile ? yDir < 0 : colY > other->colY;
    info.thisFromBottom = tile ? yDir > 0 : other->colY > colY;
    info.otherFromTop = !info.thisFromTop;
    info.otherFromBottom = !info.thisFromBottom;
    info.thisFromLeft = info.thisFromRight = info.otherFromLeft = info.otherFromRight = false;
  }
  info.thisCollidedWithActor = true;
  info.thisCollidedWithTile = tile;
  info.thisCollidedWithTerrain = false;
  info.thisCollidedWithSensor = kind == 1 ? true : kind == 2 ? false : !(colMask && colMask->solid);
  info.otherCollidedWithActor = true;
  info.otherCollidedWithTile = ID == TILE_ACTOR_ID;
  info.otherCollidedWithSensor = !(_mask && _mask->solid);
  info.otherCollidedWithTerrain = false;
}

// Returns the key of a record for the same pair of masks, in either order, or -1 if there is none.
std::int32_t Actor::alreadyCollided(const Collision& info) const {
  if (!simpleCollisions) return -1;
  for (const auto& [k, d] : simpleCollisions->entries) {
    if (!d) continue;
    bool same = d->maskA == info.maskA && d->maskB == info.maskB;
    bool crossed = d->maskA == info.maskB && d->maskB == info.maskA;
    if (!same && !crossed) continue;
    bool tiles = (d->maskA && d->maskA->groupID == TILE_GROUP) || (d->maskB && d->maskB->groupID == TILE_GROUP);
    if (!d->solidCollision || !tiles) return k;
    // A solid tile record matches only on a shared axis. Standing on a floor and pushing a wall of
    // the same tile mask thus give two records, and the wall does not replace the floor.
    bool dh = d->thisFromLeft || d->thisFromRight, ih = info.thisFromLeft || info.thisFromRight;
    bool dv = d->thisFromTop || d->thisFromBottom, iv = info.thisFromTop || info.thisFromBottom;
    if ((dh && ih) || (dv && iv)) return k;
  }
  return -1;
}

CollisionRef Actor::addCollision(const CollisionRef& info) {
  if (!simpleCollisions || !info) return info;
  std::int32_t k = alreadyCollided(*info);
  if (k == -1) {
    simpleCollisions->unset(collisionsCount);
    simpleCollisions->set(collisionsCount, info);
    ++collisionsCount;
  } else {
    CollisionRef d = simpleCollisions->get(k);
    // The twin must be read and handed over before d is recycled. Clearing both remove marks keeps
    // the lasting contact through the next disposal.
    if (CollisionRef twin = d ? d->linked() : nullptr) {
      info->switchData(twin);
      twin->remove = false;
    }
    info->remove = false;
    Collision::recycle(d);
    simpleCollisions->unset(k);
    simpleCollisions->set(k, info);
  }
  return info;
}

void Actor::clearCollidedList() {
  collidedList.clear();
  // An index into collidedList, so it is reset along with it; left high, it would make
  // getAllCollisionInfo skip new entries.
  listChecked = 0;
}

void Actor::clearCollisionInfoList() {
  if (collisionsCount <= 0 || !simpleCollisions) return;
  for (auto& [k, r] : simpleCollisions->entries) {
    if (!r) continue;
    // Only marks. The twin sits in the other actor's records and is marked too, so both sides end
    // together unless addCollision renews them.
    r->remove = true;
    if (auto twin = r->linked()) twin->remove = true;
  }
}

void Actor::disposeRemovedCollisionInfo() {
  if (collisionsCount <= 0 || !simpleCollisions) return;
  std::int32_t highest = -1;
  auto& e = simpleCollisions->entries;
  for (std::size_t i = 0; i < e.size();) {
    if (!e[i].second || e[i].second->remove) {
      e.erase(e.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      highest = std::max(highest, e[i].first);
      ++i;
    }
  }
  // The count doubles as the next free key, so it follows the highest key left and not the number
  // of records: if just key 2 survives it becomes 3, and with none left it is 0.
  collisionsCount = highest + 1;
}

void Actor::handleCollisionsSimple() {
  if (collisionsCount <= 0) return;
  for (std::size_t i = 0; simpleCollisions && i < simpleCollisions->entries.size(); ++i) {
    CollisionRef r = simpleCollisions->entries[i].second;
    // A marked record belongs to a contact that the latest move did not renew, so it is not
    // reported.
    if (!r || r->remove) continue;
    lastCollided = r->otherActor;
    dispatchGuarded(whenCollided, {runtime::Dynamic(r)}, "whenCollided");
    if (destroyed) return;
    eng().handleCollision(*this, r);
    if (destroyed) return;
  }
}

}  // namespace zorbyne::models
