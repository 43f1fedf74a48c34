// The skip (Z held, Enter pressed) puts the heroes on the exit door of every level the
// scene manager runs. From scene 99 to 249 each world's levels are skipped in turn, one
// game following the chain, and each skip lands on the scene the chain gives next; the
// levels that no world holds are skipped one by one, and those off the chain are
// finished all the same.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sources.h"
#include "scripts/flow/FlowTables.h"
#include "support/gamekit/GameKit.h"
#include "support/gamekit/LevelSkip.h"

namespace {

using gamekit::Game;
using scripts::flow::ChainEntry;
using scripts::flow::ChainStep;

constexpr std::int32_t FIRST = 99, LAST = 249;

struct Shipped {
  std::map<std::int32_t, gen::Json> scenes;
  std::map<std::string, std::int32_t> byName;
  Shipped() {
    for (const auto& s : gen::readSources(std::string(SKV_SOURCE_DIR) + "/content").scenes) {
      scenes[s.at("id")] = s;
      byName.emplace(s.at("name"), s.at("id"));
    }
  }
  bool has(std::int32_t id) const { return scenes.count(id) > 0; }
  std::string name(std::int32_t id) const { return scenes.at(id).at("name"); }
  bool hasManager(std::int32_t id) const {
    const gen::Json& scene = scenes.at(id);
    if (!scene.contains("snippets")) return false;
    for (const auto& s : scene.at("snippets"))
      if (s.at("id") == 236) return true;
    return false;
  }
  // A level has an exit door (598); the other scenes under the manager are ends of
  // their own (the demo's end scenes, the gravity scene).
  bool hasExitDoor(std::int32_t id) const {
    for (const auto& a : scenes.at(id).at("actors"))
      if (a.at("type") == 598) return true;
    return false;
  }
  std::int32_t idOf(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? 0 : it->second;
  }
};

const Shipped& shipped() {
  static const Shipped s;
  return s;
}

// The levels of a chain world in order: "<world>_1" by its name, then the chain's next
// four; the ones the game ships.
std::vector<std::int32_t> levelsOf(const scripts::flow::ChainWorld& world) {
  std::vector<std::int32_t> out;
  if (const std::int32_t first = shipped().idOf(std::string(world.world) + "_1")) out.push_back(first);
  for (std::int32_t next : world.next)
    if (shipped().has(next)) out.push_back(next);
  return out;
}

// Where the chain goes from the end of the scene of that name, outside a speedrun and
// without the five keys of the first part: a scene it does not name goes back to the
// hub of its part.
std::int32_t nextInChain(const std::string& name) {
  const ChainEntry e = scripts::flow::chainEntryFor(name);
  const std::int32_t hub = scripts::flow::hubOfPart(scripts::flow::gamePartOf(name));
  switch (e.kind) {
    case ChainEntry::Level: return shipped().has(e.next) ? e.next : hub;
    case ChainEntry::WorldEnd: return hub;
    case ChainEntry::Row:
      switch (e.row->step) {
        case ChainStep::EndingPart1: return 101;
        case ChainStep::BossExit: return 174;
        case ChainStep::EndingPart2: return 199;
        default: return e.row->target;
      }
    case ChainEntry::None: return hub;
  }
  return hub;
}

// Past the level's start (the carrier levels pin the hero to its carrier from 1010 ms
// on), Z held and Enter pressed as a player does it; the scene switched to within four
// seconds (0 for none), once its fade-in is over.
std::int32_t skip(Game& game) {
  game.run(1200);
  testsupport::pressSkipKeys(game);
  return testsupport::nextSwitch(game, 4000);
}

bool inRange(std::int32_t id) { return id >= FIRST && id <= LAST; }

// The worlds with a level in the range, by name.
std::vector<std::string> worldsInRange() {
  std::vector<std::string> out;
  for (const auto& w : scripts::flow::chainWorlds())
    for (std::int32_t id : levelsOf(w))
      if (inRange(id)) {
        out.push_back(w.world);
        break;
      }
  return out;
}

class SkipEachLevel : public ::testing::TestWithParam<std::string> {};

// From the world's first level in the range, skip by skip until the chain leaves the
// levels the scene manager runs (a hub), through the rows that follow the world's end.
TEST_P(SkipEachLevel, OfTheWorldLandsOnTheNextSceneOfTheChain) {
  const scripts::flow::ChainWorld* world = scripts::flow::chainEntryFor(GetParam() + "_1").world;
  ASSERT_NE(world, nullptr);
  std::int32_t scene = 0;
  for (std::int32_t id : levelsOf(*world))
    if (inRange(id)) {
      scene = id;
      break;
    }
  ASSERT_NE(scene, 0);
  auto game = Game::shipped(scene);
  std::set<std::int32_t> seen;
  while (shipped().has(scene) && shipped().hasManager(scene) && seen.insert(scene).second) {
    ASSERT_EQ(game->sceneID(), scene);
    const std::string name = shipped().name(scene);
    const std::int32_t expected = nextInChain(name);
    ASSERT_NE(expected, 0) << name << " has no place in the chain";
    const std::int32_t landed = skip(*game);
    ASSERT_EQ(landed, expected) << "the skip in scene " << scene << " \"" << name << "\"";
    gamekit::expectNoErrors(*game, name);
    scene = landed;
  }
  EXPECT_GE(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(From99To249, SkipEachLevel, ::testing::ValuesIn(worldsInRange()),
                         [](const auto& info) { return info.param; });

// Every level of the range under the scene manager that no world holds (the bosses, the
// endings, the secret levels, the levels off the chain): the skip lands where the chain
// leads, for a level the chain does not name ("y_Soko_6", ...) on the hub of its part.
TEST(SkipEachLevel, OutsideTheWorldsFinishesTheLevel) {
  std::set<std::int32_t> inWorlds;
  for (const auto& w : scripts::flow::chainWorlds())
    for (std::int32_t id : levelsOf(w)) inWorlds.insert(id);
  std::size_t skipped = 0;
  for (const auto& [id, scene] : shipped().scenes) {
    if (!inRange(id) || inWorlds.count(id) || !shipped().hasManager(id) || !shipped().hasExitDoor(id)) continue;
    const std::string name = shipped().name(id);
    auto game = Game::shipped(id);
    const std::int32_t expected = nextInChain(name);
    EXPECT_EQ(skip(*game), expected) << "the skip in scene " << id << " \"" << name << "\"";
    gamekit::expectNoErrors(*game, name);
    ++skipped;
  }
  EXPECT_GT(skipped, 0u);
}

}  // namespace
