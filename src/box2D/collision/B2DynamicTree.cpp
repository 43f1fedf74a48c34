/*
 * Keeps boxes in a binary tree so that overlap queries and ray casts can skip whole branches.
 * Leaves are proxies with an enlarged box and user data; inner nodes have two children and a box
 * meant to enclose both. Creating, moving and rebalancing go through insertLeaf, and removal
 * through removeLeaf, which together relink the tree and refit the ancestors. Nodes taken out of
 * use go to a free list that allocateNode draws on first.
 */
#include "box2D/collision/B2DynamicTree.h"

#include <cmath>

#include "box2D/collision/B2Distance.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision {

using common::B2Settings;
using common::math::B2Math;
using B2Vec2 = common::math::B2Vec2;

int32_t B2DynamicTreeNode::currentID = 0;

B2DynamicTreeNode::B2DynamicTreeNode() : id(currentID) { currentID = wrapIncrement(currentID); }

B2DynamicTreeNode* B2DynamicTree::createProxy(const B2AABB& aabb, void* userData) {
  B2DynamicTreeNode* node = allocateNode();
  const double extendX = B2Settings::b2_aabbExtension;
  const double extendY = B2Settings::b2_aabbExtension;
  node->aabb.lowerBound.x = aabb.lowerBound.x - extendX;
  node->aabb.lowerBound.y = aabb.lowerBound.y - extendY;
  node->aabb.upperBound.x = aabb.upperBound.x + extendX;
  node->aabb.upperBound.y = aabb.upperBound.y + extendY;
  node->userData = userData;
  insertLeaf(node);
  return node;
}

// The node is kept for reuse, not deleted, so the caller must drop its pointer: a later
// createProxy may hand out the same node.
void B2DynamicTree::destroyProxy(B2DynamicTreeNode* proxy) {
  removeLeaf(proxy);
  freeNode(proxy);
}

// Returns false and leaves the tree alone while the new box still fits in the enlarged one.
// Otherwise the leaf is reinserted with a margin that grows with the size of the displacement, on
// both sides of each axis whatever its sign.
bool B2DynamicTree::moveProxy(B2DynamicTreeNode* proxy, const B2AABB& aabb, const B2Vec2& displacement) {
  B2Settings::b2Assert(proxy->isLeaf());
  if (proxy->aabb.contains(aabb)) return false;
  removeLeaf(proxy);
  double extendX = B2Settings::b2_aabbExtension +
                   B2Settings::b2_aabbMultiplier * (displacement.x > 0.0 ? displacement.x : -displacement.x);
  double extendY = B2Settings::b2_aabbExtension +
                   B2Settings::b2_aabbMultiplier * (displacement.y > 0.0 ? displacement.y : -displacement.y);
  proxy->aabb.lowerBound.x = aabb.lowerBound.x - extendX;
  proxy->aabb.lowerBound.y = aabb.lowerBound.y - extendY;
  proxy->aabb.upperBound.x = aabb.upperBound.x + extendX;
  proxy->aabb.upperBound.y = aabb.upperBound.y + extendY;
  insertLeaf(proxy);
  return true;
}

// Takes out one leaf per iteration and inserts it again, so that it can find a better place among
// the current boxes. The bits of m_path choose the way down, lowest first: 5 goes to child2,
// child1, child2. Raising m_path afterwards varies the path, and a tree of one leaf simply gets
// its root back.
void B2DynamicTree::rebalance(int32_t iterations) {
  if (m_root == nullptr) return;
  for (int32_t i = 0; i < iterations; ++i) {
    B2DynamicTreeNode* node = m_root;
    uint32_t bit = 0;
    while (!node->isLeaf()) {
      node = ((m_path >> bit) & 1) != 0 ? node->child2 : node->child1;
      bit = (bit + 1) & 31u;
    }
    m_path = wrapIncrement(m_path);
    removeLeaf(node);
    insertLeaf(node);
  }
}

void B2DynamicTree::query(QueryCallback& callback, const B2AABB& aabb) {
  if (m_root == nullptr) return;
  size_t depth = static_cast<size_t>(stackQueuePos);
  while (stackQueue.size() <= depth) stackQueue.emplace_back();
  // Each nesting level has its own stack, so a callback may start another query. The outer call
  // still holds this reference when a nested one appends to stackQueue.
  std::vector<B2DynamicTreeNode*>& stack = stackQueue[depth];
  ++stackQueuePos;

  // Restores the pool on every exit, a throwing callback included.
  struct Release {
    B2DynamicTree& tree;
    std::vector<B2DynamicTreeNode*>& stack;
    ~Release() {
      stack.clear();
      --tree.stackQueuePos;
    }
  } release{*this, stack};

  auto put = [&stack](size_t i, B2DynamicTreeNode* n) {
    if (stack.size() <= i) stack.resize(i + 1);
    stack[i] = n;
  };
  size_t count = 0;
  put(count++, m_root);
  while (count > 0) {
    // Only entries below count are live; the vector itself keeps its size while the loop runs.
    B2DynamicTreeNode* node = stack[--count];
    if (!node->aabb.testOverlap(aabb)) continue;
    if (node->isLeaf()) {
      // A false result from the callback ends the whole query, not just this branch.
      if (!callback.queryCallback(node)) break;
    } else {
      put(count++, node->child1);
      put(count++, node->child2);
    }
  }
}

void B2DynamicTree::rayCast(const RayCastCallback& callback, const B2RayCastInput& input) {
  if (m_root == nullptr) return;
  const B2Vec2& p1 = input.p1;
  const B2Vec2& p2 = input.p2;
  // The unit vector perpendicular to the ray serves as a separating axis for the box test in the
  // loop.
  B2Vec2 r = B2Math::subtractVV(p1, p2);
  r.normalize();
  B2Vec2 v = B2Math::crossFV(1.0, r);
  B2Vec2 abs_v = B2Math::absV(v);
  double maxFraction = input.maxFraction;

  B2AABB segmentAABB;
  auto setSegment = [&]() {
    double tX = (p2.x - p1.x) * maxFraction + p1.x;
    double tY = (p2.y - p1.y) * maxFraction + p1.y;
    segmentAABB.lowerBound.x = B2Math::min(p1.x, tX);
    segmentAABB.lowerBound.y = B2Math::min(p1.y, tY);
    segmentAABB.upperBound.x = B2Math::max(p1.x, tX);
    segmentAABB.upperBound.y = B2Math::max(p1.y, tY);
  };
  setSegment();

  std::vector<B2DynamicTreeNode*> stack;
  stack.push_back(m_root);
  while (!stack.empty()) {
    B2DynamicTreeNode* node = stack.back();
    stack.pop_back();
    if (!node->aabb.testOverlap(segmentAABB)) continue;
    B2Vec2 c = node->aabb.getCenter();
    B2Vec2 h = node->aabb.getExtents();
    // Distance from the box centre to the ray's line, less the box's reach along that axis. For a
    // ray from (0, 0) to (10, 0) and a box centred at (5, 3) with half extents 1, it is 3 - 1 = 2,
    // so the branch is skipped.
    double separation = std::fabs(v.x * (p1.x - c.x) + v.y * (p1.y - c.y)) - abs_v.x * h.x - abs_v.y * h.y;
    if (separation > 0.0) continue;
    if (node->isLeaf()) {
      B2RayCastInput subInput(p1, p2, input.maxFraction);
      // The returned fraction sets the segment box for the nodes still waiting: 0.5 cuts it at the
      // middle of the ray, and 0 ends the cast.
      maxFraction = callback(subInput, node);
      if (maxFraction == 0.0) return;
      setSegment();
    } else {
      stack.push_back(node->child1);
      stack.push_back(node->child2);
    }
  }
}

B2DynamicTreeNode* B2DynamicTree::allocateNode() {
  if (m_freeList != nullptr) {
    B2DynamicTreeNode* node = m_freeList;
    // Free nodes are chained through parent. The links are cleared because a freed inner node
    // still holds its old children; box and user data stay stale until the caller writes them.
    m_freeList = node->parent;
    node->parent = nullptr;
    node->child1 = nullptr;
    node->child2 = nullptr;
    return node;
  }
  return m_nodes.make();
}

void B2DynamicTree::freeNode(B2DynamicTreeNode* node) {
  node->parent = m_freeList;
  m_freeList = node;
}

void B2DynamicTree::insertLeaf(B2DynamicTreeNode* leaf) {
  m_insertionCount = wrapIncrement(m_insertionCount);
  if (m_root == nullptr) {
    m_root = leaf;
    m_root->parent = nullptr;
    return;
  }
  double centerX = (leaf->aabb.lowerBound.x + leaf->aabb.upperBound.x) * 0.5;
  double centerY = (leaf->aabb.lowerBound.y + leaf->aabb.upperBound.y) * 0.5;
  B2DynamicTreeNode* sibling = m_root;
  while (!sibling->isLeaf()) {
    B2DynamicTreeNode* child1 = sibling->child1;
    B2DynamicTreeNode* child2 = sibling->child2;
    prefetchGrandchildren(child1, child2);
    double norm1 = std::fabs((child1->aabb.lowerBound.x + child1->aabb.upperBound.x) * 0.5 - centerX) +
                   std::fabs((child1->aabb.lowerBound.y + child1->aabb.upperBound.y) * 0.5 - centerY);
    double norm2 = std::fabs((child2->aabb.lowerBound.x + child2->aabb.upperBound.x) * 0.5 - centerX) +
                   std::fabs((child2->aabb.lowerBound.y + child2->aabb.upperBound.y) * 0.5 - centerY);
    // Descends towards the child whose centre is nearer, measured as |dx| + |dy|; a tie goes to
    // child2.
    sibling = norm2 > norm1 ? child1 : child2;
  }

  B2DynamicTreeNode* node1 = sibling->parent;
  // A new inner node takes the sibling's place and adopts both sibling and leaf, so inner nodes
  // keep exactly two children.
  B2DynamicTreeNode* node2 = allocateNode();
  node2->parent = node1;
  node2->userData = nullptr;
  node2->aabb.combine(leaf->aabb, sibling->aabb);

  if (node1 != nullptr) {
    if (sibling->parent->child1 == sibling) node1->child1 = node2;
    else node1->child2 = node2;
    node2->child1 = sibling;
    node2->child2 = leaf;
    sibling->parent = node2;
    leaf->parent = node2;
    do {
      // Once an ancestor already encloses the changed child, those above it need no growth either.
      if (node1->aabb.contains(node2->aabb)) break;
      node1->aabb.combine(node1->child1->aabb, node1->child2->aabb);
      node2 = node1;
      node1 = node1->parent;
    } while (node1 != nullptr);
  } else {
    node2->child1 = sibling;
    node2->child2 = leaf;
    sibling->parent = node2;
    leaf->parent = node2;
    m_root = node2;
  }
}

// Expects a leaf that is in the tree. Its parent is dissolved and the sibling moves up into the
// parent's place.
void B2DynamicTree::removeLeaf(B2DynamicTreeNode* leaf) {
  if (leaf == m_root) {
    m_root = nullptr;
    return;
  }
  B2DynamicTreeNode* node2 = leaf->parent;
  // Read before freeNode, which overwrites node2's parent with the free list link.
  B2DynamicTreeNode* node1 = node2->parent;
  B2DynamicTreeNode* sibling = node2->child1 == leaf ? node2->child2 : node2->child1;

  if (node1 != nullptr) {
    if (node1->child1 == node2) node1->child1 = sibling;
    else node1->child2 = sibling;
    sibling->parent = node1;
    freeNode(node2);
    while (node1 != nullptr) {
      oldAABB.setTo(node1->aabb);
      node1->aabb.combine(node1->child1->aabb, node1->child2->aabb);
      if (oldAABB.contains(node1->aabb)) break;
      node1 = node1->parent;
    }
  } else {
    m_root = sibling;
    sibling->parent = nullptr;
    freeNode(node2);
  }
}

}  // namespace box2D::collision
