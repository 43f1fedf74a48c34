// The pause button opens the pause menu and pauses the level; the selector moves
// along the row; resume, restart and leave close the menu and unpause, restart
// reloads and leave goes to the hub of the level's group with the music position
// kept.
#include <gtest/gtest.h>

#include "MenuScenes.h"
#include "scripts/menus/PauseMenu.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using menutest::click;
using menutest::confirm;
using menutest::KitSceneManager;
using scripts::ActorEvents_1067;
using scripts::ActorEvents_1108;
using scripts::ActorEvents_759;
using scripts::ActorEvents_784;
using scripts::ActorEvents_796;
using zorbyne::behavior::Script;

struct Level {
  SceneBuilder s;
  Placement pause, crate;
  explicit Level(const std::string& name = "Pits_1") : s(14, name) {
    menutest::pauseMenu(s);
    menutest::sceneManager(s);
    // Something of the level that falls while the game runs.
    s.actorType(600).size(16, 16).group(3);
    pause = s.place(1067, 400, 4);
    crate = s.place(600, 100, 20);
    for (auto [id, scene] : {std::pair{49, "Z_Title"}, {174, "Hub_2"}, {241, "Hub_3"}, {102, "Erase"}})
      s.otherScene(id, scene);
  }
};

std::size_t count(Game& game, std::int32_t type) { return game.actorsOfType(type).size(); }

// Esc, then the step in which the menu is built.
void openMenu(Game& game) {
  game.tap("Esc");
  ASSERT_TRUE(Script::engine->isPaused());
}

TEST(PauseMenu, EscPausesTheLevelAndBuildsTheMenuOnce) {
  Level level;
  auto game = Game::build(level.s);
  game->step(30);
  Actor* crate = game->actor(level.crate);
  openMenu(*game);
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_EQ(game->actor(level.pause)->getAnimation(), "B");
  for (std::int32_t type : {1071, 759, 796, 784, 1108}) EXPECT_EQ(count(*game, type), 1u) << type;
  // Around the centre of the 427 x 240 screen: the buttons 24 px apart, the selector
  // 12 px right of and 11 px below the resume button's corner.
  Actor& leave = game->first(759);
  Actor& restart = game->first(796);
  Actor& resume = game->first(784);
  Actor& selector = game->first(1108);
  EXPECT_NEAR(leave.getX(false), 213.5 - 32, 0.5);
  EXPECT_NEAR(leave.getY(false), 120 - 26, 0.5);
  EXPECT_EQ(restart.getX() - leave.getX(), 24);
  EXPECT_EQ(resume.getX() - leave.getX(), 48);
  EXPECT_EQ(selector.getX(), resume.getX() + 12);
  EXPECT_EQ(selector.getY(), resume.getY() + 11);
  EXPECT_NEAR(game->first(1071).getX(false), 213.5 - 40, 0.5);
  // The level stands still.
  const double y = crate->getY(false);
  game->step(20);
  EXPECT_EQ(crate->getY(false), y);
  // A second Esc while the menu is up builds nothing more.
  game->tap("Esc");
  for (std::int32_t type : {1071, 759, 796, 784, 1108}) EXPECT_EQ(count(*game, type), 1u) << type;
  game->run(500);
  EXPECT_EQ(game->actor(level.pause)->getAnimation(), "A_Red");
  gamekit::expectNoErrors(*game);
}

TEST(PauseMenu, ResumeBySelectRemovesTheMenuAndThePauseButtonOpensItAgain) {
  Level level;
  auto game = Game::build(level.s);
  game->step(30);
  openMenu(*game);
  // The selector rests on resume: a select confirms it.
  game->step(3);
  game->tap("Nav_Select");
  auto& resume = game->script<ActorEvents_784>(game->first(784));
  EXPECT_TRUE(resume._ClickEventOccurred);
  EXPECT_EQ(game->first(784).getAnimation(), "B");
  game->run(90);
  EXPECT_TRUE(Script::engine->isPaused());
  game->step();
  EXPECT_FALSE(Script::engine->isPaused());
  for (std::int32_t type : {1071, 759, 796, 784, 1108}) EXPECT_EQ(count(*game, type), 0u) << type;
  // The falling crate goes on.
  const double y = game->actor(level.crate)->getY(false);
  game->step(5);
  EXPECT_GT(game->actor(level.crate)->getY(false), y);
  // Within 170 ms the pause button takes Esc again.
  game->run(170);
  EXPECT_FALSE(game->script<ActorEvents_1067>(*game->actor(level.pause))._PauseMenuUp);
  openMenu(*game);
  EXPECT_EQ(count(*game, 784), 1u);
  gamekit::expectNoErrors(*game);
}

TEST(PauseMenu, RestartMarksTheRefreshUnpausesAndReloadsWithACrossfade) {
  Level level;
  auto game = Game::build(level.s);
  game->step(30);
  // A hero running left when the menu opens stops: the movement controls are let go
  // (the left key also moves the selector one button to the left, onto restart).
  game->press("P1left");
  openMenu(*game);
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  game->release("P1left");
  Actor& restart = game->first(796);
  game->step(3);
  EXPECT_EQ(game->script<ActorEvents_1108>(game->first(1108))._CurrentButton, "Btn_Refresh_Sm");
  game->tap("Nav_Select");
  EXPECT_EQ(game->gameAttribute("Just_Refreshing"), runtime::Dynamic(true));
  EXPECT_EQ(restart.getAnimation(), "B");
  game->run(90);
  EXPECT_TRUE(Script::engine->isPaused());
  EXPECT_TRUE(game->switches().empty());
  game->step();
  EXPECT_FALSE(Script::engine->isPaused());
  EXPECT_EQ(count(*game, 759) + count(*game, 784) + count(*game, 1071) + count(*game, 1108), 0u);
  game->run(10);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 14);
  EXPECT_TRUE(game->switches()[0].reload);
  gamekit::expectNoErrors(*game);
}

TEST(PauseMenu, LeaveWaitsAQuarterSecondThenBlocksTheOthersAndGoesToTheHub) {
  Level level;
  auto game = Game::build(level.s);
  game->step(30);
  openMenu(*game);
  Actor& leave = game->first(759);
  auto& leaveScript = game->script<ActorEvents_759>(leave);
  leave.shout("_customEvent_click_event", nullptr);
  EXPECT_FALSE(leaveScript._Activated);
  EXPECT_EQ(leave.getAnimation(), "A_Red");
  game->run(250);
  ASSERT_TRUE(leaveScript._Activated);
  leave.shout("_customEvent_click_event", nullptr);
  EXPECT_TRUE(game->script<ActorEvents_796>(game->first(796))._ClickEventOccurred);
  EXPECT_TRUE(game->script<ActorEvents_784>(game->first(784))._ClickEventOccurred);
  EXPECT_EQ(game->gameAttribute("Track_Needs_To_Change"), runtime::Dynamic(true));
  EXPECT_TRUE(game->gameAttribute("Track_Gameplay_1_Pos").isNumber());
  // A restart confirm now does nothing.
  game->first(796).shout("_customEvent_click_event", nullptr);
  EXPECT_EQ(game->gameAttribute("Just_Refreshing"), runtime::Dynamic());
  game->run(100);
  EXPECT_EQ(count(*game, 710), 1u);
  EXPECT_EQ(count(*game, 712), 1u);
  // Half a second after the panels, to the step.
  game->run(480);
  EXPECT_TRUE(game->switches().empty());
  game->run(20);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);
  auto& manager = game->sceneScript<KitSceneManager>();
  EXPECT_TRUE(manager._TransitioningScenes);
  EXPECT_EQ(manager.colourResets, 1);
  EXPECT_FALSE(Script::engine->isPaused());
  gamekit::expectNoErrors(*game);
}

// The hub of the level's group and the attribute that keeps the music's position.
TEST(PauseMenu, LeaveGoesToTheHubOfTheGroupAndKeepsTheTracksPosition) {
  struct Case {
    const char* scene;
    std::int32_t hub;
    const char* position;
    const char* look;
  };
  const Case cases[] = {
      {"Pits_1", 49, "Track_Gameplay_1_Pos", "A_Red"},       {"y_Balls_2", 174, "Track_Gameplay_2_Pos", "A_Blue"},
      {"yy_Rhythm_1", 241, "Track_Gameplay_2_Pos", "A_Red"}, {"Boss_3", 49, "Track_Boss_1_Pos", "A_Red"},
      {"y_Boss", 174, "Track_Boss_2_Pos", "A_Blue"},         {"yy_Boss_Mini", 241, "Track_Boss_2_Pos", "A_Red"},
      {"Z_Controls", 102, "Track_Gameplay_1_Pos", "A_Red"},  {"Z_Settings", 49, "Track_Gameplay_1_Pos", "A_Red"},
  };
  const char* positions[] = {"Track_Gameplay_1_Pos", "Track_Gameplay_2_Pos", "Track_Boss_1_Pos", "Track_Boss_2_Pos"};
  for (const Case& c : cases) {
    Level level(c.scene);
    auto game = Game::build(level.s);
    game->step(30);
    openMenu(*game);
    EXPECT_EQ(game->actor(level.pause)->getAnimation(), "B") << c.scene;
    EXPECT_EQ(game->first(759).getAnimation(), c.look) << c.scene;
    game->run(250);
    game->first(759).shout("_customEvent_click_event", nullptr);
    for (const char* p : positions)
      EXPECT_EQ(game->gameAttribute(p).isNull(), std::string(p) != c.position) << c.scene << " " << p;
    game->run(600);
    ASSERT_EQ(game->switches().size(), 1u) << c.scene;
    EXPECT_EQ(game->switches()[0].scene, c.hub) << c.scene;
  }
}

TEST(PauseMenu, TheSelectorStepsAlongTheRowOnceEveryQuarterSecond) {
  Level level;
  auto game = Game::build(level.s);
  game->step(30);
  openMenu(*game);
  Actor& selector = game->first(1108);
  auto& script = game->script<ActorEvents_1108>(selector);
  EXPECT_EQ(script._CurrentButton, "Btn_Continue");
  game->step(2);
  EXPECT_EQ(selector.realScaleX, 0.75);
  // Both directions held: nothing moves, nothing locks.
  game->press("Nav_Left");
  game->press("Nav_Right");
  game->step(3);
  EXPECT_EQ(script._CurrentButton, "Btn_Continue");
  EXPECT_FALSE(script._SwitchingButtons);
  game->release("Nav_Right");
  game->step();
  EXPECT_EQ(script._CurrentButton, "Btn_Refresh_Sm");
  EXPECT_EQ(selector.getX(), game->first(796).getX() + 12);
  game->run(240);
  EXPECT_EQ(script._CurrentButton, "Btn_Refresh_Sm");
  game->step(2);
  EXPECT_EQ(script._CurrentButton, "Btn_Back");
  EXPECT_EQ(selector.getX(), game->first(759).getX() + 12);
  EXPECT_EQ(selector.getY(), game->first(759).getY() + 11);
  // At the end of the row a held direction only renews the lock.
  game->run(600);
  EXPECT_EQ(script._CurrentButton, "Btn_Back");
  game->release("Nav_Left");
  gamekit::expectNoErrors(*game);
}

}  // namespace
