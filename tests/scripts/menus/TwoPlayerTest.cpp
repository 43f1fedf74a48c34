// The two-player start buttons: the pool of fourteen levels drawn without repeats, a
// damaged pool made whole instead of freezing the draw, the mark of a press made
// before the menu's own pool reset kept, and the switch to the drawn level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MenuScenes.h"
#include "scripts/menus/Settings.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using runtime::Dynamic;
using scripts::ActorEvents_842;
using scripts::ActorEvents_856;
using scripts::TwoPlayerPool;
using zorbyne::behavior::Script;

const std::int32_t LEVELS[14] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};

struct Menu {
  SceneBuilder s{50, "Z_Title"};
  Placement button, plain;
  Menu() {
    menutest::panels(s);
    menutest::cursorItem(s, 842, 40, 16, {"A", "B"});
    menutest::cursorItem(s, 856, 40, 16, {"A", "B"});
    button = s.place(842, 100, 50);
    plain = s.place(856, 100, 100);
    for (std::int32_t id : LEVELS) s.otherScene(id, "2P_" + std::to_string(id));
  }
};

runtime::ArrayRef pool(Game& game) {
  Dynamic v = game.gameAttribute("2P_Level_Order");
  return v.isArray() ? v.getArray() : nullptr;
}

std::vector<double> entries(Game& game) {
  std::vector<double> out;
  if (auto p = pool(game))
    for (const auto& e : *p) out.push_back(e.isNull() ? -1 : runtime::toNumber(e));
  return out;
}

double sum14(Game& game) {
  auto e = entries(game);
  double s = 0;
  for (std::size_t i = 0; i < 14 && i < e.size(); ++i) s += e[i];
  return s;
}

TEST(TwoPlayerPool, DrawsEveryLevelOnceBeforeStartingOver) {
  Menu m;
  m.s.gameAttribute("2P_Level_Limit", 13);
  auto game = Game::build(m.s);
  Script::setGameAttribute("2P_Level_Order", Dynamic(runtime::makeArray()));
  TwoPlayerPool::empty();
  // Drawn again and again in one scene (a button pressed over and over), the pool
  // gives all fourteen levels, then all fourteen again.
  for (int round = 0; round < 3; ++round) {
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 14; ++i) {
      const auto d = TwoPlayerPool::drawLevel();
      // A new round starts from a full pool, which the draw empties first.
      EXPECT_EQ(d.sum, round > 0 && i == 0 ? 14 : i) << round;
      drawn.insert(d.level);
    }
    EXPECT_EQ(drawn.size(), 14u) << round;
    EXPECT_EQ(sum14(*game), 14);
  }
}

TEST(TwoPlayerPool, ADamagedPoolIsMadeWholeAndTheDrawEnds) {
  Menu m;
  auto game = Game::build(m.s);
  Script::setGameAttribute("2P_Level_Limit", Dynamic(13));
  const Dynamic damaged[] = {Dynamic("not a list"), Dynamic(), Dynamic(runtime::makeArray()),
                             Dynamic(runtime::makeArray({1, 1})),
                             Dynamic(runtime::makeArray({"x", 5, Dynamic(), 1, 0.5, true}))};
  for (const Dynamic& stored : damaged) {
    Script::setGameAttribute("2P_Level_Order", stored);
    const auto d = TwoPlayerPool::drawLevel();
    ASSERT_GE(d.level, 0);
    ASSERT_LE(d.level, 13);
    auto e = entries(*game);
    ASSERT_GE(e.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_TRUE(e[i] == 0 || e[i] == 1) << i;
    EXPECT_EQ(e[static_cast<std::size_t>(d.level)], 1);
  }
  // Longer lists keep their tail (the start-up appends empty entries).
  Script::setGameAttribute("2P_Level_Order", Dynamic(runtime::makeArray(runtime::Array(16, Dynamic(1)))));
  TwoPlayerPool::drawLevel();
  EXPECT_EQ(entries(*game).size(), 16u);
  EXPECT_EQ(sum14(*game), 1);
}

TEST(TwoPlayerPool, OnlyAFullPoolIsEmptied) {
  Menu m;
  auto game = Game::build(m.s);
  Script::setGameAttribute("2P_Level_Limit", Dynamic(13));
  // Thirteen played, the last one not: it is drawn, and nothing is emptied.
  runtime::Array almost(14, Dynamic(1));
  almost[13] = Dynamic(0);
  Script::setGameAttribute("2P_Level_Order", Dynamic(runtime::makeArray(almost)));
  auto d = TwoPlayerPool::drawLevel();
  EXPECT_EQ(d.level, 13);
  EXPECT_EQ(sum14(*game), 14);
  // All fourteen played: emptied, then one drawn.
  d = TwoPlayerPool::drawLevel();
  EXPECT_EQ(d.sum, 14);
  EXPECT_EQ(sum14(*game), 1);
}

TEST(TwoPlayerButtons, APressStartsTheMatchWithScoresClearedAndSwitchesToTheDrawnLevel) {
  Menu m;
  m.s.gameAttribute("2P_Score_P1", 3);
  m.s.gameAttribute("First_Time_Playing", true);
  auto game = Game::build(m.s);
  game->run(700);
  Actor& plain = *game->actor(m.plain);
  plain.shout("_customEvent_click_event", nullptr);
  EXPECT_EQ(plain.getAnimation(), "B");
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
  game->run(500);
  EXPECT_EQ(plain.getAnimation(), "A");
  EXPECT_EQ(game->gameAttribute("2P_Score_P1"), Dynamic(0));
  EXPECT_EQ(game->gameAttribute("2P_Level_Limit"), Dynamic(13));
  EXPECT_EQ(game->gameAttribute("First_Time_Playing"), Dynamic(false));
  EXPECT_EQ(game->saved()->get("First_Time_Playing"), Dynamic(false));
  EXPECT_EQ(sum14(*game), 1);
  const auto level = static_cast<std::size_t>(game->script<ActorEvents_856>(plain)._NextLevel);
  game->run(1500);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, LEVELS[level]);
  gamekit::expectNoErrors(*game);
}

TEST(TwoPlayerButtons, APressBeforeTheMenusOwnPoolResetKeepsItsMark) {
  Menu m;
  m.s.gameAttribute("2P_Level_Order", 0);  // not a list: made whole on the draw
  auto game = Game::build(m.s);
  Actor& button = *game->actor(m.button);
  // The cursor's select reaches the 2-PLAYER button at once, before it takes the mouse.
  game->run(100);
  button.shout("_customEvent_click_event", nullptr);
  EXPECT_FALSE(game->script<ActorEvents_842>(button)._Activated);
  EXPECT_EQ(sum14(*game), 1);
  game->run(950);
  EXPECT_EQ(sum14(*game), 1);
  game->run(60);
  ASSERT_EQ(game->switches().size(), 1u);
  const auto level = static_cast<std::size_t>(game->script<ActorEvents_842>(button)._NextLevel);
  EXPECT_EQ(game->switches()[0].scene, LEVELS[level]);
}

TEST(TwoPlayerButtons, TheTwoPlayerLabelFollowsTheLanguage) {
  const std::pair<const char*, const char*> labels[] = {
      {"English", "2-PLAYER"},       {"Schinese", "双人"},       {"Tchinese", "雙人"},
      {"French", "2 Joueurs"},       {"German", "2 Spieler"},    {"Japanese", "2プレイヤー"},
      {"Portuguese", "2 Jogadores"}, {"Spanish", "2 Jugadores"}, {"Klingon", ""}};
  for (const auto& [language, label] : labels) {
    Menu m;
    m.s.gameAttribute("Language", language);
    auto game = Game::build(m.s);
    EXPECT_EQ(game->script<ActorEvents_842>(*game->actor(m.button))._2PlayerTextLoc, label) << language;
  }
}

TEST(TwoPlayerButtons, TheButtonTakesTheMouseFrom650msAndShowsItsHoverLookWhileHovered) {
  Menu m;
  auto game = Game::build(m.s);
  Actor& button = *game->actor(m.button);
  game->mouseMove(110, 55);
  game->run(600);
  EXPECT_EQ(button.getAnimation(), "A");
  game->run(80);
  EXPECT_EQ(button.getAnimation(), "B");
  EXPECT_TRUE(game->script<ActorEvents_842>(button)._Mouseover);
  game->mouseMove(300, 200);
  game->run(120);
  EXPECT_EQ(button.getAnimation(), "A");
}

}  // namespace
