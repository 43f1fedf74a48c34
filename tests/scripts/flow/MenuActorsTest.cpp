// The cursor targets that turn a resting cursor into hovers and "Nav_Select" into a
// click, and the costume buttons.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/MenuBehaviours.h"

namespace scripts {

// Receives a menu item's events, as the item's own script would.
class ItemEvents : public ActorBase {
  GAME_ACTOR_SCRIPT(ItemEvents)
  SKV_SCRIPT_ATTRIBUTE(double, _Hovers, "Hovers", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Clicks, "Clicks", 0);
  void _customEvent_hover_event() { _Hovers = _Hovers + 1; }
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event() { _Clicks = _Clicks + 1; }
  SKV_METHOD(_customEvent_click_event);
};

}  // namespace scripts

namespace {

using namespace flowtest;
using scripts::ItemEvents;

// ---- cursor targets ----

struct CursorCase {
  const char* target;
  std::int32_t cursor;
  std::int32_t otherCursor;
};

class CursorTargets : public ::testing::TestWithParam<CursorCase> {
 protected:
  void SetUp() override {
    runtime::Registry::global().add<ItemEvents>();
    s.actorType(722)
        .size(32, 32)
        .body("static")
        .sensor()
        .group(9)
        .behavior(GetParam().target)
        .behavior("scripts.ItemEvents");
    for (std::int32_t c : {749, 1108}) s.actorType(c).size(8, 8).group(10).ignoreGravity().fixedRotation();
    item = s.place(722, 200, 100);
    cursor = s.place(GetParam().cursor, 20, 20);
    other = s.place(GetParam().otherCursor, 20, 60);
    game.reset();
    game = Game::build(s);
    game->step();
  }
  ItemEvents& events() { return game->script<ItemEvents>(*game->actor(item)); }
  void moveOnto(const gamekit::Placement& p) {
    game->actor(p)->setX(210);
    game->actor(p)->setY(110);
  }
  SceneBuilder s;
  gamekit::Placement item, cursor, other;
  std::unique_ptr<Game> game;
};

TEST_P(CursorTargets, ARestingCursorHoversEveryStepAndClicksOnce) {
  moveOnto(cursor);
  game->step(10);
  EXPECT_EQ(events()._Hovers, 10);
  EXPECT_EQ(events()._Clicks, 0);
  game->press("Nav_Select");
  game->step();
  EXPECT_EQ(events()._Clicks, 1);
  game->step(5);
  EXPECT_EQ(events()._Clicks, 1);
  game->release("Nav_Select");
  game->step();
  // The cursor leaves: the hovers stop, and a press two updates later clicks nothing.
  game->actor(cursor)->setX(20);
  game->step(3);
  const double hovers = events()._Hovers;
  game->press("Nav_Select");
  game->step(3);
  EXPECT_EQ(events()._Hovers, hovers);
  EXPECT_EQ(events()._Clicks, 1);
}

TEST_P(CursorTargets, APressInTheStepTheCursorArrivesClicksNothing) {
  moveOnto(cursor);
  game->press("Nav_Select");
  game->step();
  EXPECT_EQ(events()._Hovers, 1);
  EXPECT_EQ(events()._Clicks, 0);
}

TEST_P(CursorTargets, AnotherCursorTypeDoesNothing) {
  moveOnto(other);
  game->step(5);
  game->press("Nav_Select");
  game->step(2);
  EXPECT_EQ(events()._Hovers, 0);
  EXPECT_EQ(events()._Clicks, 0);
}

TEST_P(CursorTargets, ADisabledTargetSendsNothingAndKeepsItsFlags) {
  moveOnto(cursor);
  game->step(3);
  const std::string target = runtime::Registry::global().find(GetParam().target)->shortName();
  game->actor(item)->disableBehavior(target);
  game->actor(cursor)->setX(20);
  game->step(5);
  const double hovers = events()._Hovers;
  // Enabled again with the cursor gone: the kept flag still lets a press click.
  game->actor(item)->enableBehavior(target);
  game->press("Nav_Select");
  game->step();
  EXPECT_EQ(events()._Hovers, hovers);
  EXPECT_EQ(events()._Clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CursorTargets,
                         ::testing::Values(CursorCase{"scripts.Design_653_653_CursorManager", 749, 1108},
                                           CursorCase{"scripts.Design_711_711_CursorLevelsManager", 1108, 749}));

// ---- costume buttons ----

// Three buttons of type 770 whose costume ids the scene data gives one by one: here
// they are written after the start and the buttons updated.
std::unique_ptr<Game> wardrobe(std::vector<std::pair<const char*, gamekit::Value>> attributes) {
  SceneBuilder s;
  s.sounds({727});
  s.actorType(770)
      .size(24, 24)
      .body("static")
      .group(9)
      .animations({"Default", "Get", "Get_B", "Equip", "Equip_B", "Equipped"})
      .behavior("scripts.Design_450_450_BtnCostumesManager");
  for (std::int32_t x : {100, 200, 300}) s.place(770, x, 100);
  for (const auto& [k, v] : attributes) s.gameAttribute(k, v);
  auto game = Game::build(s);
  const char* ids[] = {"A", "B", "C"};
  auto buttons = game->actorsOfType(770);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto& b = game->script<scripts::Design_450_450_BtnCostumesManager>(*buttons[i]);
    b._CostumeID = ids[i];
    b._customEvent_update();
  }
  return game;
}

Actor& button(Game& g, char id) { return *g.actorsOfType(770).at(static_cast<std::size_t>(id - 'A')); }

// The kit's scenes carry the fonts of content/art.json; the state lines' font is the
// game flow's own.
std::vector<std::string> errorsBesidesTheFont(const Game& g) {
  std::vector<std::string> out;
  for (const auto& e : g.errors())
    if (e.find("resource with id 761") == std::string::npos) out.push_back(e);
  return out;
}

void clickOn(Game& g, Actor& a) {
  g.mouseMove(a.getXCenter(), a.getYCenter());
  g.step();
  g.mouseDown();
  g.step();
  g.mouseUp();
}

TEST(CostumeButtons, TheLookFollowsTheCostumesState) {
  auto game = wardrobe({{"Costume_A", true}, {"Costume_B_Visible", true}, {"Costume_Equipped", "A"}});
  // "A" has no visibility flag: it keeps its default look and takes no clicks.
  EXPECT_EQ(button(*game, 'A').getAnimation(), "Default");
  EXPECT_EQ(button(*game, 'B').getAnimation(), "Get");
  EXPECT_EQ(button(*game, 'C').getAnimation(), "Default");
  clickOn(*game, button(*game, 'C'));
  game->step(30);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_FALSE(game->saved());
}

TEST(CostumeButtons, TakingACostumePutsItOn) {
  auto game = wardrobe(
      {{"Costume_A", true}, {"Costume_A_Visible", true}, {"Costume_B_Visible", true}, {"Costume_Equipped", "A"}});
  EXPECT_EQ(button(*game, 'A').getAnimation(), "Equipped");
  clickOn(*game, button(*game, 'B'));
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_EQ(button(*game, 'B').getAnimation(), "Get_B");
  EXPECT_TRUE(truth(*game, "Costume_B"));
  // A second click while the step is pending does nothing more.
  game->mouseDown();
  game->step();
  game->mouseUp();
  game->step(23);
  EXPECT_EQ(text(*game, "Costume_Equipped"), "A");
  game->step();
  EXPECT_EQ(text(*game, "Costume_Equipped"), "B");
  EXPECT_EQ(button(*game, 'B').getAnimation(), "Equipped");
  EXPECT_EQ(button(*game, 'A').getAnimation(), "Equip");
  ASSERT_TRUE(game->saved());
  EXPECT_EQ(runtime::toText(game->saved()->get("Costume_Equipped")), "B");
  game->step(30);
  EXPECT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.005);
  EXPECT_EQ(game->shakes()[0].ms, 250);
}

TEST(CostumeButtons, PuttingOnAnOwnedCostumeAndClickingTheWornOne) {
  auto game = wardrobe({{"Costume_A", true},
                        {"Costume_A_Visible", true},
                        {"Costume_B", true},
                        {"Costume_B_Visible", true},
                        {"Costume_Equipped", "A"}});
  clickOn(*game, button(*game, 'A'));
  game->step(40);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_FALSE(game->saved());
  // Two clicks on "Equip" within 250 ms: two equip steps.
  clickOn(*game, button(*game, 'B'));
  EXPECT_EQ(button(*game, 'B').getAnimation(), "Equip_B");
  game->step();
  game->mouseDown();
  game->step();
  game->mouseUp();
  game->step(40);
  EXPECT_EQ(text(*game, "Costume_Equipped"), "B");
  EXPECT_EQ(button(*game, 'B').getAnimation(), "Equipped");
  EXPECT_EQ(button(*game, 'A').getAnimation(), "Equip");
  EXPECT_EQ(game->shakes().size(), 2u);
  // The second click found "Equip_B", which plays no sound.
  EXPECT_EQ(game->soundsOn(4).size(), 1u);
  EXPECT_TRUE(errorsBesidesTheFont(*game).empty()) << errorsBesidesTheFont(*game).front();
}

}  // namespace
