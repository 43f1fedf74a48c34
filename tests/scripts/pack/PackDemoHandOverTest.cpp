// The pack's demo scenes as an engine user meets them: each plays by itself, then the
// first key a user presses takes it over, and from then on it holds up: the user's
// character stays in the scene, the player's saved game is the user's or untouched,
// and the log stays clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "PackDemoTakeOver.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/SetControls.h"
#include "scripts/pack/dialogs/DisplayOptionsActor.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using runtime::Dynamic;

using packtest::HANDED_OVER;
using packtest::playersSave;
using packtest::savedText;
using packtest::withPlayersSave;
using scripts::pack::listOf;
using scripts::pack::sizeOf;
constexpr const char* SAVE = packtest::PLAYERS_SAVE;

// The character a user plays in each demo, none in the menus.
struct Demo {
  int scene;
  int character;  // its actor type, 0 for none
};

std::string demoName(const ::testing::TestParamInfo<Demo>& info) { return "Scene" + std::to_string(info.param.scene); }

// Whether the actor's box lies within the scene.
bool inScene(Actor& a, const Game& game, std::string* where) {
  const double w = zorbyne::behavior::Script::getSceneWidth(), h = zorbyne::behavior::Script::getSceneHeight();
  *where = "at (" + std::to_string(a.getX()) + ", " + std::to_string(a.getY()) + ") in scene " +
           std::to_string(game.sceneID()) + " of " + std::to_string(w) + " x " + std::to_string(h);
  return a.getX() >= 0 && a.getX() + a.getWidth() <= w && a.getY() >= 0 && a.getY() + a.getHeight() <= h;
}

class PackDemoHandOver : public ::testing::TestWithParam<Demo> {};

// 3,000 frames by itself, then each direction held for 10 s in turn; the first press
// hands the demo over.
TEST_P(PackDemoHandOver, HoldsUpWhenAUserTakesOverAndHoldsEachDirection) {
  const Demo demo = GetParam();
  auto game = Game::shipped(demo.scene, withPlayersSave());
  game->step(3000);
  EXPECT_NE(game->gameAttribute(HANDED_OVER), Dynamic(true)) << "handed over with no key pressed";
  bool seen = false;
  for (const char* direction : {"left", "right", "up", "down"}) {
    game->press(direction);
    for (int step = 0; step < 1000; ++step) {
      game->step();
      if (!demo.character) continue;
      for (Actor* a : game->actorsOfType(demo.character)) {
        seen = true;
        std::string where;
        ASSERT_TRUE(inScene(*a, *game, &where)) << "holding " << direction << ", step " << step << ": " << where;
      }
    }
    game->release(direction);
    EXPECT_EQ(game->gameAttribute(HANDED_OVER), Dynamic(true)) << direction;
  }
  game->step(100);
  if (demo.character) {
    EXPECT_TRUE(seen);
    EXPECT_FALSE(game->actorsOfType(demo.character).empty()) << "the character is gone";
  }
  EXPECT_EQ(savedText(game->saved(SAVE)), savedText(playersSave())) << "the player's saved game was written";
  gamekit::expectCleanLog(*game);
}

// A pad's button takes a demo over as a key does, and the driver's presses go with
// it: the runner, which the driver ran to the right, comes to a stop.
TEST(PackDemoHandOverByPad, APadButtonTakesTheDemoOver) {
  auto game = Game::shipped(900, withPlayersSave());
  game->step(300);
  Actor& runner = game->first(9000);
  game->buttonDown(3);
  game->step();
  game->buttonUp(3);
  EXPECT_EQ(game->gameAttribute(HANDED_OVER), Dynamic(true));
  game->step(150);
  const double x = runner.getX();
  game->step(100);
  EXPECT_NEAR(runner.getX(), x, 1);
  gamekit::expectCleanLog(*game);
}

INSTANTIATE_TEST_SUITE_P(PackDemos, PackDemoHandOver,
                         ::testing::Values(Demo{900, 9000}, Demo{901, 9016}, Demo{902, 9016}, Demo{903, 9024},
                                           Demo{904, 9020}, Demo{905, 0}, Demo{906, 0}, Demo{907, 9070},
                                           Demo{908, 9120}, Demo{909, 9090}),
                         demoName);

// ---- taken over at a moment of the driver's play ----

constexpr int RUNNER = 9000, BUDDY = 9002, WALKER = 9016;
constexpr int ITEMS_PLAYER = 9070, COIN = 9072, GEM = 9074, SWORD = 9076, CRATE = 9078;
// The speaker whose option window the dialogs' driver answers, and the cutscene's hero,
// whose option window the events' driver answers.
constexpr int SPEAKER = 9020, EVENTS_HERO = 9090;
constexpr int PROGRESSION_HERO = 9120;
// The steps a demo is left alone at most, waiting for the moment.
constexpr int ALONE = 6000;

using zorbyne::behavior::Script;

bool transitioning() { return Script::isTransitioning(); }

double playerNumber(Actor& a) { return runtime::toNumber(a.getValue("Player Number", "_PlayerNumber")); }

bool nothingLeftToPickUp(Game& g) {
  for (int type : {COIN, GEM, SWORD, CRATE})
    if (!g.actorsOfType(type).empty()) return false;
  return true;
}

// The walker stands until the user walks it: no Right of the driver's is left held, in
// the shop as in the town, and the user's Left walks it left.
void theWalkerIsTheUsers(Game& g) {
  g.step(100);
  EXPECT_FALSE(Script::isKeyDown("P1right")) << "the driver's Right is still held";
  Actor& walker = g.first(WALKER);
  const double x = walker.getX();
  g.step(100);
  EXPECT_NEAR(walker.getX(), x, 1) << "the walker walks by itself";
  g.press("P1left");
  g.step(100);
  g.release("P1left");
  EXPECT_LT(walker.getX(), x - 15) << "Left does not walk the walker";
  // It slows down for half a second after Left.
  g.step(60);
  const double stopped = walker.getX();
  g.step(50);
  EXPECT_NEAR(walker.getX(), stopped, 1) << "the walker walks on after Left is let go";
}

// The buddy is back on its own player number: D walks it and the arrows walk only the
// runner.
void theBuddyIsOnItsOwnKeys(Game& g) {
  g.step(2);
  Actor &buddy = g.first(BUDDY), &runner = g.first(RUNNER);
  EXPECT_EQ(playerNumber(buddy), 0) << "the buddy is left on the runner's player number";
  double x = buddy.getX();
  g.press("P0right");
  g.step(40);
  g.release("P0right");
  EXPECT_GT(buddy.getX(), x + 10) << "D does not walk the buddy";
  g.step(60);
  x = buddy.getX();
  const double rx = runner.getX();
  g.press("P1left");
  g.step(40);
  g.release("P1left");
  EXPECT_LT(runner.getX(), rx - 10) << "Left does not walk the runner";
  EXPECT_NEAR(buddy.getX(), x, 2) << "the arrows walk the buddy too";
}

// The driver's round is taken back: everything lies where it lay, the purse, the bag
// and the weapon slot are empty and the player is at the start; then what the user's
// walk picks up (the whole round: 3 gems, the sword, equipped, and 55 coins) stays the
// user's, back at the start too.
void aRoundOfTheUsersOwn(Game& g) {
  Actor& player = g.first(ITEMS_PLAYER);
  // Nothing of the driver's round is told: no message of its pick-ups, and the purse's
  // counter at the emptied purse, not counting down to it.
  g.step();
  EXPECT_EQ(sizeOf(listOf(player.getValue("Screen Message", "_MessageImages"))), 0u) << "a pick-up's message is left";
  EXPECT_EQ(runtime::toNumber(player.getValue("Money", "_DisplayMoney")), 0) << "the counter counts down";
  g.step();
  EXPECT_EQ(g.actorsOfType(COIN).size(), 3u);
  EXPECT_EQ(g.actorsOfType(GEM).size(), 2u);
  EXPECT_EQ(g.actorsOfType(SWORD).size(), 1u);
  EXPECT_EQ(g.actorsOfType(CRATE).size(), 1u);
  EXPECT_EQ(packtest::amountOf(player, "Gem"), 0);
  EXPECT_EQ(packtest::amountOf(player, "Sword"), 0);
  EXPECT_EQ(packtest::weaponOf(player), "-");
  EXPECT_EQ(packtest::moneyOf(player), 0);
  EXPECT_LE(player.getX(), 24) << "the player is not at the start";
  const auto expectTheRoundsThings = [&](const std::string& when) {
    EXPECT_EQ(packtest::amountOf(player, "Gem"), 3) << when;
    EXPECT_EQ(packtest::amountOf(player, "Sword"), 1) << when;
    EXPECT_EQ(packtest::weaponOf(player), "Sword") << when;
    EXPECT_EQ(packtest::moneyOf(player), 55) << when;
  };
  g.press("P1right");
  g.step(1000);
  g.release("P1right");
  EXPECT_TRUE(nothingLeftToPickUp(g));
  expectTheRoundsThings("after holding right");
  g.press("P1left");
  g.step(1000);
  g.release("P1left");
  g.step(300);
  expectTheRoundsThings("back at the start");
  EXPECT_TRUE(nothingLeftToPickUp(g)) << "the round was laid out again";
}

scripts::Design_658_658_DisplayOptionsActor& optionsOf(Game& g, int holder) {
  return g.script<scripts::Design_658_658_DisplayOptionsActor>(g.first(holder));
}

// The driver has moved the choice to the second option and not chosen yet (in the
// first step after its move the pointer still glides).
bool theDriverMovedTheChoice(Game& g, int holder) {
  auto& o = optionsOf(g, holder);
  return o._Activated && !o._HandleOption && o._CurrentOption == 1;
}

// The choice is back on the first option, "Gold words", the pointer beside it (at 0.3
// of the screen's 240 rows, where the second is 14 lower), so Right and Z, as the line
// says, choose the second, "Blue words".
void choosesFromWhereTheSetOpened(Game& g, int holder) {
  auto& o = optionsOf(g, holder);
  EXPECT_EQ(o._CurrentOption, 0);
  g.step(20);
  ASSERT_TRUE(scripts::isPresent(o._Cursor));
  EXPECT_EQ(o._Cursor->getY(), 72) << "the pointer is not beside the first option";
  g.tap("P1right", {.after = 20});
  EXPECT_EQ(o._CurrentOption, 1);
  EXPECT_EQ(o._Cursor->getY(), 72 + 14);
  g.tap("Action1", {.after = 20});
  g.step(100);
  EXPECT_EQ(runtime::toText(g.gameAttribute("DemoChoice")), "Blue");
}

// No throw of the driver's earns the user anything, neither one in flight nor one its
// press has still to bring; the user's own throw, Z, does: the foe's 25 gold.
void onlyTheUsersThrowEarns(Game& g) {
  Actor& hero = g.first(PROGRESSION_HERO);
  const double money = packtest::moneyOf(hero);
  g.step(300);
  EXPECT_EQ(packtest::moneyOf(hero), money) << "the driver's throw earned the user gold";
  g.tap("Action1", {.after = 20});
  g.step(100);
  EXPECT_EQ(packtest::moneyOf(hero), money + 25) << "the user's throw earned nothing";
}

// Nothing of the driver's changes once the user has it: its hard mode, 3 s in, never
// comes (the difficulty and the skill's damage stay as the hand-over found them, and no
// message tells of it), the throws the user makes earning as before.
void theDifficultyStaysTheUsers(Game& g) {
  Actor& hero = g.first(PROGRESSION_HERO);
  const std::string difficulty = runtime::toText(hero.getValue("Difficulty Mode", "_Difficulty"));
  const packtest::ScreenMessages messages(g);
  g.step(400);
  EXPECT_EQ(runtime::toText(hero.getValue("Difficulty Mode", "_Difficulty")), difficulty);
  EXPECT_EQ(difficulty, "Normal");
  EXPECT_TRUE(messages.startingWith("Difficulty").empty()) << "the driver's hard mode is told";
  onlyTheUsersThrowEarns(g);
}

// A moment of the driver's play at which a user takes the demo over, with the first
// key of no control, and what the user meets then.
struct Moment {
  const char* name;
  int scene;
  std::function<bool(Game&)> reached;
  std::function<void(Game&)> play;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class PackDemoTakenOver : public ::testing::TestWithParam<Moment> {};

TEST_P(PackDemoTakenOver, TheUserStartsFromWhatTheLineSays) {
  const Moment& moment = GetParam();
  packtest::DemoRun run(moment.scene);
  Game& g = *run.game;
  int alone = 0;
  while (!moment.reached(g) && alone < ALONE) {
    g.step();
    ++alone;
  }
  ASSERT_LT(alone, ALONE) << "the moment never came";
  g.type("q");
  ASSERT_TRUE(run.handedOver());
  moment.play(g);
  run.expectDataFolderUnchanged(moment.name);
  gamekit::expectCleanLog(g);
}

INSTANTIATE_TEST_SUITE_P(
    PackDemos, PackDemoTakenOver,
    ::testing::Values(
        Moment{"TownDuringTheSwitchIntoTheShop", 901, [](Game& g) { return g.sceneID() == 902 && transitioning(); },
               theWalkerIsTheUsers},
        Moment{"ShopDuringTheSwitchIntoTheTown", 902, [](Game& g) { return g.sceneID() == 901 && transitioning(); },
               theWalkerIsTheUsers},
        Moment{"PlayersDuringTheBuddysSwitch", 900, [](Game& g) { return playerNumber(g.first(BUDDY)) == 1; },
               theBuddyIsOnItsOwnKeys},
        Moment{"PlayersAfterTheBuddysSwitch", 900, [](Game& g) { return g.steps() > 700; }, theBuddyIsOnItsOwnKeys},
        Moment{"ItemsAfterTheRoundIsPickedUp", 907, nothingLeftToPickUp, aRoundOfTheUsersOwn},
        Moment{"ItemsMidRound", 907, [](Game& g) { return g.actorsOfType(SWORD).empty(); }, aRoundOfTheUsersOwn},
        Moment{"ItemsWhileAPickUpIsToldAndThePurseHoldsCoins", 907,
               [](Game& g) {
                 Actor& player = g.first(ITEMS_PLAYER);
                 return sizeOf(listOf(player.getValue("Screen Message", "_MessageImages"))) > 0 &&
                        packtest::moneyOf(player) > 0;
               },
               aRoundOfTheUsersOwn},
        Moment{"DialogsAfterTheDriverMovedTheChoice", 904, [](Game& g) { return theDriverMovedTheChoice(g, SPEAKER); },
               [](Game& g) { choosesFromWhereTheSetOpened(g, SPEAKER); }},
        Moment{"EventsAfterTheDriverMovedTheChoice", 909,
               [](Game& g) { return theDriverMovedTheChoice(g, EVENTS_HERO); },
               [](Game& g) { choosesFromWhereTheSetOpened(g, EVENTS_HERO); }},
        Moment{"ProgressionWithTheDriversFireballInFlight", 908,
               [](Game& g) { return g.first(PROGRESSION_HERO).getValue("Pack Demo Skill", "_Shot").isObject(); },
               onlyTheUsersThrowEarns},
        Moment{"ProgressionBeforeTheDriversHardMode", 908, [](Game& g) { return g.steps() >= 150; },
               theDifficultyStaysTheUsers},
        Moment{"ProgressionAsTheDriversThrowIsToCome", 908,
               [](Game& g) {
                 return runtime::toBool(g.first(PROGRESSION_HERO).getValue("Use Skill", "_SkillShortcutUsed"));
               },
               onlyTheUsersThrowEarns}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the line that tells of the hand-over and the keys ----

// The columns of the line's picture that hold ink, as a share of its width: from the
// first to the last.
std::pair<double, double> inkedColumns(const platform::bitmap::BitmapData& picture) {
  int first = picture.width(), last = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.getPixel32(x, y) >> 24) != 0) first = std::min(first, x), last = std::max(last, x);
  return {static_cast<double>(first) / picture.width(), static_cast<double>(last + 1) / picture.width()};
}

class PackDemoLine : public ::testing::TestWithParam<int> {};

// Alone and after the hand-over the line's text keeps 8 of the screen's 427 pixels
// free at either end (a text that would not is broken into two lines).
TEST_P(PackDemoLine, KeepsAMarginAtEitherEnd) {
  auto game = Game::shipped(GetParam(), withPlayersSave());
  const double margin = 8.0 / Script::getScreenWidth();
  for (const char* when : {"alone", "after the hand-over"}) {
    game->step(5);
    const auto& line = game->sceneScript<scripts::PackDemoHandOver>();
    ASSERT_NE(line.linePicture(), nullptr);
    const auto [from, to] = inkedColumns(*line.linePicture());
    ASSERT_LT(from, to) << when << ": nothing written";
    EXPECT_GE(from, margin) << when << ": \"" << scripts::pack::textOf(line._Keys) << "\"";
    EXPECT_LE(to, 1 - margin) << when << ": \"" << scripts::pack::textOf(line._Keys) << "\"";
    game->type("q");
    // The controls demo enters its scene again for the user.
    game->step(100);
  }
  gamekit::expectCleanLog(*game);
}

INSTANTIATE_TEST_SUITE_P(PackDemos, PackDemoLine, ::testing::Range(900, 910),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// The players demo's line, two lines after the hand-over, stands over the sky at the top:
// a runner that falls into a pit (the first, from x 160 to 223, its water at y 208)
// stays in sight below it.
TEST(PackDemoLine, ThePlayersLineLeavesARunnerInAPitInSight) {
  auto game = Game::shipped(900);
  game->type("q");
  Actor& runner = game->first(RUNNER);
  runner.setXY(184, 150, true);
  game->step(150);
  ASSERT_GT(runner.getY(), 192) << "the runner is not in the pit";
  const auto& line = game->sceneScript<scripts::PackDemoHandOver>();
  ASSERT_NE(line.lineInstance(), nullptr);
  const double top = line.lineInstance()->get_imgY();
  const double bottom = top + scripts::pack::sceneUnits(line.linePicture()->height());
  const double runnerTop = runner.getY() - Script::getScreenY(), runnerBottom = runnerTop + runner.getHeight();
  EXPECT_TRUE(runnerBottom <= top || runnerTop >= bottom)
      << "the line from y " << top << " to " << bottom << " covers the runner from y " << runnerTop << " to "
      << runnerBottom;
  gamekit::expectCleanLog(*game);
}

// The players demo's line names every key of both players: the runner's Space jump and
// the buddy's drop among them.
TEST(PackDemoLine, ThePlayersLineNamesEveryKey) {
  auto game = Game::shipped(900);
  game->step(2);
  const std::string keys = scripts::pack::textOf(game->sceneScript<scripts::PackDemoHandOver>()._Keys);
  for (const char* key :
       {"arrows", "Up or Space jumps", "Z runs", "Down+Up drops", "A and D walk", "W jumps", "S+W drops"})
    EXPECT_NE(keys.find(key), std::string::npos) << key << " is not in \"" << keys << "\"";
}

}  // namespace
