#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2RayCastInput.h"
#include "box2D/common/B2BlockStore.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// A node of the dynamic tree; a leaf is the handle of a proxy. Ids come from
// one program-wide counter and order broad-phase pairs.
class B2DynamicTreeNode {
 public:
  B2DynamicTreeNode();
  B2DynamicTreeNode(const B2DynamicTreeNode&) = delete;
  B2DynamicTreeNode& operator=(const B2DynamicTreeNode&) = delete;

  bool isLeaf() const { return child1 == nullptr; }

  // Wraps on the 32-bit pattern after 2^32 nodes instead of overflowing.
  static int32_t currentID;

  // What a query reads of every node it passes comes first, together.
  B2AABB aabb;
  B2DynamicTreeNode* child1 = nullptr;
  B2DynamicTreeNode* child2 = nullptr;
  B2DynamicTreeNode* parent = nullptr;
  void* userData = nullptr;
  int32_t id;
};

// A walk down the tree reads one of these pairs next: asking for all four while it
// chooses hides the wait for the next level's boxes.
[[gnu::always_inline]] inline void prefetchGrandchildren(const B2DynamicTreeNode* child1,
                                                         const B2DynamicTreeNode* child2) {
  __builtin_prefetch(child1->child1);
  __builtin_prefetch(child1->child2);
  __builtin_prefetch(child2->child1);
  __builtin_prefetch(child2->child2);
}

// Receiver of the leaves found by a box query; false stops the query.
class QueryCallback {
 public:
  virtual ~QueryCallback() = default;
  virtual bool queryCallback(B2DynamicTreeNode* proxy) = 0;
};

// Receiver of the leaves reached by a ray cast: returns the new maximum
// fraction, 0 to end the cast.
using RayCastCallback = std::function<double(const B2RayCastInput& input, B2DynamicTreeNode* proxy)>;

// Dynamic bounding-volume tree of fat boxes. The tree owns its nodes, kept
// side by side in blocks; freed nodes wait in a free list for reuse and are
// released with the tree.
class B2DynamicTree {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2DynamicTree() = default;
  B2DynamicTree(const B2DynamicTree&) = delete;
  B2DynamicTree& operator=(const B2DynamicTree&) = delete;

  B2DynamicTreeNode* createProxy(const B2AABB& aabb, void* userData);
  void destroyProxy(B2DynamicTreeNode* proxy);
  bool moveProxy(B2DynamicTreeNode* proxy, const B2AABB& aabb, const B2Vec2& displacement);
  void rebalance(int32_t iterations);
  const B2AABB& getFatAABB(const B2DynamicTreeNode* proxy) const { return proxy->aabb; }
  void* getUserData(const B2DynamicTreeNode* proxy) const { return proxy->userData; }
  void query(QueryCallback& callback, const B2AABB& aabb);
  // The leaves query() would report for aabb, in the same order, handed to
  // onLeaf without a virtual call. A node's two children are tested as it is
  // left, so their boxes load together. Not reentrant: onLeaf must not query.
  template <class F>
  void queryLeaves(const B2AABB& aabb, F&& onLeaf) {
    LeafWalk walk(*this, m_leafStack, aabb);
    while (walk.count > 0) walk.step(onLeaf);
  }
  // The leaves queryLeaves() would report for each of two boxes, in the same
  // order, into two lists. The two walks go down by turns: each waits on the
  // memory of the next node it reads, and the waits of the two overlap.
  void queryLeavesOfTwo(const B2AABB& aabbA, const B2AABB& aabbB, std::vector<B2DynamicTreeNode*>& leavesA,
                        std::vector<B2DynamicTreeNode*>& leavesB) {
    leavesA.clear();
    leavesB.clear();
    auto toA = [&leavesA](B2DynamicTreeNode* leaf) { leavesA.push_back(leaf); };
    auto toB = [&leavesB](B2DynamicTreeNode* leaf) { leavesB.push_back(leaf); };
    LeafWalk a(*this, m_leafStack, aabbA);
    LeafWalk b(*this, m_secondLeafStack, aabbB);
    while (a.count > 0 && b.count > 0) {
      a.step(toA);
      b.step(toB);
    }
    while (a.count > 0) a.step(toA);
    while (b.count > 0) b.step(toB);
  }
  void rayCast(const RayCastCallback& callback, const B2RayCastInput& input);
  // B2AABB::testOverlap as a count to step past a child by.
  static size_t overlapsWithoutBranches(const B2AABB& a, const B2AABB& b) {
    return static_cast<size_t>(a.testOverlap(b));
  }

  B2DynamicTreeNode* allocateNode();
  void freeNode(B2DynamicTreeNode* node);
  void insertLeaf(B2DynamicTreeNode* leaf);
  void removeLeaf(B2DynamicTreeNode* leaf);

  std::vector<B2DynamicTreeNode*> m_leafStack;
  std::vector<B2DynamicTreeNode*> m_secondLeafStack;
  int32_t stackQueuePos = 0;
  std::deque<std::vector<B2DynamicTreeNode*>> stackQueue;
  B2AABB oldAABB;
  B2DynamicTreeNode* m_root = nullptr;
  B2DynamicTreeNode* m_freeList = nullptr;
  int32_t m_path = 0;
  int32_t m_insertionCount = 0;

 private:
  // A walk down the tree to the leaves whose boxes overlap one box, a node at
  // a time, on a kept stack.
  struct LeafWalk {
    LeafWalk(const B2DynamicTree& tree, std::vector<B2DynamicTreeNode*>& stack, const B2AABB& aabb)
        : stack(stack), aabb(aabb) {
      if (stack.size() < 32) stack.resize(32);
      if (tree.m_root != nullptr && tree.m_root->aabb.testOverlap(aabb)) stack[count++] = tree.m_root;
    }
    template <class F>
    void step(F& onLeaf) {
      B2DynamicTreeNode* node = stack[--count];
      if (node->isLeaf()) {
        onLeaf(node);
        return;
      }
      B2DynamicTreeNode* child1 = node->child1;
      B2DynamicTreeNode* child2 = node->child2;
      prefetchGrandchildren(child1, child2);
      // Both children are written and the count moves past those that
      // overlap: which ones do is hard to guess, and a wrong guess costs more
      // than the two stores.
      if (count + 2 > stack.size()) stack.resize(2 * count + 32);
      stack[count] = child1;
      count += overlapsWithoutBranches(child1->aabb, aabb);
      stack[count] = child2;
      count += overlapsWithoutBranches(child2->aabb, aabb);
    }
    std::vector<B2DynamicTreeNode*>& stack;
    const B2AABB& aabb;
    size_t count = 0;
  };

  common::B2BlockStore<B2DynamicTreeNode, 256> m_nodes;
};

}  // namespace box2D::collision
