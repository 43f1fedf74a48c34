// Level completion: the sequence and its timing, the chain of scenes row by row,
// world ends, the other rows, the endings with speedrun bests and achievements, and
// the shipped first world end to end.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowTables.h"

namespace {

using namespace flowtest;
using scripts::Design_236_236_SceneManager;
namespace flow = scripts::flow;

// Asks the game again on each call, so no reference is kept from one scene to the next.
Design_236_236_SceneManager& manager(Game& g) { return g.sceneScript<Design_236_236_SceneManager>(); }

// Completes the level and runs to the next-scene step (2000 ms).
void completeAndWait(Game& g) {
  // One step first, so that the scene manager is running when the message arrives. The 200 steps
  // after it are 10 ms each and end exactly on the switch step; the sequence's save is due one
  // step later.
  g.step();
  g.sendToScene("level_complete");
  g.step(200);
}

// -1 stands for no switch at all, which some cases expect.
std::int32_t lastSwitch(const Game& g) { return g.switches().empty() ? -1 : g.switches().back().scene; }

// ---- the sequence ----

TEST(LevelCompletion, TheSequenceAndItsTiming) {
  auto s = levelScene(14, "Pits_1");
  // The target scene has to exist, or the flow would go back to the hub instead of on to 15.
  s.otherScene(15, "Pits_2");
  s.actorType(600).size(16, 16).body("kinematic").group(3);
  s.place(600, 100, 100);
  // Two doors, to show that the completion animates and hides every one and not just the first.
  auto door1 = s.place(598, 300, 168);
  auto door2 = s.place(598, 380, 168);
  s.gameAttribute("Attempts", 5);
  auto game = Game::build(s);
  game->step();
  game->sendToScene("level_complete");
  // These checks come without a step in between: the flag, the attempts, the sound and the door
  // animations are all set while the message is handled.
  EXPECT_TRUE(manager(*game)._LevelComplete);
  EXPECT_EQ(num(*game, "Attempts"), 0);
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{568});
  EXPECT_EQ(game->actor(door1)->getAnimation(), "Level_Complete");
  EXPECT_EQ(game->actor(door2)->getAnimation(), "Level_Complete");
  game->step();
  ASSERT_FALSE(game->shakes().empty());
  EXPECT_EQ(game->shakes().back().intensity, 0.0025);
  EXPECT_EQ(game->shakes().back().ms, 250);
  // 1 + 38 steps are 390 ms. The second sound starts with the next step, at 400 ms.
  game->step(38);
  EXPECT_TRUE(game->soundsOn(1).empty());
  game->step();
  EXPECT_EQ(game->soundsOn(1), std::vector<std::int32_t>{734});
  // 59 steps so far, 590 ms, with the doors still drawn. They vanish at 600 ms.
  game->step(19);
  EXPECT_TRUE(game->actor(door1)->drawsImage());
  game->step();
  EXPECT_FALSE(game->actor(door1)->drawsImage());
  EXPECT_FALSE(game->actor(door2)->drawsImage());
  // The curtains close at 750 ms: both panels made and sent `close`.
  const std::size_t panelsBefore = game->actorsOfType(710).size();
  game->step(14);
  EXPECT_EQ(game->actorsOfType(710).size(), panelsBefore);
  game->step();
  EXPECT_EQ(game->actorsOfType(710).size(), panelsBefore + 1);
  EXPECT_EQ(count(actorMessages(*game), "close"), 2u);
  EXPECT_EQ(count(actorMessages(*game), "color_reset"), 0u);
  // Another 750 ms bring the clock to 1500 ms, by which time the one colour reset has been sent.
  game->step(75);
  EXPECT_EQ(count(actorMessages(*game), "color_reset"), 1u);
  // The switch at 2000 ms with 0.25 s fades in the level's colour; the save one step
  // later stores what the switch step wrote.
  manager(*game)._SpeedrunTimer = 12.5;
  game->step(49);
  EXPECT_TRUE(game->switches().empty());
  EXPECT_FALSE(game->saved());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 15);
  const Fades fades = runningFades(*game);
  EXPECT_EQ(fades.leaveColor, 0x6D1102);
  EXPECT_EQ(fades.enterColor, 0x6D1102);
  EXPECT_EQ(fades.leaveSeconds, 0.25);
  EXPECT_EQ(fades.enterSeconds, 0.25);
  EXPECT_EQ(num(*game, "Speedrun_Timer"), 12.5);
  // The switch step writes the attribute but does not save. The save follows one step later, so it
  // holds the values written here.
  EXPECT_FALSE(game->saved());
  game->step();
  ASSERT_TRUE(game->saved());
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Speedrun_Timer")), 12.5);
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Attempts")), 0);
}

// Boss_3 leads on to scene 99, which the game may not ship: back to the hub, not a
// switch to nothing.
TEST(LevelCompletion, ANextLevelTheGameLacksLeadsBackToTheHub) {
  auto s = levelScene(98, "Boss_3");
  // The hub is the one other scene added, so 99, the next level after Boss_3, is missing.
  s.otherScene(49, "Z_Title");
  auto game = Game::build(s);
  completeAndWait(*game);
  game->step(10);
  EXPECT_EQ(lastSwitch(*game), 49);
  gamekit::expectNoErrors(*game);
}

// A scene the chain does not name (matched by whole name, case and all) saves and goes
// back to the hub of its part with the title music, rather than stay behind the closed
// curtains; the hub of the second part is that of "z_Secret_C" too.
TEST(LevelCompletion, ASceneOutsideTheChainSavesAndGoesBackToTheHubOfItsPart) {
  struct Case {
    const char* scene;
    std::int32_t hub;
  };
  // Each name misses the chain narrowly: wrong case, a sixth level, or an ending with no row. The
  // prefix then picks the hub: `y_` gives 174, `yy_` gives 241 and the rest 49.
  for (const Case& c : {Case{"pits_1", 49}, Case{"Flappy_6", 49}, Case{"y_Soko_6", 174}, Case{"yy_Gaps_6", 241},
                        Case{"y_Ending_7", 174}}) {
    // The scene id is 14 for every case, so the result can come from the name alone.
    auto s = levelScene(14, c.scene);
    // All three hubs exist in every case, so a wrong choice would be carried out and seen, not
    // hidden by a missing scene.
    for (auto [id, name] : {std::pair{49, "Z_Title"}, {174, "Z_Title_Part_2"}, {241, "Z_Title_Part_3"}})
      s.otherScene(id, name);
    auto game = Game::build(s);
    completeAndWait(*game);
    game->step(10);
    ASSERT_EQ(game->switches().size(), 1u) << c.scene;
    EXPECT_EQ(game->switches()[0].scene, c.hub) << c.scene;
    EXPECT_TRUE(truth(*game, "Track_Needs_To_Change")) << c.scene;
    EXPECT_TRUE(game->saved()) << c.scene;
    gamekit::expectNoErrors(*game);
  }
}

// ---- the chain, row by row ----

TEST(LevelCompletionChain, LevelsOneToFourRowByRow) {
  // `next[k - 1]` is the scene that follows level k of the world. Level 5 has no entry because it
  // ends the world and is tested separately.
  struct World {
    const char* name;
    std::int32_t next[4];
  };
  // Read as in the first row: Pits_1 leads to 15, Pits_2 to 16, Pits_3 to 27 and Pits_4 to 23, the
  // scene of Pits_5. The ids do not rise in order, so they cannot be computed from the level
  // number.
  const World table[] = {
      {"Pits", {15, 16, 27, 23}},          {"Spikes", {31, 20, 25, 28}},        {"Push", {29, 34, 47, 50}},
      {"Coins", {24, 30, 35, 53}},         {"Controls", {43, 44, 48, 52}},      {"Platforms", {33, 46, 41, 40}},
      {"Springs", {39, 38, 42, 45}},       {"Warps", {60, 62, 63, 68}},         {"Scale", {59, 56, 57, 58}},
      {"Doors", {65, 66, 67, 69}},         {"Saws", {72, 71, 73, 74}},          {"Flappy", {78, 202, 80, 81}},
      {"Gravity", {77, 82, 83, 85}},       {"Movement", {93, 94, 95, 96}},      {"Wraparound", {88, 87, 90, 91}},
      {"Boss", {97, 98, 99, 100}},         {"y_Balls", {126, 118, 139, 140}},   {"y_Crates", {129, 128, 130, 131}},
      {"y_PushB", {133, 201, 154, 155}},   {"y_Levers", {136, 137, 147, 152}},  {"y_Soko", {148, 150, 153, 141}},
      {"y_Bombs", {156, 157, 164, 165}},   {"y_Bullets", {167, 168, 169, 170}}, {"y_Jumping", {160, 161, 162, 163}},
      {"y_Updown", {172, 173, 175, 176}},  {"y_Invert", {178, 179, 180, 181}},  {"y_Rhythm", {182, 185, 187, 192}},
      {"y_Jetpack", {188, 189, 190, 191}}, {"y_Sharp", {171, 144, 146, 183}},   {"yy_Revolve", {239, 236, 240, 237}},
      {"yy_Gaps", {213, 214, 215, 216}},   {"yy_Boom", {231, 232, 233, 234}},   {"yy_Thorny", {210, 211, 228, 229}},
      {"yy_Shove", {227, 220, 221, 219}},  {"yy_Ride", {223, 224, 225, 226}},   {"yy_Hills", {243, 244, 245, 246}},
  };
  std::size_t rows = 0;
  for (const World& w : table) {
    for (int k = 1; k <= 4; ++k) {
      const std::string scene = std::string(w.name) + "_" + std::to_string(k);
      // Asks the table directly without building a game, which keeps 144 checks quick.
      const flow::ChainEntry e = flow::chainEntryFor(scene);
      EXPECT_EQ(e.kind, flow::ChainEntry::Level) << scene;
      EXPECT_EQ(e.next, w.next[k - 1]) << scene;
      ++rows;
    }
  }
  // 36 worlds with four levels each. The count guards against a row lost from the table above.
  EXPECT_EQ(rows, 144u);
  // Wrong case, numbers out of range, a missing underscore and a missing number must all find
  // nothing, since a name has to match as a whole.
  for (const char* outside : {"pits_1", "Pits_6", "Pits_0", "Pits1", "y_Balls", "Z_congrats"})
    EXPECT_EQ(flow::chainEntryFor(outside).kind, flow::ChainEntry::None) << outside;
}

TEST(LevelCompletionChain, WorldEndsRowByRow) {
  // What finishing a world's last level gives: the flag that opens the next world, the portal to
  // highlight, and the scene a speedrun goes on to. A speedrun scene of 0 means there is none, and
  // the run returns to the hub.
  struct End {
    const char* scene;
    const char* flag;
    const char* highlight;
    std::int32_t speedrunScene;
  };
  const End table[] = {
      {"Pits_5", "World_Spikes", "Spikes", 19},
      {"Spikes_5", "World_Push", "Push", 26},
      {"Push_5", "World_Coins", "Coins", 22},
      {"Coins_5", "World_Controls", "Controls", 21},
      {"Controls_5", "World_Platforms", "Platforms", 32},
      {"Platforms_5", "World_Springs", "Springs", 37},
      {"Springs_5", "World_Warps", "Warps", 36},
      {"Warps_5", "World_Scale", "Scale", 55},
      {"Scale_5", "World_Doors", "Doors", 64},
      {"Doors_5", "World_Saws", "Saws", 70},
      {"Saws_5", "World_Flappy", "Flappy", 75},
      {"Flappy_5", "World_Gravity", "Gravity", 76},
      {"Gravity_5", "World_Movement", "Movement", 86},
      {"Movement_5", "World_Wraparound", "Wraparound", 89},
      {"Wraparound_5", "World_Boss", "Boss", 92},
      {"y_Balls_5", "World_Crates", "Crates", 127},
      {"y_Crates_5", "World_PushB", "PushB", 132},
      {"y_PushB_5", "World_Levers", "Levers", 135},
      {"y_Levers_5", "World_Soko", "Soko", 151},
      {"y_Soko_5", "World_Bombs", "Bombs", 149},
      {"y_Bombs_5", "World_Bullets", "Bullets", 158},
      {"y_Bullets_5", "World_Jumping", "Jumping", 159},
      {"y_Jumping_5", "World_Updown", "Updown", 138},
      {"y_Updown_5", "World_Invert", "Invert", 177},
      {"y_Invert_5", "World_Rhythm", "Rhythm", 184},
      {"y_Rhythm_5", "World_Jetpack", "Jetpack", 186},
      {"y_Jetpack_5", "World_Sharp", "Sharp", 145},
      {"y_Sharp_5", "World_Boss_B", "Boss_B", 193},
      {"yy_Revolve_5", "World_Gaps", "Gaps", 0},
      {"yy_Gaps_5", "World_Boom", "Boom", 0},
      {"yy_Boom_5", "World_Thorny", "Thorny", 0},
      {"yy_Thorny_5", "World_Shove", "Shove", 0},
      {"yy_Shove_5", "World_Ride", "Ride", 0},
      {"yy_Ride_5", "World_Hills", "null", 0},
      {"yy_Hills_5", "World_Boss_C_Mini", "null", 0},
  };
  for (const End& end : table) {
    const flow::ChainEntry e = flow::chainEntryFor(end.scene);
    // Fatal, because the lines below read through `e.world`, which is meant for world ends.
    ASSERT_EQ(e.kind, flow::ChainEntry::WorldEnd) << end.scene;
    EXPECT_STREQ(e.world->flag, end.flag) << end.scene;
    EXPECT_STREQ(e.world->highlight, end.highlight) << end.scene;
    EXPECT_EQ(e.world->speedrunScene, end.speedrunScene) << end.scene;
  }
  // Boss_5 is a fifth level too, but it leads to an ending and so has a row of its own.
  EXPECT_EQ(flow::chainEntryFor("Boss_5").kind, flow::ChainEntry::Row);
}

// The rows of their own that end in a plain switch, with or without the music.
TEST(LevelCompletionChain, OtherRows) {
  struct Row {
    const char* scene;
    std::int32_t target;
    bool music;
  };
  for (const Row& r : {Row{"y_Ending_6", 241, true}, Row{"Z_Congrats", 203, false}, Row{"z_TikTok", 102, false},
                       Row{"z_Secret_B", 49, true}, Row{"z_Secret_C", 174, true}, Row{"yy_Boss_Mini", 241, true}}) {
    auto s = levelScene(100, r.scene);
    // Set beforehand so that the "null" written by yy_Boss_Mini shows as a change.
    s.gameAttribute("Portal_Highlight", "Gaps");
    auto game = Game::build(s);
    completeAndWait(*game);
    EXPECT_EQ(lastSwitch(*game), r.target) << r.scene;
    EXPECT_EQ(truth(*game, "Track_Needs_To_Change"), r.music) << r.scene;
    if (std::string(r.scene) == "yy_Boss_Mini") {
      EXPECT_EQ(text(*game, "Recent_World"), "null");
      EXPECT_EQ(text(*game, "Portal_Highlight"), "null");
    }
  }
}

TEST(LevelCompletionChain, TheBossExitDecidesByTheDoorAndTheKeys) {
  struct Case {
    bool door;
    const char* animation;
    // A `Dynamic` instead of a number, so that a case can pass null and leave the attribute unset.
    runtime::Dynamic keys;
    std::int32_t target;
  };
  // A door showing "Level_Complete" leads to 174. Any other door leads to 166 with exactly five
  // keys; four, six or an unset count go nowhere. Without a door, even five keys do nothing.
  for (const Case& c :
       {Case{true, "Level_Complete", 0, 174}, Case{true, "Default", 5, 166}, Case{true, "Default", 4, -1},
        Case{true, "Default", 6, -1}, Case{true, "Default", nullptr, -1}, Case{false, "Default", 5, -1}}) {
    auto s = levelScene(100, "Boss_Exit");
    s.actorType(933).size(64, 40).body("static").group(4).animations({"Default", "Level_Complete"});
    if (c.door) s.place(933, 300, 150);
    if (!c.keys.isNull()) s.gameAttribute("Keys_Acquired", c.keys.getInt());
    auto game = Game::build(s);
    // Set before the completion starts, because the flow decides by the animation the door shows.
    if (c.door) game->first(933).setAnimation(c.animation);
    completeAndWait(*game);
    EXPECT_EQ(lastSwitch(*game), c.target) << c.animation << " " << runtime::toText(c.keys);
    EXPECT_EQ(truth(*game, "Track_Needs_To_Change"), c.target == 174);
  }
}

// ---- world ends ----

TEST(LevelCompletionWorldEnd, TheFirstEndOfTheFirstWorld) {
  auto s = levelScene(23, "Pits_5");
  s.gameAttribute("Recent_World", "Pits");
  auto game = Game::build(s);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 49);
  EXPECT_EQ(runningFades(*game).leaveColor, 0x6D1102);
  EXPECT_EQ(text(*game, "Recent_World"), "null");
  EXPECT_TRUE(truth(*game, "Costume_B_Visible"));
  EXPECT_TRUE(truth(*game, "World_Spikes"));
  EXPECT_TRUE(truth(*game, "New_Costume_Badge"));
  EXPECT_EQ(text(*game, "Portal_Highlight"), "Spikes");
  EXPECT_TRUE(truth(*game, "Track_Needs_To_Change"));
  // The save comes one step after the switch, so it already contains everything the world end
  // wrote.
  game->step();
  auto saved = game->saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(runtime::toBool(saved->get("World_Spikes")));
  EXPECT_TRUE(runtime::toBool(saved->get("New_Costume_Badge")));
  EXPECT_EQ(runtime::toText(saved->get("Recent_World")), "null");
}

// A world end that was reached before: the next world is open and the part conquered. The costume
// of this world is still made visible, but no badge is raised and the highlight stays.
TEST(LevelCompletionWorldEnd, AnUnlockedNextWorldAndAConqueredPart) {
  auto s = levelScene(100, "Spikes_5");
  s.gameAttribute("World_Push", true);
  s.gameAttribute("Game_Conquered", true);
  s.gameAttribute("Portal_Highlight", "Boss");
  auto game = Game::build(s);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 49);
  EXPECT_TRUE(truth(*game, "Costume_C_Visible"));
  EXPECT_FALSE(truth(*game, "Costume_B_Visible"));
  // Null shows that the badge was never written, which a check for false could not tell apart from
  // a reset.
  EXPECT_TRUE(game->gameAttribute("New_Costume_Badge").isNull());
  EXPECT_EQ(text(*game, "Portal_Highlight"), "Boss");
  EXPECT_EQ(text(*game, "Recent_World"), "null");
}

TEST(LevelCompletionWorldEnd, PartsTwoAndThreeGiveNoBadge) {
  for (const char* scene : {"y_Crates_5", "yy_Gaps_5"}) {
    auto s = levelScene(100, scene);
    auto game = Game::build(s);
    completeAndWait(*game);
    EXPECT_EQ(lastSwitch(*game), std::string(scene) == "y_Crates_5" ? 174 : 241) << scene;
    // The next world is opened just as in part one; the badge alone is left out.
    EXPECT_TRUE(game->gameAttribute("New_Costume_Badge").isNull()) << scene;
    EXPECT_TRUE(truth(*game, std::string(scene) == "y_Crates_5" ? "World_PushB" : "World_Boom"));
    EXPECT_TRUE(truth(*game, "Track_Needs_To_Change"));
  }
}

TEST(LevelCompletionWorldEnd, ASpeedrunGoesStraightOnWithoutChangingTheMusic) {
  struct Case {
    const char* scene;
    std::int32_t target;
    bool music;
  };
  // The first two have a speedrun scene, 19 and 193, and go there with the music unchanged. The
  // world after yy_Gaps has none, so the run returns to hub 241 and the title music is asked for.
  for (const Case& c : {Case{"Pits_5", 19, false}, Case{"y_Sharp_5", 193, false}, Case{"yy_Gaps_5", 241, true}}) {
    auto s = levelScene(100, c.scene);
    s.otherScene(c.target, "Next");
    s.gameAttribute("Speedrunning", true);
    auto game = Game::build(s);
    completeAndWait(*game);
    EXPECT_EQ(lastSwitch(*game), c.target) << c.scene;
    EXPECT_EQ(truth(*game, "Track_Needs_To_Change"), c.music) << c.scene;
  }
}

// A speedrun whose next world the game does not ship yet goes back to the hub of its
// part instead of to a missing scene.
TEST(LevelCompletionWorldEnd, ASpeedrunIntoAMissingWorldGoesBackToTheHub) {
  auto s = levelScene(100, "y_Sharp_5");
  // Scene 193, where the run would go next, is left out on purpose; just the hub is there to
  // receive it.
  s.otherScene(174, "Z_Title_Part_2");
  s.gameAttribute("Speedrunning", true);
  auto game = Game::build(s);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 174);
}

// ---- the endings ----

TEST(LevelCompletionEnding, TheFirstEndingOnceAndOnlyOnce) {
  auto s = levelScene(100, "Boss_5");
  s.gameAttribute("Portal_Highlight", "Boss");
  auto game = Game::build(s);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 101);
  for (const char* f :
       {"Game_Conquered", "New_Costume_Badge", "World_Balls", "Speedrun_Unlocked", "Steam_Ach_First_Ending"})
    EXPECT_TRUE(truth(*game, f)) << f;
  EXPECT_EQ(text(*game, "Portal_Highlight"), "null");
  EXPECT_EQ(storeCalls(*game, "setAchievement"), std::vector<std::string>{"First_Ending"});
  // The achievement's own save comes at once, before the sequence's.
  ASSERT_TRUE(game->saved());
  EXPECT_TRUE(runtime::toBool(game->saved()->get("Steam_Ach_First_Ending")));
  EXPECT_FALSE(truth(*game, "Track_Needs_To_Change"));

  // Once more, as a conquered game: nothing new is written or sent.
  auto again = levelScene(100, "Boss_5");
  for (const char* f : {"Game_Conquered", "Speedrun_Unlocked", "Steam_Ach_First_Ending"}) again.gameAttribute(f, true);
  // Dropped before the next build, so that two games never live side by side.
  game.reset();
  game.reset();
  game = Game::build(again);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 101);
  EXPECT_TRUE(game->gameAttribute("New_Costume_Badge").isNull());
  EXPECT_TRUE(game->gameAttribute("World_Balls").isNull());
  EXPECT_TRUE(storeCalls(*game, "setAchievement").empty());
  // Checked at the switch step, before the sequence's own save. A save here could come only from
  // the ending, and a repeated ending has nothing to store.
  EXPECT_FALSE(game->saved());
}

TEST(LevelCompletionEnding, TheSecondEnding) {
  auto s = levelScene(100, "y_Boss");
  auto game = Game::build(s);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 199);
  EXPECT_EQ(runningFades(*game).leaveColor, 0x320F70);
  for (const char* f : {"Game_Part_2_Conquered", "World_Revolve", "Speedrun_Unlocked", "Steam_Ach_Second_Ending"})
    EXPECT_TRUE(truth(*game, f)) << f;
  // This world is opened by the first ending; the second one opens `World_Revolve` instead.
  EXPECT_TRUE(game->gameAttribute("World_Balls").isNull());
  EXPECT_EQ(storeCalls(*game, "setAchievement"), std::vector<std::string>{"Second_Ending"});
}

struct RecordCase {
  const char* scene;
  double time;
  // Null leaves the best time unset, which differs from a stored 0. Both count as no best yet.
  runtime::Dynamic best;
  double bestAfter;
  bool savedAtOnce;  // by the record itself, in the next-scene step
  // The achievements expected, in the order sent. An empty list also makes the test set their
  // guards beforehand, so a time that would earn them sends nothing.
  std::vector<std::string> sent;
};

class LevelCompletionRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(LevelCompletionRecord, BestsAndSpeedAchievements) {
  const RecordCase& c = GetParam();
  // Picks the set of attributes: Boss_5 ends part one, y_Boss part two, whose names carry a 2.
  const bool part1 = std::string(c.scene) == "Boss_5";
  auto s = levelScene(100, c.scene);
  s.gameAttribute("Speedrunning", true);
  // The ending's own achievement and the unlock are there already, so any save in
  // the next-scene step comes from the record.
  s.gameAttribute(part1 ? "Steam_Ach_First_Ending" : "Steam_Ach_Second_Ending", true);
  s.gameAttribute(part1 ? "Game_Conquered" : "Game_Part_2_Conquered", true);
  s.gameAttribute("Speedrun_Unlocked", true);
  if (!c.best.isNull()) s.gameAttribute(part1 ? "Speedrun_Best" : "Speedrun_Best_2", c.best.getFloat());
  if (c.sent.empty()) {
    const std::string n = part1 ? "1" : "2";
    for (const char* a : {"Speedrun_Part_", "Speedier_Part_", "Speediest_Part_"})
      s.gameAttribute(std::string("Steam_Ach_") + a + n, true);
  }
  auto game = Game::build(s);
  game->step();
  game->sendToScene("level_complete");
  // Written after the message but well before the switch step, which reads it as the final time of
  // the run.
  manager(*game)._SpeedrunTimer = c.time;
  // The timer stands still, so the run ends at that time.
  manager(*game)._PopupAdShowing = true;
  game->step(200);
  EXPECT_EQ(num(*game, part1 ? "Speedrun_Timer" : "Speedrun_Timer_2"), c.time);
  EXPECT_EQ(num(*game, part1 ? "Speedrun_Best" : "Speedrun_Best_2"), c.bestAfter);
  EXPECT_EQ(storeCalls(*game, "setAchievement"), c.sent);
  // Two things can save within the switch step: beating an earlier best, and sending an
  // achievement. If neither happens, nothing is stored yet.
  EXPECT_EQ(static_cast<bool>(game->saved()), c.savedAtOnce || !c.sent.empty());
  game->step();
  // One step later the sequence saves in any case, so the best time is stored even when the record
  // made no save itself.
  ASSERT_TRUE(game->saved());
  EXPECT_EQ(runtime::toNumber(game->saved()->get(part1 ? "Speedrun_Best" : "Speedrun_Best_2")), c.bestAfter);
}

// The cases sit on the limits. In part one 1020 s still earns Speedier and 1020.1 does not; in
// part two the same holds for 1320 and 1320.5. A time equal to the best, 1600 against 1600, is no
// new record and causes no save.
INSTANTIATE_TEST_SUITE_P(
    Runs, LevelCompletionRecord,
    ::testing::Values(
        // No best yet: any time becomes the best, without a save of its own.
        RecordCase{"Boss_5", 2000, nullptr, 2000, false, {"Speedrun_Part_1"}},
        RecordCase{"Boss_5", 2000, nullptr, 2000, false, {}}, RecordCase{"Boss_5", 1500, 1600.0, 1500, true, {}},
        RecordCase{"Boss_5", 1600, 1600.0, 1600, false, {}}, RecordCase{"Boss_5", 1700, 1600.0, 1600, false, {}},
        RecordCase{"Boss_5", 1020, 0.0, 1020, false, {"Speedrun_Part_1", "Speedier_Part_1"}},
        RecordCase{"Boss_5", 1020.1, 0.0, 1020.1, false, {"Speedrun_Part_1"}},
        RecordCase{"Boss_5", 900, 0.0, 900, false, {"Speedrun_Part_1", "Speedier_Part_1", "Speediest_Part_1"}},
        RecordCase{"y_Boss", 1320, 0.0, 1320, false, {"Speedrun_Part_2", "Speedier_Part_2"}},
        RecordCase{"y_Boss", 1200, 1250.0, 1200, true, {"Speedrun_Part_2", "Speedier_Part_2", "Speediest_Part_2"}},
        RecordCase{"y_Boss", 1320.5, 0.0, 1320.5, false, {"Speedrun_Part_2"}}));

// ---- the shipped first world ----

TEST(LevelCompletionShipped, TheFirstLevelGoesOnToTheSecond) {
  // Runs on the game's real scene data instead of a built scene, so it also checks that the
  // shipped level fits the chain.
  auto game = Game::shipped(14);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 15);
  // The two fades take 0.25 s each, 50 steps in all. 60 steps leave room for the new scene to
  // start.
  game->step(60);
  EXPECT_EQ(game->sceneID(), 15);
  EXPECT_EQ(text(*game, "Recent_Level"), "Pits_2");
  ASSERT_TRUE(game->saved());
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Attempts")), 0);
  // The second level opens its curtain again.
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
}

TEST(LevelCompletionShipped, TheWorldsLastLevelReturnsToTheHub) {
  auto game = Game::shipped(23);
  game->step(100);
  completeAndWait(*game);
  EXPECT_EQ(lastSwitch(*game), 49);
  game->step(60);
  EXPECT_EQ(game->sceneID(), 49);
  auto saved = game->saved();
  ASSERT_TRUE(saved);
  // The save was written before the hub came up, so it still holds the badge and the track change
  // as true, while the live values checked below have been used up by the hub.
  for (const char* f : {"World_Spikes", "New_Costume_Badge", "Costume_B_Visible", "Track_Needs_To_Change"})
    EXPECT_TRUE(runtime::toBool(saved->get(f))) << f;
  EXPECT_EQ(runtime::toText(saved->get("Portal_Highlight")), "Spikes");
  // The hub takes the badge and resumes the title music on channel 15.
  EXPECT_FALSE(truth(*game, "New_Costume_Badge"));
  EXPECT_FALSE(truth(*game, "Track_Needs_To_Change"));
  ASSERT_FALSE(game->soundsOn(15).empty());
  EXPECT_EQ(game->soundsOn(15).back(), 1075);
}

}  // namespace
