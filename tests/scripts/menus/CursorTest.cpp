// The menu cursor under the navigation controls and the mouse, and what a menu item
// sees of it: a hover in every step of contact, a click on select while it rests
// there, the hover look held while it stays and dropped within 100 ms after it left.
#include <gtest/gtest.h>

#include "MenuScenes.h"
#include "scripts/menus/MenuButtons.h"
#include "scripts/menus/PauseMenu.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using menutest::click;
using menutest::confirm;
using scripts::ActorEvents_1069;
using scripts::ActorEvents_722;
using scripts::ActorEvents_749;
using zorbyne::behavior::Script;

struct Hub {
  SceneBuilder s;
  Placement cursor, portal;
  explicit Hub(const std::string& name = "Hub", std::int32_t cursorX = 100) : s(49, name) {
    menutest::panels(s);
    menutest::cursor(s);
    menutest::cursorItem(s, 722, 24, 24, {"Locked", "Unlocked", "Hover"});
    menutest::display(s, 724, 16, 16, {"A", "B", "C"});
    s.gameAttribute("World_Boss", true);
    cursor = s.place(749, cursorX, 108);
    portal = s.place(722, 200, 100);
    s.otherScene(92, "Boss_1");
  }
};

std::size_t hovers(Game& game, std::int32_t actorID) {
  std::size_t n = 0;
  for (const auto& m : game.messages())
    if (m.to == "actor " + std::to_string(actorID) && m.message == "_customEvent_hover_event") ++n;
  return n;
}

TEST(MenuCursor, ANavigationControlDrivesItOntoAnItemThatHoversInEveryStepOfContact) {
  Hub hub;
  auto game = Game::build(hub.s);
  Actor* cursor = game->actor(hub.cursor);
  Actor* portal = game->actor(hub.portal);
  EXPECT_EQ(game->script<ActorEvents_749>(*cursor)._Speed, 15);
  game->step();
  EXPECT_EQ(portal->getAnimation(), "Unlocked");
  game->press("Nav_Right");
  game->step();
  EXPECT_EQ(cursor->getXVelocity(), 15);
  // Until it reaches the portal, no hover.
  std::int32_t steps = 0;
  while (hovers(*game, portal->ID) == 0 && steps < 200) {
    game->step();
    ++steps;
  }
  ASSERT_LT(steps, 200);
  EXPECT_GE(cursor->getX(false) + 8, 200);
  game->release("Nav_Right");
  game->step();
  EXPECT_EQ(cursor->getXVelocity(), 0);
  // Resting on the portal: one hover a step, and the hover look at the end of every
  // step although the reset task puts the normal look back every 100 ms.
  const std::size_t before = hovers(*game, portal->ID);
  for (int i = 0; i < 30; ++i) {
    game->step();
    EXPECT_EQ(portal->getAnimation(), "Hover") << i;
  }
  EXPECT_EQ(hovers(*game, portal->ID) - before, 30u);
  auto& script = game->script<ActorEvents_722>(*portal);
  EXPECT_TRUE(script._Mouseover);
  // It leaves: the normal look is back within 100 ms.
  game->press("Nav_Down");
  game->run(300);
  game->release("Nav_Down");
  game->run(100);
  EXPECT_EQ(portal->getAnimation(), "Unlocked");
  EXPECT_FALSE(script._Mouseover);
  gamekit::expectNoErrors(*game);
}

TEST(MenuCursor, SelectWhileItRestsOnAPortalEntersTheLevelASecondLater) {
  Hub hub("Hub", 204);
  auto game = Game::build(hub.s);
  Actor* portal = game->actor(hub.portal);
  // Select away from any item does nothing; on the portal it clicks in that step.
  game->step(5);
  game->tap("Nav_Select");
  EXPECT_TRUE(game->script<ActorEvents_722>(*portal)._Clicked);
  EXPECT_EQ(game->gameAttribute("Track_Needs_To_Change"), runtime::Dynamic(true));
  EXPECT_TRUE(game->gameAttribute("Track_Title_Pos").isNumber());
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{727});
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
  EXPECT_EQ(game->actorsOfType(712).size(), 1u);
  game->run(990);
  EXPECT_TRUE(game->switches().empty());
  game->run(20);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 92);
  gamekit::expectNoErrors(*game);
}

TEST(MenuCursor, SelectAwayFromAnItemSendsNoClick) {
  Hub hub;
  auto game = Game::build(hub.s);
  game->step(5);
  game->tap("Nav_Select");
  game->step(2);
  EXPECT_FALSE(game->script<ActorEvents_722>(*game->actor(hub.portal))._Clicked);
  EXPECT_TRUE(game->sounds().empty());
}

TEST(MenuCursor, TheMouseTakesOverWhenItMovesOnBothAxesAndANewPressGivesItBack) {
  Hub hub;
  auto game = Game::build(hub.s);
  Actor* cursor = game->actor(hub.cursor);
  auto& script = game->script<ActorEvents_749>(*cursor);
  // Where the pointer rests, which a new window hears of a moment late, is only noted.
  game->pointerCarried(30, 40);
  game->run(500);
  EXPECT_FALSE(script._UsingMouse);
  EXPECT_EQ(cursor->getX(), 100);
  // A move along one axis only keeps control mode.
  game->mouseMove(30, 60);
  game->step(2);
  EXPECT_FALSE(script._UsingMouse);
  // The engine reads the pointer once a frame: what it did shows a step later.
  game->mouseMove(50, 60);
  game->step(2);
  EXPECT_TRUE(script._UsingMouse);
  game->step();
  EXPECT_EQ(cursor->getX(), 50);
  EXPECT_EQ(cursor->getY(), 60);
  game->mouseMove(70, 90);
  game->step(2);
  EXPECT_EQ(cursor->getX(), 70);
  EXPECT_EQ(cursor->getY(), 90);
  // A navigation press: control mode, the mouse's place remembered.
  game->press("Nav_Up");
  game->step();
  EXPECT_FALSE(script._UsingMouse);
  EXPECT_EQ(script._xMouse, 70);
  EXPECT_EQ(script._yMouse, 90);
  game->step(20);
  game->release("Nav_Up");
  EXPECT_LT(cursor->getY(false), 90);
  // Back to the mouse only when it moves on both axes.
  game->mouseMove(71, 90);
  game->step(2);
  EXPECT_FALSE(script._UsingMouse);
  game->mouseMove(72, 91);
  game->step(2);
  EXPECT_TRUE(script._UsingMouse);
  gamekit::expectNoErrors(*game);
}

// The hand's first move takes the cursor as every later one does, from the scene's first
// step: also one that a game slow to start hears of as its cursor is made.
TEST(MenuCursor, TheHandsFirstMoveTakesItFromTheFirstStep) {
  for (const bool beforeTheFirstStep : {true, false}) {
    SCOPED_TRACE(beforeTheFirstStep ? "before the first step" : "in the first step");
    Hub hub;
    auto game = Game::build(hub.s);
    Actor* cursor = game->actor(hub.cursor);
    if (!beforeTheFirstStep) game->step();
    game->mouseMove(210, 110);
    game->step(2);
    EXPECT_TRUE(game->script<ActorEvents_749>(*cursor)._UsingMouse) << "the hand's first move did not take it";
    game->step();
    EXPECT_EQ(cursor->getX(), 210);
    EXPECT_EQ(cursor->getY(), 110);
  }
}

// Only the player's hand takes the cursor: a pointer at rest that the window moves,
// resizes or switches under shows at other places in the game, on both axes, and the
// cursor stays in control mode. What the hand moved of it before, on one axis, stays:
// a move of the hand on the other then takes the cursor.
TEST(MenuCursor, APointerAtRestThatTheWindowMovesUnderLeavesItToTheControls) {
  Hub hub;
  auto game = Game::build(hub.s);
  Actor* cursor = game->actor(hub.cursor);
  auto& script = game->script<ActorEvents_749>(*cursor);
  game->run(600);
  game->pointerCarried(30, 40);
  game->step(3);
  game->pointerCarried(250, 200);
  game->step(3);
  EXPECT_FALSE(script._UsingMouse) << "the window's move took the cursor";
  EXPECT_EQ(cursor->getX(), 100);
  EXPECT_EQ(cursor->getY(), 108);
  // The hand, on one axis.
  game->mouseMove(250, 180);
  game->step(2);
  EXPECT_FALSE(script._UsingMouse);
  game->pointerCarried(150, 80);
  game->step(3);
  EXPECT_FALSE(script._UsingMouse) << "the window's move took the cursor after the hand's on one axis";
  // And on the other.
  game->mouseMove(160, 80);
  game->step(2);
  EXPECT_TRUE(script._UsingMouse);
  game->step();
  EXPECT_EQ(cursor->getX(), 160);
  EXPECT_EQ(cursor->getY(), 80);
  gamekit::expectNoErrors(*game);
}

TEST(MenuCursor, ItPublishesItsPlaceEveryQuarterSecond) {
  Hub hub;
  auto game = Game::build(hub.s);
  game->run(240);
  EXPECT_TRUE(game->gameAttribute("Cursor_X").isNull());
  game->run(20);
  EXPECT_EQ(game->gameAttribute("Cursor_X"), runtime::Dynamic(100));
  EXPECT_EQ(game->gameAttribute("Cursor_Y"), runtime::Dynamic(108));
}

TEST(MenuCursor, OnTheControlsScreenItStandsStill) {
  Hub hub("Z_Controls");
  auto game = Game::build(hub.s);
  Actor* cursor = game->actor(hub.cursor);
  game->press("Nav_Right");
  game->mouseMove(50, 60);
  game->step(30);
  EXPECT_EQ(cursor->getX(), 100);
  EXPECT_FALSE(game->script<ActorEvents_749>(*cursor)._UsingMouse);
}

TEST(MenuCursor, TheMouseHoversAndPressesAPortalOnce) {
  Hub hub;
  auto game = Game::build(hub.s);
  Actor* portal = game->actor(hub.portal);
  game->step();
  game->mouseMove(210, 110);
  game->step(2);
  EXPECT_EQ(portal->getAnimation(), "Hover");
  game->mouseDown();
  game->step();
  game->mouseUp();
  EXPECT_TRUE(game->script<ActorEvents_722>(*portal)._Clicked);
  game->step(5);
  game->mouseDown();
  game->step();
  game->mouseUp();
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
}

TEST(MenuCursor, TheInLevelPointerStartsAtTheMouseDimmed) {
  SceneBuilder s(14, "Pits_1");
  menutest::display(s, 1069, 8, 8, {"A", "B"}).pausable(false);
  auto game = Game::build(s);
  game->mouseMove(120, 80);
  game->step();
  Actor& pointer = *Script::createRecycledActor(Script::getActorType(1069), 0, 0, Script::FRONT);
  EXPECT_EQ(pointer.getAnimation(), "B");
  EXPECT_EQ(pointer.getX(), 120);
  EXPECT_EQ(pointer.getY(), 80);
  EXPECT_EQ(game->script<ActorEvents_1069>(pointer)._Speed, 12);
}

}  // namespace
