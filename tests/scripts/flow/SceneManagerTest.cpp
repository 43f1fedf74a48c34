// The level scene manager: set-up, the speedrun timer and cursor check, game over
// and the restart, and the keys, music, colour reset, skip and trap display.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/support/Music.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/SoundChannel.h"

namespace {

using namespace flowtest;
using scripts::Design_236_236_SceneManager;
using zorbyne::EngineStatics;

// Hands back the scene's own script by reference, so a test can write its fields as well as read
// them, as the timer test does with `_PopupAdShowing` and `_LevelComplete`.
Design_236_236_SceneManager& manager(Game& g) { return g.sceneScript<Design_236_236_SceneManager>(); }

// Keeps, in sending order, just the open and close events addressed to actors; one sent to the
// scene is dropped. "_customEvent_" is 13 characters long, so substr(13) turns "_customEvent_open"
// into "open".
std::vector<std::string> panelMessages(Game& g) {
  std::vector<std::string> out;
  for (const auto& m : g.messages())
    if (m.to.rfind("actor ", 0) == 0 && (m.message == "_customEvent_open" || m.message == "_customEvent_close"))
      out.push_back(m.message.substr(13));
  return out;
}

// ---- set-up ----

TEST(SceneManagerSetUp, AFreshPitsLevel) {
  auto s = levelScene(14, "Pits_1");
  // A world other than the scene's, so that finding "Pits" below proves the set-up wrote it and
  // did not merely leave it alone.
  s.gameAttribute("Recent_World", "Balls");
  auto game = Game::build(s);
  auto& m = manager(*game);
  EXPECT_EQ(m._World, "Pits");
  EXPECT_EQ(text(*game, "Recent_World"), "Pits");
  EXPECT_EQ(text(*game, "Recent_Level"), "Pits_1");
  EXPECT_EQ(num(*game, "Color_R"), 153);
  EXPECT_EQ(num(*game, "Color_G"), 107);
  EXPECT_EQ(num(*game, "Color_B"), 7);
  EXPECT_EQ(m._ColorTransition, 0x6D1102);
  EXPECT_FALSE(truth(*game, "Game_Over_Occurred"));
  EXPECT_FALSE(truth(*game, "Just_Refreshing"));
  // Gravity (0, 80); the view centred on x 216 of the 432-pixel scene.
  EXPECT_EQ(Script::getGravity()->y, 80);
  // 216 - 213.5 is 2.5, and the half-pixel tolerance also accepts a camera that sits on a whole
  // pixel, 2 or 3.
  EXPECT_NEAR(EngineStatics::cameraX, 216 - 427 / 2.0, 0.5);
  ASSERT_EQ(game->actorsOfType(887).size(), 1u);
  EXPECT_EQ(game->first(887).getX(), 249);
  EXPECT_EQ(game->first(887).getY(), 16);
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
  EXPECT_EQ(game->actorsOfType(712).size(), 1u);
  EXPECT_EQ(panelMessages(*game), (std::vector<std::string>{"open", "open"}));

  // The pause toggle, the hidden mouse cursor and the level numbers come at 500 ms.
  game->step(49);
  // A step is 10 ms: after 49 steps, 490 ms, the toggle must still be missing, and the 50th brings
  // it. The pair of checks pins the delay from both sides.
  EXPECT_TRUE(game->actorsOfType(1067).empty());
  game->step();
  Actor& toggle = game->first(1067);
  EXPECT_EQ(toggle.getScreenX(), 12);
  EXPECT_EQ(toggle.getScreenY(), 12);
  game->step(2);
  EXPECT_EQ(toggle.realScaleX, 1.25);
  EXPECT_EQ(toggle.realScaleY, 1.25);
  ASSERT_EQ(game->actorsOfType(1069).size(), 1u);
  EXPECT_FALSE(game->first(1069).drawsImage());
  auto numbers = game->actorsOfType(848);
  ASSERT_EQ(numbers.size(), 5u);
  // The list has to come back from left to right, because the index gives both the expected place
  // and the expected level: entry 0 stands at 192 with level 1, entry 4 at 232 with level 5.
  for (std::size_t i = 0; i < 5; ++i) {
    // x0 = (432 - 48) x 0.5, then 10 pixels apart.
    EXPECT_EQ(numbers[i]->getX(), 192 + 10.0 * i);
    EXPECT_EQ(numbers[i]->getY(), 4);
    EXPECT_EQ(game->script<scripts::FlowStandIn>(*numbers[i])._Level, i + 1.0);
  }
  gamekit::expectNoErrors(*game);
}

// One scene name with what the set-up must leave behind. In recentWorld the text "null" is a value
// the manager really writes, while a null pointer means the attribute keeps its old value.
struct SetUpCase {
  const char* scene;
  const char* world;        // the manager's `_World`
  const char* recentWorld;  // nullptr: left as it was ("before")
  std::int32_t r, g, b;     // -1: left as it was
  std::int32_t transition;
  bool counter887, counter1121;
};

class SceneManagerSetUpCase : public ::testing::TestWithParam<SetUpCase> {};

// The starting colours 1, 2 and 3 occur in no row's matching channel, so a colour that was left
// alone can't be mistaken for one that was written. "pits_1" shows this: it matches no world, and
// 1, 2, 3 and "before" all survive.
TEST_P(SceneManagerSetUpCase, WorldColoursAndCounters) {
  const SetUpCase& c = GetParam();
  auto s = levelScene(100, c.scene);
  s.gameAttribute("Recent_World", "before");
  s.gameAttribute("Color_R", 1);
  s.gameAttribute("Color_G", 2);
  s.gameAttribute("Color_B", 3);
  // The second counter is allowed here, so its absence in "y_Crates_5" comes from the speedrun
  // alone. `KeyCounters` builds the same scene without a speedrun and does get the counter.
  s.gameAttribute("Key_Counter_2_Visible", true);
  s.gameAttribute("Speedrunning", true);
  s.gameAttribute("Speedrun_Timer", 10.0);
  auto game = Game::build(s);
  auto& m = manager(*game);
  EXPECT_EQ(m._World, c.world);
  EXPECT_EQ(text(*game, "Recent_World"), c.recentWorld ? c.recentWorld : "before");
  EXPECT_EQ(num(*game, "Color_R"), c.r < 0 ? 1 : c.r);
  EXPECT_EQ(num(*game, "Color_G"), c.g < 0 ? 2 : c.g);
  EXPECT_EQ(num(*game, "Color_B"), c.b < 0 ? 3 : c.b);
  EXPECT_EQ(m._ColorTransition, c.transition);
  EXPECT_EQ(game->actorsOfType(887).size(), c.counter887 ? 1u : 0u);
  EXPECT_EQ(game->actorsOfType(1121).size(), c.counter1121 ? 1u : 0u);
}

// Speedrunning, so no counter is made; the y_Ending_7 row switches it off first.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneManagerSetUpCase,
    ::testing::Values(SetUpCase{"y_Crates_5", "Crates", "y_Crates", 87, 150, 117, 0x320F70, false, false},
                      SetUpCase{"yy_Hills_2", "yy_Hills", "yy_Hills", 162, 49, 27, 0x2F1509, false, false},
                      SetUpCase{"y_Ending_7", "", "null", 20, 6, 45, 0x320F70, false, true},
                      SetUpCase{"Z_Demo_CTA_B", "", nullptr, 211, 79, 43, 0x6D1102, false, false},
                      SetUpCase{"Boss_Exit", "Boss", "Boss", 47, 21, 9, 0x6D1102, false, false},
                      SetUpCase{"pits_1", "", nullptr, -1, -1, -1, 0x6D1102, false, false}));

// Each row with a scene name it matches; nullptr where the row leaves a value.
TEST(SceneManagerSetUp, TheWorldTableRowByRow) {
  // The table is asked directly, without building a scene. A null world or recentWorld expects the
  // row itself to hold a null pointer, which differs from the text "null" in the "y_Ending_6" row.
  struct Row {
    const char* scene;
    const char* world;
    const char* recentWorld;
    std::int32_t r, g, b;
  };
  const Row rows[] = {
      {"Pits_1", "Pits", "Pits", 153, 107, 7},
      {"Spikes_2", "Spikes", "Spikes", 190, 119, 8},
      {"Push_3", "Push", "Push", 205, 133, 7},
      {"Coins_4", "Coins", "Coins", 227, 123, 7},
      {"Controls_5", "Controls", "Controls", 227, 104, 33},
      {"Platforms_1", "Platforms", "Platforms", 214, 92, 44},
      {"Springs_2", "Springs", "Springs", 211, 79, 43},
      {"Warps_3", "Warps", "Warps", 180, 77, 42},
      {"Scale_4", "Scale", "Scale", 162, 72, 41},
      {"Doors_5", "Doors", "Doors", 132, 73, 52},
      {"Saws_1", "Saws", "Saws", 117, 78, 57},
      {"Flappy_2", "Flappy", "Flappy", 98, 76, 64},
      {"Gravity_3", "Gravity", "Gravity", 74, 59, 53},
      {"Movement_4", "Movement", "Movement", 64, 49, 42},
      {"Wraparound_5", "Wraparound", "Wraparound", 64, 29, 13},
      {"Boss_Exit", "Boss", "Boss", 47, 21, 9},
      {"y_Balls_1", "Balls", "y_Balls", 114, 156, 34},
      {"y_Crates_2", "Crates", "y_Crates", 87, 150, 117},
      {"y_PushB_3", "PushB", "y_PushB", 64, 138, 69},
      {"y_Levers_4", "Levers", "y_Levers", 58, 105, 85},
      {"y_Soko_5", "Soko", "y_Soko", 48, 129, 118},
      {"y_Bombs_1", "Bombs", "y_Bombs", 36, 113, 126},
      {"y_Bullets_2", "Bullets", "y_Bullets", 17, 87, 144},
      {"y_Jumping_3", "Jumping", "y_Jumping", 40, 75, 140},
      {"y_Updown_4", "Updown", "y_Updown", 34, 50, 159},
      {"y_Invert_5", "Invert", "y_Invert", 58, 12, 149},
      {"y_Rhythm_1", "Rhythm", "y_Rhythm", 59, 22, 116},
      {"y_Jetpack_2", "Jetpack", "y_Jetpack", 78, 13, 105},
      {"y_Sharp_3", "Sharp", "y_Sharp", 52, 1, 58},
      {"y_Boss", "y_Boss", "y_Boss", 20, 6, 45},
      {"y_Ending_6", nullptr, "null", 20, 6, 45},
      {"yy_Revolve_1", "Revolve", "yy_Revolve", 171, 125, 80},
      {"yy_Gaps_2", "Gaps", "yy_Gaps", 159, 121, 67},
      {"yy_Boom_3", "Boom", "yy_Boom", 171, 112, 80},
      {"yy_Thorny_4", "Thorny", "yy_Thorny", 170, 103, 67},
      {"yy_Shove_5", "Shove", "yy_Shove", 162, 90, 51},
      {"yy_Ride_1", "Ride", "yy_Ride", 153, 70, 38},
      {"yy_Hills_2", "yy_Hills", "yy_Hills", 162, 49, 27},
      {"yy_Boss_Mini", "yy_Boss_Mini", "yy_Boss_Mini", 153, 12, 12},
      {"z_TikTok", "Springs", "z_TikTok", 211, 79, 43},
      {"z_Secret_B", "Springs", "z_Secret_B", 58, 105, 85},
      {"z_Secret_C", "Springs", "z_Secret_C", 78, 13, 105},
      {"Z_Congrats", "Springs", "Z_Congrats", 47, 21, 9},
      {"Z_Demo_CTA_A", nullptr, nullptr, 211, 79, 43},
      {"Z_Demo_CTA_B", nullptr, nullptr, 211, 79, 43},
  };
  // The list above has 45 names for 44 table rows, so at least two names share a row; the two
  // "Z_Demo_CTA" names expect equal values. A row added to the table fails here until this count
  // is raised, which is the moment to add its sample name too.
  EXPECT_EQ(scripts::flow::worldTable().size(), 44u);
  for (const Row& r : rows) {
    const auto* row = scripts::flow::worldRowFor(r.scene);
    // The assertion leaves the test on a name without a row, before the lines below read through
    // the pointer.
    ASSERT_TRUE(row) << r.scene;
    // A std::string can't be built from a null pointer, so null becomes "-" on both sides. No
    // expected name is "-", so a null matches just another null.
    EXPECT_EQ(row->world ? std::string(row->world) : "-", r.world ? std::string(r.world) : "-") << r.scene;
    EXPECT_EQ(row->recentWorld ? std::string(row->recentWorld) : "-", r.recentWorld ? std::string(r.recentWorld) : "-")
        << r.scene;
    EXPECT_EQ(row->r, r.r) << r.scene;
    EXPECT_EQ(row->g, r.g) << r.scene;
    EXPECT_EQ(row->b, r.b) << r.scene;
  }
  // Whole names match only whole: "y_Boss_2" is a level of part 2's boss world, which
  // no row names; matching is case-sensitive.
  for (const char* none : {"y_Boss_2", "yy_Boss_Mini_2", "z_tiktok", "pits_1", "Z_Title", "2P_Level_1"})
    EXPECT_FALSE(scripts::flow::worldRowFor(none)) << none;
}

TEST(SceneManagerSetUp, KeyCounters) {
  {
    // The part-2 counter needs its flag: the same scene is built with the flag and then without
    // it, and 1121 appears in the first case alone. No speedrun is set, since that would hide the
    // counter as well.
    auto s = levelScene(100, "y_Crates_5");
    s.gameAttribute("Key_Counter_2_Visible", true);
    auto game = Game::build(s);
    ASSERT_EQ(game->actorsOfType(1121).size(), 1u);
    EXPECT_EQ(game->first(1121).getX(), 246);
    EXPECT_TRUE(game->actorsOfType(887).empty());
  }
  {
    auto s = levelScene(100, "y_Crates_5");
    auto game = Game::build(s);
    EXPECT_TRUE(game->actorsOfType(1121).empty());
  }
  {
    // Boss_Exit shows the part-1 counter from now on, and saves that once.
    auto s = levelScene(100, "Boss_Exit");
    auto game = Game::build(s);
    EXPECT_TRUE(truth(*game, "Key_Counter_Visible"));
    // The save has to exist before it is read through, so this check ends the test when the set-up
    // saved nothing.
    ASSERT_TRUE(game->saved());
    EXPECT_TRUE(runtime::toBool(game->saved()->get("Key_Counter_Visible")));
    EXPECT_EQ(game->actorsOfType(887).size(), 1u);
  }
}

TEST(SceneManagerSetUp, AReloadAfterAGameOverOrARestartOpensNoCurtain) {
  // Either flag is enough by itself to keep the curtain panels 710 and 712 away. The set-up then
  // clears both, because a flag left on would rob the next ordinary level start of its curtain
  // too.
  for (const char* why : {"Game_Over_Occurred", "Just_Refreshing"}) {
    auto s = levelScene(14, "Pits_1");
    s.gameAttribute(why, true);
    auto game = Game::build(s);
    EXPECT_TRUE(game->actorsOfType(710).empty()) << why;
    EXPECT_TRUE(game->actorsOfType(712).empty()) << why;
    EXPECT_FALSE(truth(*game, "Game_Over_Occurred"));
    EXPECT_FALSE(truth(*game, "Just_Refreshing"));
  }
}

TEST(SceneManagerSetUp, TheSkipIsOfferedFromTheFourthAttempt) {
  // The attempts are a Dynamic so that one column can hold a whole number, a fraction type or
  // nothing. A null leaves "Attempts" unset, and the skip must then stay away just as it does for
  // 3.
  struct Case {
    runtime::Dynamic attempts;
    bool speedrunning;
    bool offered;
  };
  for (const Case& c : {Case{3, false, false}, Case{4, false, true}, Case{7.0, false, true},
                        Case{nullptr, false, false}, Case{4, true, false}}) {
    auto s = levelScene(14, "Pits_1");
    if (!c.attempts.isNull())
      s.gameAttribute("Attempts",
                      c.attempts.isInt() ? gamekit::Value(c.attempts.getInt()) : gamekit::Value(c.attempts.getFloat()));
    s.gameAttribute("Speedrunning", c.speedrunning);
    auto game = Game::build(s);
    // The offer comes at 300 ms: nothing after 29 steps, the actor in the 30th. The case with a
    // speedrun has 4 attempts, enough for the offer, and still must get none.
    game->step(29);
    EXPECT_TRUE(game->actorsOfType(762).empty());
    game->step();
    ASSERT_EQ(game->actorsOfType(762).size(), c.offered ? 1u : 0u) << runtime::toText(c.attempts);
    // Measured on the screen and not in the scene, since the view may be scrolled: 427 - 60 puts
    // it at 367.
    if (c.offered) EXPECT_EQ(game->first(762).getScreenX(), 427 - 60);
  }
}

// ---- the speedrun timer and the cursor ----

TEST(SceneManagerTimer, TimeText) {
  // Seconds are cut off, not rounded, so 59.95 still reads "0:59". Minutes carry no leading zero
  // and seconds take two digits: 65.3 is one minute with 5 left, "1:05".
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "0:00"}, Case{9.95, "0:09"}, Case{59.95, "0:59"}, Case{60.05, "1:00"},
                        Case{65.3, "1:05"}, Case{600, "10:00"}, Case{3599.9, "59:59"}})
    EXPECT_EQ(scripts::flow::timeText(c.seconds), c.text) << c.seconds;
}

TEST(SceneManagerTimer, EachTickAddsATenthWhileTheGameRuns) {
  auto s = levelScene(14, "Pits_1");
  s.gameAttribute("Speedrunning", true);
  s.gameAttribute("Speedrun_Timer", 59.95);
  auto game = Game::build(s);
  auto& m = manager(*game);
  // The game data keeps 59.95 as the nearest single-precision number.
  const double start = num(*game, "Speedrun_Timer");
  EXPECT_NEAR(start, 59.95, 1e-5);
  // After the loose check against 59.95, everything is compared exactly with the value as stored.
  // Comparing with the literal 59.95 would fail on the single-precision difference.
  EXPECT_EQ(m._SpeedrunTimer, start);
  EXPECT_EQ(m._SpeedrunTimerText, "0:59");
  EXPECT_EQ(m._TimerX, 80);
  EXPECT_EQ(m._TimerY, 18);
  // A tick comes every 100 ms, so nine steps change nothing and the tenth adds 0.1. That takes the
  // time from about 59.95 to 60.05, and the text moves on to "1:00".
  game->step(9);
  EXPECT_EQ(m._SpeedrunTimer, start);
  game->step();
  EXPECT_EQ(m._SpeedrunTimer, start + 0.1);
  EXPECT_EQ(m._SpeedrunTimerText, "1:00");
  EXPECT_EQ(num(*game, "Speedrun_Timer"), start + 0.1);
  // The time counts ticks: 0.1 added in double, tick by tick.
  double expected = start + 0.1;
  // The sum is built up in the same way as the timer's, one addition at a time. A single 25 * 0.1
  // could differ in the last bits, and the comparison below is exact. 250 steps make the 25 ticks.
  for (int i = 0; i < 25; ++i) expected += 0.1;
  game->step(250);
  EXPECT_EQ(m._SpeedrunTimer, expected);
  // No tick while a popup shows.
  m._PopupAdShowing = true;
  // These 100 steps would hold ten ticks, a whole second, if the popup did not stop the clock.
  game->step(100);
  EXPECT_EQ(m._SpeedrunTimer, expected);
  m._PopupAdShowing = false;
  // A completed level moves the time display away 250 ms after the next watcher.
  m._LevelComplete = true;
  // The 100 steps leave a second for the watcher to come round, and the 25 after it are the 250 ms
  // of delay. The display then sits at -32, above the top edge, instead of at 18.
  game->step(100 + 25);
  EXPECT_EQ(m._TimerY, -32);
}

TEST(SceneManagerTimer, TheBossExitShowsAFrozenTimeAndNoSpeedrunShowsNone) {
  {
    auto s = levelScene(100, "Boss_Exit");
    s.gameAttribute("Speedrunning", true);
    s.gameAttribute("Speedrun_Timer", 42.0);
    auto game = Game::build(s);
    // Three seconds would bring 30 ticks and a time of 45 if the clock ran here. The boss exit
    // takes over the stored 42 and holds it.
    game->step(300);
    EXPECT_EQ(manager(*game)._SpeedrunTimer, 42);
    EXPECT_EQ(manager(*game)._SpeedrunTimerText, "0:42");
  }
  {
    auto s = levelScene(14, "Pits_1");
    s.gameAttribute("Speedrun_Timer", 42.0);
    auto game = Game::build(s);
    game->step(300);
    // Without a speedrun the manager's own time stays 0 and the stored 42 is neither shown nor
    // overwritten, so the two values differ on purpose.
    EXPECT_EQ(manager(*game)._SpeedrunTimer, 0);
    EXPECT_EQ(num(*game, "Speedrun_Timer"), 42);
  }
}

TEST(SceneManagerCursor, AStillMouseHidesTheCursorAndAMoveShowsIt) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  game->mouseMove(100, 100);
  // 60 steps go past the 500 ms at which the cursor actor is made; asking for it earlier would
  // find none.
  game->step(60);
  Actor& cursor = game->first(1069);
  EXPECT_FALSE(cursor.drawsImage());
  // The check every 2 s: the mouse stood still since the last step that saw it move.
  game->step(140);
  EXPECT_FALSE(cursor.drawsImage());
  EXPECT_EQ(cursor.getAnimation(), "B");
  // The pointer is read at the end of a step, so the listener sees the move one
  // step later.
  game->mouseMove(120, 100);
  game->step(2);
  EXPECT_TRUE(cursor.drawsImage());
  EXPECT_EQ(cursor.getAnimation(), "B");
  // Together with the steps before, this reaches step 400, the second of the 2 s checks. The mouse
  // has not moved since the cursor came back, so the check hides it again.
  game->step(198);
  EXPECT_FALSE(cursor.drawsImage());
}

// ---- game over and restart ----

TEST(SceneManagerGameOver, TwoDeathsInOneStepCountOnce) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  // The pause toggle 1067 appears in step 50, and the check of its `_Activated` below needs it to
  // exist.
  game->step(50);
  game->press("P1left");
  EXPECT_TRUE(Script::isKeyDown("P1left"));
  // Both deaths arrive with no step between them, as when two hazards hit the hero at once. The
  // first sets `_GameOver`, and the second must add nothing: one attempt, one death, one sound on
  // channel 5.
  game->sendToScene("game_over");
  game->sendToScene("game_over");
  // The test never released the key. The game over lets go of it, so a held direction does not
  // carry on past the death.
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  EXPECT_TRUE(manager(*game)._GameOver);
  EXPECT_FALSE(game->script<scripts::FlowStandIn>(game->first(1067))._Activated);
  EXPECT_EQ(num(*game, "Attempts"), 1);
  EXPECT_EQ(num(*game, "Deaths_Total"), 1);
  EXPECT_TRUE(truth(*game, "Game_Over_Occurred"));
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{566});
  game->step();
  ASSERT_FALSE(game->shakes().empty());
  EXPECT_EQ(game->shakes().back().intensity, 0.005);
  EXPECT_EQ(game->shakes().back().ms, 500);
  // The prompt 500 ms later, once.
  game->step(48);
  EXPECT_TRUE(game->actorsOfType(781).empty());
  game->step();
  EXPECT_EQ(game->actorsOfType(781).size(), 1u);
  EXPECT_EQ(game->first(781).getX(), 0);
  // Another second without a second prompt shows that the repeated death did not schedule one of
  // its own.
  game->step(100);
  EXPECT_EQ(game->actorsOfType(781).size(), 1u);
  auto saved = game->saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(runtime::toNumber(saved->get("Attempts")), 1);
  EXPECT_EQ(runtime::toNumber(saved->get("Deaths_Total")), 1);
}

TEST(SceneManagerGameOver, DeathAchievementsAreSentOnce) {
  struct Case {
    runtime::Dynamic deaths;
    bool firstGuard;
    std::vector<std::string> sent;
    double deathsAfter;
  };
  // The milestone looks at the count before this death is added. 999 becomes 1000 and sends
  // nothing, while 1000 becomes 1001 and sends "1000_Deaths". The row with 0 deaths sends nothing
  // because its guard attribute is already set.
  const std::vector<Case> cases = {
      {nullptr, false, {"First_Death"}, 1}, {0, true, {}, 1},  {999, false, {}, 1000},
      {1000, false, {"1000_Deaths"}, 1001}, {5, false, {}, 6},
  };
  for (const Case& c : cases) {
    auto s = levelScene(14, "Pits_1");
    if (!c.deaths.isNull()) s.gameAttribute("Deaths_Total", c.deaths.getInt());
    if (c.firstGuard) s.gameAttribute("Steam_Ach_First_Death", true);
    auto game = Game::build(s);
    game->sendToScene("game_over");
    EXPECT_EQ(storeCalls(*game, "setAchievement"), c.sent) << runtime::toText(c.deaths);
    EXPECT_EQ(num(*game, "Deaths_Total"), c.deathsAfter);
    // The attribute named after the achievement is its guard: once true, it keeps the same
    // achievement from being sent again, also in a later run that loads it.
    for (const auto& id : c.sent) EXPECT_TRUE(truth(*game, "Steam_Ach_" + id));
    // The 999 row makes this repeat matter: its count now stands at 1000, so a second death that
    // counted would send "1000_Deaths". Nothing more may be sent, since the level is already over.
    game->sendToScene("game_over");
    EXPECT_EQ(storeCalls(*game, "setAchievement"), c.sent);
  }
}

TEST(SceneManagerGameOver, TheRestartKeyReloadsWithoutCountingADeath) {
  auto s = levelScene(14, "Pits_1");
  s.gameAttribute("Attempts", 2);
  auto game = Game::build(s);
  game->step(5);
  game->press("r");
  // The key is handled over two steps. This one plays the sound and sets the flag, and the reload
  // is asked for in the next, so no scene switch may be listed yet.
  game->step();
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_TRUE(truth(*game, "Just_Refreshing"));
  game->release("r");
  EXPECT_TRUE(game->switches().empty());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_TRUE(game->switches()[0].reload);
  game->step(20);
  // The reloaded level: no curtain, the flags cleared, the attempts as they were.
  EXPECT_TRUE(game->actorsOfType(710).empty());
  EXPECT_FALSE(truth(*game, "Just_Refreshing"));
  EXPECT_EQ(num(*game, "Attempts"), 2);
  // No save exists at all: a restart by key counts no attempt and writes nothing, unlike a death,
  // which saves at once.
  EXPECT_FALSE(game->saved());
}

TEST(SceneManagerGameOver, ADisabledManagerIgnoresTheRestartKey) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  // The manager is switched off after it has been set up, so its listeners are already in place
  // and must fall silent. Ten steps are more than the restart needs when the manager is on.
  Script::disableBehaviorForScene("Scene_Manager");
  game->press("r");
  game->step(10);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_TRUE(game->switches().empty());
}

// The death, the prompt, a key on the prompt and the reload, round and round: each
// lap counts one attempt and the reloaded level starts without its curtain.
TEST(SceneManagerGameOver, DeathPromptKeyReloadLoop) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  for (int lap = 1; lap <= 3; ++lap) {
    game->step(10);
    game->sendToScene("game_over");
    // 50 steps are the 500 ms until the prompt appears. Without it there is nothing to take the
    // jump key.
    game->step(50);
    ASSERT_EQ(game->actorsOfType(781).size(), 1u) << lap;
    game->press("P1jump");
    game->release("P1jump");
    game->step(10);
    // The list of switches is not emptied by a reload, so its length equals the number of laps
    // done.
    ASSERT_EQ(game->switches().size(), static_cast<std::size_t>(lap));
    EXPECT_TRUE(game->switches().back().reload);
    EXPECT_EQ(game->sceneID(), 14);
    // The manager is looked up again after the reload rather than kept in a reference from before
    // it, so the check reads the script of the level now running.
    EXPECT_FALSE(manager(*game)._GameOver);
    EXPECT_TRUE(game->actorsOfType(710).empty());
    EXPECT_TRUE(game->actorsOfType(781).empty());
    EXPECT_EQ(num(*game, "Attempts"), lap);
    EXPECT_EQ(runtime::toNumber(game->saved()->get("Attempts")), lap);
  }
  // After the fourth death the reloaded level offers the skip.
  game->sendToScene("game_over");
  game->step(50);
  game->press("P1jump");
  game->step(10);
  game->step(30);
  EXPECT_EQ(game->actorsOfType(762).size(), 1u);
  gamekit::expectNoErrors(*game);
}

// ---- keys, music, colour reset, skip, traps ----

TEST(SceneManagerEvents, KeysAlreadyTakenAreRemovedAtSetUp) {
  // Goes through the game's own key table, so a new row is tested without a change here. Two keys
  // are placed because every key of the row's type has to go, not just the first one found.
  for (const auto& row : scripts::flow::keyTable()) {
    for (bool got : {false, true}) {
      auto s = levelScene(100, row.scene);
      s.actorType(row.keyType).size(16, 16).body("static").sensor().group(6);
      s.place(row.keyType, 100, 100);
      s.place(row.keyType, 140, 100);
      s.gameAttribute(row.keyAttribute, got);
      auto game = Game::build(s);
      EXPECT_EQ(game->actorsOfType(row.keyType).size(), got ? 0u : 2u) << row.scene;
    }
  }
  // A level without a key keeps its keys whatever the flags say.
  auto s = levelScene(100, "Coins_4");
  s.actorType(875).size(16, 16).body("static").sensor().group(6);
  s.place(875, 100, 100);
  // "Key_2_Got" belongs to "Coins_5", the very next level, so a lookup by world instead of by
  // whole scene name would wrongly remove the key here.
  s.gameAttribute("Key_2_Got", true);
  auto game = Game::build(s);
  EXPECT_EQ(game->actorsOfType(875).size(), 1u);
}

TEST(SceneManagerEvents, TheKeyTableRowByRow) {
  struct Row {
    const char* scene;
    const char* key;
    std::int32_t type;
  };
  const Row expected[] = {
      {"Pits_4", "Key_1_Got", 875},       {"Coins_5", "Key_2_Got", 875},       {"Springs_5", "Key_3_Got", 875},
      {"Gravity_1", "Key_4_Got", 875},    {"Wraparound_5", "Key_5_Got", 875},  {"y_Balls_5", "Key2_1_Got", 1119},
      {"y_Crates_3", "Key2_2_Got", 1119}, {"y_Crates_5", "Key2_3_Got", 1119},  {"y_Levers_3", "Key2_4_Got", 1119},
      {"y_Bombs_4", "Key2_5_Got", 1119},  {"y_Bullets_2", "Key2_6_Got", 1119}, {"y_Jumping_2", "Key2_7_Got", 1119},
      {"y_Updown_1", "Key2_8_Got", 1119}, {"y_Invert_2", "Key2_9_Got", 1119},  {"y_Rhythm_3", "Key2_10_Got", 1119},
  };
  auto table = scripts::flow::keyTable();
  // Order counts as well as content, since the rows are compared by index. The size is asserted
  // first because a longer table would read past the end of the expected rows.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].scene, expected[i].scene);
    EXPECT_STREQ(table[i].keyAttribute, expected[i].key);
    EXPECT_EQ(table[i].keyType, expected[i].type);
  }
}

TEST(SceneManagerEvents, TheTrackTableRowByRow) {
  struct Row {
    const char* scene;
    std::int32_t sound;
    const char* position;
  };
  // "y_Boss" gets a boss track as a whole name, while "y_Boss_2" falls back to the track shared by
  // the "y_" and "yy_" levels. "z_TikTok" has neither prefix and plays the same track as "Pits_5".
  for (const Row& r : {Row{"Boss_3", 1076, "Track_Boss_1_Pos"}, Row{"Boss_Exit", 1076, "Track_Boss_1_Pos"},
                       Row{"y_Boss", 1079, "Track_Boss_2_Pos"}, Row{"yy_Boss_Mini", 1079, "Track_Boss_2_Pos"},
                       Row{"yy_Gaps_5", 1078, "Track_Gameplay_2_Pos"}, Row{"y_Crates_1", 1078, "Track_Gameplay_2_Pos"},
                       Row{"y_Boss_2", 1078, "Track_Gameplay_2_Pos"}, Row{"Pits_5", 1077, "Track_Gameplay_1_Pos"},
                       Row{"z_TikTok", 1077, "Track_Gameplay_1_Pos"}}) {
    auto track = scripts::trackFor(r.scene);
    EXPECT_EQ(track.sound, r.sound) << r.scene;
    EXPECT_STREQ(track.positionAttribute, r.position) << r.scene;
  }
}

TEST(SceneManagerEvents, TheTrackStartsWhereItStoppedAndFadesIn) {
  auto s = levelScene(100, "y_Boss");
  // This flag is what makes the set-up start a track. It is cleared on use, so that a later level
  // of the same music lets the track run on.
  s.gameAttribute("Track_Needs_To_Change", true);
  s.gameAttribute("Volume_Music", 50);
  auto game = Game::build(s);
  EXPECT_FALSE(truth(*game, "Track_Needs_To_Change"));
  game->step();
  // Looped, then restarted at its position.
  ASSERT_FALSE(game->soundsOn(15).empty());
  // The track may be started on the channel more than once, for the loop and then for the
  // position, so each entry is checked instead of a fixed number of them.
  for (std::int32_t id : game->soundsOn(15)) EXPECT_EQ(id, 1079);
  EXPECT_TRUE(game->sounds().front().loop);
  auto* channel = game->engine().channels[15].get();
  EXPECT_EQ(Script::getPositionForChannel(15), 0);
  game->step(100);
  EXPECT_NEAR(channel->volume, 0.5, 1e-9);
}

TEST(SceneManagerEvents, SwitchMusicStoresThePositionUnderTheTrack) {
  struct Case {
    const char* scene;
    const char* position;
  };
  for (const Case& c : {Case{"Pits_5", "Track_Gameplay_1_Pos"}, Case{"yy_Gaps_5", "Track_Gameplay_2_Pos"},
                        Case{"Boss_3", "Track_Boss_1_Pos"}, Case{"yy_Boss_Mini", "Track_Boss_2_Pos"}}) {
    auto s = levelScene(100, c.scene);
    s.gameAttribute("Track_Needs_To_Change", true);
    s.gameAttribute("Volume_Music", 100);
    auto game = Game::build(s);
    // The track has to play for a while first. At position 0 a manager that stored nothing could
    // still agree with the channel, which is why the position must also be above 0 below.
    game->step(150);
    game->sendToScene("switch_music");
    // Setting the flag again leaves word for the next level's set-up to start its track, and the
    // position stored here is where that track can resume.
    EXPECT_TRUE(truth(*game, "Track_Needs_To_Change"));
    EXPECT_NEAR(num(*game, c.position), Script::getPositionForChannel(15), 1e-6) << c.scene;
    EXPECT_GT(num(*game, c.position), 0) << c.scene;
    game->step(101);
    EXPECT_EQ(game->engine().channels[15]->volume, 0) << c.scene;
  }
}

TEST(SceneManagerEvents, ColorResetReachesGroupsThreeAndEight) {
  auto s = levelScene(14, "Pits_1");
  s.actorType(684).size(16, 16).body("static").group(8);
  s.actorType(600).size(16, 16).body("kinematic").group(3);
  s.actorType(601).size(16, 16).body("kinematic").group(1);
  auto enemy = s.place(684, 100, 100);
  auto block = s.place(600, 150, 100);
  s.place(601, 200, 100);
  auto game = Game::build(s);
  // The set-up sends messages of its own, so the count taken here marks where those caused by the
  // reset begin.
  const std::size_t before = game->messages().size();
  game->sendToScene("color_reset");
  std::vector<std::string> to;
  for (std::size_t i = before; i < game->messages().size(); ++i)
    if (game->messages()[i].message == "_customEvent_color_reset" && game->messages()[i].to != "scene")
      to.push_back(game->messages()[i].to);
  // The groups decide the order: the block of group 3 comes first although the enemy of group 8
  // was placed before it. The actor of group 1 must not appear.
  EXPECT_EQ(to, (std::vector<std::string>{"actor " + std::to_string(block.id), "actor " + std::to_string(enemy.id)}));
}

TEST(SceneManagerEvents, SkipLevelPutsTheHeroesOnTheLastDoor) {
  auto s = levelScene(14, "Pits_1");
  s.actorType(590).size(16, 16).group(0);
  s.place(598, 300, 168);
  s.place(598, 380, 160);
  auto hero = s.place(590, 24, 160);
  s.gameAttribute("Attempts", 6);
  auto game = Game::build(s);
  // No step follows: the event itself finds the door and moves the hero. Of the two doors the
  // later one wins, so the hero lands at (380, 160) and not at (300, 168).
  game->sendToScene("skip_level");
  auto& m = manager(*game);
  EXPECT_EQ(m._SkipDoorX, 380);
  EXPECT_EQ(m._SkipDoorY, 160);
  EXPECT_EQ(game->actor(hero)->getX(), 380);
  EXPECT_EQ(game->actor(hero)->getY(), 160);
  // The count drops from 6 to 0, so the next level does not offer its skip at once; the offer
  // needs 4 attempts.
  EXPECT_EQ(num(*game, "Attempts"), 0);
}

TEST(SceneManagerEvents, TrapsAndTriggersShowOnTwoWithAction1Held) {
  auto s = levelScene(14, "Pits_1");
  s.actorType(602).size(16, 16).body("static").sensor().group(5);
  s.actorType(883).size(16, 16).body("static").sensor().group(5);
  s.actorType(600).size(16, 16).body("kinematic").group(3);
  auto trigger = s.place(602, 100, 100);
  auto keyTrigger = s.place(883, 140, 100);
  auto block = s.place(600, 200, 100);
  auto game = Game::build(s);
  for (const auto& p : {trigger, keyTrigger, block}) {
    // Hidden and at alpha 0.2, the actors differ from both results expected below, so the display
    // has to change the drawing and the alpha of each.
    game->actor(p)->disableActorDrawing();
    game->actor(p)->alpha = 0.2;
  }
  // "2" alone does nothing, and with "Action1" the pressing does nothing either.
  game->tap("2", {.after = 1});
  game->press("Action1");
  game->step();
  game->press("2");
  game->step();
  EXPECT_FALSE(game->actor(trigger)->drawsImage());
  // The release of "2" is what triggers the display, and "Action1" must still be down at that
  // moment. Triggers then show half transparent at 0.5, while the block of group 3 becomes fully
  // opaque.
  game->release("2");
  game->step();
  EXPECT_TRUE(game->actor(trigger)->drawsImage());
  EXPECT_EQ(game->actor(trigger)->alpha, 0.5);
  EXPECT_EQ(game->actor(keyTrigger)->alpha, 0.5);
  EXPECT_TRUE(game->actor(block)->drawsImage());
  EXPECT_EQ(game->actor(block)->alpha, 1);
}

}  // namespace
