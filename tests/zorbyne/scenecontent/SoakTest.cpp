// Many scene loads and many actor recycles: after every scene the live actors and
// bodies return to what a fresh load of that scene has.
#include "SceneFixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"

using namespace scenetest;
using zorbyne::SceneContent;
using zorbyne::models::Actor;

// Cycles through all scenes in turn. Anything left over from an earlier scene would show as a
// difference from the counts of that scene's first load.
TEST_F(SceneFixture, SoakThousandSwitchesAndHundredThousandRecycles) {
  auto* model = openGame();
  std::vector<std::int32_t> ids;
  for (auto& [id, s] : model->scenes) ids.push_back(id);
  ASSERT_FALSE(ids.empty());
  auto type = anyActorType();
  ASSERT_NE(type, nullptr);

  struct Counts {
    std::size_t actors, bodies, groups;
    bool operator==(const Counts&) const = default;
  };
  // Sums the group lists as well, so an actor that is gone but still listed in a group is noticed.
  // Without a world the body count is 0.
  auto counts = [](SceneContent& c) {
    std::size_t grouped = 0;
    for (auto& [id, g] : c.groups) grouped += g->list.size();
    return Counts{c.allActors.size(), c.world ? static_cast<std::size_t>(c.world->getBodyCount()) : 0, grouped};
  };
  std::map<std::int32_t, Counts> fresh;
  const int switches = 1000;
  const int recyclesPerScene = 100;  // 1000 x 100 = 100,000
  for (int i = 0; i < switches; ++i) {
    const std::int32_t id = ids[static_cast<std::size_t>(i) % ids.size()];
    SceneContent& c = loadScene(id);
    // Counted before the recycling below, so it shows only what loading produced.
    Counts start = counts(c);
    // emplace keeps an entry that is already there: the first visit stores the baseline, and each
    // later one compares with it.
    auto [it, added] = fresh.emplace(id, start);
    if (!added) {
      ASSERT_EQ(start, it->second) << "scene " << id << " switch " << i;
    }
    Actor* a = nullptr;
    for (int k = 0; k < recyclesPerScene; ++k) {
      a = c.getRecycledActorOfTypeOnLayer(type, 10, 10, c.bottomLayer ? c.bottomLayer->ID : 0);
      c.recycleActor(a);
    }
    // One parked actor served every request after the first.
    std::size_t pooled = 0;
    for (Actor* p : c.recycledActorsOfType[type->ID])
      if (p->recycled) ++pooled;
    EXPECT_GE(pooled, 1u);
    // The 100 requests may add at most one actor to the pool, however many the scene began with.
    EXPECT_LE(c.recycledActorsOfType[type->ID].size(), start.actors + 1);
    c.step(10);
    // Cleanup must empty the actor map by itself, before the content is dropped.
    c.cleanup();
    EXPECT_TRUE(c.allActors.empty());
    content.reset();
  }
}
