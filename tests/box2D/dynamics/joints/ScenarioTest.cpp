// Whole-world scenes at the engine's settings (0.01 s steps, 3 velocity and 3
// position iterations, gravity 10 along +y). Expected values come from
// mechanics: periods, accelerations under bounded forces, static equilibrium.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "JointKit.h"

using namespace jkit;

namespace {

constexpr double kG = 10.0;

double discMass(double r, double density = 1.0) { return density * kPi * r * r; }
double discInertia(double r, double density = 1.0) { return 0.5 * discMass(r, density) * r * r; }

// Time between the first and the last of `periods` full swings, from the
// sign changes of the bob's sideways velocity (the turning points).
double measurePeriod(B2World& w, B2Body* bob, int periods) {
  double last = bob->getLinearVelocity().x;
  std::vector<double> turns;
  for (int i = 1; i < 5000 && static_cast<int>(turns.size()) < 2 * periods + 1; ++i) {
    steps(w, 1);
    const double v = bob->getLinearVelocity().x;
    if ((last < 0.0) != (v < 0.0) && v != 0.0) {
      // Linear interpolation of the crossing inside the step.
      turns.push_back((i - 1 + last / (last - v)) * kDt);
    }
    last = v;
  }
  if (static_cast<int>(turns.size()) < 2 * periods + 1) return 0.0;
  return (turns[2 * periods] - turns[0]) / periods;
}

TEST(JointScenario, PendulumsSwingWithTheirPeriod) {
  const double theta0 = 0.1;
  const double amplitude = 1.0 + theta0 * theta0 / 16.0;  // finite-swing correction
  {
    // A small bob on a rod anchored at its centre: a simple pendulum.
    const double L = 2.0;
    auto w = makeWorld();
    B2Body* g = ground(*w);
    B2Body* bob = disc(*w, B2Body::b2_dynamicBody, L * std::sin(theta0), L * std::cos(theta0), 0.05);
    B2DistanceJointDef def;
    def.initialize(g, bob, B2Vec2(0, 0), bob->getWorldCenter());
    w->createJoint(def);
    const double expected = 2 * kPi * std::sqrt(L / kG) * amplitude;
    EXPECT_NEAR(measurePeriod(*w, bob, 5), expected, 0.005 * expected);
  }
  {
    // A disc hinged 2 units from its centre: a physical pendulum,
    // T = 2 pi sqrt(I_pivot / (m g d)) with I_pivot = m r^2 / 2 + m d^2.
    const double r = 0.5, d = 2.0;
    auto w = makeWorld();
    B2Body* g = ground(*w);
    B2Body* bob = disc(*w, B2Body::b2_dynamicBody, d * std::sin(theta0), d * std::cos(theta0), r);
    B2RevoluteJointDef def;
    def.initialize(g, bob, B2Vec2(0, 0));
    w->createJoint(def);
    const double expected = 2 * kPi * std::sqrt((r * r / 2 + d * d) / (kG * d)) * amplitude;
    EXPECT_NEAR(measurePeriod(*w, bob, 5), expected, 0.005 * expected);
  }
}

TEST(JointScenario, TenLinkHingeChainKeepsItsLength) {
  auto w = makeWorld();
  B2Body* g = ground(*w);
  std::vector<B2Body*> links;
  std::vector<B2Joint*> hinges;
  B2Body* prev = g;
  for (int i = 0; i < 10; ++i) {
    B2Body* link = box(*w, B2Body::b2_dynamicBody, 0.5 + i, 0.0, 0.5, 0.1);
    B2RevoluteJointDef def;
    def.initialize(prev, link, B2Vec2(i, 0.0));
    hinges.push_back(w->createJoint(def));
    links.push_back(link);
    prev = link;
  }
  double worstGap = 0.0;
  double longest = 0.0;
  for (int n = 0; n < 500; ++n) {
    steps(*w, 1);
    for (B2Joint* h : hinges) worstGap = std::max(worstGap, dist(h->getAnchorA(), h->getAnchorB()));
    longest = std::max(longest, dist(B2Vec2(0, 0), links.back()->getWorldPoint(B2Vec2(0.5, 0))));
    for (B2Body* l : links) ASSERT_TRUE(finite(l));
  }
  // While the chain whips down, every hinge stays closed to within 2% of a
  // link, and the whole chain never stretches by more than 1% of its length.
  EXPECT_LT(worstGap, 0.02);
  EXPECT_LT(longest, 10.0 * 1.01);
  // It swung down: the free end is well below the pivot.
  EXPECT_GT(links.back()->getWorldPoint(B2Vec2(0.5, 0)).y, 5.0);
}

TEST(JointScenario, HingedBulletStopsAtAWallInContinuousSubSteps) {
  auto w = makeWorld(0.0, 10.0, true);
  w->setContinuousPhysics(true);
  B2Body* g = ground(*w);
  B2Body* wall = box(*w, B2Body::b2_staticBody, 0.0, 4.0, 0.02, 1.0);
  // A heavy bob on a 4-unit hinge arm swings from the horizontal into a
  // thin wall at the bottom of its arc at over 30 units/s: more than the
  // wall and the bob together (0.24) per step, so only the sub-steps stop it.
  B2Body* bob = disc(*w, B2Body::b2_dynamicBody, -4.0, 0.0, 0.1, 10.0);
  bob->setBullet(true);
  bob->setLinearVelocity(B2Vec2(0.0, 30.0));
  B2RevoluteJointDef def;
  def.initialize(g, bob, B2Vec2(0, 0));
  auto* hinge = make<B2RevoluteJoint>(*w, def);
  double worstGap = 0.0, furthest = -10.0;
  for (int n = 0; n < 200; ++n) {
    steps(*w, 1);
    ASSERT_TRUE(finite(bob));
    worstGap = std::max(worstGap, dist(hinge->getAnchorA(), hinge->getAnchorB()));
    furthest = std::max(furthest, bob->getPosition().x);
  }
  EXPECT_LT(worstGap, 0.01);
  // The bob never passes the wall's face (at -0.02, less the two skins).
  EXPECT_LT(furthest, -0.02 - 0.1 + 2 * kLinearSlop);
  (void)wall;
}

TEST(JointScenario, RevoluteLimitStopsAFallingBar) {
  auto w = makeWorld();
  B2Body* g = ground(*w);
  B2Body* bar = box(*w, B2Body::b2_dynamicBody, 1.0, 0.0, 1.0, 0.1);
  B2RevoluteJointDef def;
  def.initialize(g, bar, B2Vec2(0, 0));
  def.enableLimit = true;
  def.lowerAngle = -kPi / 4;
  def.upperAngle = kPi / 4;
  auto* j = make<B2RevoluteJoint>(*w, def);
  double highest = 0.0;
  for (int n = 0; n < 300; ++n) {
    steps(*w, 1);
    highest = std::max(highest, j->getJointAngle());
  }
  // Gravity turns the bar towards +angle; the limit holds it there, letting
  // it past by no more than the angular slop.
  EXPECT_LE(highest, kPi / 4 + kAngularSlop);
  EXPECT_NEAR(j->getJointAngle(), kPi / 4, kAngularSlop);
  EXPECT_NEAR(j->getJointSpeed(), 0.0, 1e-3);
  EXPECT_LT(dist(j->getAnchorA(), j->getAnchorB()), kLinearSlop);
}

TEST(JointScenario, RevoluteMotorReachesItsSpeedUnderItsTorque) {
  const double r = 0.5;
  auto w = makeWorld(0, 0);
  B2Body* g = ground(*w);
  B2Body* wheel = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
  B2RevoluteJointDef def;
  def.initialize(g, wheel, B2Vec2(0, 0));
  def.enableMotor = true;
  def.motorSpeed = 3.0;
  def.maxMotorTorque = 0.5;
  auto* j = make<B2RevoluteJoint>(*w, def);
  // Torque-bound: w grows by tau dt / I every step.
  const double perStep = 0.5 * kDt / discInertia(r);
  steps(*w, 10);
  EXPECT_NEAR(wheel->getAngularVelocity(), 10 * perStep, 1e-9);
  // Then it holds the target speed.
  steps(*w, 200);
  EXPECT_NEAR(j->getJointSpeed(), 3.0, 1e-9);
  EXPECT_NEAR(wheel->getPosition().x, 0.0, 1e-9);
}

// Sliding joints: motor to the limit along x, gravity across the axis.
template <class Def, class Joint>
void checkSlider(bool turns) {
  const double r = 0.5;
  auto w = makeWorld();
  B2Body* g = ground(*w);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
  Def def;
  def.initialize(g, b, B2Vec2(0, 0), B2Vec2(1, 0));
  def.enableMotor = true;
  def.motorSpeed = 2.0;
  def.maxMotorForce = 1.0;
  def.enableLimit = true;
  def.lowerTranslation = -1.0;
  def.upperTranslation = 1.5;
  auto* j = make<Joint>(*w, def);
  // Force-bound: v grows by F dt / m every step.
  steps(*w, 10);
  EXPECT_NEAR(j->getJointSpeed(), 10 * 1.0 * kDt / discMass(r), 1e-9);
  double furthest = 0.0, sag = 0.0;
  for (int n = 0; n < 300; ++n) {
    steps(*w, 1);
    furthest = std::max(furthest, j->getJointTranslation());
    sag = std::max(sag, std::fabs(b->getPosition().y));
  }
  EXPECT_LE(furthest, 1.5 + kLinearSlop);
  EXPECT_NEAR(j->getJointTranslation(), 1.5, kLinearSlop);
  EXPECT_LE(sag, kLinearSlop);
  if (!turns) {
    EXPECT_NEAR(b->getAngle(), 0.0, kAngularSlop);
  }
  // Reversed, the motor reaches its speed and carries it to the lower limit.
  j->setMotorSpeed(-2.0);
  j->setMaxMotorForce(1000.0);
  steps(*w, 2);
  EXPECT_NEAR(j->getJointSpeed(), -2.0, 1e-6);
  steps(*w, 200);
  // It arrives fast; the position pass leaves it up to the slop beyond.
  EXPECT_NEAR(j->getJointTranslation(), -1.0, kLinearSlop + 1e-6);
}

TEST(JointScenario, PrismaticMotorAndLimits) { checkSlider<B2PrismaticJointDef, B2PrismaticJoint>(false); }

TEST(JointScenario, LineMotorAndLimits) { checkSlider<B2LineJointDef, B2LineJoint>(true); }

TEST(JointScenario, LineLetsTheBodyTurnWhilePrismaticHoldsIt) {
  for (int kind = 0; kind < 2; ++kind) {
    auto w = makeWorld(0, 0);
    B2Body* g = ground(*w);
    B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
    b->setAngularVelocity(1.0);
    if (kind == 0) {
      B2PrismaticJointDef def;
      def.initialize(g, b, B2Vec2(0, 0), B2Vec2(1, 0));
      w->createJoint(def);
    } else {
      B2LineJointDef def;
      def.initialize(g, b, B2Vec2(0, 0), B2Vec2(1, 0));
      w->createJoint(def);
    }
    steps(*w, 100);
    // The line joint lets it spin freely about its anchor at the centre.
    EXPECT_NEAR(b->getAngle(), kind == 0 ? 0.0 : 1.0, 1e-9);
  }
}

TEST(JointScenario, WeldHoldsACantileverAndCarriesItsWeight) {
  auto w = makeWorld();
  B2Body* g = ground(*w);
  B2Body* beam = box(*w, B2Body::b2_dynamicBody, 1.0, 0.0, 1.0, 0.1);
  B2WeldJointDef def;
  def.initialize(g, beam, B2Vec2(0, 0));
  auto* j = make<B2WeldJoint>(*w, def);
  double worstAngle = 0.0, worstGap = 0.0;
  for (int n = 0; n < 200; ++n) {
    steps(*w, 1);
    worstAngle = std::max(worstAngle, std::fabs(beam->getAngle()));
    worstGap = std::max(worstGap, dist(j->getAnchorA(), j->getAnchorB()));
  }
  EXPECT_LT(worstAngle, kAngularSlop);
  EXPECT_LT(worstGap, kLinearSlop);
  // Static equilibrium: the joint carries the weight m g and its moment
  // m g * 1 about the anchor.
  const double m = 2.0 * 0.2;
  EXPECT_NEAR(j->getReactionForce(1.0 / kDt).y, -m * kG, 0.01 * m * kG);
  EXPECT_NEAR(j->getReactionForce(1.0 / kDt).x, 0.0, 1e-6);
  EXPECT_NEAR(std::fabs(j->getReactionTorque(1.0 / kDt)), m * kG * 1.0, 0.01 * m * kG);
}

TEST(JointScenario, FrictionJointBrakesAtItsForceAndTorque) {
  const double r = 0.5;
  auto w = makeWorld(0, 0);
  B2Body* g = ground(*w);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
  B2FrictionJointDef def;
  def.initialize(g, b, B2Vec2(0, 0));
  def.maxForce = 1.0;
  def.maxTorque = 0.2;
  w->createJoint(def);
  b->setLinearVelocity(B2Vec2(3.0, 0.0));
  b->setAngularVelocity(4.0);
  const double dv = 1.0 * kDt / discMass(r);
  const double dw = 0.2 * kDt / discInertia(r);
  steps(*w, 20);
  EXPECT_NEAR(b->getLinearVelocity().x, 3.0 - 20 * dv, 1e-9);
  EXPECT_NEAR(b->getAngularVelocity(), 4.0 - 20 * dw, 1e-9);
  EXPECT_NEAR(b->getLinearVelocity().y, 0.0, 1e-12);
  // Once stopped, it stays stopped: friction never pushes back.
  steps(*w, 1000);
  EXPECT_NEAR(b->getLinearVelocity().x, 0.0, 1e-9);
  EXPECT_NEAR(b->getAngularVelocity(), 0.0, 1e-9);
  EXPECT_GT(b->getPosition().x, 0.0);
}

TEST(JointScenario, MouseJointPullsToItsTarget) {
  const double r = 0.5;
  const double m = discMass(r);
  {
    auto w = makeWorld(0, 0);
    B2Body* g = ground(*w);
    B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
    B2MouseJointDef def;
    def.bodyA = g;
    def.bodyB = b;
    def.target.set(0, 0);
    def.maxForce = 1000.0 * m;
    auto* j = make<B2MouseJoint>(*w, def);
    j->setTarget(B2Vec2(2, 0));
    double peak = 0.0;
    for (int n = 0; n < 100; ++n) {
      steps(*w, 1);
      peak = std::max(peak, b->getPosition().x);
    }
    // A spring of 5 Hz at damping ratio 0.7 overshoots by at most
    // exp(-pi 0.7 / sqrt(1 - 0.49)) = 4.6% and settles well within 1 s.
    EXPECT_LE(peak, 2.0 * (1.0 + 0.046));
    EXPECT_NEAR(b->getPosition().x, 2.0, 0.01);
    EXPECT_NEAR(dist(j->getAnchorB(), j->getTarget()), 0.0, 0.01);
  }
  {
    // A weak joint accelerates its body by at most F / m.
    auto w = makeWorld(0, 0);
    B2Body* g = ground(*w);
    B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
    B2MouseJointDef def;
    def.bodyA = g;
    def.bodyB = b;
    def.maxForce = 1.0 * m;
    auto* j = make<B2MouseJoint>(*w, def);
    j->setTarget(B2Vec2(100, 0));
    steps(*w, 10);
    EXPECT_NEAR(b->getLinearVelocity().x, 10 * 1.0 * kDt, 1e-9);
  }
  {
    // Holding a body against gravity, the spring sags by g / omega^2.
    auto w = makeWorld();
    B2Body* g = ground(*w);
    B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, r);
    B2MouseJointDef def;
    def.bodyA = g;
    def.bodyB = b;
    def.maxForce = 100.0 * m;
    w->createJoint(def);
    steps(*w, 200);
    const double omega = 2 * kPi * 5.0;
    EXPECT_NEAR(b->getPosition().y, kG / (omega * omega), 0.1 * kG / (omega * omega));
  }
}

TEST(JointScenario, PulleyKeepsItsRopeAndBalancesTheMasses) {
  struct Case {
    double ratio;
    double density1;
  } cases[] = {{1.0, 2.0}, {2.0, 3.0}};
  for (const Case& c : cases) {
    const double r = 0.25;
    auto w = makeWorld();
    B2Body* b1 = disc(*w, B2Body::b2_dynamicBody, -2, 5, r, c.density1);
    B2Body* b2 = disc(*w, B2Body::b2_dynamicBody, 2, 5, r, 1.0);
    B2PulleyJointDef def;
    def.initialize(b1, b2, B2Vec2(-2, 0), B2Vec2(2, 0), B2Vec2(-2, 5), B2Vec2(2, 5), c.ratio);
    auto* j = make<B2PulleyJoint>(*w, def);
    const double total = 5.0 + c.ratio * 5.0;
    // Rope length1 + k length2 = C: body 2 rises k times slower than body 1
    // falls and feels k times the rope's tension T, so
    // m1 a = m1 g - T and m2 a / k = k T - m2 g give
    // a = g (m1 - m2 / k) / (m1 + m2 / k^2).
    const double m1 = discMass(r, c.density1), m2 = discMass(r);
    const double k = c.ratio;
    const double a = kG * (m1 - m2 / k) / (m1 + m2 / (k * k));
    double longest = 0.0;
    for (int n = 0; n < 50; ++n) {
      steps(*w, 1);
      longest = std::max(longest, j->getLength1() + c.ratio * j->getLength2());
    }
    EXPECT_NEAR(b1->getLinearVelocity().y, 50 * a * kDt, 0.01 * 50 * a * kDt) << c.ratio;
    EXPECT_NEAR(b2->getLinearVelocity().y, -b1->getLinearVelocity().y / c.ratio, 1e-3) << c.ratio;
    EXPECT_LE(longest, total + kLinearSlop) << c.ratio;
    EXPECT_GT(j->getLength1() + c.ratio * j->getLength2(), total - kLinearSlop) << c.ratio;
  }
}

TEST(JointScenario, GearsKeepTheirRatio) {
  {
    // Two wheels: angle1 + 2 angle2 stays constant while a motor drives wheel 1.
    auto w = makeWorld();
    B2Body* g = ground(*w);
    B2Body* w1 = disc(*w, B2Body::b2_dynamicBody, 0, 0, 1.0);
    B2Body* w2 = disc(*w, B2Body::b2_dynamicBody, 3, 0, 0.5);
    B2RevoluteJointDef r1, r2;
    r1.initialize(g, w1, B2Vec2(0, 0));
    r1.enableMotor = true;
    r1.motorSpeed = 2.0;
    r1.maxMotorTorque = 1000.0;
    r2.initialize(g, w2, B2Vec2(3, 0));
    auto* h1 = make<B2RevoluteJoint>(*w, r1);
    auto* h2 = make<B2RevoluteJoint>(*w, r2);
    B2GearJointDef gd;
    gd.bodyA = w1;
    gd.bodyB = w2;
    gd.joint1 = h1;
    gd.joint2 = h2;
    gd.ratio = 2.0;
    w->createJoint(gd);
    double worst = 0.0;
    for (int n = 0; n < 100; ++n) {
      steps(*w, 1);
      worst = std::max(worst, std::fabs(h1->getJointAngle() + 2.0 * h2->getJointAngle()));
    }
    EXPECT_LT(worst, 1e-3);
    EXPECT_NEAR(h1->getJointSpeed(), 2.0, 1e-3);
    EXPECT_NEAR(h2->getJointSpeed(), -1.0, 1e-3);
    EXPECT_NEAR(h1->getJointAngle(), 2.0, 0.05);
  }
  {
    // Rack and pinion: turning the pinion by theta moves the rack by -theta / r.
    const double ratio = 0.5;
    auto w = makeWorld(0, 0);
    B2Body* g = ground(*w);
    B2Body* pinion = disc(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
    B2Body* rack = box(*w, B2Body::b2_dynamicBody, 0, 1, 2.0, 0.2);
    B2RevoluteJointDef rd;
    rd.initialize(g, pinion, B2Vec2(0, 0));
    rd.enableMotor = true;
    rd.motorSpeed = 1.0;
    rd.maxMotorTorque = 1000.0;
    B2PrismaticJointDef pd;
    pd.initialize(g, rack, B2Vec2(0, 1), B2Vec2(1, 0));
    auto* hinge = make<B2RevoluteJoint>(*w, rd);
    auto* slide = make<B2PrismaticJoint>(*w, pd);
    B2GearJointDef gd;
    gd.bodyA = pinion;
    gd.bodyB = rack;
    gd.joint1 = hinge;
    gd.joint2 = slide;
    gd.ratio = ratio;
    w->createJoint(gd);
    steps(*w, 100);
    EXPECT_GT(hinge->getJointAngle(), 0.9);
    EXPECT_NEAR(slide->getJointTranslation(), -hinge->getJointAngle() / ratio, 1e-3);
  }
}

}  // namespace
