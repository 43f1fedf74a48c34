// Step time of the physics world on three scenes, side by side with Chipmunk2D
// (a different 2D engine, here only as a speed yardstick; Debian builds it with
// its debug checks on) on the same scenes:
//   pyramid  - a 20-row pyramid of boxes on a static ground;
//   churn    - 1,000 circles bouncing around without loss inside a box;
//   offscreen- 5,000 boxes on a long ground, the camera on a few of them. Ours
//              runs it without screen bounds here, so both engines step every
//              body (the game's worlds switch far bodies off).
// Both step at 0.01 s with 3 iterations. After a warm-up the two engines run in
// alternating blocks of steps, each timed by this thread's CPU clock, so a busy
// machine slows both alike. Reported: our time per step over Chipmunk's beside
// the goal (0.8 on pyramid and churn), our heap allocations per step beside the
// goal (0), and a checksum of every body's state after the run (the label), which
// a change meant to give the same results must leave as it is.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "support/measure/WorldChecksum.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The contact pool is over-aligned.
void* operator new(std::size_t n, std::align_val_t a) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align + (n ? 0 : align))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace box2D::dynamics;
using box2D::collision::B2AABB;
using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::common::math::B2Vec2;

constexpr double kDt = 0.01;
constexpr int kWarmup = 200;

enum Scene { kPyramid, kChurn, kOffscreen };

void allCollide() {
  static const B2ContactFilter::CollisionMap map(4, std::vector<bool>(4, true));
  B2ContactFilter::s_collisionMap = &map;
}

// --- our world ---

B2Body* ourBox(B2World& w, int type, double x, double y, double hx, double hy, double restitution = 0.0,
               double friction = 0.5) {
  B2BodyDef bd;
  bd.type = type;
  bd.position.set(x, y);
  bd.allowSleep = false;
  B2Body* b = w.createBody(bd);
  B2PolygonShape s;
  s.setAsBox(hx, hy);
  B2FixtureDef fd;
  fd.shape = &s;
  fd.density = 1.0;
  fd.friction = friction;
  fd.restitution = restitution;
  b->createFixture(fd);
  b->size.set(2 * hx, 2 * hy);
  b->origin.set(-hx, -hy);
  return b;
}

std::unique_ptr<B2World> ourScene(Scene scene, bool screenBounds) {
  allCollide();
  const double g = scene == kChurn ? 0.0 : 10.0;
  auto w = std::make_unique<B2World>(B2Vec2(0, g), false);
  B2AABB camera;
  camera.lowerBound.set(-1000, -1000);
  camera.upperBound.set(1000, 1000);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  switch (scene) {
    case kPyramid:
      ourBox(*w, B2Body::b2_staticBody, 0, 1, 40, 0.5);
      for (int row = 0; row < 20; ++row)
        for (int i = 0; i < 20 - row; ++i)
          ourBox(*w, B2Body::b2_dynamicBody, (i - (19 - row) / 2.0), -row - 0.0075 * (row + 1), 0.5, 0.5);
      break;
    case kChurn: {
      ourBox(*w, B2Body::b2_staticBody, 0, 20.5, 21, 0.5, 1.0, 0.0);
      ourBox(*w, B2Body::b2_staticBody, 0, -20.5, 21, 0.5, 1.0, 0.0);
      ourBox(*w, B2Body::b2_staticBody, 20.5, 0, 0.5, 21, 1.0, 0.0);
      ourBox(*w, B2Body::b2_staticBody, -20.5, 0, 0.5, 21, 1.0, 0.0);
      for (int i = 0; i < 1000; ++i) {
        B2BodyDef bd;
        bd.type = B2Body::b2_dynamicBody;
        bd.position.set((i % 32) * 1.2 - 18.6, (i / 32) * 1.2 - 18.6);
        bd.linearVelocity.set(10 * u(rng), 10 * u(rng));
        bd.allowSleep = false;
        B2Body* b = w->createBody(bd);
        B2CircleShape c(0.4);
        B2FixtureDef fd;
        fd.shape = &c;
        fd.density = 1.0;
        fd.friction = 0.0;
        fd.restitution = 1.0;
        b->createFixture(fd);
      }
      break;
    }
    case kOffscreen:
      camera.lowerBound.set(-25, -30);
      camera.upperBound.set(25, 5);
      ourBox(*w, B2Body::b2_staticBody, 0, 1, 2600, 0.5);
      for (int i = 0; i < 5000; ++i)
        ourBox(*w, B2Body::b2_dynamicBody, -2500 + i * 1.0 + 0.5, -0.5 - 0.0075, 0.45, 0.5);
      break;
  }
  if (screenBounds) w->setScreenBounds(camera);
  return w;
}

void ourStep(B2World& w) {
  w.step(kDt, 3, 3);
  w.clearForces();
}

// --- Chipmunk ---

struct CpScene {
  cpSpace* space = cpSpaceNew();
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  ~CpScene() {
    for (cpShape* s : shapes) {
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
    }
    for (cpBody* b : bodies) {
      cpSpaceRemoveBody(space, b);
      cpBodyFree(b);
    }
    cpSpaceFree(space);
  }
  void box(bool dynamic, double x, double y, double hx, double hy, double e = 0.0, double f = 0.5) {
    cpBody* b;
    if (dynamic) {
      const double m = 4 * hx * hy;
      b = cpSpaceAddBody(space, cpBodyNew(m, cpMomentForBox(m, 2 * hx, 2 * hy)));
      bodies.push_back(b);
    } else {
      b = cpSpaceGetStaticBody(space);
    }
    cpBodySetPosition(b, cpv(x, y));
    cpShape* s = cpSpaceAddShape(space, cpBoxShapeNew(b, 2 * hx, 2 * hy, 0.005));
    if (!dynamic) {
      // Static boxes share the space's static body: offset them instead.
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
      cpBB bb = cpBBNew(x - hx, y - hy, x + hx, y + hy);
      cpBodySetPosition(b, cpvzero);
      s = cpSpaceAddShape(space, cpBoxShapeNew2(b, bb, 0.005));
    }
    cpShapeSetElasticity(s, e);
    cpShapeSetFriction(s, f);
    shapes.push_back(s);
  }
};

std::unique_ptr<CpScene> theirScene(Scene scene) {
  auto s = std::make_unique<CpScene>();
  cpSpaceSetIterations(s->space, 3);
  cpSpaceSetGravity(s->space, cpv(0, scene == kChurn ? 0.0 : 10.0));
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  switch (scene) {
    case kPyramid:
      s->box(false, 0, 1, 40, 0.5);
      for (int row = 0; row < 20; ++row)
        for (int i = 0; i < 20 - row; ++i) s->box(true, (i - (19 - row) / 2.0), -row - 0.0075 * (row + 1), 0.5, 0.5);
      break;
    case kChurn:
      s->box(false, 0, 20.5, 21, 0.5, 1.0, 0.0);
      s->box(false, 0, -20.5, 21, 0.5, 1.0, 0.0);
      s->box(false, 20.5, 0, 0.5, 21, 1.0, 0.0);
      s->box(false, -20.5, 0, 0.5, 21, 1.0, 0.0);
      for (int i = 0; i < 1000; ++i) {
        const double m = 3.141592653589793 * 0.16;
        cpBody* b = cpSpaceAddBody(s->space, cpBodyNew(m, cpMomentForCircle(m, 0, 0.4, cpvzero)));
        cpBodySetPosition(b, cpv((i % 32) * 1.2 - 18.6, (i / 32) * 1.2 - 18.6));
        cpBodySetVelocity(b, cpv(10 * u(rng), 10 * u(rng)));
        s->bodies.push_back(b);
        cpShape* c = cpSpaceAddShape(s->space, cpCircleShapeNew(b, 0.4, cpvzero));
        cpShapeSetElasticity(c, 1.0);
        cpShapeSetFriction(c, 0.0);
        s->shapes.push_back(c);
      }
      break;
    case kOffscreen:
      s->box(false, 0, 1, 2600, 0.5);
      for (int i = 0; i < 5000; ++i) s->box(true, -2500 + i * 1.0 + 0.5, -0.5 - 0.0075, 0.45, 0.5);
      break;
  }
  return s;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr int kBlockSteps = 25;

void BM_Versus(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  auto ours = ourScene(scene, scene != kOffscreen);
  auto theirs = theirScene(scene);
  for (int i = 0; i < kWarmup; ++i) {
    ourStep(*ours);
    cpSpaceStep(theirs->space, kDt);
  }
  double oursSeconds = 0, theirsSeconds = 0;
  long allocations = 0, steps = 0, block = 0;
  for (auto _ : state) {
    double ourBlock = 0;
    // Alternate which engine goes first, so neither always runs on a warm cache.
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (block % 2 == 0)) {
        const long before = g_allocations.load();
        const double t0 = threadSeconds();
        for (int i = 0; i < kBlockSteps; ++i) ourStep(*ours);
        ourBlock = threadSeconds() - t0;
        allocations += g_allocations.load() - before;
      } else {
        const double t0 = threadSeconds();
        for (int i = 0; i < kBlockSteps; ++i) cpSpaceStep(theirs->space, kDt);
        theirsSeconds += threadSeconds() - t0;
      }
    }
    oursSeconds += ourBlock;
    steps += kBlockSteps;
    ++block;
    state.SetIterationTime(ourBlock);
  }
  const double n = static_cast<double>(steps);
  state.counters["ours_ms"] = 1e3 * oursSeconds / n;
  state.counters["chipmunk_ms"] = 1e3 * theirsSeconds / n;
  state.counters["vs_chipmunk"] = oursSeconds / theirsSeconds;
  if (scene != kOffscreen) state.counters["vs_chipmunk_goal"] = 0.8;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
  state.counters["allocs_per_step_goal"] = 0;
  state.counters["bodies"] = ours->getBodyCount();
  state.counters["contacts"] = ours->getContactCount();
  char label[64];
  std::snprintf(label, sizeof label, "checksum=%016llx",
                static_cast<unsigned long long>(testsupport::worldChecksum(*ours)));
  state.SetLabel(label);
}

BENCHMARK(BM_Versus)->ArgName("pyramid")->Arg(kPyramid)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Versus)->ArgName("churn")->Arg(kChurn)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Versus)
    ->ArgName("offscreen")
    ->Arg(kOffscreen)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
