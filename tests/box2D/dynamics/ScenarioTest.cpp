// Whole-world scenes at the engine's settings (0.01 s steps, 3 velocity and 3
// position iterations; lengths in physics units, 10 pixels each). Bounds come
// from mechanics and the stated constants, not from earlier runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "PhysicsKit.h"
#include "box2D/dynamics/joints/B2DistanceJointDef.h"
#include "box2D/dynamics/joints/B2RevoluteJointDef.h"
#include "support/measure/WorldChecksum.h"

using namespace kit;

namespace {

constexpr double kSlop = 0.005;      // linear slop
constexpr double kRadius = 0.005;    // skin radius of a polygon shape
constexpr double kMaxSpeed = 200.0;  // 2.0 units per 0.01 s step

TEST(Scenario, FreeFallFollowsTheSteppedClosedForm) {
  // v(n) = n g dt, and each step moves by the new velocity:
  // y(n) = g dt^2 n (n + 1) / 2.
  auto w = makeWorld(0.0, 10.0);
  B2Body* b = circle(*w, B2Body::b2_dynamicBody, 0.0, 0.0, 0.5);
  for (int n = 1; n <= 100; ++n) {
    steps(*w, 1);
    const double v = n * 10.0 * kDt;
    const double y = 10.0 * kDt * kDt * n * (n + 1) / 2.0;
    ASSERT_NEAR(b->getLinearVelocity().y, v, 1e-9) << n;
    ASSERT_NEAR(b->getPosition().y, y, 1e-9) << n;
  }
  EXPECT_EQ(b->getPosition().x, 0.0);
}

TEST(Scenario, SpeedIsCappedAtTwoUnitsPerStep) {
  auto w = makeWorld(0.0, 100.0);
  B2Body* b = circle(*w, B2Body::b2_dynamicBody, 0.0, 0.0, 0.5);
  steps(*w, 300);
  EXPECT_DOUBLE_EQ(b->getLinearVelocity().y, kMaxSpeed);
  const double y0 = b->getPosition().y;
  steps(*w, 1);
  EXPECT_NEAR(b->getPosition().y - y0, 2.0, 1e-9);
  // A sideways body keeps its direction under the cap.
  auto w2 = makeWorld(0.0, 0.0);
  B2Body* c = circle(*w2, B2Body::b2_dynamicBody, 0.0, 0.0, 0.5);
  c->setLinearVelocity(B2Vec2(300.0, 400.0));
  steps(*w2, 1);
  EXPECT_NEAR(c->getLinearVelocity().x, 120.0, 1e-9);
  EXPECT_NEAR(c->getLinearVelocity().y, 160.0, 1e-9);
}

// Resting gap between two polygon cores: the position solver leaves the two
// skins (2 * 0.005) touching or overlapping by at most the slop.
constexpr double kGapMin = 2 * kRadius - kSlop;
constexpr double kGapMax = 2 * kRadius;
constexpr double kGapMid = (kGapMin + kGapMax) / 2;
// Centre of a box of half height h resting on a surface at y = top (y down).
double restY(double top, double h) { return top - h - kGapMid; }

TEST(Scenario, BoxComesToRestOnStaticBox) {
  auto w = makeWorld();
  box(*w, B2Body::b2_staticBody, 0.0, 1.0, 5.0, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0.0, -1.0, 0.5, 0.5);
  steps(*w, 300);
  const double gap = (0.5 - 0.5) - b->getPosition().y;
  EXPECT_GE(gap, kGapMin - 1e-4);
  EXPECT_LE(gap, kGapMax + 1e-4);
  EXPECT_NEAR(b->getPosition().x, 0.0, 1e-6);
  EXPECT_NEAR(b->getAngle(), 0.0, 1e-6);
  EXPECT_LT(std::fabs(b->getLinearVelocity().y), 0.05);
  EXPECT_EQ(w->getContactCount(), 1);
}

TEST(Scenario, TenBoxColumnStandsForTenSeconds) {
  auto w = makeWorld();
  box(*w, B2Body::b2_staticBody, 0.0, 1.0, 10.0, 0.5);
  std::vector<B2Body*> column;
  for (int i = 0; i < 10; ++i) column.push_back(box(*w, B2Body::b2_dynamicBody, 0.0, -i - kGapMid * (i + 1), 0.5, 0.5));
  steps(*w, 1000);
  for (int i = 0; i < 10; ++i) {
    // Every box stays on the column's axis, upright, and in its place:
    // each of the i + 1 joints below it keeps its gap within the solver's
    // resting range.
    EXPECT_NEAR(column[i]->getPosition().x, 0.0, 0.01) << i;
    EXPECT_NEAR(column[i]->getAngle(), 0.0, 0.01) << i;
    EXPECT_NEAR(column[i]->getPosition().y, -i - kGapMid * (i + 1), (kGapMax - kGapMid) * (i + 1) + 1e-3) << i;
  }
}

TEST(Scenario, TwentyRowPyramidStandsForTenSeconds) {
  auto w = makeWorld();
  box(*w, B2Body::b2_staticBody, 0.0, 1.0, 40.0, 0.5);
  struct Placed {
    B2Body* b;
    double x, y;
  };
  std::vector<Placed> boxes;
  for (int row = 0; row < 20; ++row) {
    const int n = 20 - row;
    for (int i = 0; i < n; ++i) {
      const double x = (i - (n - 1) / 2.0) * 1.0;
      const double y = -row - kGapMid * (row + 1);
      boxes.push_back({box(*w, B2Body::b2_dynamicBody, x, y, 0.5, 0.5), x, y});
    }
  }
  ASSERT_EQ(boxes.size(), 210u);
  steps(*w, 1000);
  for (const Placed& p : boxes) {
    // Standing: no box has slid, tipped or sunk out of its place; the
    // pile only settles within the resting gaps of its joints.
    EXPECT_NEAR(p.b->getPosition().x, p.x, 0.05);
    EXPECT_NEAR(p.b->getPosition().y, p.y, 0.05);
    EXPECT_NEAR(p.b->getAngle(), 0.0, 0.02);
  }
}

TEST(Scenario, BoxSlidesToAStopOverTheFrictionDistance) {
  // d = v0^2 / (2 mu g) with mu = sqrt(0.5 * 0.5).
  auto w = makeWorld(0.0, 10.0);
  box(*w, B2Body::b2_staticBody, 0.0, 1.0, 50.0, 0.5, 0.0, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0.0, restY(0.5, 0.5), 0.5, 0.5, 1.0, 0.5);
  steps(*w, 20);  // settle
  const double x0 = b->getPosition().x;
  b->setLinearVelocity(B2Vec2(5.0, 0.0));
  steps(*w, 300);
  const double d = 25.0 / (2.0 * 0.5 * 10.0);
  EXPECT_NEAR(b->getPosition().x - x0, d, 0.05 * d);
  EXPECT_NEAR(b->getLinearVelocity().x, 0.0, 1e-6);
}

struct Bounce {
  double speed;
  double restitution;
  double expected;  // rebound speed
};

class Restitution : public ::testing::TestWithParam<Bounce> {};

TEST_P(Restitution, ReboundFollowsTheVelocityThreshold) {
  const Bounce c = GetParam();
  auto w = makeWorld(0.0, 0.0);
  box(*w, B2Body::b2_staticBody, 0.0, 1.0, 5.0, 0.5, 0.0, 0.2, c.restitution);
  B2Body* ball = circle(*w, B2Body::b2_dynamicBody, 0.0, -0.1, 0.5, 1.0, 0.2, c.restitution);
  ball->setLinearVelocity(B2Vec2(0.0, c.speed));
  steps(*w, 100);
  EXPECT_NEAR(ball->getLinearVelocity().y, -c.expected, 1e-6);
  EXPECT_NEAR(ball->getLinearVelocity().x, 0.0, 1e-9);
}

// Restitution applies only to approach speeds above 1.0 (strictly).
INSTANTIATE_TEST_SUITE_P(Threshold, Restitution,
                         ::testing::Values(Bounce{5.0, 0.5, 2.5}, Bounce{1.2, 1.0, 1.2}, Bounce{0.9, 1.0, 0.0},
                                           Bounce{5.0, 0.0, 0.0}));

class Events : public B2ContactListener {
 public:
  void beginContact(B2Contact* c) override {
    log.push_back("begin");
    B2ContactListener::beginContact(c);
  }
  void endContact(B2Contact* c) override {
    log.push_back("end");
    B2ContactListener::endContact(c);
  }
  std::vector<std::string> log;
};

TEST(Scenario, SensorReportsBeginAndEndAndLetsBodiesPass) {
  auto w = makeWorld(0.0, 10.0);
  Events events;
  w->setContactListener(&events);
  Recorder sensorOwner("sensor"), ballOwner("ball");
  B2Body* s = body(*w, B2Body::b2_staticBody, 0.0, 2.0, &sensorOwner);
  boxFixture(s, 2.0, 0.5, 0.0, 0.2, 0.0, &sensorOwner, true);
  B2Body* ball = body(*w, B2Body::b2_dynamicBody, 0.0, 0.0, &ballOwner);
  circleFixture(ball, 0.25, 1.0, 0.2, 0.0, &ballOwner);
  bool sawTouch = false;
  for (int i = 0; i < 200; ++i) {
    steps(*w, 1);
    if (ballOwner.contactCount == 1) sawTouch = true;
  }
  EXPECT_TRUE(sawTouch);
  EXPECT_EQ(events.log, (std::vector<std::string>{"begin", "end"}));
  // Free fall is untouched by the sensor: y(200) = g dt^2 * 200 * 201 / 2.
  EXPECT_NEAR(ball->getPosition().y, 10.0 * kDt * kDt * 200 * 201 / 2.0, 1e-9);
  EXPECT_EQ(ballOwner.contactCount, 0);
  EXPECT_EQ(sensorOwner.contactCount, 0);
}

// A flat chain of unit edges from x = -20 to 20 at y = 0, each edge knowing
// its neighbours.
void addChain(B2World& w, bool ghosts) {
  B2Body* ground = body(w, B2Body::b2_staticBody, 0.0, 0.0);
  for (int i = -20; i < 20; ++i) {
    B2EdgeShape edge(B2Vec2(i, 0.0), B2Vec2(i + 1.0, 0.0));
    if (ghosts) {
      edge.m_v0->set(i - 1.0, 0.0);
      edge.m_v3->set(i + 2.0, 0.0);
      edge.m_hasVertex0 = true;
      edge.m_hasVertex3 = true;
    }
    B2FixtureDef fd;
    fd.shape = &edge;
    fd.friction = 0.0;
    ground->createFixture(fd);
  }
}

TEST(Scenario, CircleAndBoxRunAlongAChainWithoutBumps) {
  // Fast, and slow enough that a box corner comes to rest just past a
  // joint, where an edge without neighbours would catch it.
  for (double speed : {10.0, 0.5}) {
    for (bool isBox : {false, true}) {
      auto w = makeWorld(0.0, 10.0);
      addChain(*w, true);
      B2Body* b = isBox ? box(*w, B2Body::b2_dynamicBody, -15.3, -0.5, 0.5, 0.5, 1.0, 0.0)
                        : circle(*w, B2Body::b2_dynamicBody, -15.3, -0.5, 0.5, 1.0, 0.0);
      b->setFixedRotation(true);
      steps(*w, 50);  // settle on the chain
      const double rest = b->getPosition().y;
      const double x0 = b->getPosition().x;
      b->setLinearVelocity(B2Vec2(speed, 0.0));
      double maxLift = 0.0;
      double maxVy = 0.0;
      const int n = static_cast<int>(25.0 / speed / kDt);
      for (int i = 0; i < n; ++i) {
        steps(*w, 1);
        maxLift = std::max(maxLift, rest - b->getPosition().y);
        maxVy = std::max(maxVy, std::fabs(b->getLinearVelocity().y));
      }
      // Crossed the joints at constant speed without being stopped or
      // thrown up.
      EXPECT_NEAR(b->getLinearVelocity().x, speed, 1e-6) << isBox << " " << speed;
      EXPECT_NEAR(b->getPosition().x - x0, speed * n * kDt, 1e-6) << isBox << " " << speed;
      EXPECT_LT(maxLift, kSlop) << isBox << " " << speed;
      EXPECT_LT(maxVy, 0.2) << isBox << " " << speed;
    }
  }
}

TEST(Scenario, FastCircleTunnelsWithoutContinuousCollisionOnly) {
  for (bool ccd : {false, true}) {
    auto w = makeWorld(0.0, 0.0);
    B2World::m_continuousPhysics = ccd;
    box(*w, B2Body::b2_staticBody, 0.0, 0.0, 0.05, 2.0);
    B2Body* ball = circle(*w, B2Body::b2_dynamicBody, -1.0, 0.0, 0.1);
    ball->setLinearVelocity(B2Vec2(150.0, 0.0));
    double maxX = -1.0;
    for (int i = 0; i < 20; ++i) {
      steps(*w, 1);
      maxX = std::max(maxX, ball->getPosition().x);
    }
    if (ccd) EXPECT_LT(maxX, -0.05 - 0.1 + kSlop) << "never past the wall's face";
    else EXPECT_GT(maxX, 0.05 + 0.1) << "passed through";
  }
  B2World::m_continuousPhysics = false;
}

TEST(Scenario, BodyLeavingTheCameraBoxIsDeactivatedAndComesBack) {
  auto w = makeWorld(0.0, 0.0);
  B2AABB bounds;
  bounds.lowerBound.set(0.0, 0.0);
  bounds.upperBound.set(10.0, 10.0);
  w->setScreenBounds(bounds);
  box(*w, B2Body::b2_staticBody, 5.0, 9.0, 0.5, 0.5);  // keeps one contact partner around
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 5.0, 5.0, 0.5, 0.5);
  b->size.set(1.0, 1.0);
  b->origin.set(-0.5, -0.5);
  b->setLinearVelocity(B2Vec2(100.0, 0.0));
  int steppedOut = -1;
  for (int i = 0; i < 20 && steppedOut < 0; ++i) {
    steps(*w, 1);
    if (!b->isActive()) steppedOut = i;
  }
  ASSERT_GE(steppedOut, 0);
  // Its box lies wholly right of x = 10, it sleeps with no velocity, and its
  // fixture has left the broad phase.
  EXPECT_GT(b->getPosition().x - 0.5, 10.0);
  EXPECT_FALSE(b->isAwake());
  EXPECT_EQ(b->getLinearVelocity().x, 0.0);
  EXPECT_EQ(b->getFixtureList()->m_proxy, nullptr);
  const double x = b->getPosition().x;
  steps(*w, 10);
  EXPECT_EQ(b->getPosition().x, x);
  EXPECT_FALSE(b->isActive());
  // The camera moves over it: it is switched on and solved again.
  w->getScreenBounds()->lowerBound.set(5.0, 0.0);
  w->getScreenBounds()->upperBound.set(25.0, 10.0);
  b->setLinearVelocity(B2Vec2(1.0, 0.0));  // asleep bodies drop it again
  steps(*w, 1);
  EXPECT_TRUE(b->isActive());
  EXPECT_TRUE(b->isAwake());
  EXPECT_NE(b->getFixtureList()->m_proxy, nullptr);
}

// --- exact replay ---
// The step is deterministic to the bit, and speed work on it must keep it so:
// these scenes are stepped and every body's state is compared with the bits
// the step gave when the table was written (hex floats, FNV-1a over all
// bodies). A change that reorders any arithmetic, pair or contact shows here.

struct Replay {
  const char* name;
  void (*build)(B2World&);
  int steps;
  bool continuous;
  int probe;           // a body looked at closely, by its place in the body list
  uint64_t hash;       // FNV-1a over every body's state, in body order
  double x, y, angle;  // the probe body
  double vx, vy, omega;
  int contacts;
};

void replayPyramid(B2World& w) {
  box(w, B2Body::b2_staticBody, 0.0, 1.0, 40.0, 0.5, 1.0, 0.5);
  for (int row = 0; row < 12; ++row)
    for (int i = 0; i < 12 - row; ++i)
      box(w, B2Body::b2_dynamicBody, i - (11 - row) / 2.0, -row - 0.0075 * (row + 1), 0.5, 0.5, 1.7, 0.5);
}

void replayChurn(B2World& w) {
  box(w, B2Body::b2_staticBody, 0.0, 10.5, 11.0, 0.5, 1.0, 0.0, 1.0);
  box(w, B2Body::b2_staticBody, 0.0, -10.5, 11.0, 0.5, 1.0, 0.0, 1.0);
  box(w, B2Body::b2_staticBody, 10.5, 0.0, 0.5, 11.0, 1.0, 0.0, 1.0);
  box(w, B2Body::b2_staticBody, -10.5, 0.0, 0.5, 11.0, 1.0, 0.0, 1.0);
  uint32_t seed = 7;
  auto next = [&seed]() {  // a fixed linear congruential sequence in [-1, 1)
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  };
  for (int i = 0; i < 240; ++i) {
    B2Body* b = circle(w, B2Body::b2_dynamicBody, (i % 16) * 1.2 - 9.0, (i / 16) * 1.2 - 9.0, 0.4, 1.0, 0.0, 1.0);
    b->setLinearVelocity(B2Vec2(10.0 * next(), 10.0 * next()));
  }
}

// Polygons of several shapes, circles, a chain of edges, joints, a sensor,
// sleeping and the camera box at once.
void replayMixed(B2World& w) {
  addChain(w, true);
  B2AABB bounds;
  bounds.lowerBound.set(-12.0, -30.0);
  bounds.upperBound.set(12.0, 5.0);
  w.setScreenBounds(bounds);
  B2Body* sensor = body(w, B2Body::b2_staticBody, 0.0, -3.0);
  boxFixture(sensor, 3.0, 0.5, 0.0, 0.2, 0.0, nullptr, true);
  for (int i = 0; i < 24; ++i) {
    const double x = (i % 8) * 1.7 - 6.0;
    const double y = -2.0 - (i / 8) * 2.5;
    B2Body* b = body(w, B2Body::b2_dynamicBody, x, y);
    b->setAngle(0.3 * i);
    if (i % 3 == 0) {
      circleFixture(b, 0.45, 1.0, 0.3, 0.2);
    } else if (i % 3 == 1) {
      boxFixture(b, 0.6, 0.3, 2.0, 0.6, 0.1);
    } else {
      B2PolygonShape tri;
      tri.setAsVector({B2Vec2(-0.5, 0.4), B2Vec2(0.6, 0.3), B2Vec2(0.0, -0.6)});
      B2FixtureDef fd;
      fd.shape = &tri;
      fd.density = 1.5;
      fd.friction = 0.4;
      b->createFixture(fd);
    }
    b->setSleepingAllowed(true);
  }
  // A pendulum on a revolute joint and two boxes on a distance joint.
  B2Body* pivot = box(w, B2Body::b2_staticBody, 9.0, -12.0, 0.1, 0.1);
  B2Body* bob = box(w, B2Body::b2_dynamicBody, 11.0, -12.0, 0.3, 0.3);
  box2D::dynamics::joints::B2RevoluteJointDef rj;
  rj.initialize(pivot, bob, B2Vec2(9.0, -12.0));
  w.createJoint(rj);
  B2Body* a = box(w, B2Body::b2_dynamicBody, -9.0, -6.0, 0.4, 0.4);
  B2Body* c = box(w, B2Body::b2_dynamicBody, -7.0, -7.0, 0.4, 0.4);
  box2D::dynamics::joints::B2DistanceJointDef dj;
  dj.initialize(a, c, B2Vec2(-9.0, -6.0), B2Vec2(-7.0, -7.0));
  w.createJoint(dj);
  // A bullet fired into the heap, and a body that leaves the camera box.
  B2Body* bullet = circle(w, B2Body::b2_dynamicBody, -11.0, -1.0, 0.1, 5.0);
  bullet->setBullet(true);
  bullet->setLinearVelocity(B2Vec2(120.0, 0.0));
  B2Body* leaver = box(w, B2Body::b2_dynamicBody, 10.0, -20.0, 0.5, 0.5);
  leaver->size.set(1.0, 1.0);
  leaver->origin.set(-0.5, -0.5);
  leaver->setLinearVelocity(B2Vec2(60.0, 0.0));
}

class ExactReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(ExactReplay, GivesTheRecordedBits) {
  const Replay& r = GetParam();
  auto w = makeWorld(0.0, r.build == replayChurn ? 0.0 : 10.0, r.build == replayMixed);
  B2World::m_continuousPhysics = r.continuous;
  r.build(*w);
  steps(*w, r.steps);
  B2World::m_continuousPhysics = false;
  B2Body* last = w->getBodyList();  // the list starts with the last-made body
  for (int i = 0; i < r.probe; ++i) last = last->getNext();
  char got[512];
  std::snprintf(got, sizeof got, "0x%016llxull, %a, %a, %a, %a, %a, %a, %d",
                static_cast<unsigned long long>(testsupport::worldChecksum(*w)), last->getPosition().x,
                last->getPosition().y, last->getAngle(), last->getLinearVelocity().x, last->getLinearVelocity().y,
                last->getAngularVelocity(), w->getContactCount());
  SCOPED_TRACE(got);
  EXPECT_EQ(last->getPosition().x, r.x);
  EXPECT_EQ(last->getPosition().y, r.y);
  EXPECT_EQ(last->getAngle(), r.angle);
  EXPECT_EQ(last->getLinearVelocity().x, r.vx);
  EXPECT_EQ(last->getLinearVelocity().y, r.vy);
  EXPECT_EQ(last->getAngularVelocity(), r.omega);
  EXPECT_EQ(w->getContactCount(), r.contacts);
  EXPECT_EQ(testsupport::worldChecksum(*w), r.hash);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ExactReplay,
    ::testing::Values(Replay{"pyramid", replayPyramid, 300, false, 0, 0xa104a2a2ebc666f7ull, -0x1.6aeee8be36e01p-10,
                             -0x1.62754cfd38a03p+3, 0x1.831348ceb79dbp-14, 0x1.8e0d356659b83p-14, 0x1.13acb1ad76986p-19,
                             0x1.4a1109473c0b3p-17, 210},
                      Replay{"churn", replayChurn, 300, false, 0, 0xd4cbac4de414f0acull, 0x1.84ab4234f471cp+1,
                             0x1.45ed032877c9bp+2, -0x1.af932d65a52a3p-40, 0x1.283939bd4ca36p+1, 0x1.cc6b3197140eep+2,
                             -0x1.c7faf9d1f04p-41, 421},
                      Replay{"mixed", replayMixed, 400, true, 4, 0xe598adb82605a928ull, 0x1.3609942981e2ep+3,
                             -0x1.43e9ee596841cp+3, 0x1.3821d69ca5bfcp+0, -0x1.52cb3212c0dbcp+2, 0x1.0ea7ee235062fp+1,
                             0x1.6cd259987b471p+1, 53}),
    [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

}  // namespace
