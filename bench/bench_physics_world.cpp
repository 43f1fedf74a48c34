// Step time of the physics world on three scenes, against Chipmunk2D (a
// different 2D engine, here only as a speed yardstick) on the same scenes:
//   pyramid  - a 20-row pyramid of boxes on a static ground;
//   churn    - 1,000 circles bouncing around without loss inside a box;
//   offscreen- 5,000 boxes on a long ground, nearly all outside the camera
//              box (our world switches those off; Chipmunk steps them all).
// Both step at 0.01 s with 3 iterations. Each Chipmunk case runs first; the
// matching case of ours reports "vs_chipmunk" (our time / theirs) and the
// heap allocations per step once warmed up.
#include <benchmark/benchmark.h>

#include <chipmunk/chipmunk.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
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

// Seconds per step of the Chipmunk run of each scene.
std::map<int, double> g_theirs;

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

std::unique_ptr<B2World> ourScene(Scene scene) {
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
        for (int i = 0; i < 5000; ++i) ourBox(*w, B2Body::b2_dynamicBody, -2500 + i * 1.0 + 0.5, -0.5 - 0.0075, 0.45, 0.5);
        break;
    }
    w->setScreenBounds(camera);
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

void BM_Chipmunk(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    auto s = theirScene(scene);
    for (int i = 0; i < kWarmup; ++i) cpSpaceStep(s->space, kDt);
    long steps = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        cpSpaceStep(s->space, kDt);
        ++steps;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    g_theirs[scene] = seconds / static_cast<double>(steps);
    state.counters["step_ms"] = 1e3 * g_theirs[scene];
}

void BM_Ours(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    auto w = ourScene(scene);
    for (int i = 0; i < kWarmup; ++i) ourStep(*w);
    long steps = 0;
    const long allocBefore = g_allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ourStep(*w);
        ++steps;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double perStep = seconds / static_cast<double>(steps);
    state.counters["step_ms"] = 1e3 * perStep;
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - allocBefore) / static_cast<double>(steps);
    state.counters["bodies"] = w->getBodyCount();
    state.counters["contacts"] = w->getContactCount();
    if (g_theirs.count(scene)) state.counters["vs_chipmunk"] = perStep / g_theirs[scene];
}

BENCHMARK(BM_Chipmunk)->ArgName("pyramid")->Arg(kPyramid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->ArgName("pyramid")->Arg(kPyramid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Chipmunk)->ArgName("churn")->Arg(kChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->ArgName("churn")->Arg(kChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Chipmunk)->ArgName("offscreen")->Arg(kOffscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->ArgName("offscreen")->Arg(kOffscreen)->Unit(benchmark::kMicrosecond);

} // namespace
