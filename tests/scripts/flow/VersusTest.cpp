// The two-player versus scene manager: the race's set-up, the completion with the
// draw of the next level, the restart, the developer views and the touch buttons.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/Design_471_471_2PSceneManager.h"
#include "zorbyne/engine/Engine.h"

namespace {

using namespace flowtest;
using scripts::Design_471_471_2PSceneManager;

const char* const MOVEMENT = "2P Jump and Run Movement modified";

// A versus scene ready to be built. The constructor only fills the builder, so a test can still
// add attributes, actor types and placements to s before it hands s to Game::build. The placements
// p1 and p2 are the keys by which the built game finds the two heroes.
struct VersusScene {
  SceneBuilder s;
  gamekit::Placement p1, p2;
  // The scene name matters to the manager: names beginning with "2P" select the world and colour,
  // and "2P_Winner" takes a path of its own.
  explicit VersusScene(const std::string& name = "2P_Level_1", gamekit::Values values = {}, bool heroes = true)
      : s(106, name) {
    registerStandIns();
    s.tiles({"###########################", "==========================="}, 13);
    for (std::int32_t hero : {800, 802})
      s.actorType(hero).size(16, 16).group(0).behavior("scripts.FlowStandIn", {}, MOVEMENT);
    for (std::int32_t marker : {838, 840}) hudType(s, marker, 8, 8, {"A", "B"}, "scripts.FlowStandIn");
    hudType(s, 1106, 70, 36, {"2", "1", "Go"});
    hudType(s, 710, 440, 136);
    hudType(s, 712, 440, 140);
    hudType(s, 1067, 16, 16, {"A_Red", "A_Blue", "B"});
    s.actorType(598).size(16, 24).body("static").sensor().group(4).animations({"Default", "Level_Complete"});
    s.sounds({568, 734});
    if (heroes) {
      p1 = s.place(800, 40, 160);
      p2 = s.place(802, 80, 160);
    }
    // This name tells the instance apart from a second one of the same class, which the touch test
    // adds and then keeps as the only enabled one.
    s.behavior("scripts.Design_471_471_2PSceneManager", std::move(values), "2P Scene_Manager");
  }
};

Design_471_471_2PSceneManager& manager(Game& g) { return g.sceneScript<Design_471_471_2PSceneManager>(); }

bool moving(Game& g, const gamekit::Placement& hero) { return g.actor(hero)->behaviors->isBehaviorEnabled(MOVEMENT); }

// Builds the played-level list: the index is the level's number and an entry of 1 marks it as
// played. {1, 0, 1} leaves only level 1 to draw.
runtime::ArrayRef levelOrder(std::initializer_list<int> entries) {
  runtime::ArrayRef out = runtime::makeArray();
  for (int e : entries) out->emplace_back(e);
  return out;
}

// ---- set-up ----

TEST(Versus, TheRaceStartsAfterTheCountdown) {
  VersusScene v;
  v.s.gameAttribute("2P_Score_P1", 2);
  v.s.gameAttribute("2P_Score_P2", 4);
  auto game = Game::build(v.s);
  auto& m = manager(*game);
  EXPECT_EQ(m._HeroP1.get(), game->actor(v.p1));
  EXPECT_EQ(m._HeroP2.get(), game->actor(v.p2));
  EXPECT_EQ(m._World, "Springs");
  // The transition colour is not the colour stored in Color_R, Color_G and Color_B: 0x6D1102 is
  // 109, 17, 2, while the attributes hold 158, 22, 0.
  EXPECT_EQ(m._ColorTransition, 0x6D1102);
  EXPECT_EQ(text(*game, "Recent_World"), "Springs");
  EXPECT_EQ(text(*game, "Recent_Level"), "2P_Level_1");
  EXPECT_EQ(num(*game, "Color_R"), 158);
  EXPECT_EQ(num(*game, "Color_G"), 22);
  EXPECT_EQ(num(*game, "Color_B"), 0);
  EXPECT_EQ(Script::getGravity()->y, 80);
  // Five markers for each player, 10 pixels apart, scores 1 to 5.
  auto p1 = game->actorsOfType(838), p2 = game->actorsOfType(840);
  ASSERT_EQ(p1.size(), 5u);
  ASSERT_EQ(p2.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p1[i]->getX(), 96 + 10.0 * i);
    EXPECT_EQ(p2[i]->getX(), 300 + 10.0 * i);
    EXPECT_EQ(p1[i]->getY(), 4);
    EXPECT_EQ(game->script<scripts::FlowStandIn>(*p1[i])._Score, i + 1.0);
    EXPECT_EQ(game->script<scripts::FlowStandIn>(*p2[i])._Score, i + 1.0);
  }
  ASSERT_EQ(game->actorsOfType(1106).size(), 1u);
  // The countdown is centred on the point (216, 120), so half its 70 by 36 size is taken off: 181
  // and 102.
  EXPECT_EQ(game->first(1106).getX(), 216 - 35);
  EXPECT_EQ(game->first(1106).getY(), 120 - 18);
  EXPECT_EQ(game->actorsOfType(712).size(), 1u);
  EXPECT_EQ(game->first(712).getY(), 240 - 233);
  // A step is 10 ms. The heroes can still move for 30 steps and are held from the 31st. The steps
  // below add up to 30 + 1 + 19 + 249 = 299 with the hold still on, and the 300th, at 3000 ms,
  // gives movement back.
  game->step(30);
  EXPECT_TRUE(moving(*game, v.p1));
  game->step();
  EXPECT_FALSE(moving(*game, v.p1));
  EXPECT_FALSE(moving(*game, v.p2));
  game->step(19);
  ASSERT_EQ(game->actorsOfType(1067).size(), 1u);
  EXPECT_EQ(game->first(1067).getScreenX(), 12);
  game->step(249);
  EXPECT_FALSE(moving(*game, v.p2));
  game->step();
  EXPECT_TRUE(moving(*game, v.p1));
  EXPECT_TRUE(moving(*game, v.p2));
  // An ordinary level leaves the running score alone; only the winner scene resets it.
  EXPECT_EQ(num(*game, "2P_Score_P1"), 2);
}

TEST(Versus, TheWinnerSceneHoldsTheHeroesAndClearsTheScores) {
  VersusScene v("2P_Winner");
  v.s.gameAttribute("2P_Score_P1", 5);
  v.s.gameAttribute("Game_Over_Occurred", true);
  v.s.gameAttribute("Recent_World", "Pits");
  auto game = Game::build(v.s);
  EXPECT_TRUE(game->actorsOfType(1106).empty());
  EXPECT_TRUE(game->actorsOfType(710).empty());
  EXPECT_FALSE(truth(*game, "Game_Over_Occurred"));
  // The winner scene's name begins with "2P" as well.
  EXPECT_EQ(text(*game, "Recent_World"), "Springs");
  // The scores outlive the set-up, so that they can still be read at first, and are cleared on
  // step 210, at 2100 ms.
  game->step(209);
  EXPECT_EQ(num(*game, "2P_Score_P1"), 5);
  game->step();
  EXPECT_EQ(num(*game, "2P_Score_P1"), 0);
  EXPECT_EQ(num(*game, "2P_Score_P2"), 0);
  // This makes 410 steps, well past the 300 after which an ordinary level frees the heroes, so the
  // hold here is lasting and not just longer.
  game->step(200);
  EXPECT_FALSE(moving(*game, v.p1));
  // "r" does nothing here.
  game->press("r");
  game->step(100);
  EXPECT_TRUE(game->switches().empty());
}

// A name without the "2P" prefix makes the manager leave the world and colour attributes
// untouched: "Pits" survives and Color_R, never written, stays null.
TEST(Versus, OtherScenesKeepTheirWorldAndColour) {
  VersusScene v("Versus_Test");
  v.s.gameAttribute("Recent_World", "Pits");
  auto game = Game::build(v.s);
  EXPECT_EQ(text(*game, "Recent_World"), "Pits");
  EXPECT_TRUE(game->gameAttribute("Color_R").isNull());
  EXPECT_EQ(manager(*game)._World, "");
}

// ---- the end of a race ----

TEST(Versus, AFifthPointEndsTheMatch) {
  VersusScene v;
  v.s.place(598, 400, 184);
  // The score already stands at 5 when the completion message arrives. That sends the game to
  // scene 114, which is not in the level table, and skips the draw, so the level order must come
  // out unchanged.
  v.s.gameAttribute("2P_Score_P1", 5);
  v.s.gameAttribute("2P_Level_Limit", 13);
  auto game = Game::build(v.s);
  Script::setGameAttribute("2P_Level_Order", levelOrder({1, 0, 1}));
  game->step();
  game->sendToScene("level_complete");
  EXPECT_TRUE(manager(*game)._LevelComplete);
  EXPECT_EQ(game->first(598).getAnimation(), "Level_Complete");
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{568});
  game->step(150);
  // The curtains close at 1500 ms from above and below the screen.
  ASSERT_EQ(game->actorsOfType(710).size(), 2u);
  EXPECT_EQ(game->actorsOfType(710)[1]->getY(), -136);
  EXPECT_EQ(game->actorsOfType(712)[1]->getY(), 240);
  // The switch comes 200 steps after the message, at 2000 ms, and the save one step later. The
  // checks on both sides of that last step pin the order of the two.
  game->step(50);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 114);
  EXPECT_EQ(runningFades(*game).leaveColor, 0x6D1102);
  EXPECT_FALSE(game->saved());
  game->step();
  ASSERT_TRUE(game->saved());
  // The order is left as it was.
  EXPECT_EQ(runtime::toText(game->gameAttribute("2P_Level_Order")), "[1,0,1]");
}

TEST(Versus, TheDrawTakesAnUnplayedLevel) {
  struct Case {
    std::vector<int> order;
    double limit;
    bool cleared;    // a new cycle starts
    int onlyChoice;  // -1: any
  };
  const std::vector<Case> cases = {
      // Entries 0 to 12 played: the count reaches the limit and the marks clear.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 13, true, -1},
      // Twelve of 0 to 12 played and 13 played: no new cycle, the one left is drawn.
      {{1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 13, false, 5},
      // A short list: the missing entries are never drawn.
      {{1, 1, 0}, 13, false, 2},
  };
  for (const Case& c : cases) {
    VersusScene v;
    v.s.gameAttribute("2P_Level_Limit", c.limit);
    auto game = Game::build(v.s);
    runtime::ArrayRef order = runtime::makeArray();
    for (int e : c.order) order->emplace_back(e);
    Script::setGameAttribute("2P_Level_Order", order);
    // The draw and its mark are made while the message is handled, so _NextLevel and the order can
    // be read before any step. Only the scene switch waits for the 200 steps below.
    game->sendToScene("level_complete");
    auto& m = manager(*game);
    const auto next = static_cast<std::size_t>(m._NextLevel);
    if (c.onlyChoice >= 0) EXPECT_EQ(next, static_cast<std::size_t>(c.onlyChoice));
    const runtime::Array& after = *game->gameAttribute("2P_Level_Order").getArray();
    EXPECT_EQ(runtime::toNumber(after.at(next)), 1);
    int marked = 0;
    for (const auto& e : after) marked += runtime::toNumber(e) == 1;
    // The drawn level adds one mark to those in c.order, which stays as it was before the draw.
    // The second case goes from 13 ones to 14 and the third from 2 to 3. After a clear only the
    // new mark is left, so the first case gives 1.
    EXPECT_EQ(marked, c.cleared ? 1 : static_cast<int>(std::count(c.order.begin(), c.order.end(), 1)) + 1);
    game->step(200);
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_EQ(game->switches()[0].scene, scripts::versusLevelScene(m._NextLevel));
  }
}

TEST(Versus, ABrokenLevelOrderStillGivesALevel) {
  // The four values are a number, an empty list, a list without an unplayed entry whose count of 2
  // is short of the limit of 13, and null. Each must still lead to a level that has a scene.
  for (const runtime::Dynamic& broken : {runtime::Dynamic(7), runtime::Dynamic(runtime::makeArray()),
                                         runtime::Dynamic(levelOrder({1, 1})), runtime::Dynamic()}) {
    VersusScene v;
    v.s.gameAttribute("2P_Level_Limit", 13);
    auto game = Game::build(v.s);
    Script::setGameAttribute("2P_Level_Order", broken);
    game->sendToScene("level_complete");
    game->step(200);
    ASSERT_EQ(game->switches().size(), 1u) << runtime::toText(broken);
    EXPECT_NE(scripts::versusLevelScene(manager(*game)._NextLevel), 0);
  }
}

TEST(Versus, AnIndexOutsideTheTableShakesInsteadOfSwitching) {
  VersusScene v;
  // The count covers entries 0 to 14 here. With a 1 in entry 0 it would be exactly 15, equal to
  // the limit, and the marks would clear; the 2 makes it 16 and leaves entry 15 as the sole
  // choice.
  v.s.gameAttribute("2P_Level_Limit", 15);
  auto game = Game::build(v.s);
  // The count, 2 + 14 ones, misses the limit, so no new cycle: 15 is the one unplayed.
  runtime::ArrayRef order = runtime::makeArray(runtime::Array(16, runtime::Dynamic(1)));
  (*order)[0] = 2;
  (*order)[15] = 0;
  Script::setGameAttribute("2P_Level_Order", order);
  game->sendToScene("level_complete");
  EXPECT_EQ(manager(*game)._NextLevel, 15);
  // One step more than the 200 a switch needs, so the empty list of switches is not a matter of
  // timing.
  game->step(201);
  EXPECT_TRUE(game->switches().empty());
  EXPECT_EQ(game->shakes().back().intensity, 0.01);
  EXPECT_EQ(game->shakes().back().ms, 1000);
}

TEST(Versus, TheVersusLevelTable) {
  // The position is the level number. Scene 114 is left out because it follows a decided match,
  // and an index outside 0 to 13 gives 0, which stands for no scene.
  const std::int32_t scenes[] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(scripts::versusLevelScene(i), scenes[i]) << i;
  EXPECT_EQ(scripts::versusLevelScene(14), 0);
  EXPECT_EQ(scripts::versusLevelScene(-1), 0);
}

// ---- restart and developer views ----

TEST(Versus, TheRestartClosesTheCurtainsAndReloads) {
  VersusScene v;
  auto game = Game::build(v.s);
  game->step();
  game->press("r");
  game->step();
  EXPECT_EQ(game->actorsOfType(710).back()->getY(), -120);
  EXPECT_EQ(count(actorMessages(*game), "close"), 2u);
  // With the step after the key press this makes 75 steps without a switch; the reload is
  // requested on the 76th.
  game->step(74);
  EXPECT_TRUE(game->switches().empty());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_TRUE(game->switches()[0].reload);
  EXPECT_EQ(runningFades(*game).enterSeconds, 0.1);
  // After the reload the curtains open again, as nothing marked it a restart.
  game->step(15);
  EXPECT_EQ(count(actorMessages(*game), "open"), 4u);
}

TEST(Versus, NoRestartAfterTheRaceIsWon) {
  VersusScene v;
  auto game = Game::build(v.s);
  game->sendToScene("level_complete");
  game->press("r");
  // Long enough for a restart to have sent "close", which it does on its first step, yet short of
  // the 150 steps after which the completion closes the curtains itself.
  game->step(100);
  EXPECT_EQ(count(actorMessages(*game), "close"), 0u);
}

TEST(Versus, DeveloperViews) {
  VersusScene v;
  v.s.actorType(602).size(16, 16).body("static").sensor().group(5);
  v.s.actorType(881).size(16, 16).body("static").sensor().group(5);
  auto trigger = v.s.place(602, 100, 100);
  auto keyTrigger = v.s.place(881, 140, 100);
  auto door = v.s.place(598, 300, 184);
  auto game = Game::build(v.s);
  // Both triggers are hidden by hand after the build, so a changed alpha can only come from the
  // view. Key "2" reveals type 602 at half strength and must leave type 881 hidden.
  game->actor(trigger)->alpha = 0;
  game->actor(keyTrigger)->alpha = 0;
  game->press("Action1");
  game->step();
  game->press("2");
  game->step();
  game->release("2");
  game->step();
  EXPECT_EQ(game->actor(trigger)->alpha, 0.5);
  EXPECT_EQ(game->actor(keyTrigger)->alpha, 0);
  game->press("enter");
  game->step();
  // Enter carries player 2 to the door's x of 300, while player 1 stays where it was placed.
  EXPECT_EQ(game->actor(v.p2)->getX(), 300);
  EXPECT_EQ(game->actor(v.p1)->getX(), 40);
  (void)door;
}

TEST(Versus, TheFirstMovementPressStartsTheRace) {
  VersusScene v;
  auto game = Game::build(v.s);
  game->step();
  // Only two steps have run, far from the 300 of the countdown, so it is the key press that sets
  // the flag.
  game->press("P0right");
  game->step();
  EXPECT_TRUE(manager(*game)._GameStarted);
}

// ---- touch buttons ----

struct TouchCase {
  const char* what;
  std::vector<std::tuple<char, double, double>> touches;  // 'b'egin, 'm'ove, 'e'nd at (x, y)
  // The controls expected to be down, in the order in which the test polls them: left, right, jump
  // for P0, then for P1. Controls count players from 0 and buttons from 1, so Btn_P1_Left drives
  // P0left.
  std::vector<const char*> down;
};

class VersusTouch : public ::testing::TestWithParam<TouchCase> {};

// Buttons 32 pixels wide: player 1 left 0-32, right 60-92, jump 120-152; player 2
// left 260-292, right 320-352, jump 390-422.
TEST_P(VersusTouch, Buttons) {
  const TouchCase& c = GetParam();
  VersusScene v("2P_Level_1", {}, true);
  const std::pair<const char*, std::int32_t> buttons[] = {{"Btn_P1_Left", 0},    {"Btn_P1_Right", 60},
                                                          {"Btn_P1_Jump", 120},  {"Btn_P2_Left", 260},
                                                          {"Btn_P2_Right", 320}, {"Btn_P2_Jump", 390}};
  v.s.actorType(1300).size(32, 32).group(7).physicsMode(Actor::MINIMAL_PHYSICS).animations({"A", "B"});
  gamekit::Values values;
  for (const auto& [name, x] : buttons) values.emplace_back(name, v.s.place(1300, x, 200));
  // The behaviour is added once more with its buttons; the first one stays disabled.
  v.s.behavior("scripts.Design_471_471_2PSceneManager", values, "Touch Manager");
  auto game = Game::build(v.s);
  Script::disableBehaviorForScene("2P Scene_Manager");
  game->step();
  for (const auto& [kind, x, y] : c.touches) {
    // Every event uses touch id 1, even where a case holds several buttons, so the cases tell
    // touches apart by position alone.
    if (kind == 'b') game->touchBegin(1, x, y);
    if (kind == 'm') game->touchMove(1, x, y);
    if (kind == 'e') game->touchEnd(1, x, y);
  }
  // No step is run after the touches: the controls must already have changed when the touch
  // handlers return.
  std::vector<const char*> down;
  for (const char* control : {"P0left", "P0right", "P0jump", "P1left", "P1right", "P1jump"})
    if (Script::isKeyDown(control)) down.push_back(control);
  // Compared as strings, because comparing the const char* vectors would compare addresses and not
  // text.
  std::vector<std::string> got(down.begin(), down.end()), want(c.down.begin(), c.down.end());
  EXPECT_EQ(got, want) << c.what;
}

// The positions probe the margins around the buttons. A touch at x 40 is past the left button's
// edge at 32 but still presses it. Sliding from the right button, which starts at 60, to 48
// releases it, while a jump straight to 40 passes over the releasing band and keeps it down.
// Moving above the middle line at y 120 releases all controls, whereas ending a touch up there
// frees a movement but not a jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersusTouch,
    ::testing::Values(
        TouchCase{"the middle line presses nothing", {{'b', 16, 120}}, {}},
        TouchCase{"left of the leftmost button", {{'b', 0.5, 200}}, {"P0left"}},
        TouchCase{"the right bound is outside", {{'b', 100, 200}}, {}},
        TouchCase{"the left button's margin comes first", {{'b', 40, 200}}, {"P0left"}},
        TouchCase{"a jump and a movement at once", {{'b', 130, 200}, {'b', 330, 200}}, {"P0jump", "P1right"}},
        TouchCase{"an end above the jump line keeps the jump", {{'b', 130, 200}, {'e', 130, 100}}, {"P0jump"}},
        TouchCase{"an end above 64 releases a movement", {{'b', 70, 200}, {'e', 70, 100}}, {}},
        TouchCase{"sliding left off the right button", {{'b', 70, 200}, {'m', 48, 200}}, {}},
        TouchCase{"sliding further keeps it", {{'b', 70, 200}, {'m', 40, 200}}, {"P0right"}},
        TouchCase{"sliding right off the jump", {{'b', 130, 200}, {'m', 165, 200}}, {}},
        TouchCase{"up into the top half lets go of everything",
                  {{'b', 10, 200}, {'b', 130, 200}, {'b', 270, 200}, {'b', 400, 200}, {'m', 200, 100}},
                  {}}));

}  // namespace
