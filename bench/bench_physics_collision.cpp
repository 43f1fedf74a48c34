// Rates of the physics broad and narrow phase: dynamic-tree updates and
// queries over 10,000 moving proxies, broad-phase pair updates, and the
// polygon and circle collide routines.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "box2D/collision/B2Collision.h"
#include "box2D/collision/B2DynamicTree.h"
#include "box2D/collision/B2DynamicTreeBroadPhase.h"
#include "box2D/collision/B2TimeOfImpact.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"

using namespace box2D::collision;
using namespace box2D::collision::shapes;
using box2D::common::math::B2Transform;
using box2D::common::math::B2Vec2;

namespace {
constexpr int kProxies = 10000;
constexpr double kWorld = 400.0;  // about 25 proxies per 10 x 10 area

// The box is the tight one, not the tree's fattened copy, and the velocity is a displacement per
// step, with no time factor.
struct Mover {
  B2AABB box;
  B2Vec2 velocity;
};

// Takes a centre and half extents: makeBox(10, 20, 0.5, 1) spans (9.5, 19) to (10.5, 21).
B2AABB makeBox(double x, double y, double hw, double hh) {
  B2AABB b;
  b.lowerBound.set(x - hw, y - hh);
  b.upperBound.set(x + hw, y + hh);
  return b;
}

// The fixed seed gives every benchmark that builds a Scene the same starting boxes and velocities,
// so their figures compare from run to run.
struct Scene {
  std::vector<Mover> movers;
  std::mt19937 rng{12345};

  Scene() {
    std::uniform_real_distribution<double> pos(0, kWorld), half(0.2, 1.0), vel(-0.15, 0.15);
    for (int i = 0; i < kProxies; ++i)
      movers.push_back({makeBox(pos(rng), pos(rng), half(rng), half(rng)), B2Vec2(vel(rng), vel(rng))});
  }
  // One step of motion, bouncing at the walls.
  B2Vec2 step(Mover& m) {
    // The walls are tested with the velocity as it stood before the step, one axis at a time, so a
    // corner hit turns both components.
    B2Vec2 d = m.velocity;
    if (m.box.lowerBound.x + d.x < 0 || m.box.upperBound.x + d.x > kWorld) m.velocity.x = -m.velocity.x;
    if (m.box.lowerBound.y + d.y < 0 || m.box.upperBound.y + d.y > kWorld) m.velocity.y = -m.velocity.y;
    // Read again because a bounce may have flipped it. With the upper x at 399.95 and a velocity
    // of 0.1, 400.05 passes the wall, so the box moves by -0.1 to 399.85 in this same step.
    d = m.velocity;
    // Both corners shift by the same amount, which keeps the box's size; the returned displacement
    // is what moveProxy takes beside the new box.
    m.box.lowerBound.add(d);
    m.box.upperBound.add(d);
    return d;
  }
};

struct Count : QueryCallback {
  int64_t n = 0;
  // Returning true lets the query go on to the next overlap; false would end it at the first hit
  // and spoil the count.
  bool queryCallback(B2DynamicTreeNode*) override {
    ++n;
    return true;
  }
};

// Takes the pairs without creating contacts, so the timing holds pair finding alone. It ignores
// its arguments, which is why proxies can be made with null user data.
struct NullManager : B2PairCallback {
  int64_t n = 0;
  void addPair(void*, void*) override { ++n; }
};
}  // namespace

// Moves every proxy once per iteration.
static void BM_TreeUpdate10k(benchmark::State& state) {
  Scene scene;
  B2DynamicTree tree;
  std::vector<B2DynamicTreeNode*> proxies;
  // Proxy i belongs to mover i; the loops below pair the two lists by index.
  for (auto& m : scene.movers) proxies.push_back(tree.createProxy(m.box, nullptr));
  int64_t reinserted = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < proxies.size(); ++i) {
      B2Vec2 d = scene.step(scene.movers[i]);
      reinserted += tree.moveProxy(proxies[i], scene.movers[i].box, d) ? 1 : 0;
    }
  }
  state.SetItemsProcessed(state.iterations() * kProxies);
  state.counters["reinserted/step"] =
      benchmark::Counter(static_cast<double>(reinserted) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TreeUpdate10k)->Unit(benchmark::kMillisecond);

// Queries the fat box of every proxy once per iteration (the pair search).
static void BM_TreeQuery10k(benchmark::State& state) {
  Scene scene;
  B2DynamicTree tree;
  std::vector<B2DynamicTreeNode*> proxies;
  for (auto& m : scene.movers) proxies.push_back(tree.createProxy(m.box, nullptr));
  // Twenty untimed steps first, so the queries meet a tree reshaped by motion rather than one
  // fresh from insertion.
  for (int s = 0; s < 20; ++s)
    for (size_t i = 0; i < proxies.size(); ++i) {
      B2Vec2 d = scene.step(scene.movers[i]);
      tree.moveProxy(proxies[i], scene.movers[i].box, d);
    }
  // Runs on over all iterations, hence the division by iterations times proxies below: 25,000 hits
  // in one iteration make 2.5 per query. A proxy's own box is among its hits.
  Count count;
  for (auto _ : state) {
    for (auto* p : proxies) tree.query(count, tree.getFatAABB(p));
  }
  state.SetItemsProcessed(state.iterations() * kProxies);
  state.counters["hits/query"] =
      benchmark::Counter(static_cast<double>(count.n) / static_cast<double>(state.iterations() * kProxies));
}
BENCHMARK(BM_TreeQuery10k)->Unit(benchmark::kMillisecond);

// A world step's broad-phase work: move all proxies, then update the pairs.
static void BM_BroadPhaseStep10k(benchmark::State& state) {
  Scene scene;
  B2DynamicTreeBroadPhase bp;
  std::vector<B2DynamicTreeNode*> proxies;
  for (auto& m : scene.movers) proxies.push_back(bp.createProxy(m.box, nullptr));
  NullManager manager;
  // Clears the pairs of the newly created proxies before timing, so the first timed step isn't
  // charged for them.
  bp.updatePairs(manager);
  for (auto _ : state) {
    for (size_t i = 0; i < proxies.size(); ++i) {
      B2Vec2 d = scene.step(scene.movers[i]);
      bp.moveProxy(proxies[i], scene.movers[i].box, d);
    }
    // Has to follow the moves, since it searches for pairs around the proxies they have buffered.
    bp.updatePairs(manager);
  }
  state.SetItemsProcessed(state.iterations() * kProxies);
}
BENCHMARK(BM_BroadPhaseStep10k)->Unit(benchmark::kMillisecond);

static B2Transform at(double x, double y, double angle) {
  B2Transform t;
  t.position.set(x, y);
  t.R.set(angle);
  return t;
}

// Polygon pairs in contact: a box resting on a box and a tilted hexagon.
static void BM_CollidePolygons(benchmark::State& state) {
  B2PolygonShape box, hex;
  box.setAsBox(0.5, 0.5);
  std::vector<B2Vec2> hv;
  // Corners run counter-clockwise, as the polygon shape requires, 0.6 from the centre: i = 1 gives
  // about (0.3, 0.52).
  for (int i = 0; i < 6; ++i) hv.emplace_back(0.6 * std::cos(i * M_PI / 3), 0.6 * std::sin(i * M_PI / 3));
  hex.setAsVector(hv);
  std::vector<B2Transform> placements;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> off(-0.9, 0.9), ang(-M_PI, M_PI);
  // Heights run from 0.86 to 1.04 over a box whose top is at 0.5. The hexagon reaches down between
  // 0.52 and 0.6 depending on its tilt, so most placements overlap and the highest can just miss.
  for (int i = 0; i < 256; ++i) placements.push_back(at(off(rng), 0.95 + 0.1 * off(rng), ang(rng)));
  B2Transform id = at(0, 0, 0);
  B2Manifold m;
  int64_t points = 0;
  for (auto _ : state) {
    for (const auto& xf : placements) {
      B2Collision::collidePolygons(m, box, id, hex, xf);
      points += m.m_pointCount;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(placements.size()));
  // The 256 repeats the number of placements made above; change both together.
  state.counters["points/pair"] =
      benchmark::Counter(static_cast<double>(points) / static_cast<double>(state.iterations() * 256));
}
BENCHMARK(BM_CollidePolygons);

static void BM_CollidePolygonAndCircle(benchmark::State& state) {
  B2PolygonShape box;
  box.setAsBox(0.5, 0.5);
  B2CircleShape circle(0.3);
  std::vector<B2Transform> placements;
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> off(-0.9, 0.9);
  // Centres spread over a square wider than the box, so the circle of radius 0.3 meets faces and
  // corners, lies inside, or misses: at (0.9, 0.9) it is clear of the box.
  for (int i = 0; i < 256; ++i) placements.push_back(at(off(rng), off(rng), 0));
  B2Transform id = at(0, 0, 0.3);
  B2Manifold m;
  for (auto _ : state) {
    for (const auto& xf : placements) {
      B2Collision::collidePolygonAndCircle(m, box, id, circle, xf);
      benchmark::DoNotOptimize(m.m_pointCount);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(placements.size()));
}
BENCHMARK(BM_CollidePolygonAndCircle);

// Time of impact of a fast box against a thin wall.
static void BM_TimeOfImpact(benchmark::State& state) {
  B2PolygonShape box, wall;
  box.setAsBox(0.5, 0.5);
  wall.setAsBox(0.05, 2.0);
  B2TOIInput in;
  in.proxyA.set(box);
  in.proxyB.set(wall);
  // The sweep carries the box's centre 10 units along x in one step, while the wall is only 0.1
  // thick, so a test of the end positions alone could pass over it.
  in.sweepA->c0.set(-5, 0.3);
  in.sweepA->c.set(5, -0.2);
  in.sweepA->a = 0.4;
  in.tolerance = 0.005;
  for (auto _ : state) benchmark::DoNotOptimize(B2TimeOfImpact::timeOfImpact(in));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeOfImpact);
