// The hubs 49, 174 and 241, the unlock-and-erase scene 102, the language scene 248
// and the small scenes 103, 125, 205, 107, 54 and 104.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "platform/store/SharedObject.h"
#include "scripts/flow/MenuBehaviours.h"
#include "scripts/flow/SceneEvents_Menus.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Utils.h"

namespace {

using namespace flowtest;

// A menu scene with the panels and the actor types its script names.
SceneBuilder menuScene(std::int32_t id, const std::string& name, const std::string& script) {
  registerStandIns();
  SceneBuilder s(id, name);
  hudType(s, 710, 440, 136);
  hudType(s, 712, 440, 140);
  hudType(s, 887, 28, 12);
  hudType(s, 1121, 28, 12);
  // Declared but not placed: a test puts down the ones it needs with `place`, and the scene script
  // under test creates or removes others. An actor of a type that the test did not place was made
  // by the script.
  for (std::int32_t t : {772, 779, 722, 746, 909, 919, 1123, 1125, 790, 708, 798, 957, 844})
    s.actorType(t).size(16, 16).body("static").group(9);
  s.actorType(1110)
      .size(16, 16)
      .body("static")
      .group(9)
      .physicsMode(Actor::SIMPLE_PHYSICS)
      .behavior("scripts.FlowStandIn", {}, "ActorEvents_1110");
  s.sounds({1075});
  s.behavior(script);
  return s;
}

// Gives the positions in the order of `actorsOfType`, so a comparison checks count, order and
// place at once. An empty list means that no such actor exists.
std::vector<std::pair<double, double>> corners(Game& g, std::int32_t type) {
  std::vector<std::pair<double, double>> out;
  for (Actor* a : g.actorsOfType(type)) out.emplace_back(a->getX(), a->getY());
  return out;
}

using Corners = std::vector<std::pair<double, double>>;

// ---- hubs ----

// The hub's costume buttons: A worn, B shown and not taken yet, C not shown yet.
void costumeButtons(SceneBuilder& s) {
  s.actorType(770)
      .size(24, 24)
      .body("static")
      .group(9)
      .animations({"Default", "Get", "Get_B", "Equip", "Equip_B", "Equipped"})
      .behavior("scripts.Design_450_450_BtnCostumesManager", {}, "Btn_Costumes_Manager");
  // B is the middle button, at x = 200. The badge test relies on that position.
  for (std::int32_t x : {100, 200, 300}) s.place(770, x, 100);
  s.gameAttribute("Costume_A_Visible", true);
  s.gameAttribute("Costume_A", true);
  s.gameAttribute("Costume_Equipped", "A");
  s.gameAttribute("Costume_B_Visible", true);
}

// The costume ids the scene data gives the buttons one by one, written after the start.
void nameCostumes(Game& g) {
  // Ids go out in the order of `actorsOfType`, so the button at x = 100 becomes A, 200 B and 300
  // C. The loop runs over the buttons, not the ids, so a scene may hold at most three of them.
  const char* ids[] = {"A", "B", "C"};
  auto buttons = g.actorsOfType(770);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto& b = g.script<scripts::Design_450_450_BtnCostumesManager>(*buttons[i]);
    b._CostumeID = ids[i];
    // The id is written after the button has started, so its update event is called by hand to
    // make it work from the new id.
    b._customEvent_update();
  }
}

// The kit's scenes carry the fonts of content/art.json; the state lines' font is the
// game flow's own.
void expectNoErrorsBesidesTheFont(const Game& g) {
  // An error passes only if it names resource 761. `ADD_FAILURE` does not stop the loop, so one
  // run reports every other error.
  for (const auto& e : g.errors())
    if (e.find("resource with id 761") == std::string::npos) ADD_FAILURE() << e;
}

// Starts the hub with leftovers of an earlier run and checks which are cleared (attempts, speedrun
// flag and timer, badge flag) and which stay. The highlight stays "Spikes" here because the first
// part is not conquered; the conquered case is tested further down.
TEST(Hub49, SetUp) {
  auto s = menuScene(49, "Z_Title", "scripts.SceneEvents_49");
  s.place(790, 10, 10);
  s.place(708, 30, 10);
  // The intro button gets no badge: the costume buttons tell of the costumes.
  s.place(772, 16, 16);
  costumeButtons(s);
  s.gameAttribute("New_Costume_Badge", true);
  s.gameAttribute("Attempts", 7);
  s.gameAttribute("Speedrunning", true);
  s.gameAttribute("Speedrun_Timer", 30.5);
  s.gameAttribute("Portal_Highlight", "Spikes");
  auto game = Game::build(s);
  nameCostumes(*game);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_49>()._ColorTransition, 0x6D1102);
  EXPECT_TRUE(game->actorsOfType(790).empty());
  EXPECT_TRUE(game->actorsOfType(708).empty());
  EXPECT_EQ(corners(*game, 710), (Corners{{0, 0}}));
  // The second panel is placed relative to the scene height: 240 - 233 gives y = 7.
  EXPECT_EQ(corners(*game, 712), (Corners{{0, 240 - 233}}));
  EXPECT_EQ(count(actorMessages(*game), "open"), 2u);
  EXPECT_FALSE(truth(*game, "New_Costume_Badge"));
  EXPECT_EQ(num(*game, "Attempts"), 0);
  EXPECT_FALSE(truth(*game, "Speedrunning"));
  EXPECT_EQ(num(*game, "Speedrun_Timer"), 0);
  EXPECT_EQ(text(*game, "Portal_Highlight"), "Spikes");
  EXPECT_TRUE(game->actorsOfType(887).empty());
  // A step is 10 ms, so 49 steps end at 490 ms and the next one reaches 500 ms, when the badge
  // appears. Checking both sides pins the delay to a single step.
  game->step(49);
  EXPECT_TRUE(game->actorsOfType(779).empty());
  game->step();
  // On the top right corner of the one button whose costume is there to take.
  EXPECT_EQ(corners(*game, 779), (Corners{{216, 100}}));
  // No music asked for: nothing plays.
  EXPECT_TRUE(game->soundsOn(15).empty());
  expectNoErrorsBesidesTheFont(*game);
}

// Without a costume to take, no badge; and a hub without costume buttons (the second
// part's) leaves the news for the first hub.
TEST(Hub49, TheBadgeShowsOnlyWhereACostumeIsThereToTake) {
  {
    auto s = menuScene(49, "Z_Title", "scripts.SceneEvents_49");
    costumeButtons(s);
    // Costume B is now owned as well as visible, so no button has anything to take. The hub still
    // clears the badge flag.
    s.gameAttribute("Costume_B", true);
    s.gameAttribute("New_Costume_Badge", true);
    auto game = Game::build(s);
    nameCostumes(*game);
    // 600 ms, well past the 500 ms at which the badge would appear, so its absence is not a matter
    // of timing.
    game->step(60);
    EXPECT_FALSE(truth(*game, "New_Costume_Badge"));
    EXPECT_TRUE(game->actorsOfType(779).empty());
  }
  {
    auto s = menuScene(174, "Z_Title_Part_2", "scripts.SceneEvents_174");
    s.place(772, 16, 16);
    s.gameAttribute("New_Costume_Badge", true);
    auto game = Game::build(s);
    game->step(60);
    // The flag must survive a visit to this hub, or the first hub could no longer announce the
    // costume.
    EXPECT_TRUE(truth(*game, "New_Costume_Badge"));
    EXPECT_TRUE(game->actorsOfType(779).empty());
  }
}

// A pending track change makes the hub start the title music where it left off, clear the flag and
// fade the sound in from silence. Without the flag the channel stays empty, as the set-up test
// shows.
TEST(Hub49, TheTitleMusicResumesWhenATrackChangeIsPending) {
  auto s = menuScene(49, "Z_Title", "scripts.SceneEvents_49");
  s.gameAttribute("Track_Needs_To_Change", true);
  // Within the test's short stand-in for the track.
  s.gameAttribute("Track_Title_Pos", 300.5);
  s.gameAttribute("Volume_Music", 40);
  auto game = Game::build(s);
  EXPECT_FALSE(truth(*game, "Track_Needs_To_Change"));
  ASSERT_FALSE(game->soundsOn(15).empty());
  for (std::int32_t id : game->soundsOn(15)) EXPECT_EQ(id, 1075);
  EXPECT_TRUE(game->sounds().front().loop);
  auto& channel = *game->engine().channels[15];
  EXPECT_EQ(channel.volume, 0);
  // Whole milliseconds: 300.
  EXPECT_NEAR(Script::getPositionForChannel(15), 300, 1e-6);
  game->step(100);
  // The music volume is a percentage: 40 becomes a channel volume of 0.4, reached within the 1000
  // ms just run. A tolerance is needed because the fade computes it in floating point.
  EXPECT_NEAR(channel.volume, 0.4, 1e-9);
}

TEST(Hub49, AConqueredFirstPart) {
  auto s = menuScene(49, "Z_Title", "scripts.SceneEvents_49");
  // Two of them, so that the test shows one actor of type 746 made for each and placed relative to
  // it.
  s.place(722, 100, 120);
  s.place(722, 300, 120);
  s.gameAttribute("Game_Conquered", true);
  s.gameAttribute("Portal_Highlight", "Boss");
  auto game = Game::build(s);
  EXPECT_EQ(text(*game, "Portal_Highlight"), "null");
  EXPECT_TRUE(truth(*game, "Key_Counter_Visible"));
  EXPECT_EQ(corners(*game, 887), (Corners{{357, 88}}));
  // 39 steps are 390 ms; the buttons appear with the next step, at 400 ms.
  game->step(39);
  EXPECT_TRUE(game->actorsOfType(746).empty());
  game->step();
  // Each lies 33 to the left of its 722 actor and 13 above it: 100 - 33 = 67 and 300 - 33 = 267,
  // with 120 - 13 = 107 for both.
  EXPECT_EQ(corners(*game, 746), (Corners{{67, 107}, {267, 107}}));
  for (Actor* button : game->actorsOfType(746)) EXPECT_EQ(button->layer, Script::getLayerByOrder(Script::BACK));
}

TEST(Hub49, TwoPressesOnTheHiddenSpotOpenTheLanguageScene) {
  // Each change of the mouse gets a step of its own so that the scene sees it before the next one.
  // A click therefore takes 30 ms, well inside the 500 ms allowed between two presses.
  auto click = [](Game& g, double x, double y) {
    g.mouseMove(x, y);
    g.step();
    g.mouseDown();
    g.step();
    g.mouseUp();
    g.step();
  };
  {
    auto game = Game::build(menuScene(49, "Z_Title", "scripts.SceneEvents_49"));
    click(*game, 98, 8);
    // The first press just arms the flag. A second press while it is set makes the switch.
    EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_49>()._TempBoolean);
    EXPECT_TRUE(game->switches().empty());
    click(*game, 98, 8);
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_EQ(game->switches()[0].scene, 248);
    EXPECT_EQ(runningFades(*game).leaveSeconds, 0.1);
    EXPECT_EQ(runningFades(*game).enterColor, 0);
  }
  {
    // On the bounds, or 500 ms apart: nothing.
    auto game = Game::build(menuScene(49, "Z_Title", "scripts.SceneEvents_49"));
    // x = 90 and y = 0 are edges of the spot and do not count as inside, so neither press arms the
    // flag, although the other coordinate of each is good.
    click(*game, 90, 8);
    click(*game, 98, 0);
    EXPECT_FALSE(game->sceneScript<scripts::SceneEvents_49>()._TempBoolean);
    click(*game, 98, 8);
    // 500 ms after the press the flag is down again, so the click that follows counts as a first
    // press and no switch comes.
    game->step(50);
    EXPECT_FALSE(game->sceneScript<scripts::SceneEvents_49>()._TempBoolean);
    click(*game, 98, 8);
    EXPECT_TRUE(game->switches().empty());
  }
}

TEST(Hub174, SetUp) {
  struct Case {
    bool conquered, crates, part2;
    double keys2;
    bool counter2;
    const char* highlight;
  };
  // The first case moves the highlight to "Balls": part one conquered and `World_Crates` not open
  // yet. The second has the crates open and the third has part one not conquered, and each of
  // these alone keeps "Old".
  for (const Case& c : {Case{true, false, true, 2, true, "Balls"}, Case{true, true, false, 0, false, "Old"},
                        Case{false, false, false, 0, false, "Old"}}) {
    auto s = menuScene(174, "Z_Title_Part_2", "scripts.SceneEvents_174");
    s.place(909, 200, 100);
    s.gameAttribute("Game_Conquered", c.conquered);
    s.gameAttribute("World_Crates", c.crates);
    s.gameAttribute("Game_Part_2_Conquered", c.part2);
    s.gameAttribute("Keys_2_Acquired", c.keys2);
    s.gameAttribute("Key_Counter_2_Visible", c.counter2);
    s.gameAttribute("Portal_Highlight", "Old");
    auto game = Game::build(s);
    EXPECT_EQ(text(*game, "Portal_Highlight"), c.highlight);
    EXPECT_EQ(game->sceneScript<scripts::SceneEvents_174>()._ColorTransition, 0x320F70);
    EXPECT_EQ(corners(*game, 712), (Corners{{0, 7}}));
    // 400 ms, enough for the delayed actors to have been made. Where a flag is off, the expected
    // list is empty, so the actor must be missing altogether and not merely elsewhere.
    game->step(40);
    const Corners none;
    EXPECT_EQ(corners(*game, 919), (c.part2 ? Corners{{164, 89}} : none));
    EXPECT_EQ(corners(*game, 1123), (c.keys2 > 0 ? Corners{{175, 167}} : none));
    EXPECT_EQ(corners(*game, 1125), (c.keys2 > 0 ? Corners{{174, 181}} : none));
    EXPECT_EQ(corners(*game, 1121), (c.counter2 ? Corners{{167, 156}} : none));
  }
}

TEST(Hub241, SetUp) {
  // With part two conquered, the highlight becomes "Revolve" as long as `World_Gaps` is closed.
  // Once it is open, the value the player already had is kept.
  for (bool gaps : {false, true}) {
    auto s = menuScene(241, "Z_Title_Part_3", "scripts.SceneEvents_241");
    s.gameAttribute("Game_Part_2_Conquered", true);
    s.gameAttribute("World_Gaps", gaps);
    s.gameAttribute("Portal_Highlight", "Boom");
    s.gameAttribute("Attempts", 3);
    s.gameAttribute("Track_Needs_To_Change", true);
    auto game = Game::build(s);
    EXPECT_EQ(text(*game, "Portal_Highlight"), gaps ? "Boom" : "Revolve");
    EXPECT_EQ(game->sceneScript<scripts::SceneEvents_241>()._ColorTransition, 0x320F70);
    EXPECT_EQ(num(*game, "Attempts"), 0);
    EXPECT_EQ(corners(*game, 712), (Corners{{0, 7}}));
    ASSERT_FALSE(game->soundsOn(15).empty());
    EXPECT_EQ(game->soundsOn(15).front(), 1075);
  }
}

// ---- scene 102 ----

struct Corner {
  // Held by reference, so a `Corner` must not be used after its game has been reset.
  Game& game;
  // Takes two steps, 20 ms, and leaves the release for the next step to process. Five clicks thus
  // fit easily into the 2000 ms after which the counter starts again.
  void click(double x, double y) {
    game.mouseMove(x, y);
    game.step();
    game.mouseDown();
    game.step();
    game.mouseUp();
  }
};

TEST(Scene102, WaitingUnlocksTheFirstSecret) {
  auto s = menuScene(102, "Z_Unlock", "scripts.SceneEvents_102");
  s.place(798, 288, 144);
  auto game = Game::build(s);
  EXPECT_EQ(corners(*game, 712), (Corners{{0, 240 - 135}}));
  // After 500 ms the placed 798 has been replaced by a 957 on the same spot.
  game->step(50);
  EXPECT_TRUE(game->actorsOfType(798).empty());
  EXPECT_EQ(corners(*game, 957), (Corners{{288, 144}}));
  // 50 + 1449 steps are 14,990 ms. The next step completes 15 seconds, when the secret is unlocked
  // and saved.
  game->step(1449);
  EXPECT_TRUE(game->actorsOfType(844).empty());
  EXPECT_FALSE(game->saved());
  game->step();
  EXPECT_EQ(corners(*game, 844), (Corners{{432, 80}}));
  EXPECT_TRUE(truth(*game, "Secret_1_Unlocked"));
  ASSERT_TRUE(game->saved());

  auto again = menuScene(102, "Z_Unlock", "scripts.SceneEvents_102");
  again.gameAttribute("Secret_1_Unlocked", true);
  // The old game is dropped before the new one is built. A plain assignment would build the second
  // while the first is still alive, and the engine keeps state in statics.
  game.reset();
  game.reset();
  game = Game::build(again);
  // With the secret already unlocked, the 844 is there within 2 seconds instead of 15, and nothing
  // is saved since nothing changed.
  game->step(200);
  EXPECT_EQ(game->actorsOfType(844).size(), 1u);
  EXPECT_FALSE(game->saved());
}

TEST(Scene102, FiveClicksTopLeftUnlockEverything) {
  auto game = Game::build(menuScene(102, "Z_Unlock", "scripts.SceneEvents_102"));
  Corner corner{*game};
  for (int i = 0; i < 4; ++i) corner.click(10, 10);
  EXPECT_FALSE(truth(*game, "Game_Conquered"));
  // A press on the square's bounds counts for neither corner.
  corner.click(32, 10);
  corner.click(10, 32);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_102>()._ClickCounter, 4);
  // The fifth counted press unlocks and sets the counter back to 0 in the same step. The two
  // presses on the bounds in between neither added to the count nor reset it.
  corner.click(10, 10);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_102>()._ClickCounter, 0);
  for (const char* f : {"Game_Conquered", "Speedrun_Unlocked", "World_Pits", "World_Boss", "Key_1_Got", "Key_5_Got",
                        "World_Balls", "World_Boss_B", "Game_Part_2_Conquered", "World_Revolve", "World_Boss_C_Mini"})
    EXPECT_TRUE(truth(*game, f)) << f;
  EXPECT_EQ(num(*game, "Keys_Acquired"), 5);
  // Null, not false: the unlock opens the worlds of the second part but never writes this key.
  EXPECT_TRUE(game->gameAttribute("Key2_1_Got").isNull());
  ASSERT_TRUE(game->saved());
  game->step();
  EXPECT_EQ(game->shakes().back().intensity, 0.0025);
  // A sixth click in the same window counts as one.
  corner.click(10, 10);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_102>()._ClickCounter, 1);
}

TEST(Scene102, FourClicksThenTheWindowCloses) {
  auto game = Game::build(menuScene(102, "Z_Unlock", "scripts.SceneEvents_102"));
  Corner corner{*game};
  for (int i = 0; i < 4; ++i) corner.click(10, 10);
  // 2000 ms close the window, which clears both the counter and the clicked flag. The next click
  // then counts as the first, not as the fifth.
  game->step(200);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_102>()._ClickCounter, 0);
  EXPECT_FALSE(game->sceneScript<scripts::SceneEvents_102>()._Clicked);
  corner.click(10, 10);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_102>()._ClickCounter, 1);
  EXPECT_FALSE(truth(*game, "Game_Conquered"));
}

// The erase clears the achievements' guards with the achievements, so the next
// start sends none of them again.
TEST(Scene102, TheEraseClearsProgressAchievementsAndTheirGuards) {
  auto s = menuScene(102, "Z_Unlock", "scripts.SceneEvents_102");
  // A mix of progress and achievement guards, which the erase must clear, with a costume and the
  // fullscreen setting, which it must leave alone.
  for (const char* f : {"Game_Conquered", "World_Spikes", "Key2_3_Got", "Steam_Ach_First_Death",
                        "Steam_Ach_Second_Ending", "Steam_Ach_Speediest_Part_2", "Costume_B", "Fullscreen"})
    s.gameAttribute(f, true);
  s.gameAttribute("Deaths_Total", 1500);
  s.gameAttribute("Language", "German");
  s.gameAttribute("Volume_Music", 9);
  auto game = Game::build(s);
  Corner corner{*game};
  // Three presses top left and two top right make five together: both corners feed one counter.
  // The fourth press changes nothing yet, and the fifth, on the right, runs the erase.
  for (int i = 0; i < 3; ++i) corner.click(10, 10);
  corner.click(420, 10);
  EXPECT_TRUE(truth(*game, "Game_Conquered"));
  corner.click(420, 10);
  for (const char* f :
       {"Game_Conquered", "Speedrun_Unlocked", "World_Spikes", "World_Pits", "Key_1_Got", "Key_Counter_Visible",
        "Game_Part_2_Conquered", "Key2_3_Got", "Key_Counter_2_Visible", "World_Hills", "Secret_1_Unlocked"})
    EXPECT_FALSE(truth(*game, f)) << f;
  EXPECT_TRUE(truth(*game, "First_Time_Playing"));
  EXPECT_EQ(num(*game, "Deaths_Total"), 0);
  // The erase writes `Volume` as 100 but leaves the separate `Volume_Music` at the 9 set above.
  EXPECT_EQ(num(*game, "Volume"), 100);
  EXPECT_EQ(text(*game, "Portal_Highlight"), "Pits");
  // Untouched.
  EXPECT_TRUE(truth(*game, "Costume_B"));
  EXPECT_TRUE(truth(*game, "Fullscreen"));
  EXPECT_EQ(text(*game, "Language"), "German");
  EXPECT_EQ(num(*game, "Volume_Music"), 9);
  // The whole list is compared, so the order of the calls counts too. All fourteen ids are
  // cleared, although just three of their guards were set at the start.
  const std::vector<std::string> cleared = {"First_Death",      "All_Coins",       "Bullet_Dodger",   "First_Ending",
                                            "Second_Ending",    "Secret_Level",    "Find_Five_Keys",  "1000_Deaths",
                                            "Speedrun_Part_1",  "Speedier_Part_1", "Speedrun_Part_2", "Speedier_Part_2",
                                            "Speediest_Part_1", "Speediest_Part_2"};
  EXPECT_EQ(storeCalls(*game, "clearAchievement"), cleared);
  for (const auto& id : cleared) EXPECT_FALSE(truth(*game, "Steam_Ach_" + id)) << id;
  auto saved = game->saved();
  ASSERT_TRUE(saved);
  // The guards must be cleared in the stored save as well, because that is what the next start
  // loads.
  EXPECT_FALSE(runtime::toBool(saved->get("Steam_Ach_First_Death")));
  game->step();
  EXPECT_EQ(game->shakes().back().intensity, 0.01);
  EXPECT_EQ(game->shakes().back().ms, 500);

  // The next start: a first start, with nothing sent to the store.
  std::vector<std::pair<std::string, runtime::Dynamic>> kept(saved->entries().begin(), saved->entries().end());
  game.reset();
  game.reset();
  game = Game::shipped(61);
  // The shared object is filled after the game is built but before its first step, so the start
  // scene finds the erased save when it runs.
  auto store = platform::store::SharedObject::getLocal("mySave", zorbyne::utils::Utils::localSavePath);
  for (const auto& [k, v] : kept) store->data->set(k, v);
  game->step(30);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 14);
  EXPECT_TRUE(storeCalls(*game, "setAchievement").empty());
}

// ---- scene 248 ----

TEST(Scene248, EightLanguageButtons) {
  auto game = Game::build(menuScene(248, "Z_Language", "scripts.SceneEvents_248"));
  EXPECT_EQ(corners(*game, 712), (Corners{{0, 105}}));
  auto buttons = game->actorsOfType(1110);
  // Fatal, because the loop below indexes eight buttons.
  ASSERT_EQ(buttons.size(), 8u);
  const std::tuple<double, double, const char*> expected[] = {
      {160, 96, "English"}, {160, 128, "Schinese"}, {160, 160, "Tchinese"},   {160, 192, "French"},
      {320, 96, "German"},  {320, 128, "Japanese"}, {320, 160, "Portuguese"}, {320, 192, "Spanish"}};
  // Buttons are matched by order of creation: down the left column at x = 160, then down the right
  // one at 320, with rows 32 apart from 96 to 192.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(buttons[i]->getX(), std::get<0>(expected[i]));
    EXPECT_EQ(buttons[i]->getY(), std::get<1>(expected[i]));
    EXPECT_EQ(game->script<scripts::FlowStandIn>(*buttons[i])._SelectedLanguage, std::get<2>(expected[i]));
  }
}

// ---- small scenes ----

TEST(SmallScenes, CurtainsAndCamera) {
  // The three scripts run in the same scene, id 103, so any difference comes from the script and
  // not from the scene.
  for (const char* script : {"scripts.SceneEvents_103", "scripts.SceneEvents_125", "scripts.SceneEvents_205"}) {
    auto s = menuScene(103, "Z_Intro", script);
    s.tiles({std::string(40, '.')});  // 640 pixels wide
    auto game = Game::build(s);
    EXPECT_EQ(corners(*game, 710), (Corners{{0, 0}})) << script;
    EXPECT_EQ(corners(*game, 712), (Corners{{0, 105}})) << script;
    const bool centres = std::string(script) != "scripts.SceneEvents_103";
    // A centred camera has its left edge at the scene's middle less half the view: 320 - 213.5 =
    // 106.5. The script of scene 103 leaves the camera at 0.
    EXPECT_NEAR(zorbyne::EngineStatics::cameraX, centres ? 320 - 213.5 : 0, 0.5) << script;
  }
}

TEST(SmallScenes, AboutHalfTheBlocksMoveRight) {
  auto s = menuScene(107, "2P_Level_2", "scripts.SceneEvents_107");
  s.actorType(600).size(16, 16).body("kinematic").group(3);
  for (int i = 0; i < 20; ++i) s.place(600, 16 * i, 100);
  auto game = Game::build(s);
  int moved = 0;
  auto blocks = game->actorsOfType(600);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Blocks were placed 16 apart in index order, so `16 * i` is where block i began. It may have
    // stayed or moved by exactly one block width.
    const double dx = blocks[i]->getX() - 16.0 * i;
    EXPECT_TRUE(dx == 0 || dx == 16) << dx;
    moved += dx == 16;
  }
  // The number that moves may vary from run to run, so 4 to 16 of the 20 are accepted. This still
  // rules out a script that moves none or all of them.
  EXPECT_GT(moved, 3);
  EXPECT_LT(moved, 17);
}

TEST(SmallScenes, TheReloadSceneGoesToTheHubAfterTwoSeconds) {
  auto s = menuScene(54, "Reload", "scripts.SceneEvents_54");
  s.actorType(598).size(16, 24).body("static").sensor().group(4);
  s.actorType(600).size(16, 16).body("kinematic").group(3);
  auto game = Game::build(s);
  game->step(100);
  auto& script = game->sceneScript<scripts::SceneEvents_54>();
  ASSERT_TRUE(script._ActorTypesToReset.isArray());
  EXPECT_EQ(script._ActorTypesToReset.getArray()->size(), 2u);
  EXPECT_TRUE(game->switches().empty());
  // 199 steps so far, 1990 ms. The switch comes with step 200.
  game->step(99);
  EXPECT_TRUE(game->switches().empty());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);
  EXPECT_EQ(runningFades(*game).enterSeconds, 1);
  gamekit::expectNoErrors(*game);
}

TEST(SmallScenes, TheFirstJumpSwitchesGravityOff) {
  // Builds the scene with the given gravity and one hero, so that both halves of the test differ
  // in nothing but gravity.
  auto build = [](double gx, double gy) {
    auto s = menuScene(104, "Gravity_Off", "scripts.SceneEvents_104");
    s.gravity(gx, gy);
    s.actorType(590).size(16, 16).group(0);
    s.place(590, 100, 100);
    return Game::build(s);
  };
  auto game = build(0, 85);
  game->step(2);
  // The scene manager of a level would set (0, 80); this scene keeps its own.
  EXPECT_NE(Script::getGravity()->y, 0);
  game->press("P1jump");
  game->step();
  EXPECT_EQ(Script::getGravity()->x, 0);
  EXPECT_EQ(Script::getGravity()->y, 0);
  Actor& hero = game->first(590);
  // Restitution 1 makes the hero bounce back at full speed, which keeps it moving once gravity is
  // gone.
  EXPECT_EQ(hero.body->getFixtureList()->getRestitution(), 1.0);
  game->release("P1jump");
  game.reset();
  // Sideways gravity only: nothing changes.
  game = build(20, 0);
  game->press("P1jump");
  game->step();
  EXPECT_NE(Script::getGravity()->x, 0);
  EXPECT_NE(game->first(590).body->getFixtureList()->getRestitution(), 1.0);
}

TEST(SmallScenes, TheResizeBehaviourDoesNothing) {
  auto s = menuScene(105, "Any", "scripts.Design_458_458_HTML5Resize");
  auto game = Game::build(s);
  game->step(10);
  gamekit::expectNoErrors(*game);
  // The static fields are read by name through the registry, the way scripts look them up, so a
  // renamed or unregistered field shows here.
  const auto* cls = runtime::Registry::global().find("scripts.Design_458_458_HTML5Resize");
  ASSERT_TRUE(cls);
  EXPECT_EQ(runtime::toText(cls->getStatic("bgColor")), "#FF0000");
  EXPECT_TRUE(runtime::toBool(cls->getStatic("limitToScene")));
  EXPECT_TRUE(runtime::toBool(cls->getStatic("screenScaling")));
  EXPECT_EQ(runtime::toInt(cls->getStatic("portraitCutoff")), 0);
}

}  // namespace
