// The menu scenes as shipped: every title button of the hub leads to its scene and
// every menu scene leads back; a world whose levels are not in the game stays shut.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameKit.h"
#include "runtime/Convert.h"
#include "scripts/flow/FlowTables.h"
#include "zorbyne/Engine.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/Font.h"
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

// The first world opens from the hub; a world opened by the progress whose levels are
// not in the game yet keeps the locked look, and a click on it stays in the hub.
TEST(MenuScenes, OnlyTheWorldsInTheGameOpenFromTheHub) {
  auto game = Game::shipped(HUB);
  // The portal of a world whose first scene the game does not have yet.
  const auto& scenes = zorbyne::models::GameModel::get()->scenes;
  std::string missing;
  for (const auto& row : scripts::flow::portalWorlds())
    if (row.entryScene && std::string(row.prefix).empty() && !scenes.count(row.entryScene)) missing = row.key;
  if (missing.empty()) GTEST_SKIP() << "every world of the first part has its levels";
  zorbyne::behavior::Script::setGameAttribute("World_" + missing, true);
  game->run(1000);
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

// The eight language buttons stand inside the screen, clear of one another, and each
// language's name, drawn at (18, 4) of its button, stays inside the button.
TEST(MenuScenes, EveryLanguageButtonAndItsLabelAreInsideTheScreen) {
  auto game = Game::shipped(248);
  game->run(1000);
  const std::map<std::string, std::string> labels = {
      {"English", "English"}, {"Schinese", "简体中文"}, {"Tchinese", "繁體中文"},    {"French", "Français"},
      {"German", "Deutsch"},  {"Japanese", "日本語"},   {"Portuguese", "Português"}, {"Spanish", "Español"}};
  auto font = zorbyne::behavior::Script::getFont(1113);
  ASSERT_NE(font, nullptr);
  const double scale = zorbyne::Engine::SCALE;
  const auto buttons = game->actorsOfType(1110);
  ASSERT_EQ(buttons.size(), 8u);
  for (Actor* b : buttons) {
    const std::string language =
        runtime::toText(b->behaviors->getBehavior("ActorEvents_1110")->getFieldByName("_SelectedLanguage"));
    SCOPED_TRACE(language);
    const double x = b->getScreenX(), y = b->getScreenY(), w = b->getWidth(), h = b->getHeight();
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, zorbyne::behavior::Script::getScreenWidth());
    EXPECT_LE(y + h, zorbyne::behavior::Script::getScreenHeight());
    ASSERT_TRUE(labels.count(language));
    EXPECT_LE(18 + font->getTextWidth(labels.at(language)).value_or(1000) / scale, w);
    EXPECT_LE(4 + font->getHeight().value_or(1000) / scale, h);
    for (Actor* o : buttons)
      if (o != b)
        EXPECT_FALSE(x < o->getScreenX() + o->getWidth() && o->getScreenX() < x + w &&
                     y < o->getScreenY() + o->getHeight() && o->getScreenY() < y + h);
  }
  expectNoErrors(*game);
}

// The hub's hero, walked against either side for five seconds, stays in the hub alive.
TEST(MenuScenes, TheHubsHeroCannotLeaveTheHub) {
  for (const char* control : {"P1left", "P1right"}) {
    auto game = Game::shipped(HUB);
    game->run(500);
    game->press(control);
    game->run(5000);
    game->release(control);
    game->run(500);
    ASSERT_EQ(game->actorsOfType(590).size(), 1u) << control;
    Actor& hero = game->first(590);
    EXPECT_GE(hero.getScreenX(), 0) << control;
    EXPECT_LE(hero.getScreenX() + hero.getWidth(), zorbyne::behavior::Script::getScreenWidth()) << control;
    EXPECT_LT(hero.getScreenY() + hero.getHeight(), zorbyne::behavior::Script::getScreenHeight()) << control;
  }
}

// The costume buttons' three state lines, 6 pixels apart, are drawn in a font whose
// lines are no taller than that.
TEST(MenuScenes, TheCostumeStateLinesDoNotOverlap) {
  auto game = Game::shipped(HUB);
  auto font = zorbyne::behavior::Script::getFont(761);
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->getHeight().has_value());
  EXPECT_LE(*font->getHeight() / zorbyne::Engine::SCALE, 6);
}

}  // namespace
