/*
 * Drives the broad phase through creating, moving and destroying proxies, then checks which pairs
 * an update hands to the callback. Created proxies, and those that leave their fat box, wait in a
 * move buffer; an update queries the tree for each, drops directly repeated pairs, reports the
 * rest and empties the buffer. Many tests therefore run one update first, to drain the creations
 * before the step under test. The last test compares the result over many random rounds with a
 * check of every pair.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "box2D/collision/B2DynamicTreeBroadPhase.h"

using namespace box2D::collision;
using box2D::common::math::B2Vec2;

namespace {
B2AABB box(double lx, double ly, double ux, double uy) {
  B2AABB b;
  b.lowerBound.set(lx, ly);
  b.upperBound.set(ux, uy);
  return b;
}

// Keeps calls in order and with repeats, so a test can see a pair that is reported twice.
struct Recorder : B2PairCallback {
  std::vector<std::pair<void*, void*>> calls;
  void addPair(void* a, void* b) override { calls.emplace_back(a, b); }
};
}  // namespace

TEST(BroadPhase, NewProxyAgainstRestingOneGivesOnePairSmallerIdFirst) {
  B2DynamicTreeBroadPhase bp;
  int a = 0, b = 1;
  Recorder r;
  bp.updatePairs(r);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(bp.m_pairCount, 0);

  // A lone proxy is buffered and queried, but must not be paired with itself.
  B2DynamicTreeNode* pa = bp.createProxy(box(0, 0, 1, 1), &a);
  bp.updatePairs(r);
  EXPECT_TRUE(r.calls.empty());
  B2DynamicTreeNode* pb = bp.createProxy(box(0.5, 0.5, 1.5, 1.5), &b);
  ASSERT_LT(pa->id, pb->id);
  // The earlier update drained a, so just b is queried and the pair is found once. It is still
  // reported as (a, b), by id and not by who moved.
  bp.updatePairs(r);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].first, &a);
  EXPECT_EQ(r.calls[0].second, &b);
  EXPECT_TRUE(bp.m_moveBuffer.empty());
  EXPECT_EQ(bp.cur_queryProxy, nullptr);
}

TEST(BroadPhase, BothMovedPairIsFoundTwiceAndReportedOnce) {
  B2DynamicTreeBroadPhase bp;
  int a = 0, b = 1;
  bp.createProxy(box(0, 0, 1, 1), &a);
  bp.createProxy(box(0.5, 0, 1.5, 1), &b);
  Recorder r;
  bp.updatePairs(r);
  // This counts finds before repeats are dropped: a finds b and b finds a, which makes 2 finds but
  // one call.
  EXPECT_EQ(bp.m_pairCount, 2);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].first, &a);
}

TEST(BroadPhase, MiddleProxyMovedPairsWithBothNeighbours) {
  B2DynamicTreeBroadPhase bp;
  int a = 0, b = 1, c = 2;
  bp.createProxy(box(0, 0, 1, 1), &a);
  B2DynamicTreeNode* mid = bp.createProxy(box(5, 0, 6, 1), &b);
  bp.createProxy(box(2, 0, 3, 1), &c);
  Recorder r;
  bp.updatePairs(r);
  EXPECT_TRUE(r.calls.empty());
  // The new box spans 0.9 to 2.1 and so reaches into a (0 to 1) and c (2 to 3) even without the
  // fat margin.
  bp.moveProxy(mid, box(0.9, 0, 2.1, 1), B2Vec2(-4, 0));
  bp.updatePairs(r);
  ASSERT_EQ(r.calls.size(), 2u);
  // Compared as sets, since the order of the two pairs depends on the tree walk.
  std::set<std::pair<void*, void*>> got(r.calls.begin(), r.calls.end());
  std::set<std::pair<void*, void*>> want{{&a, &b}, {&b, &c}};
  EXPECT_EQ(got, want);
}

TEST(BroadPhase, NonAdjacentRepeatsReachTheReceiver) {
  // a overlaps b, b overlaps c, a and c apart. Moved in the order a, c, b:
  // a finds (a, b), c finds (b, c), then b finds both again. The second
  // (a, b) never directly follows the first, so it is reported again.
  B2DynamicTreeBroadPhase bp;
  int a = 0, b = 1, c = 2;
  B2DynamicTreeNode* pa = bp.createProxy(box(0, 0, 1, 1), &a);
  B2DynamicTreeNode* pb = bp.createProxy(box(0.8, 0, 1.8, 1), &b);
  B2DynamicTreeNode* pc = bp.createProxy(box(2.0, 0, 3.0, 1), &c);
  Recorder r;
  // Drains the creations, so that the buffer afterwards holds the three moves in the order made
  // below.
  bp.updatePairs(r);
  r.calls.clear();
  // Each box goes up by 1, past its fat top at 1.1, which is what gets it buffered. The horizontal
  // layout stays the same.
  bp.moveProxy(pa, box(0, 1, 1, 2), B2Vec2());
  bp.moveProxy(pc, box(2.0, 1, 3.0, 2), B2Vec2());
  bp.moveProxy(pb, box(0.8, 1, 1.8, 2), B2Vec2());
  ASSERT_EQ(bp.m_moveBuffer.size(), 3u);
  bp.updatePairs(r);
  // One find from a, one from c and two from b.
  EXPECT_EQ(bp.m_pairCount, 4);
  std::map<std::pair<void*, void*>, int> count;
  for (auto& call : r.calls) count[call]++;
  const std::pair<void*, void*> ab(&a, &b), bc(&b, &c);
  EXPECT_EQ(count[ab], 2);
  // The count depends on the order in which b finds its neighbours. If (b, c) comes first it
  // directly follows c's find and is dropped, leaving 1; if (a, b) comes first, both (b, c) finds
  // are reported.
  EXPECT_GE(count[bc], 1);
  EXPECT_EQ(count.size(), 2u);
  EXPECT_GE(bp.m_pairBuffer.size(), 4u);
}

TEST(BroadPhase, ProxiesDestroyedBeforeTheUpdateMakeNoPairs) {
  B2DynamicTreeBroadPhase bp;
  int a = 0, b = 1, c = 2;
  bp.createProxy(box(0, 0, 1, 1), &a);
  Recorder r;
  bp.updatePairs(r);
  B2DynamicTreeNode* pb = bp.createProxy(box(0, 0, 1, 1), &b);
  // Creation put b in the move buffer, so destroying it must take it out again; otherwise the
  // update would query for a node that is no longer a proxy, and here it would overlap a.
  bp.destroyProxy(pb);
  B2DynamicTreeNode* pc = bp.createProxy(box(0, 0, 1, 1), &c);
  bp.moveProxy(pc, box(0.5, 0, 5, 1), B2Vec2(4, 0));
  bp.destroyProxy(pc);
  bp.updatePairs(r);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(bp.getProxyCount(), 1);

  // A move inside the fat box is not buffered.
  B2DynamicTreeNode* pd = bp.createProxy(box(10, 10, 11, 11), &b);
  // Drains the creation of the new proxy, so that the empty buffer below speaks for the move
  // alone. The fat box spans 9.9 to 11.1 in x and holds the new 10.05 to 11.05.
  bp.updatePairs(r);
  bp.moveProxy(pd, box(10.05, 10, 11.05, 11), B2Vec2(0.05, 0));
  EXPECT_TRUE(bp.m_moveBuffer.empty());
}

TEST(BroadPhase, FatBoxesSharingAnEdgeOverlap) {
  B2DynamicTreeBroadPhase bp;
  B2DynamicTreeNode* a = bp.createProxy(box(0, 0, 1, 1), nullptr);
  B2DynamicTreeNode* b = bp.createProxy(box(1.2, 0, 2, 1), nullptr);  // fat boxes meet at x = 1.1
  EXPECT_TRUE(bp.testOverlap(a, b));
  // The fat box starts at 1.3 - 0.1 = 1.2, past the other's end at 1.1.
  B2DynamicTreeNode* c = bp.createProxy(box(1.3, 0, 2, 1), nullptr);
  EXPECT_FALSE(bp.testOverlap(a, c));
  EXPECT_EQ(bp.getProxyCount(), 3);
}

TEST(BroadPhase, RandomMovesKeepPairsEqualToBruteForce) {
  // The receiver keeps reported pairs like a contact manager: it drops a pair
  // once the fat boxes part. After every update its set must equal the set
  // of all overlapping fat-box pairs.
  struct Manager : B2PairCallback {
    std::set<std::pair<int, int>> pairs;
    bool ordered = true;
    std::vector<B2DynamicTreeNode*>* proxies = nullptr;
    void addPair(void* a, void* b) override {
      int ia = *static_cast<int*>(a);
      int ib = *static_cast<int*>(b);
      if ((*proxies)[static_cast<size_t>(ia)]->id >= (*proxies)[static_cast<size_t>(ib)]->id) ordered = false;
      // Stored with the smaller index first, the form the brute-force set uses, and a set absorbs
      // repeated reports.
      pairs.insert({std::min(ia, ib), std::max(ia, ib)});
    }
  } manager;

  std::mt19937 rng(6);
  std::uniform_real_distribution<double> pos(-30, 30), size(0.2, 3), step(-1.5, 1.5);
  B2DynamicTreeBroadPhase bp;
  const int n = 200;
  std::vector<B2DynamicTreeNode*> proxies;
  // Sized once and never grown, because the proxies keep pointers to its elements as user data.
  std::vector<int> tags(n);
  std::vector<B2AABB> boxes;
  manager.proxies = &proxies;
  for (int i = 0; i < n; ++i) {
    double x = pos(rng), y = pos(rng);
    tags[static_cast<size_t>(i)] = i;
    boxes.push_back(box(x, y, x + size(rng), y + size(rng)));
    proxies.push_back(bp.createProxy(boxes.back(), &tags[static_cast<size_t>(i)]));
  }
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < n; ++i) {
      if (rng() % 3 != 0) continue;
      B2Vec2 d(step(rng), step(rng));
      B2AABB& b = boxes[static_cast<size_t>(i)];
      // Shifts the caller's own tight box, not the fat one, so sizes stay constant over the
      // rounds.
      b = box(b.lowerBound.x + d.x, b.lowerBound.y + d.y, b.upperBound.x + d.x, b.upperBound.y + d.y);
      bp.moveProxy(proxies[static_cast<size_t>(i)], b, d);
    }
    bp.updatePairs(manager);
    // The broad phase announces overlaps but not partings, so the receiver must drop parted pairs
    // itself. An overlap between two boxes that stayed put was reported in an earlier round and is
    // still in the set.
    std::erase_if(manager.pairs, [&](const std::pair<int, int>& p) {
      return !bp.testOverlap(proxies[static_cast<size_t>(p.first)], proxies[static_cast<size_t>(p.second)]);
    });
    std::set<std::pair<int, int>> brute;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (bp.getFatAABB(proxies[static_cast<size_t>(i)]).testOverlap(bp.getFatAABB(proxies[static_cast<size_t>(j)])))
          brute.insert({i, j});
    ASSERT_EQ(manager.pairs, brute) << "round " << round;
  }
  EXPECT_TRUE(manager.ordered);
  // Guards against passing with nearly empty sets.
  EXPECT_GT(manager.pairs.size(), 10u);
}
