// Every shipped level is reached from the start-up scene by the game's own rules: the
// hubs' portals and links, the completion chain with its world ends and rows, the
// pause menu's way back, the menu buttons and the versus draw. And no switch that a
// reached scene can make leads to a scene the content lacks, unless the script guards
// it (a locked portal, the chain's way back to the hub). The switches are read from the
// flow tables and from the table below of every other scene id a script switches to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Sources.h"
#include "runtime/Convert.h"
#include "scripts/flow/FlowTables.h"
#include "support/gamekit/GameKit.h"
#include "support/gamekit/LevelSkip.h"
#include "support/levelcheck/LevelGoals.h"
#include "zorbyne/behavior/Script.h"

namespace {

using scripts::flow::ChainEntry;
using scripts::flow::ChainStep;

// A switch to `target`; a guarded one is not made when the target is missing.
struct Switch {
  std::int32_t target;
  bool guarded;
  std::string by;
};

// The scene switches of actor scripts, by actor type, wherever the actor stands.
struct TypeSwitch {
  std::int32_t type, target;
  bool guarded;
  const char* by;
};
constexpr std::int32_t VERSUS = -1;  // the versus draw: every versus level
constexpr TypeSwitch kTypeSwitches[] = {
    {722, 92, true, "boss portal 722"},
    {909, 193, true, "boss portal 909"},
    {1096, 247, true, "boss portal 1096"},
    {1123, 249, true, "key portal 1123"},
    {915, 174, false, "hub link 915"},
    {1092, 241, false, "hub link 1092"},
    {1094, 174, false, "hub link 1094"},
    {917, 49, false, "hub link 917"},
    {746, 101, true, "ending button 746"},
    {919, 199, true, "ending button 919"},
    {772, 103, false, "intro button 772"},
    {1114, 248, false, "language button 1114"},
    {755, 102, false, "options button 755"},
    {1063, 205, false, "extras button 1063"},
    {844, 105, false, "secret button 844"},
    {757, 49, false, "reset button 757"},
    {708, 14, false, "speedrun button 708"},
    {959, 117, false, "speedrun button 959"},
    {961, 14, false, "speedrun button 961"},
    {961, 117, false, "speedrun button 961"},
    {842, VERSUS, false, "two-player button 842"},
    {856, VERSUS, false, "two-player start button 856"},
};

// Actors that scene scripts make (not placed in the scene's data), by scene.
constexpr std::pair<std::int32_t, std::int32_t> kMadeByScripts[] = {{49, 746}, {174, 919}, {174, 1123}, {102, 844}};

// The scene scripts' own switches.
struct SceneSwitch {
  std::int32_t scene, target;
  const char* by;
};
constexpr SceneSwitch kSceneSwitches[] = {
    {61, 14, "start-up, first time"}, {61, 49, "start-up"}, {49, 248, "hub 49's hidden spot"}, {54, 49, "scene 54"}};

// The versus levels the draw picks from (the two-player manager and the menu's pool).
constexpr std::int32_t kVersusLevels[] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};

// Scenes of the game that no rule of the game leads to; `--scene ID` opens them. The
// docs list them (see TheDocsListTheScenesNoRuleLeadsTo).
const std::map<std::int32_t, const char*> kUnreached = {
    {54, "nothing switches to the graphics-reload scene"},
    {79, "Flappy_6 has no place in the completion chain"},
    {104, "nothing switches to the gravity scene"},
    {125, "nothing switches to the small title scene"},
    {134, "y_PushB_6 has no place in the completion chain"},
    {142, "y_Soko_6 has no place in the completion chain"},
    {194, "y_Ending_1: no row of the chain and no switch leads to it"},
    {195, "y_Ending_2: no row of the chain and no switch leads to it"},
    {196, "y_Ending_3: no row of the chain and no switch leads to it"},
    {197, "y_Ending_4: no row of the chain and no switch leads to it"},
    {198, "y_Ending_5: no row of the chain and no switch leads to it"},
    {200, "y_Ending_7: no row of the chain and no switch leads to it"},
    {203, "z_Secret_C follows Z_Congrats in the chain, which nothing leads to"},
    {204, "Z_Congrats: no switch leads to it"},
    {206, "Z_Demo_CTA_A, a demo's end: no row of the chain and no switch leads to it"},
    {207, "Z_Demo_CTA_B, a demo's end: no row of the chain and no switch leads to it"},
    {217, "yy_Gaps_6 has no place in the completion chain"},
    // The behaviour pack's demos lead only to one another.
    {900, "the pack's demo of two players"},
    {901, "the pack's town"},
    {902, "the pack's shop, behind the town's door"},
    {903, "the pack's effects"},
    {904, "the pack's dialogs"},
    {905, "the pack's controls menu"},
    {906, "the pack's text entry"},
    {907, "the pack's items"},
    {908, "the pack's progression"},
    {909, "the pack's events"},
};

struct Shipped {
  std::map<std::int32_t, gen::Json> scenes;
  Shipped() {
    for (const auto& s : gen::readSources(std::string(SKV_SOURCE_DIR) + "/content").scenes) scenes[s.at("id")] = s;
  }
  bool has(std::int32_t id) const { return scenes.count(id) > 0; }
  std::string name(std::int32_t id) const { return scenes.at(id).at("name"); }
};

const Shipped& shipped() {
  static const Shipped s;
  return s;
}

bool hasManager(const gen::Json& scene) {
  if (!scene.contains("snippets")) return false;
  for (const auto& s : scene.at("snippets"))
    if (s.at("id") == 236) return true;
  return false;
}

void addTypeSwitches(std::int32_t type, std::vector<Switch>& out) {
  for (const TypeSwitch& t : kTypeSwitches) {
    if (t.type != type) continue;
    if (t.target == VERSUS) {
      for (std::int32_t v : kVersusLevels) out.push_back({v, false, t.by});
    } else {
      out.push_back({t.target, t.guarded, t.by});
    }
  }
}

// What the completion chain does at the end of the scene of that name.
void addChainSwitches(const std::string& name, std::vector<Switch>& out) {
  const ChainEntry e = scripts::flow::chainEntryFor(name);
  const std::int32_t hub = scripts::flow::hubOfPart(scripts::flow::gamePartOf(name));
  switch (e.kind) {
    case ChainEntry::Level: out.push_back({e.next, true, "the chain"}); break;
    case ChainEntry::WorldEnd:
      out.push_back({hub, false, "the chain's world end"});
      if (e.world->speedrunScene) out.push_back({e.world->speedrunScene, true, "the chain's speedrun"});
      break;
    case ChainEntry::Row:
      switch (e.row->step) {
        case ChainStep::EndingPart1: out.push_back({101, false, "the chain's first ending"}); break;
        case ChainStep::EndingPart2: out.push_back({199, false, "the chain's second ending"}); break;
        case ChainStep::BossExit:
          out.push_back({174, false, "the door to part 2"});
          out.push_back({166, false, "the hidden exit with five keys"});
          break;
        default: out.push_back({e.row->target, false, std::string("the chain's row ") + e.row->scene}); break;
      }
      break;
    case ChainEntry::None: out.push_back({hub, false, "the chain's way back to the hub"}); break;
  }
}

// Every switch a scene can make.
std::vector<Switch> switchesOf(std::int32_t id) {
  const gen::Json& scene = shipped().scenes.at(id);
  const std::string name = scene.at("name");
  std::vector<Switch> out;
  for (const SceneSwitch& s : kSceneSwitches)
    if (s.scene == id) out.push_back({s.target, false, s.by});
  for (const auto& a : scene.at("actors")) {
    const std::int32_t type = a.at("type");
    addTypeSwitches(type, out);
    if (type == 680) {
      const std::string world = a.at("values").at("387").at("World");
      const auto* row = scripts::flow::portalWorldFor(world);
      if (row && row->entryScene) out.push_back({row->entryScene, true, "the portal of " + world});
    }
  }
  for (const auto& [scene2, type] : kMadeByScripts)
    if (scene2 == id) addTypeSwitches(type, out);
  if (hasManager(scene)) {
    addChainSwitches(name, out);
    // The pause menu's way back to the hub of the scene's part.
    out.push_back({scripts::flow::hubOfPart(scripts::flow::gamePartOf(name)), false, "the pause menu"});
  }
  if (std::find(std::begin(kVersusLevels), std::end(kVersusLevels), id) != std::end(kVersusLevels) || id == 114) {
    for (std::int32_t v : kVersusLevels) out.push_back({v, true, "the versus draw"});
    out.push_back({114, false, "the versus winner"});
    out.push_back({49, false, "the pause menu"});
  }
  return out;
}

// The switches a chain level the content lacks would make, had it shipped: on to the
// level after it, or the world's end.
std::vector<Switch> switchesOfMissing(std::int32_t id) {
  std::vector<Switch> out;
  for (const auto& w : scripts::flow::chainWorlds()) {
    const std::string world = w.world;
    const auto* portal =
        scripts::flow::portalWorldFor(world.substr(world.rfind('_') == std::string::npos ? 0 : world.find('_') + 1));
    const bool entry = portal && portal->entryScene == id && scripts::flow::gamePartOf(world) > 1;
    for (int k = -1; k < 4; ++k) {
      if (k < 0 ? !entry : w.next[k] != id) continue;
      const std::int32_t hub = scripts::flow::hubOfPart(scripts::flow::gamePartOf(world));
      if (k < 3) {
        out.push_back({w.next[k + 1], true, "the chain"});
      } else {
        out.push_back({hub, false, "the chain's world end"});
      }
    }
  }
  return out;
}

// The scenes reached from the start-up; with `asIfShipped`, also through the chain
// levels the content does not have yet.
std::set<std::int32_t> reachedFromStartUp(bool asIfShipped = false) {
  std::set<std::int32_t> reached{61};
  std::queue<std::int32_t> todo;
  todo.push(61);
  while (!todo.empty()) {
    const std::int32_t id = todo.front();
    todo.pop();
    const std::vector<Switch> out = shipped().has(id) ? switchesOf(id) : switchesOfMissing(id);
    for (const Switch& s : out)
      if ((asIfShipped || shipped().has(s.target)) && reached.insert(s.target).second) todo.push(s.target);
  }
  return reached;
}

// A level reached only through a scene the content lacks counts as not reached.
TEST(Reachability, EveryShippedLevelIsReachedFromTheStartUp) {
  const std::set<std::int32_t> reached = reachedFromStartUp(), someday = reachedFromStartUp(true);
  for (const auto& [id, scene] : shipped().scenes) {
    if (kUnreached.count(id)) {
      EXPECT_FALSE(someday.count(id)) << "scene " << id << " is reached now: take it off the list of unreached scenes";
      continue;
    }
    if (id < 14 || id > 249) continue;
    if (levelcheck::isFlowScene(id) || reached.count(id)) continue;
    ADD_FAILURE() << "no way leads to scene " << id << " \"" << shipped().name(id) << "\""
                  << (someday.count(id) ? ", but through a scene the content lacks" : "");
  }
  for (std::int32_t hub : {49, 174, 241, 101}) EXPECT_TRUE(reached.count(hub)) << hub;
}

TEST(Reachability, NoSwitchOfAReachedSceneLeadsToAMissingScene) {
  for (std::int32_t id : reachedFromStartUp())
    for (const Switch& s : switchesOf(id))
      EXPECT_TRUE(s.guarded || shipped().has(s.target))
          << s.by << " in scene " << id << " switches to scene " << s.target << ", which the content lacks";
}

// A scene is found by its name too (the completion chain, "Recent_Level"), so no two
// scenes of the game may share one. The secret level of part 2 stands twice: after
// Z_Congrats (203) and behind key portal 1123 (249); the chain's one row takes either back
// to hub 174, and no world launch looks a secret level up by name.
TEST(Reachability, NoTwoShippedScenesShareAName) {
  const std::set<std::pair<std::int32_t, std::int32_t>> kTwins = {{203, 249}};
  std::map<std::string, std::int32_t> byName;
  for (const auto& [id, scene] : shipped().scenes) {
    const auto [it, isNew] = byName.emplace(shipped().name(id), id);
    EXPECT_TRUE(isNew || kTwins.count({it->second, id}))
        << "scenes " << it->second << " and " << id << " are both named \"" << it->first << "\"";
  }
}

// A scene list of a page under docs/: one "- <id> "<name>": why" line per scene (or
// "- <id>, <id> and <id>: why"), after the line that opens the list.
std::vector<std::pair<std::int32_t, std::string>> listedScenes(const std::string& page, const std::string& opening) {
  std::ifstream in(std::string(SKV_SOURCE_DIR) + "/docs/" + page);
  std::vector<std::pair<std::int32_t, std::string>> out;
  std::string line;
  bool inside = false, started = false;
  const std::regex ids(R"re(^- ([0-9, and]+?)( "([^"]+)")?:)re"), number("[0-9]+");
  while (std::getline(in, line)) {
    if (!inside) {
      inside = line.rfind(opening, 0) == 0;
      continue;
    }
    if (line.empty() && !started) continue;
    if (line.rfind("- ", 0) != 0) break;
    started = true;
    std::smatch m;
    if (!std::regex_search(line, m, ids)) {
      ADD_FAILURE() << "no scene id opens " << page << "'s line \"" << line << "\"";
      continue;
    }
    const std::string list = m[1];
    for (std::sregex_iterator n(list.begin(), list.end(), number), end; n != end; ++n)
      out.emplace_back(std::stoi(n->str()), m[3]);
  }
  EXPECT_TRUE(inside) << page << " has no line \"" << opening << "\"";
  return out;
}

// What the pages on the scenes off the game's paths and on the pack's demos say holds:
// the scenes they list as reached by no rule are this test's, by id and name, and the
// scenes listed as not shipped are not shipped and no rule leads to them.
TEST(Reachability, TheDocsListTheScenesNoRuleLeadsTo) {
  std::set<std::int32_t> listed, unreached;
  auto offThePaths = listedScenes("scenes.md", "Scenes no rule of the game leads to");
  const auto demos = listedScenes("pack-demos.md", "The demos, one by one");
  EXPECT_FALSE(demos.empty());
  offThePaths.insert(offThePaths.end(), demos.begin(), demos.end());
  for (const auto& [id, name] : offThePaths) {
    listed.insert(id);
    ASSERT_TRUE(shipped().has(id)) << "the docs list scene " << id << ", which the game does not ship";
    EXPECT_EQ(name, shipped().name(id)) << "scene " << id;
  }
  for (const auto& [id, why] : kUnreached) unreached.insert(id);
  EXPECT_EQ(listed, unreached);

  const std::set<std::int32_t> someday = reachedFromStartUp(true);
  const auto missing = listedScenes("scenes.md", "Scenes the game does not ship");
  EXPECT_FALSE(missing.empty());
  for (const auto& [id, name] : missing) {
    EXPECT_FALSE(shipped().has(id)) << "docs/scenes.md says scene " << id << " is not shipped";
    EXPECT_FALSE(someday.count(id)) << "a rule of the game leads to scene " << id << ", which is not shipped";
  }
}

// The chain's own rows are found by whole name: each names a scene the game ships.
TEST(Reachability, EveryRowOfTheChainNamesAShippedScene) {
  std::set<std::string> names;
  for (const auto& [id, scene] : shipped().scenes) names.insert(shipped().name(id));
  for (const scripts::flow::ChainRow& row : scripts::flow::chainRows())
    EXPECT_TRUE(names.count(row.scene)) << row.scene;
}

// The secret level that the options' button opens is "z_TikTok": its end leads back to
// the options, and the level label hides itself there, as the scene does not hide it.
TEST(Reachability, TheSecretLevelsCarryTheNamesTheirWaysOutExpect) {
  for (const auto& [id, name, after] : {std::tuple{105, "z_TikTok", 102}, std::tuple{166, "z_Secret_B", 49}}) {
    EXPECT_EQ(shipped().name(id), name);
    const ChainEntry e = scripts::flow::chainEntryFor(name);
    ASSERT_EQ(e.kind, ChainEntry::Row) << name;
    EXPECT_EQ(e.row->target, after) << name;
  }
}

// ---- the worlds of the later parts and a versus match, on the game kit ----

using gamekit::Actor;
using gamekit::Game;
using zorbyne::behavior::Script;

using testsupport::nextSwitch;

// The first world of the second part from its hub: the first part finished opens it,
// the portal leads to its first level, each completed level to the next as the chain
// says, and the fifth back to the hub with the next world open and the progress saved.
TEST(GameParts, TheFirstWorldOfPartTwoFromItsHubBackToTheHub) {
  const auto& chain = *scripts::flow::chainEntryFor("y_Balls_1").world;
  const auto* portal = scripts::flow::portalWorldFor("Balls");
  ASSERT_NE(portal, nullptr);
  std::vector<std::int32_t> levels{portal->entryScene};
  for (std::int32_t next : chain.next) levels.push_back(next);
  for (std::int32_t id : levels) ASSERT_TRUE(shipped().has(id)) << "scene " << id << " of the world";
  auto game = Game::shipped(174);
  Script::setGameAttribute("Game_Conquered", true);
  Script::reloadCurrentScene();
  game->run(1500);
  Actor* balls = nullptr;
  for (Actor* p : game->actorsOfType(680))
    if (runtime::toText(p->behaviors->getBehavior("Portals_Manager")->getFieldByName("_World")) == "Balls") balls = p;
  ASSERT_NE(balls, nullptr);
  EXPECT_EQ(balls->getAnimation(), "Balls");
  balls->shout("_customEvent_click_event", nullptr);
  EXPECT_EQ(nextSwitch(*game, 3000), levels[0]);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    ASSERT_EQ(game->sceneID(), levels[i]);
    game->run(500);
    // As the hero does at the door.
    game->sendToScene("level_complete");
    EXPECT_EQ(nextSwitch(*game, 4000), i + 1 < levels.size() ? levels[i + 1] : 174) << "after " << levels[i];
  }
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("World_Crates")));
  ASSERT_NE(game->saved(), nullptr);
  EXPECT_TRUE(runtime::toBool(game->saved()->get("World_Crates")));
  gamekit::expectNoErrors(*game);
}

// A versus match from the hub's two-player button: the first hero at each door scores,
// and the fifth point leads to the winner scene.
TEST(GameParts, AVersusMatchFromTheHubToTheWinner) {
  constexpr std::int32_t HUB = 49, WINNER = 114, FIRST_HERO = 800, DOOR = 598;
  auto game = Game::shipped(HUB);
  game->run(1500);
  ASSERT_FALSE(game->actorsOfType(842).empty());
  game->first(842).shout("_customEvent_click_event", nullptr);
  std::int32_t scene = nextSwitch(*game, 3000);
  for (int point = 1; point <= 5; ++point) {
    ASSERT_NE(std::find(std::begin(kVersusLevels), std::end(kVersusLevels), scene), std::end(kVersusLevels))
        << "point " << point << ": scene " << scene;
    // The heroes are held for the first 3 s of a race.
    game->run(3500);
    ASSERT_FALSE(game->actorsOfType(FIRST_HERO).empty()) << scene;
    Actor& hero = game->first(FIRST_HERO);
    Actor& door = game->first(DOOR);
    hero.setX(door.getX());
    hero.setY(door.getY());
    scene = nextSwitch(*game, 4000);
    EXPECT_EQ(runtime::toNumber(game->gameAttribute("2P_Score_P1")), point) << "in scene " << game->sceneID();
  }
  EXPECT_EQ(scene, WINNER);
  gamekit::expectNoErrors(*game);
}

}  // namespace
