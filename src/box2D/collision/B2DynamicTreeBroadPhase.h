#pragma once

#include <array>
#include <vector>

#include "box2D/collision/IBroadPhase.h"

namespace box2D::collision {

class B2DynamicTreePair {
 public:
  B2DynamicTreeNode* proxyA = nullptr;
  B2DynamicTreeNode* proxyB = nullptr;
};

// Broad phase over a dynamic tree: proxies created or moved out of their fat
// boxes since the last update are queried, and each overlapping pair is
// handed to the pair callback in the order found. Only directly repeated
// pairs are dropped; the receiver ignores pairs it already has.
class B2DynamicTreeBroadPhase : public IBroadPhase, public QueryCallback {
 public:
  B2DynamicTreeNode* createProxy(const B2AABB& aabb, void* userData) override;
  void destroyProxy(B2DynamicTreeNode* proxy) override;
  void moveProxy(B2DynamicTreeNode* proxy, const B2AABB& aabb, const common::math::B2Vec2& displacement) override;
  bool testOverlap(const B2DynamicTreeNode* proxyA, const B2DynamicTreeNode* proxyB) const override;
  void* getUserData(const B2DynamicTreeNode* proxy) const override { return m_tree.getUserData(proxy); }
  const B2AABB& getFatAABB(const B2DynamicTreeNode* proxy) const override { return m_tree.getFatAABB(proxy); }
  int32_t getProxyCount() const override { return m_proxyCount; }
  void updatePairs(B2PairCallback& callback) override;
  void query(QueryCallback& callback, const B2AABB& aabb) override { m_tree.query(callback, aabb); }
  void rayCast(const RayCastCallback& callback, const B2RayCastInput& input) override {
    m_tree.rayCast(callback, input);
  }
  void validate() override {}
  void rebalance(int32_t iterations) override { m_tree.rebalance(iterations); }

  bool queryCallback(B2DynamicTreeNode* proxy) final;

  void bufferMove(B2DynamicTreeNode* proxy) { m_moveBuffer.push_back(proxy); }
  void unBufferMove(B2DynamicTreeNode* proxy);
  static int32_t comparePairs(const B2DynamicTreePair&, const B2DynamicTreePair&) { return 0; }

  B2DynamicTree m_tree;
  int32_t m_proxyCount = 0;
  std::vector<B2DynamicTreeNode*> m_moveBuffer;
  std::vector<B2DynamicTreePair> m_pairBuffer;
  int32_t m_pairCount = 0;
  B2DynamicTreeNode* cur_queryProxy = nullptr;
  // The leaves found for the two proxies queried together, kept for reuse.
  std::array<std::vector<B2DynamicTreeNode*>, 2> m_foundLeaves;

 private:
  void findPairsOfMoved();
};

}  // namespace box2D::collision
