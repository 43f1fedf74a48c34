/*
 * Turns created and moved proxies into reported pairs in two stages. Creations and moves that make
 * the tree report a change only append to the move buffer; updatePairs then has findPairsOfMoved
 * query the tree around each entry, with queryCallback writing the pairs. The pair callback runs
 * only after those walks have ended. The pair buffer keeps its size between updates, so
 * m_pairCount, not size(), says how many entries are valid.
 */
#include "box2D/collision/B2DynamicTreeBroadPhase.h"

#include <algorithm>

namespace box2D::collision {

B2DynamicTreeNode* B2DynamicTreeBroadPhase::createProxy(const B2AABB& aabb, void* userData) {
  B2DynamicTreeNode* proxy = m_tree.createProxy(aabb, userData);
  ++m_proxyCount;
  bufferMove(proxy);
  return proxy;
}

void B2DynamicTreeBroadPhase::destroyProxy(B2DynamicTreeNode* proxy) {
  // The move buffer holds plain node pointers, so the proxy must leave it before the tree takes
  // the node back. All its entries go, as a proxy moved twice is listed twice.
  unBufferMove(proxy);
  --m_proxyCount;
  m_tree.destroyProxy(proxy);
}

void B2DynamicTreeBroadPhase::moveProxy(B2DynamicTreeNode* proxy, const B2AABB& aabb,
                                        const common::math::B2Vec2& displacement) {
  if (m_tree.moveProxy(proxy, aabb, displacement)) bufferMove(proxy);
}

bool B2DynamicTreeBroadPhase::testOverlap(const B2DynamicTreeNode* proxyA, const B2DynamicTreeNode* proxyB) const {
  return m_tree.getFatAABB(proxyA).testOverlap(m_tree.getFatAABB(proxyB));
}

void B2DynamicTreeBroadPhase::unBufferMove(B2DynamicTreeNode* proxy) { std::erase(m_moveBuffer, proxy); }

void B2DynamicTreeBroadPhase::findPairsOfMoved() {
  m_pairCount = 0;
  // Two moved proxies at a time, their pairs in the order one at a time gives.
  size_t i = 0;
  // Five moved proxies are queried as 0 with 1, then 2 with 3, and 4 alone below.
  for (; i + 1 < m_moveBuffer.size(); i += 2) {
    B2DynamicTreeNode* first = m_moveBuffer[i];
    B2DynamicTreeNode* second = m_moveBuffer[i + 1];
    m_tree.queryLeavesOfTwo(m_tree.getFatAABB(first), m_tree.getFatAABB(second), m_foundLeaves[0], m_foundLeaves[1]);
    cur_queryProxy = first;
    for (B2DynamicTreeNode* leaf : m_foundLeaves[0]) queryCallback(leaf);
    cur_queryProxy = second;
    for (B2DynamicTreeNode* leaf : m_foundLeaves[1]) queryCallback(leaf);
  }
  if (i < m_moveBuffer.size()) {
    cur_queryProxy = m_moveBuffer[i];
    m_tree.queryLeaves(m_tree.getFatAABB(cur_queryProxy), [this](B2DynamicTreeNode* proxy) { queryCallback(proxy); });
  }
  cur_queryProxy = nullptr;
  m_moveBuffer.clear();
}

void B2DynamicTreeBroadPhase::updatePairs(B2PairCallback& callback) {
  findPairsOfMoved();

  int32_t i = 0;
  while (i < m_pairCount) {
    const B2DynamicTreePair primary = m_pairBuffer[static_cast<size_t>(i)];
    callback.addPair(m_tree.getUserData(primary.proxyA), m_tree.getUserData(primary.proxyB));
    ++i;
    // Pairs found as AB, AB, AC, AB lead to three calls: only the second AB is skipped.
    while (i < m_pairCount) {
      const B2DynamicTreePair& pair = m_pairBuffer[static_cast<size_t>(i)];
      if (pair.proxyA != primary.proxyA || pair.proxyB != primary.proxyB) break;
      ++i;
    }
  }
}

bool B2DynamicTreeBroadPhase::queryCallback(B2DynamicTreeNode* proxy) {
  if (proxy == cur_queryProxy) return true;
  if (m_pairCount == static_cast<int32_t>(m_pairBuffer.size())) m_pairBuffer.emplace_back();
  B2DynamicTreePair& pair = m_pairBuffer[static_cast<size_t>(m_pairCount)];
  // The lower id goes first, so ids 7 and 4 are stored as 4, 7 whichever of the two was queried.
  if (proxy->id < cur_queryProxy->id) {
    pair.proxyA = proxy;
    pair.proxyB = cur_queryProxy;
  } else {
    pair.proxyA = cur_queryProxy;
    pair.proxyB = proxy;
  }
  ++m_pairCount;
  return true;
}

}  // namespace box2D::collision
