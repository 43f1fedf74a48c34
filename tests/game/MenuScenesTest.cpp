// The menu scenes as shipped: every title button of the hub leads to its scene and
// every menu scene leads back; a world whose levels are not in the game stays shut; the
// three hubs link to one another and carry their part's portals; the ending scene's
// doors lead on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameKit.h"
#include "runtime/Convert.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/FlowToolkit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/GameModel.h"

namespace {

using gamekit::Actor;
using gamekit::Game;

constexpr std::int32_t HUB = 49, BACK_TO_HUB = 917;

// A mouse click on the middle of the first actor of the type, as a player makes it.
void click(Game& g, std::int32_t type) {
  ASSERT_FALSE(g.actorsOfType(type).empty()) << "no actor of type " << type << " in scene " << g.sceneID();
  Actor& a = g.first(type);
  g.mouseMove(a.getScreenX() + a.getWidth() / 2, a.getScreenY() + a.getHeight() / 2);
  g.step();
  g.mouseDown();
  g.step();
  g.mouseUp();
}

using gamekit::expectNoErrors;

TEST(MenuScenes, EachTitleButtonLeadsToItsSceneAndBack) {
  struct Case {
    std::int32_t button, scene;
  };
  for (const Case& c : {Case{772, 103}, Case{1114, 248}, Case{755, 102}, Case{1063, 205}}) {
    auto game = Game::shipped(HUB);
    game->run(1000);
    click(*game, c.button);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), c.scene) << "button " << c.button;
    game->run(1000);
    click(*game, BACK_TO_HUB);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), HUB) << "back from " << c.scene;
    expectNoErrors(*game);
  }
}

// The first world opens from the hub; a world opened by the progress whose first scene
// the game's data lacks keeps the locked look, and a click on it stays in the hub. The
// second world's first scene is taken out of the loaded game to stand for such a world.
TEST(MenuScenes, OnlyTheWorldsInTheGameOpenFromTheHub) {
  auto game = Game::shipped(HUB);
  const std::string missing = "Spikes";
  const auto* row = scripts::flow::portalWorldFor(missing);
  ASSERT_NE(row, nullptr);
  auto& scenes = zorbyne::models::GameModel::get()->scenes;
  ASSERT_EQ(scenes.erase(row->entryScene), 1u);
  zorbyne::behavior::Script::setGameAttribute("World_" + missing, true);
  zorbyne::behavior::Script::reloadCurrentScene();
  game->run(1000);
  ASSERT_EQ(game->sceneID(), HUB);
  Actor* pits = nullptr;
  Actor* shut = nullptr;
  for (Actor* p : game->actorsOfType(680)) {
    auto* b = p->behaviors->getBehavior("Portals_Manager");
    ASSERT_NE(b, nullptr);
    const std::string world = runtime::toText(b->getFieldByName("_World"));
    if (world == "Pits") pits = p;
    if (world == missing) shut = p;
  }
  ASSERT_NE(pits, nullptr);
  ASSERT_NE(shut, nullptr) << missing;
  EXPECT_EQ(pits->getAnimation(), "Pits");
  EXPECT_EQ(shut->getAnimation(), "Default");
  shut->shout("_customEvent_click_event", nullptr);
  game->run(2000);
  EXPECT_EQ(game->sceneID(), HUB);
  pits->shout("_customEvent_click_event", nullptr);
  game->run(2000);
  EXPECT_EQ(game->sceneID(), 14);
  expectNoErrors(*game);
}

// The second costume, opened at the end of the first world, is taken and put on from
// its button in the hub; the first one's button then offers it again.
TEST(MenuScenes, TheHubsCostumeButtonsTakeAndWearACostume) {
  auto game = Game::shipped(HUB);
  zorbyne::behavior::Script::setGameAttribute("Costume_B_Visible", true);
  for (Actor* b : game->actorsOfType(770)) b->shout("_customEvent_update", nullptr);
  game->run(500);
  std::map<std::string, Actor*> buttons;
  for (Actor* b : game->actorsOfType(770))
    buttons[runtime::toText(b->behaviors->getBehavior("Btn_Costumes_Manager")->getFieldByName("_CostumeID"))] = b;
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons["A"]->getAnimation(), "Equipped");
  EXPECT_EQ(buttons["B"]->getAnimation(), "Get");
  EXPECT_EQ(buttons["C"]->getAnimation(), "Default");
  Actor& b = *buttons["B"];
  game->mouseMove(b.getScreenX() + 12, b.getScreenY() + 12);
  game->step();
  game->mouseDown();
  game->step();
  game->mouseUp();
  game->run(500);
  EXPECT_EQ(runtime::toText(game->gameAttribute("Costume_Equipped")), "B");
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("Costume_B")));
  EXPECT_EQ(buttons["B"]->getAnimation(), "Equipped");
  EXPECT_EQ(buttons["A"]->getAnimation(), "Equip");
  ASSERT_NE(game->saved(), nullptr);
  expectNoErrors(*game);
}

// The links between the hubs: 915 from the first to the second, 1092 from the second
// to the third, 1094 back to the second and 917 back to the first.
TEST(MenuScenes, TheHubsLinkToOneAnother) {
  struct Case {
    std::int32_t from, link, to;
  };
  for (const Case& c :
       {Case{HUB, 915, 174}, Case{174, 1092, 241}, Case{241, 1094, 174}, Case{174, 917, HUB}, Case{241, 917, HUB}}) {
    auto game = Game::shipped(c.from);
    game->run(1000);
    click(*game, c.link);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), c.to) << "link " << c.link << " from " << c.from;
    expectNoErrors(*game);
  }
}

// Each hub of parts 2 and 3 holds one portal per world of its part, in the order of the
// world table (row by row, left to right). With every world opened, a portal shows its
// world when the world's first scene ships and its hub's locked plate otherwise; a click
// on the first open one enters that world.
class HubPortals : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(HubPortals, OnePortalPerWorldOfThePartInTheTablesOrder) {
  const std::int32_t hub = GetParam();
  const std::string prefix = hub == 174 ? "y_" : "yy_", locked = hub == 174 ? "Locked_B" : "Locked_C";
  std::vector<const scripts::flow::PortalWorld*> worlds;
  for (const auto& row : scripts::flow::portalWorlds())
    if (row.prefix == prefix) worlds.push_back(&row);
  auto game = Game::shipped(hub);
  for (const auto* w : worlds) zorbyne::behavior::Script::setGameAttribute(std::string("World_") + w->key, true);
  zorbyne::behavior::Script::reloadCurrentScene();
  game->run(1000);
  ASSERT_EQ(game->sceneID(), hub);
  std::vector<Actor*> portals = game->actorsOfType(680);
  std::sort(portals.begin(), portals.end(),
            [](Actor* a, Actor* b) { return a->getY() != b->getY() ? a->getY() < b->getY() : a->getX() < b->getX(); });
  ASSERT_EQ(portals.size(), worlds.size());
  Actor* open = nullptr;
  std::int32_t entry = 0;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    auto* b = portals[i]->behaviors->getBehavior("Portals_Manager");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(runtime::toText(b->getFieldByName("_World")), worlds[i]->key) << "portal " << i;
    const bool ships = scripts::flow::sceneInGame(worlds[i]->entryScene);
    EXPECT_EQ(portals[i]->getAnimation(), ships ? worlds[i]->key : locked) << worlds[i]->key;
    if (ships && !open) {
      open = portals[i];
      entry = worlds[i]->entryScene;
    }
  }
  if (open) {
    open->shout("_customEvent_click_event", nullptr);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), entry);
  }
  expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Parts2And3, HubPortals, ::testing::Values(174, 241),
                         [](const auto& info) { return "Hub" + std::to_string(info.param); });

// The ending scene of the first part: with the five keys of the part the first touch of
// its trigger raises the door to the second part at once; the hero walking on goes
// through it to the second hub, and the hidden exit beyond it leads to the secret scene
// 166.
TEST(EndingScene, TheDoorToPartTwoAndTheHiddenExitLeadOn) {
  constexpr std::int32_t ENDING = 101, HERO = 590;
  for (const bool throughTheDoor : {true, false}) {
    auto game = Game::shipped(ENDING);
    zorbyne::behavior::Script::setGameAttribute("Keys_Acquired", 5);
    zorbyne::behavior::Script::reloadCurrentScene();
    game->run(500);
    ASSERT_EQ(game->sceneID(), ENDING);
    game->sendToScene("trigger_1");
    game->run(1000);
    if (throughTheDoor) {
      game->press("P1right");
      // Over the block in the way.
      for (int i = 0; i < 200 && game->first(HERO).getX() < 150; ++i) game->step();
      game->press("P1jump");
      game->run(300);
      game->release("P1jump");
    } else {
      // Dropped onto the hidden exit, past the door.
      Actor& hero = game->first(HERO);
      hero.setX(416);
      hero.setY(100);
    }
    const std::size_t before = game->switches().size();
    for (int i = 0; i < 800 && game->switches().size() == before; ++i) game->step();
    ASSERT_GT(game->switches().size(), before) << (throughTheDoor ? "door" : "hidden exit");
    EXPECT_EQ(game->switches().back().scene, throughTheDoor ? 174 : 166);
    expectNoErrors(*game);
  }
}

}  // namespace
