// Contacts: the factory's classes, order and pools; the contact manager's
// pair rules and list bookkeeping; the listener's keys, tables and regions.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "PhysicsKit.h"
#include "box2D/dynamics/contacts/B2EdgeAndCircleContact.h"
#include "box2D/dynamics/contacts/B2PolyAndEdgeContact.h"
#include "box2D/dynamics/contacts/B2ShapeContacts.h"

using namespace kit;
using namespace box2D::dynamics::contacts;

namespace {

// The edge lives only in this function, which works because createFixture copies the shape.
B2Fixture* edgeFixture(B2Body* b, B2Vec2 v1, B2Vec2 v2) {
  B2EdgeShape e(v1, v2);
  B2FixtureDef fd;
  fd.shape = &e;
  return b->createFixture(fd);
}

TEST(ContactFactory, PicksTheClassAndPutsTheExpectedShapeFirst) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Fixture* circleF = circleFixture(a, 0.5);
  B2Fixture* polyF = boxFixture(b, 0.5, 0.5);
  B2Fixture* edgeF = edgeFixture(b, B2Vec2(0, 0), B2Vec2(1, 0));
  B2Fixture* edgeF2 = edgeFixture(a, B2Vec2(0, 0), B2Vec2(1, 0));
  B2ContactFactory& f = w->m_contactManager.m_contactFactory;

  B2Contact* pc = f.create(circleF, polyF);
  EXPECT_NE(dynamic_cast<B2PolyAndCircleContact*>(pc), nullptr);
  EXPECT_EQ(pc->getFixtureA(), polyF);
  EXPECT_EQ(pc->getFixtureB(), circleF);
  B2Contact* ec = f.create(circleF, edgeF);
  EXPECT_NE(dynamic_cast<B2EdgeAndCircleContact*>(ec), nullptr);
  EXPECT_EQ(ec->getFixtureA(), edgeF);
  // Both argument orders must give the edge as fixture A, so the class can rely on which shape
  // comes first.
  for (auto [x, y] : {std::pair{polyF, edgeF2}, std::pair{edgeF2, polyF}}) {
    B2Contact* pe = f.create(x, y);
    EXPECT_NE(dynamic_cast<B2PolyAndEdgeContact*>(pe), nullptr);
    EXPECT_EQ(pe->getFixtureA(), edgeF2);
    EXPECT_EQ(pe->getFixtureB(), polyF);
  }
  // No contact class exists for two edges; callers must accept a null result.
  EXPECT_EQ(f.create(edgeF, edgeF2), nullptr);
  // Mirrored entries are the same register, so one pool serves a pair of shape types in either
  // order.
  EXPECT_EQ(f.m_registers[0][1], f.m_registers[1][0]);
  EXPECT_EQ(f.m_registers[0][2], f.m_registers[2][0]);
  EXPECT_EQ(f.m_registers[1][2], f.m_registers[2][1]);
  EXPECT_NE(f.m_registers[0][0], f.m_registers[1][1]);
}

TEST(ContactFactory, PoolsAreLastInFirstOutAndShareBothOrders) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Fixture* circleF = circleFixture(a, 0.5);
  B2Fixture* polyF = boxFixture(b, 0.5, 0.5);
  B2ContactFactory& f = w->m_contactManager.m_contactFactory;
  B2Contact* c1 = f.create(polyF, circleF);
  B2Contact* c2 = f.create(polyF, circleF);
  B2ContactRegister* reg = f.m_registers[1][0];
  f.destroy(c1);
  f.destroy(c2);
  EXPECT_EQ(reg->poolCount, 2);
  // c2 was returned last and so comes out first, even though the arguments are now swapped.
  EXPECT_EQ(f.create(circleF, polyF), c2);
  EXPECT_EQ(f.create(polyF, circleF), c1);
  EXPECT_EQ(reg->poolCount, 0);
  // The recycled contact was requested with the circle first, so it must have been set up again
  // with the polygon as fixture A.
  EXPECT_EQ(c2->getFixtureA(), polyF);
}

TEST(ContactFactory, DestroyWakesBothBodiesOnlyWhenTheManifoldHasPoints) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Fixture* fa = circleFixture(a, 0.5);
  B2Fixture* fb = circleFixture(b, 0.5);
  B2ContactFactory& f = w->m_contactManager.m_contactFactory;
  for (int points : {0, 1}) {
    B2Contact* c = f.create(fa, fb);
    // The point count is forced by hand, so waking depends on the manifold alone and not on any
    // real overlap.
    c->getManifold()->m_pointCount = points;
    // Both bodies are put to sleep again in each round, otherwise a wake from an earlier round
    // would hide the result.
    a->setAwake(false);
    b->setAwake(false);
    f.destroy(c);
    EXPECT_EQ(a->isAwake(), points > 0);
    EXPECT_EQ(b->isAwake(), points > 0);
  }
}

TEST(ContactManager, PairRulesMakeAtMostOneContact) {
  auto w = makeWorld(0, 0);
  B2ContactManager& cm = w->m_contactManager;
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* s1 = body(*w, B2Body::b2_staticBody, 0, 0);
  B2Body* s2 = body(*w, B2Body::b2_staticBody, 0, 0);
  B2Fixture* fa = circleFixture(a, 0.5);
  B2Fixture* fa2 = circleFixture(a, 0.5);
  B2Fixture* fs1 = boxFixture(s1, 0.5, 0.5);
  B2Fixture* fs2 = boxFixture(s2, 0.5, 0.5);
  cm.addPair(fa, fa2);   // one body
  cm.addPair(fs1, fs2);  // two static bodies
  EXPECT_EQ(w->getContactCount(), 0);
  cm.addPair(fa, fs1);
  // The same pair in reverse order must be recognised as existing, or each overlap could yield two
  // contacts.
  cm.addPair(fs1, fa);
  EXPECT_EQ(w->getContactCount(), 1);
  EXPECT_EQ(listLength(*w), 1);
  // Group -1 collides with nothing.
  fs2->groupID = -1;
  cm.addPair(fa, fs2);
  EXPECT_EQ(w->getContactCount(), 1);
  // Two edges: no contact class, no error.
  B2Body* e1 = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Fixture* fe1 = edgeFixture(e1, B2Vec2(0, 0), B2Vec2(1, 0));
  B2Fixture* fe2 = edgeFixture(s1, B2Vec2(0, 0), B2Vec2(1, 0));
  cm.addPair(fe1, fe2);
  EXPECT_EQ(w->getContactCount(), 1);
}

TEST(ContactManager, StepPairsNewFixturesBeforeTheNarrowPhase) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, 0.5, 0.5, 0.5);
  EXPECT_EQ(w->getContactCount(), 0);
  // Even a step of zero length pairs new fixtures and updates contacts, though nothing moves.
  w->step(0.0, kVel, kPos);
  ASSERT_EQ(w->getContactCount(), 1);
  EXPECT_TRUE(w->getContactList()->isTouching());
  (void)b;
}

TEST(ContactManager, SleepingPairsAreKeptAndPartingBoxesEndOnce) {
  auto w = makeWorld(0, 0);
  B2Body* g = box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.4, 0.5, 0.5);
  steps(*w, 1);
  ASSERT_EQ(w->getContactCount(), 1);
  ASSERT_TRUE(w->getContactList()->isTouching());
  // Both asleep: the contact is neither updated nor destroyed, even with
  // its shapes apart.
  g->setAwake(false);
  b->setAwake(false);
  // A copy is needed, as the next line overwrites the transform that getPosition reads.
  const B2Vec2 at = b->getPosition();
  // Writing the transform directly leaves the proxies where they were, so only the shapes are
  // apart.
  b->m_xf.position.set(0, -50);
  w->m_contactManager.collide();
  EXPECT_EQ(w->getContactCount(), 1);
  EXPECT_TRUE(w->getContactList()->isTouching());
  b->m_xf.position.setV(at);
  b->setAwake(true);
  b->setPosition(B2Vec2(0, -50));  // fixture boxes part
  int ends = 0;
  struct Count : B2ContactListener {
    int* n;
    // The base method is not called, so this listener counts events and does no other bookkeeping.
    void endContact(B2Contact*) override { ++*n; }
  } listener;
  listener.n = &ends;
  w->setContactListener(&listener);
  // The first step drops the contact; the second shows that its end is not reported again.
  steps(*w, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(w->getContactCount(), 0);
  EXPECT_EQ(w->getContactList(), nullptr);
}

TEST(ContactManager, CountEqualsListLengthAfterHeavyChurn) {
  auto w = makeWorld(0.0, 10.0);
  // The fixed seed makes the run repeatable, so a failing round can be reproduced with the same
  // standard library.
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  box(*w, B2Body::b2_staticBody, 0, 6, 8, 0.5);
  box(*w, B2Body::b2_staticBody, -8, 0, 0.5, 6);
  box(*w, B2Body::b2_staticBody, 8, 0, 0.5, 6);
  std::vector<B2Body*> live;
  bool touchingSeen = false;
  // A fatal assertion inside a lambda leaves only the lambda, hence the HasFatalFailure test in
  // the round loop.
  auto check = [&]() {
    ASSERT_EQ(w->getContactCount(), listLength(*w));
    int edges = 0;
    int touchingEdges = 0;
    for (B2Body* b = w->getBodyList(); b; b = b->getNext()) {
      int touching = 0;
      for (B2ContactEdge* e = b->getContactList(); e; e = e->next) {
        ++edges;
        touching += e->contact->isTouching() ? 1 : 0;
        ASSERT_TRUE(e->contact->m_fixtureA->getBody() == b || e->contact->m_fixtureB->getBody() == b);
      }
      // The island search skips the list of a body whose count is 0.
      ASSERT_EQ(b->m_touchingContactCount, touching);
      touchingEdges += touching;
    }
    // Each contact hangs in the lists of both its bodies, so the edges seen from all bodies add up
    // to twice the contact count.
    ASSERT_EQ(edges, 2 * w->getContactCount());
    touchingSeen = touchingSeen || touchingEdges > 0;
  };
  for (int round = 0; round < 300; ++round) {
    const double r = u(rng);
    // r is uniform from -1 to 1, so about 65% of rounds add a body, 10% destroy one, 5% switch one
    // on or off, 5% replace a fixture, and the rest only step. While fewer than 20 bodies live,
    // each round adds one.
    if (r < 0.3 || live.size() < 20) {
      B2Body* b = (u(rng) > 0) ? circle(*w, B2Body::b2_dynamicBody, 6 * u(rng), 4 * u(rng), 0.3 + 0.2 * u(rng))
                               : box(*w, B2Body::b2_dynamicBody, 6 * u(rng), 4 * u(rng), 0.4, 0.3);
      b->setLinearVelocity(B2Vec2(20 * u(rng), 20 * u(rng)));
      live.push_back(b);
    } else if (r < 0.5) {
      // (u + 1) / 2 lies from 0 to 1, so the index stays within the list. At least 20 bodies are
      // alive in this branch, so size - 1 cannot underflow.
      const size_t i = static_cast<size_t>((u(rng) + 1) / 2 * (live.size() - 1));
      w->destroyBody(live[i]);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (r < 0.6) {
      B2Body* b = live[static_cast<size_t>((u(rng) + 1) / 2 * (live.size() - 1))];
      b->setActive(!b->isActive());
    } else if (r < 0.7) {
      B2Body* b = live[static_cast<size_t>((u(rng) + 1) / 2 * (live.size() - 1))];
      if (b->getFixtureList()) b->DestroyFixture(b->getFixtureList());
      // The replacement comes right after the removal, so each body enters the step with a fixture
      // and the freed contacts are soon reused.
      circleFixture(b, 0.3);
    }
    steps(*w, 3);
    check();
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(w->getContactCount(), 0);
  // Guards against a run in which nothing ever touched, where the touching counts would match
  // trivially at zero.
  EXPECT_TRUE(touchingSeen);
}

// --- listener ---

class Log : public B2ContactListener {
 public:
  // Each override notes the event first and then calls the base class, so the normal key and table
  // handling still runs.
  void beginContact(B2Contact* c) override {
    log.push_back("begin");
    B2ContactListener::beginContact(c);
  }
  void endContact(B2Contact* c) override {
    log.push_back("end");
    B2ContactListener::endContact(c);
  }
  void preSolve(B2Contact* c, const box2D::collision::B2Manifold* m) override {
    log.push_back(c->isTouching() ? "pre:touching" : "pre:apart");
    B2ContactListener::preSolve(c, m);
  }
  std::vector<std::string> log;
};

TEST(ContactListener, BeginThenPreSolveOnEachUpdateThenEndThenPreSolve) {
  auto w = makeWorld(0, 0);
  Log log;
  w->setContactListener(&log);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 3, -1.4, 0.5, 0.5);
  steps(*w, 1);  // boxes apart: no contact yet
  EXPECT_TRUE(log.log.empty());
  b->setPosition(B2Vec2(0, -1.49));  // overlaps now; contact made at once
  steps(*w, 2);
  b->setPosition(B2Vec2(0, -1.7));  // fat boxes still overlap, shapes do not
  steps(*w, 1);
  // preSolve follows every update of a contact, including the one in which touching stops, and
  // there it comes after the end event. Code in preSolve therefore has to check isTouching.
  EXPECT_EQ(log.log, (std::vector<std::string>{"begin", "pre:touching", "pre:touching", "end", "pre:apart"}));
}

TEST(ContactListener, KeysRunOnAndATouchAfterABreakGetsANewKey) {
  auto w = makeWorld(0, 0);
  // The key counter is static and runs on across worlds, so it is reset to make the expected keys
  // predictable.
  B2ContactListener::KEY_LOCK = 0;
  Recorder ra("a"), rb("b");
  B2Body* g = body(*w, B2Body::b2_staticBody, 0, 0, &ra);
  boxFixture(g, 1, 1, 0, 0.2, 0, &ra);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, -1.49, &rb);
  boxFixture(b, 0.5, 0.5, 1, 0.2, 0, &rb);
  steps(*w, 1);
  B2Contact* c = w->getContactList();
  ASSERT_TRUE(c && c->isTouching());
  EXPECT_EQ(c->key, 0);
  // The contact took the counter's value 0, and the counter then moved on to 1.
  EXPECT_EQ(B2ContactListener::KEY_LOCK, 1);
  EXPECT_EQ(ra.contactCount, 1);
  EXPECT_EQ(rb.contactCount, 1);
  EXPECT_TRUE(ra.contacts.exists(0));
  // The gap is small enough for the proxies to keep overlapping, so the same contact object
  // survives and c stays usable below.
  b->setPosition(B2Vec2(0, -1.7));
  steps(*w, 1);
  EXPECT_FALSE(c->isTouching());
  EXPECT_EQ(ra.contactCount, 0);
  EXPECT_EQ(ra.contacts.size(), 0u);
  b->setPosition(B2Vec2(0, -1.49));
  steps(*w, 1);
  // The contact object is unchanged, but each new touch takes a fresh key, so tables indexed by
  // key see it as a new entry.
  EXPECT_EQ(c->key, 1);
  EXPECT_TRUE(rb.contacts.exists(1));
  // Ending twice changes the counts once.
  w->m_contactManager.m_contactListener->endContact(c);
  w->m_contactManager.m_contactListener->endContact(c);
  EXPECT_EQ(ra.contactCount, 0);
  EXPECT_EQ(rb.contactCount, 0);
}

TEST(ContactListener, KeyCounterWrapsAsA32BitInteger) {
  auto w = makeWorld(0, 0);
  B2ContactListener::KEY_LOCK = 2147483647;
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  steps(*w, 1);
  EXPECT_EQ(w->getContactList()->key, 2147483647);
  // The counter wraps to the lowest int. It is written as a subtraction because 2147483648 does
  // not fit in an int.
  EXPECT_EQ(B2ContactListener::KEY_LOCK, -2147483647 - 1);
}

// Builds a region and an actor touching it through one or two fixtures.
struct RegionScene {
  std::unique_ptr<B2World> w = makeWorld(0, 0);
  Recorder region{"region", B2ContactOwner::e_region};
  Recorder actor{"actor"};
  B2Body* rb = nullptr;
  B2Body* ab = nullptr;
  // The members are initialised before this body runs, so the world already exists. All the
  // circles sit at the region's centre, so after one step each has its own contact with the
  // region.
  explicit RegionScene(int actorFixtures) {
    rb = body(*w, B2Body::b2_staticBody, 0, 0, &region);
    boxFixture(rb, 2, 2, 0, 0.2, 0, &region, true);
    ab = body(*w, B2Body::b2_dynamicBody, 0, 0, &actor);
    for (int i = 0; i < actorFixtures; ++i) circleFixture(ab, 0.5, 1, 0.2, 0, &actor);
    steps(*w, 1);
  }
};

// Region contacts go into the actor's own region table and leave the ordinary contact counts of
// both sides at 0.
TEST(ContactListener, ActorEntersARegionWithoutCountingContacts) {
  RegionScene s(1);
  EXPECT_EQ(s.region.log, (std::vector<std::string>{"add:actor"}));
  EXPECT_EQ(s.actor.regionContacts.size(), 1u);
  EXPECT_EQ(s.actor.contactCount, 0);
  EXPECT_EQ(s.region.contactCount, 0);
  s.ab->setPosition(B2Vec2(10, 0));
  steps(*s.w, 1);
  EXPECT_EQ(s.region.log, (std::vector<std::string>{"add:actor", "remove:actor"}));
  EXPECT_EQ(s.actor.regionContacts.size(), 0u);
}

TEST(ContactListener, ActorLeavesARegionWhenItsLastFixtureDoes) {
  RegionScene s(2);
  EXPECT_EQ(s.actor.regionContacts.size(), 2u);
  B2ContactListener& l = *s.w->m_contactManager.m_contactListener;
  // Both contacts are fetched before either is ended, so the test does not depend on what ending
  // does to the list.
  B2Contact* first = s.ab->getContactList()->contact;
  B2Contact* second = s.ab->getContactList()->next->contact;
  l.endContact(first);
  // Membership belongs to the actor and not to the fixture: one of two contacts is still open, so
  // the actor stays.
  EXPECT_EQ(s.region.members.size(), 1u);
  l.endContact(second);
  EXPECT_TRUE(s.region.members.empty());
}

TEST(ContactListener, RecycledActorLeavesAtItsFirstEndedContact) {
  RegionScene s(2);
  // For a recycled owner the remaining contact is not waited for, so the first end already removes
  // it from the region.
  s.actor.recycled = true;
  s.w->m_contactManager.m_contactListener->endContact(s.ab->getContactList()->contact);
  EXPECT_TRUE(s.region.members.empty());
}

TEST(ContactListener, RegionWithTerrainOrRegionIsAnOrdinaryPair) {
  auto w = makeWorld(0, 0);
  Recorder region("region", B2ContactOwner::e_region), terrain("terrain", B2ContactOwner::e_terrain);
  B2Body* rb = body(*w, B2Body::b2_dynamicBody, 0, 0, &region);
  // The group is changed after creation but before the step, and pairs are formed in the step, so
  // the filter already sees groups 2 and 3.
  boxFixture(rb, 1, 1, 1, 0.2, 0, &region, true)->groupID = 2;
  B2Body* tb = body(*w, B2Body::b2_staticBody, 0, 0, &terrain);
  boxFixture(tb, 1, 1, 0, 0.2, 0, &terrain)->groupID = 3;
  steps(*w, 1);
  EXPECT_TRUE(region.log.empty());
  EXPECT_EQ(region.contactCount, 1);
  EXPECT_EQ(terrain.contactCount, 1);
}

TEST(ContactListener, EndingAContactThatNeverBeganLeavesOtherEntriesAlone) {
  // A new contact holds key 0, which the first touching contact of the run
  // also gets: ending the untouched one must not remove the other's entry.
  auto w = makeWorld(0, 0);
  B2ContactListener::KEY_LOCK = 0;
  Recorder a("a"), b("b"), c("c");
  B2Body* ab = body(*w, B2Body::b2_staticBody, 0, 0, &a);
  boxFixture(ab, 1, 1, 0, 0.2, 0, &a);
  B2Body* bb = body(*w, B2Body::b2_dynamicBody, 0, -1.49, &b);
  boxFixture(bb, 0.5, 0.5, 1, 0.2, 0, &b);
  steps(*w, 1);
  ASSERT_EQ(a.contacts.size(), 1u);
  ASSERT_TRUE(a.contacts.exists(0));
  // A second body whose fat box overlaps a's but whose shape does not.
  B2Body* cb = body(*w, B2Body::b2_dynamicBody, 1.55, 0, &c);
  boxFixture(cb, 0.5, 0.5, 1, 0.2, 0, &c);
  steps(*w, 1);
  B2Contact* untouched = nullptr;
  for (B2ContactEdge* e = cb->getContactList(); e; e = e->next) untouched = e->contact;
  ASSERT_NE(untouched, nullptr);
  ASSERT_FALSE(untouched->isTouching());
  // The key alone cannot tell this contact from the touching one, since both hold 0.
  ASSERT_EQ(untouched->key, 0);
  // The engine's actor removal ends every contact of the body.
  w->m_contactManager.m_contactListener->endContact(untouched);
  // Ending must check that the contact really began before it removes an entry by key.
  EXPECT_TRUE(a.contacts.exists(0));
  EXPECT_EQ(a.contactCount, 1);
  EXPECT_EQ(b.contactCount, 1);
}

TEST(ContactListener, SensorResponseDisablesTheContactButKeepsItsEvents) {
  auto w = makeWorld(0.0, 10.0);
  // Log passes preSolve on to the base class, so the rule takes effect although a derived listener
  // is installed.
  B2ContactListener::s_preSolveRule = [](B2Contact& c, const box2D::collision::B2Manifold&) { c.setEnabled(false); };
  Log log;
  w->setContactListener(&log);
  box(*w, B2Body::b2_staticBody, 0, 2, 3, 0.5);
  B2Body* ball = circle(*w, B2Body::b2_dynamicBody, 0, 0, 0.25);
  steps(*w, 200);
  // The rule is static, so it is cleared to keep it from disabling contacts in later tests.
  B2ContactListener::s_preSolveRule = nullptr;
  // The ball falls as if the floor were absent. Velocity is updated before position, so step k
  // adds k * g * dt * dt, and 200 steps add up to 200 * 201 / 2 = 20100 such terms.
  EXPECT_NEAR(ball->getPosition().y, 10.0 * kDt * kDt * 200 * 201 / 2.0, 1e-9);
  // Disabling the contact on each update must not restart it: one pass through the floor gives a
  // single begin and a single end.
  EXPECT_EQ(std::count(log.log.begin(), log.log.end(), "begin"), 1);
  EXPECT_EQ(std::count(log.log.begin(), log.log.end(), "end"), 1);
}

}  // namespace
