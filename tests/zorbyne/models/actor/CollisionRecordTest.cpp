// Collision records and their points: the pools, clearing, the mirrored twin and
// the response table.
#include <gtest/gtest.h>

#include "zorbyne/models/actor/Collision.h"

namespace {

using zorbyne::models::actor::Collision;
using zorbyne::models::actor::CollisionPoint;

// The pools and the response table are static, so they are emptied on both sides of each test;
// otherwise a recycled object could turn up in another one.
struct Records : ::testing::Test {
  void SetUp() override {
    Collision::resetStatics();
    CollisionPoint::resetStatics();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(Records, PoolsHandBackTheSameObjectsCleared) {
  auto fresh = Collision::get();
  EXPECT_TRUE(fresh->points->empty());
  EXPECT_TRUE(fresh->bounds.isEmpty());
  fresh->thisFromTop = true;
  // A set flag and a held point make the record dirty, so the checks below show that it was
  // cleaned on its way through the pool.
  fresh->points->push_back(CollisionPoint::get(1, 2, 0, 1));
  Collision::recycle(fresh);
  auto again = Collision::get();
  // Shared pointers compare by address, so this proves reuse and not just equal contents.
  EXPECT_EQ(again, fresh);
  EXPECT_FALSE(again->thisFromTop);
  EXPECT_TRUE(again->points->empty());

  auto p = CollisionPoint::get(1, 2, 3, 4);
  CollisionPoint::free(p);
  auto q = CollisionPoint::get(5, 6, 7, 8);
  EXPECT_EQ(q, p);
  EXPECT_EQ(q->x, 5);
  EXPECT_EQ(q->normalY, 8);
}

TEST_F(Records, ClearKeepsTheGroups) {
  Collision c;
  c.groupA = 4;
  c.groupB = 7;
  c.solidCollision = c.remove = c.useBounds = c.otherFromLeft = true;
  c.clear();
  EXPECT_EQ(c.groupA, 4);
  EXPECT_EQ(c.groupB, 7);
  EXPECT_FALSE(c.solidCollision || c.remove || c.useBounds || c.otherFromLeft);
}

TEST_F(Records, TheTwinMirrorsSidesSharesPointsAndKeepsItsOwnBounds) {
  auto a = std::make_shared<Collision>();
  auto b = std::make_shared<Collision>();
  a->thisFromBottom = a->thisCollidedWithTerrain = true;
  a->otherFromTop = a->otherCollidedWithActor = true;
  a->useBounds = true;
  a->groupA = 3;
  a->groupB = 1;
  a->points->push_back(CollisionPoint::get(1, 1, 0, 1));
  b->bounds = {1, 2, 3, 4};
  b->remove = true;
  // What is "this" for a becomes "other" for b. The bounds and the remove mark stay b's own, while
  // useBounds is copied.
  a->switchData(b);
  EXPECT_TRUE(b->otherFromBottom && b->otherCollidedWithTerrain && b->thisFromTop && b->thisCollidedWithActor);
  EXPECT_FALSE(b->thisFromBottom || b->otherFromTop);
  EXPECT_TRUE(b->useBounds);
  EXPECT_EQ(b->bounds, platform::geom::Rectangle(1, 2, 3, 4));
  EXPECT_TRUE(b->remove);
  // The groups are copied as they stand, not swapped like the sides.
  EXPECT_EQ(b->groupA, 3);
  EXPECT_EQ(b->groupB, 1);
  EXPECT_EQ(a->linked(), b);
  EXPECT_EQ(b->linked(), a);
  EXPECT_EQ(a->points, b->points);
  // Both twins hold the same list, so clearing one empties it for the other.
  b->clear();
  EXPECT_TRUE(a->points->empty());
  // Recycling one twin gives it its own list again.
  a->points->push_back(CollisionPoint::get(2, 2, 0, 1));
  Collision::recycle(b);
  EXPECT_EQ(a->points->size(), 1u);
  EXPECT_TRUE(b->points->empty());
}

TEST_F(Records, ResponsesGoBothWaysAndTheLastWins) {
  Collision::addResponse(5, 7, "sensor");
  ASSERT_NE(Collision::response(7, 5), nullptr);
  EXPECT_EQ(*Collision::response(7, 5), "sensor");
  Collision::addResponse(7, 5, "solid");
  EXPECT_EQ(*Collision::response(5, 7), "solid");
  // Two kinds of miss: 5 has responses but none with 6, and 9 has none at all.
  EXPECT_EQ(Collision::response(5, 6), nullptr);
  EXPECT_EQ(Collision::response(9, 5), nullptr);
}

}  // namespace
