#pragma once

#include <cstdint>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2DynamicTree.h"

namespace box2D::collision {

// Receiver of the new pairs of a broad-phase update: the world's contact
// manager. It gets the two proxies' user data, proxy of smaller id first.
class B2PairCallback {
 public:
  virtual ~B2PairCallback() = default;
  virtual void addPair(void* userDataA, void* userDataB) = 0;
};

// The broad phase as the world, its fixtures and its contact manager see it.
class IBroadPhase {
 public:
  virtual ~IBroadPhase() = default;

  virtual B2DynamicTreeNode* createProxy(const B2AABB& aabb, void* userData) = 0;
  virtual void destroyProxy(B2DynamicTreeNode* proxy) = 0;
  virtual void moveProxy(B2DynamicTreeNode* proxy, const B2AABB& aabb, const common::math::B2Vec2& displacement) = 0;
  virtual bool testOverlap(const B2DynamicTreeNode* proxyA, const B2DynamicTreeNode* proxyB) const = 0;
  virtual void* getUserData(const B2DynamicTreeNode* proxy) const = 0;
  virtual const B2AABB& getFatAABB(const B2DynamicTreeNode* proxy) const = 0;
  virtual int32_t getProxyCount() const = 0;
  virtual void updatePairs(B2PairCallback& callback) = 0;
  virtual void query(QueryCallback& callback, const B2AABB& aabb) = 0;
  virtual void rayCast(const RayCastCallback& callback, const B2RayCastInput& input) = 0;
  virtual void validate() = 0;
  virtual void rebalance(int32_t iterations) = 0;
};

}  // namespace box2D::collision
