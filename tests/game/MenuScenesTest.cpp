// The menu scenes as shipped: every title button of the hub leads to its scene and
// every menu scene leads back; a world whose levels are not in the game stays shut.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameKit.h"
#include "runtime/Convert.h"
#include "scripts/flow/FlowTables.h"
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

}  // namespace
