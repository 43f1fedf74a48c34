/*
 * Checks the dynamic box tree: inserting, moving and destroying leaves, box queries, ray casts and
 * the walks that must agree with the queries. Leaves store a fattened box, so small moves leave
 * the tree untouched, and freed nodes are kept for reuse. Queries report through a callback whose
 * return value can stop them, and they may be nested because each level takes its own stack from a
 * pool. Large and random trees are compared across the different walks and with a plain scan of
 * all proxies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "box2D/collision/B2DynamicTree.h"
#include "box2D/common/B2Settings.h"

using namespace box2D::collision;
using box2D::common::B2AssertionError;
using box2D::common::math::B2Vec2;

namespace {
B2AABB box(double lx, double ly, double ux, double uy) {
  B2AABB b;
  b.lowerBound.set(lx, ly);
  b.upperBound.set(ux, uy);
  return b;
}

// Records leaves in the order visited. Returning false ends the query, which happens on the leaf
// that brings the count to stopAfter; the default is out of reach, so the walk then runs to its
// end.
struct Collect : QueryCallback {
  std::vector<B2DynamicTreeNode*> found;
  size_t stopAfter = SIZE_MAX;
  bool queryCallback(B2DynamicTreeNode* proxy) override {
    found.push_back(proxy);
    return found.size() < stopAfter;
  }
};

void expectBox(const B2AABB& b, double lx, double ly, double ux, double uy) {
  EXPECT_NEAR(b.lowerBound.x, lx, 1e-12);
  EXPECT_NEAR(b.lowerBound.y, ly, 1e-12);
  EXPECT_NEAR(b.upperBound.x, ux, 1e-12);
  EXPECT_NEAR(b.upperBound.y, uy, 1e-12);
}
}  // namespace

TEST(DynamicTree, EmptyTreeCallsNothing) {
  B2DynamicTree tree;
  Collect c;
  tree.query(c, box(-100, -100, 100, 100));
  EXPECT_TRUE(c.found.empty());
  // An empty tree returns before a stack is added to the pool.
  EXPECT_TRUE(tree.stackQueue.empty());
  int calls = 0;
  tree.rayCast([&](const B2RayCastInput&, B2DynamicTreeNode*) { return ++calls, 1.0; },
               B2RayCastInput(B2Vec2(0, 0), B2Vec2(1, 1)));
  EXPECT_EQ(calls, 0);
}

TEST(DynamicTree, InsertMoveAndReuse) {
  B2DynamicTree tree;
  int ud1 = 1, ud2 = 2;
  B2DynamicTreeNode* p1 = tree.createProxy(box(0, 0, 1, 1), &ud1);
  EXPECT_EQ(tree.m_root, p1);
  // A new proxy is fattened by 0.1 on every side.
  expectBox(tree.getFatAABB(p1), -0.1, -0.1, 1.1, 1.1);
  EXPECT_EQ(tree.getUserData(p1), &ud1);

  B2DynamicTreeNode* p2 = tree.createProxy(box(5, 0, 6, 1), &ud2);
  // The first leaf was the root. The second insertion puts a new inner node above both, with the
  // old leaf as child1 and the new one as child2, and its box is the union of the two fat boxes.
  EXPECT_EQ(tree.m_root->child1, p1);
  EXPECT_EQ(tree.m_root->child2, p2);
  EXPECT_EQ(tree.m_root->userData, nullptr);
  expectBox(tree.m_root->aabb, -0.1, -0.1, 6.1, 1.1);

  // The box still fits in the fat one, which ends at 1.1, so nothing is reinserted and false is
  // returned.
  EXPECT_FALSE(tree.moveProxy(p1, box(0.05, 0, 1.05, 1), B2Vec2(0.05, 0)));
  expectBox(tree.getFatAABB(p1), -0.1, -0.1, 1.1, 1.1);

  EXPECT_TRUE(tree.moveProxy(p1, box(0.3, 0, 1.3, 1), B2Vec2(0.3, 0)));
  // The new end at 1.3 leaves the fat box, so the leaf is refitted. In x the margin is 0.1 plus
  // twice the displacement, 0.1 + 2 * 0.3 = 0.7 on both sides; in y, with no displacement, it
  // stays 0.1.
  expectBox(tree.getFatAABB(p1), 0.3 - 0.7, -0.1, 1.3 + 0.7, 1.1);

  // The root is an inner node by now, and moving is allowed for leaves alone.
  EXPECT_THROW(tree.moveProxy(tree.m_root, box(0, 0, 1, 1), B2Vec2()), B2AssertionError);
}

TEST(DynamicTree, EqualDistanceDescendsIntoChild2) {
  B2DynamicTree tree;
  B2DynamicTreeNode* left = tree.createProxy(box(-3, 0, -2, 1), nullptr);
  B2DynamicTreeNode* right = tree.createProxy(box(2, 0, 3, 1), nullptr);
  // Its centre at 0 is equally far from -2.5 and 2.5. The tie goes to child2, so the new leaf is
  // paired with the right one and the left one stays directly under the root.
  B2DynamicTreeNode* mid = tree.createProxy(box(-0.5, 0, 0.5, 1), nullptr);
  EXPECT_EQ(mid->parent, right->parent);
  EXPECT_EQ(mid->parent->child1, right);
  EXPECT_EQ(mid->parent->child2, mid);
  EXPECT_EQ(left->parent, tree.m_root);
}

TEST(DynamicTree, DestroyFreesAndNextCreateReusesTheNode) {
  B2DynamicTree tree;
  B2DynamicTreeNode* p = tree.createProxy(box(0, 0, 1, 1), nullptr);
  int32_t id = p->id;
  tree.destroyProxy(p);
  EXPECT_EQ(tree.m_root, nullptr);
  // The freed node heads the free list, so the next proxy gets the same node back, id included.
  EXPECT_EQ(tree.m_freeList, p);
  B2DynamicTreeNode* q = tree.createProxy(box(2, 2, 3, 3), nullptr);
  EXPECT_EQ(q, p);
  EXPECT_EQ(q->id, id);

  B2DynamicTree other;
  // The id counter is static and so shared by all trees: a second tree, with no freed nodes of its
  // own, continues the numbering.
  int32_t next = B2DynamicTreeNode::currentID;
  B2DynamicTreeNode* r = other.createProxy(box(0, 0, 1, 1), nullptr);
  EXPECT_EQ(r->id, next);
}

TEST(DynamicTree, QueryStopsAndNestsOnThePool) {
  B2DynamicTree tree;
  for (int i = 0; i < 8; ++i) tree.createProxy(box(i, 0, i + 0.5, 1), nullptr);
  Collect c;
  c.stopAfter = 1;
  tree.query(c, box(-10, -10, 10, 10));
  EXPECT_EQ(c.found.size(), 1u);
  // Stopping early must also give the stack back and empty it, or the next query would start one
  // level too deep or with leftover nodes.
  EXPECT_EQ(tree.stackQueuePos, 0);
  EXPECT_TRUE(tree.stackQueue[0].empty());

  // Starts a full query from inside each callback of another one. The inner query must not disturb
  // the outer one's pending nodes, which is why each level has its own stack.
  struct Nested : QueryCallback {
    B2DynamicTree* tree;
    int outer = 0;
    int inner = 0;
    int32_t posInside = -1;
    bool queryCallback(B2DynamicTreeNode*) override {
      ++outer;
      struct Inner : QueryCallback {
        int* n;
        int32_t* pos;
        B2DynamicTree* tree;
        bool queryCallback(B2DynamicTreeNode*) override {
          ++*n;
          *pos = tree->stackQueuePos;
          return true;
        }
      } in;
      in.n = &inner;
      in.pos = &posInside;
      in.tree = tree;
      tree->query(in, box(-10, -10, 10, 10));
      return true;
    }
  } nested;
  nested.tree = &tree;
  tree.query(nested, box(-10, -10, 10, 10));
  EXPECT_EQ(nested.outer, 8);
  // Eight outer leaves with eight inner ones each. Two levels are in use during the inner calls,
  // and the two stacks stay in the pool, emptied, for later queries.
  EXPECT_EQ(nested.inner, 64);
  EXPECT_EQ(nested.posInside, 2);
  EXPECT_EQ(tree.stackQueue.size(), 2u);
  EXPECT_TRUE(tree.stackQueue[0].empty());
  EXPECT_TRUE(tree.stackQueue[1].empty());
  EXPECT_EQ(tree.stackQueuePos, 0);
}

TEST(DynamicTree, RayCastClipsTheSegment) {
  B2DynamicTree tree;
  int a = 0, b = 1;
  B2DynamicTreeNode* near = tree.createProxy(box(1, -0.5, 2, 0.5), &a);
  B2DynamicTreeNode* far = tree.createProxy(box(8, -0.5, 9, 0.5), &b);
  tree.createProxy(box(4, 5, 5, 6), nullptr);  // off the line
  B2RayCastInput in(B2Vec2(0, 0), B2Vec2(10, 0), 1.0);

  std::vector<B2DynamicTreeNode*> seen;
  std::vector<double> inputMax;
  tree.rayCast(
      [&](const B2RayCastInput& sub, B2DynamicTreeNode* proxy) {
        seen.push_back(proxy);
        inputMax.push_back(sub.maxFraction);
        return 1.0;
      },
      in);
  // Compared as sets, because the tree does not visit leaves in order along the ray.
  EXPECT_EQ(std::set<B2DynamicTreeNode*>(seen.begin(), seen.end()), (std::set<B2DynamicTreeNode*>{near, far}));
  EXPECT_EQ(seen.size(), 2u);

  // Clipping at 0.5 after the near leaf keeps the far one out.
  seen.clear();
  inputMax.clear();
  tree.rayCast(
      [&](const B2RayCastInput& sub, B2DynamicTreeNode* proxy) {
        seen.push_back(proxy);
        inputMax.push_back(sub.maxFraction);
        // The returned fraction shortens the segment: 0.5 of 10 ends it at x = 5, short of the far
        // leaf's fat box, which begins at 7.9. Returning 1.0 leaves the segment at full length.
        return proxy == near ? 0.5 : 1.0;
      },
      in);
  if (seen.front() == near) {
    EXPECT_EQ(seen.size(), 1u);
  } else {
    EXPECT_EQ(seen.size(), 2u);   // the far leaf came first; both seen
    EXPECT_EQ(inputMax[1], 1.0);  // later leaves get the caller's maximum
  }

  seen.clear();
  tree.rayCast(
      [&](const B2RayCastInput&, B2DynamicTreeNode* proxy) {
        seen.push_back(proxy);
        // Zero ends the cast at once, whichever leaf comes first.
        return 0.0;
      },
      in);
  EXPECT_EQ(seen.size(), 1u);
}

TEST(DynamicTree, WalksOfADeepTreeGrowTheirStacks) {
  // Rows of boxes inserted in order make a tree deeper than the walks'
  // first stacks hold.
  B2DynamicTree tree;
  // A grid 32 boxes wide with a step of 1.2. Each fat box is 1.0 wide, so neighbours do not touch.
  for (int i = 0; i < 1000; ++i)
    tree.createProxy(box((i % 32) * 1.2, (i / 32) * 1.2, (i % 32) * 1.2 + 0.8, (i / 32) * 1.2 + 0.8), nullptr);
  std::function<int(const B2DynamicTreeNode*)> depth = [&depth](const B2DynamicTreeNode* n) {
    return n->isLeaf() ? 0 : 1 + std::max(depth(n->child1), depth(n->child2));
  };
  // Without this depth the test would pass without the stacks having to grow.
  ASSERT_GT(depth(tree.m_root), 32);
  const B2AABB all = box(-1, -1, 100, 100);
  const B2AABB some = box(10, 10, 20, 20);
  Collect c;
  tree.query(c, all);
  ASSERT_EQ(c.found.size(), 1000u);
  std::vector<B2DynamicTreeNode*> walked;
  tree.queryLeaves(all, [&walked](B2DynamicTreeNode* leaf) { walked.push_back(leaf); });
  // The vectors are compared as they are, so the visiting order has to match as well as the
  // leaves.
  EXPECT_EQ(walked, c.found);
  Collect d;
  tree.query(d, some);
  std::vector<B2DynamicTreeNode*> leavesA, leavesB;
  tree.queryLeavesOfTwo(all, some, leavesA, leavesB);
  EXPECT_EQ(leavesA, c.found);
  EXPECT_EQ(leavesB, d.found);
  // With the boxes swapped, the shorter walk is now the first one. Both result vectors are reused
  // still filled, so the call must replace their contents.
  tree.queryLeavesOfTwo(some, all, leavesA, leavesB);
  EXPECT_EQ(leavesA, d.found);
  EXPECT_EQ(leavesB, c.found);
}

TEST(DynamicTree, RandomQueriesMatchBruteForce) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> pos(-50, 50), size(0.1, 4), step(-3, 3);
  B2DynamicTree tree;
  std::vector<B2DynamicTreeNode*> proxies;
  std::vector<int> tags(300);
  for (int i = 0; i < 300; ++i) {
    double x = pos(rng), y = pos(rng);
    tags[static_cast<size_t>(i)] = i;
    proxies.push_back(tree.createProxy(box(x, y, x + size(rng), y + size(rng)), &tags[static_cast<size_t>(i)]));
  }
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 60; ++k) {
      size_t i = rng() % proxies.size();
      const B2AABB& fat = tree.getFatAABB(proxies[i]);
      B2Vec2 d(step(rng), step(rng));
      // Takes the basic margin off the fat box and shifts the rest. After a move the fat box also
      // holds room for the displacement, so a box that is picked again may grow; the test needs
      // valid boxes, not constant sizes.
      B2AABB moved = box(fat.lowerBound.x + 0.1 + d.x, fat.lowerBound.y + 0.1 + d.y, fat.upperBound.x - 0.1 + d.x,
                         fat.upperBound.y - 0.1 + d.y);
      tree.moveProxy(proxies[i], moved, d);
    }
    // Reshapes the tree between rounds, which must not change what a query finds.
    tree.rebalance(5);
    double x = pos(rng), y = pos(rng);
    B2AABB q = box(x, y, x + 15, y + 15);
    Collect c;
    tree.query(c, q);
    std::set<B2DynamicTreeNode*> got(c.found.begin(), c.found.end());
    // Equal sizes mean that no leaf was reported twice, which the set alone would hide.
    EXPECT_EQ(got.size(), c.found.size());
    std::set<B2DynamicTreeNode*> want;
    for (auto* p : proxies)
      if (tree.getFatAABB(p).testOverlap(q)) want.insert(p);
    EXPECT_EQ(got, want) << "round " << round;
    // The pair search's walk finds the same leaves in the same order, also
    // for boxes that only touch a leaf's box on one side.
    const B2AABB f = tree.getFatAABB(proxies[static_cast<size_t>(round)]);
    const B2AABB touching[] = {box(f.upperBound.x, f.lowerBound.y, f.upperBound.x + 5, f.upperBound.y),
                               box(f.lowerBound.x - 5, f.lowerBound.y, f.lowerBound.x, f.upperBound.y),
                               box(f.lowerBound.x, f.upperBound.y, f.upperBound.x, f.upperBound.y + 5),
                               box(f.lowerBound.x, f.lowerBound.y - 5, f.upperBound.x, f.lowerBound.y)};
    // The last box lies far from all proxies, so its walk has nothing to find and can end long
    // before its partner's.
    const B2AABB boxes[] = {q, f, touching[0], touching[1], touching[2], touching[3], box(900, 900, 901, 901)};
    std::vector<std::vector<B2DynamicTreeNode*>> found;
    for (const B2AABB& b : boxes) {
      Collect all;
      tree.query(all, b);
      std::vector<B2DynamicTreeNode*> walked;
      tree.queryLeaves(b, [&walked](B2DynamicTreeNode* leaf) { walked.push_back(leaf); });
      EXPECT_EQ(walked, all.found) << "round " << round;
      // Kept as the expected result for each box in the paired walks below.
      found.push_back(walked);
    }
    // Two walks by turns find what each finds alone, whichever ends first.
    std::vector<B2DynamicTreeNode*> leavesA, leavesB;
    // Runs all ordered pairs, including a box with itself, so either walk gets to be the longer
    // one.
    for (size_t a = 0; a < std::size(boxes); ++a) {
      for (size_t b = 0; b < std::size(boxes); ++b) {
        tree.queryLeavesOfTwo(boxes[a], boxes[b], leavesA, leavesB);
        EXPECT_EQ(leavesA, found[a]) << "round " << round << " boxes " << a << ", " << b;
        EXPECT_EQ(leavesB, found[b]) << "round " << round << " boxes " << a << ", " << b;
      }
    }
  }
}
