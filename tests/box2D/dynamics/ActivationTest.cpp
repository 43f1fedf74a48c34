// Screen-bounds switching of the island pass, by body kind and flags.

#include <gtest/gtest.h>

#include "PhysicsKit.h"

using namespace kit;

namespace {

// One row of the table: the body's state before a single step, and what that step must leave
// behind.
struct Case {
  const char* name;
  int type;
  bool active, awake, alwaysActive, paused;
  double x;  // body origin; the box is (x - 0.5 .. x + 0.5) and bounds are 0..10
  bool activeAfter, awakeAfter;
  bool moved;  // solved in the pass
};

class Activation : public ::testing::TestWithParam<Case> {};

TEST_P(Activation, SwitchesByTheBoxAgainstTheBounds) {
  const Case c = GetParam();
  auto w = makeWorld(0, 10);
  B2AABB bounds;
  bounds.lowerBound.set(0, -10);
  bounds.upperBound.set(10, 10);
  w->setScreenBounds(bounds);
  B2Body* b = box(*w, c.type, c.x, 0, 0.5, 0.5);
  // The box given by origin and size covers the same square as the fixture: it starts half a unit
  // before the body and is 1 wide, so a body at x = -0.5 ends exactly on the lower bound 0.
  b->origin.set(-0.5, -0.5);
  b->size.set(1, 1);
  b->setAlwaysActive(c.alwaysActive);
  b->setPaused(c.paused);
  b->setActive(c.active);
  if (!c.awake) b->setAwake(false);
  steps(*w, 1);
  EXPECT_EQ(b->isActive(), c.activeAfter) << c.name;
  EXPECT_EQ(b->isAwake(), c.awakeAfter) << c.name;
  // The body starts at y = 0 under a gravity of 10, so y differs from 0 only if the step
  // integrated the body.
  EXPECT_EQ(b->getPosition().y != 0.0, c.moved) << c.name;
}

constexpr int D = B2Body::b2_dynamicBody;
constexpr int S = B2Body::b2_staticBody;

// Touching a bound counts as inside. An awake dynamic body outside is switched off and put to
// sleep, but a sleeping one keeps its active flag. Always-active bodies are not switched in either
// direction, so one that starts inactive stays so even inside the bounds. Paused and static bodies
// are switched on inside but not off outside, and they do not move.
INSTANTIATE_TEST_SUITE_P(Bodies, Activation,
                         ::testing::Values(
                             // name, type, active, awake, always, paused, x, active', awake', moved
                             Case{"inactive inside", D, false, false, false, false, 5, true, true, true},
                             Case{"inactive touching lower x", D, false, false, false, false, -0.5, true, true, true},
                             Case{"inactive outside", D, false, false, false, false, 20, false, false, false},
                             Case{"awake outside", D, true, true, false, false, 20, false, false, false},
                             Case{"box ending on lower x", D, true, true, false, false, -0.5, true, true, true},
                             Case{"asleep outside", D, true, false, false, false, 20, true, false, false},
                             Case{"always active, inactive, inside", D, false, true, true, false, 5, false, true,
                                  false},
                             Case{"always active outside", D, true, true, true, false, 20, true, true, true},
                             Case{"paused inactive inside", D, false, false, false, true, 5, true, true, false},
                             Case{"paused outside", D, true, true, false, true, 20, true, true, false},
                             Case{"static inactive inside", S, false, true, false, false, 5, true, true, false},
                             Case{"static outside", S, true, true, false, false, 20, true, true, false}));

TEST(Activation, PausedBodyJoinsTheIslandOfABodyTouchingIt) {
  auto w = makeWorld(0, 10);
  B2AABB bounds;
  bounds.lowerBound.set(-10, -10);
  bounds.upperBound.set(10, 10);
  w->setScreenBounds(bounds);
  B2Body* paused = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  paused->setPaused(true);
  // The upper box reaches down to -0.495 and the paused one up to -0.5, so they overlap by 0.005
  // and touch in the first step.
  B2Body* top = box(*w, B2Body::b2_dynamicBody, 0, -0.995, 0.5, 0.5);
  steps(*w, 1);
  // Alone it would not move (it seeds no island); through the touching
  // body's island it falls with it.
  EXPECT_GT(paused->getPosition().y, 0.0);
  // Index 0 belongs to the body that seeded the island; the paused body was added after it through
  // the contact.
  EXPECT_EQ(paused->m_islandIndex, 1);
  EXPECT_EQ(top->m_islandIndex, 0);
}

// Without screen bounds the switching is skipped altogether: a body far away stays active, and an
// inactive one is not revived.
TEST(Activation, NoBoundsSwitchNothing) {
  auto w = makeWorld(0, 10);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 500, 0, 0.5, 0.5);
  B2Body* off = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  off->setActive(false);
  steps(*w, 1);
  EXPECT_TRUE(b->isActive());
  EXPECT_FALSE(off->isActive());
}

}  // namespace
