// The cutscene demo (909) after a user takes it over: the user reads on with X, and
// the choice waits for the user's answer (X, which goes on in the dialogs, answers
// nothing) before the cutscene gives the gem and the gold, tints the screen and starts
// the timer, as the answer says; the option window goes before anything else shows,
// no dialog is drawn over it, and nothing is written to the player's data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackDemoTakeOver.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/dialogs/DialogInterface.h"
#include "scripts/pack/dialogs/DisplayOptionsActor.h"
#include "scripts/pack/effects/TintScreen.h"
#include "scripts/pack/events/EventsManager.h"
#include "support/gamekit/GameKit.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using runtime::Dynamic;

constexpr int SCENE = 909, HERO = 9090;
constexpr const char* CHOICE = "DemoChoice";
// X about every 1.2 s, as the user reads.
constexpr int READING = 120;
// The tints of the two answers, red, green and blue as the cutscene gives them.
const std::int32_t GOLD = scripts::pack::colourOf(200, 160, 40);

struct EventsDemo {
  packtest::DemoRun run{SCENE};
  Game* game = run.game.get();

  Actor& hero() { return game->first(HERO); }
  scripts::Design_658_658_DisplayOptionsActor& options() {
    return game->script<scripts::Design_658_658_DisplayOptionsActor>(hero());
  }
  scripts::Design_676_676_DialogInterface& dialog() {
    return game->script<scripts::Design_676_676_DialogInterface>(hero());
  }
  double gems() {
    return runtime::toNumber(hero().say("Inventory", "_customBlock_GetAmount", runtime::makeArray({Dynamic("Gem")})));
  }
  double money() { return runtime::toNumber(hero().getValue("Money", "_CurrentMoney")); }
  // How often the scene was told a message of that name since the step.
  std::size_t told(const std::string& name, int since) {
    std::size_t n = 0;
    for (const auto& m : game->messages()) n += m.step >= since && m.message.find(name) != std::string::npos;
    return n;
  }
  std::int32_t tint() {
    const auto colours = game->sceneScript<scripts::Design_682_682_TintScreen>()._ScreenColors;
    return colours && !colours->empty() ? runtime::toInt((*colours)[0]) : -1;
  }
};

TEST(PackEventsDemoHandOver, TheChoiceWaitsForTheUsersAnswerAndTheAnswerTakesEffect) {
  EventsDemo d;
  d.game->step(6000);
  // X takes the demo over and reads on, one window at a time, up to the choice.
  int presses = 0;
  while (!d.options()._Activated && presses < 60) {
    d.game->type("x");
    d.game->step(READING);
    ++presses;
  }
  ASSERT_TRUE(d.run.handedOver());
  ASSERT_TRUE(d.options()._Activated) << "the choice never opened";
  const double gems = d.gems(), money = d.money();
  const int opened = d.game->steps();
  // X once more, and on for 6 s: the choice stays open and the cutscene waits.
  for (int i = 0; i < 5; ++i) {
    d.game->type("x");
    for (int s = 0; s < READING; ++s) {
      d.game->step();
      ASSERT_TRUE(d.options()._Activated && d.options()._Draw) << "the choice went by itself, step " << s;
      ASSERT_FALSE(d.dialog()._DrawText) << "a dialog over the choice";
    }
  }
  EXPECT_TRUE(d.game->gameAttribute(CHOICE).isNull()) << scripts::pack::textOf(d.game->gameAttribute(CHOICE));
  EXPECT_EQ(d.gems(), gems);
  EXPECT_EQ(d.money(), money);
  EXPECT_EQ(d.told("TintFullScreen", opened), 0u);
  EXPECT_EQ(d.told("SetTimerState", opened), 0u);
  // Z answers with the option the window opened on, "Gold words" (the driver's is the
  // other): the window goes before the cutscene gives anything, and then it gives all.
  d.game->type("z");
  const int answered = d.game->steps();
  bool cleared = false;
  for (int s = 0; s < 300; ++s) {
    d.game->step();
    if (!d.options()._Draw) cleared = true;
    if (d.gems() > gems) ASSERT_TRUE(cleared) << "the gem came while the choice was still shown";
    if (cleared) ASSERT_FALSE(d.options()._Draw) << "the choice came back";
  }
  EXPECT_EQ(scripts::pack::textOf(d.game->gameAttribute(CHOICE)), "Gold");
  EXPECT_EQ(d.gems(), gems + 1);
  EXPECT_EQ(d.money(), money + 5);
  EXPECT_EQ(d.told("TintFullScreen", answered), 1u);
  EXPECT_EQ(d.tint(), GOLD);
  EXPECT_EQ(d.told("SetTimerState", answered), 1u);
  // The walk and the dialogs after it, read on with X: never over the choice.
  for (int i = 0; i < 15; ++i) {
    d.game->type("x");
    for (int s = 0; s < READING; ++s) {
      d.game->step();
      ASSERT_FALSE(d.dialog()._DrawText && d.options()._Draw) << "a dialog over the choice";
    }
  }
  d.run.expectDataFolderUnchanged("after the cutscene");
  gamekit::expectCleanLog(*d.game);
}

// "Z skips", as the line at the foot says: a dialog still being written goes at Z, and
// the cutscene goes on to its next event.
TEST(PackEventsDemoHandOver, ZSkipsTheDialogBeingWritten) {
  EventsDemo d;
  auto& manager = d.game->script<scripts::Design_656_656_EventsManager>(d.game->first(9092));
  d.game->step(200);
  d.game->type("x");
  int steps = 0;
  while (!(d.dialog()._DrawText && !d.dialog()._Finished) && steps < 1000) {
    d.game->step();
    ++steps;
  }
  ASSERT_LT(steps, 1000) << "no dialog was written";
  const double event = manager._CurrentEvent;
  const std::string skipped = scripts::pack::textOf(d.dialog()._TexttoDisplay);
  d.game->type("z");
  d.game->step(30);
  EXPECT_GT(manager._CurrentEvent, event);
  EXPECT_FALSE(d.dialog()._DrawText && scripts::pack::textOf(d.dialog()._TexttoDisplay) == skipped) << skipped;
  gamekit::expectCleanLog(*d.game);
}

// The sign's words agree with the gems the HUD counts: from the third gem on (a gem a
// round) it says there are more than two, in the fourth round and after too.
TEST(PackEventsDemo, TheSignSaysWhatTheHudCounts) {
  EventsDemo d;
  std::vector<double> counted;
  std::string last;
  for (int i = 0; i < 9000; ++i) {
    d.game->step();
    const std::string text = scripts::pack::textOf(d.dialog()._TexttoDisplay);
    if (text != last && scripts::pack::contains(text, "gem")) {
      counted.push_back(d.gems());
      if (d.gems() > 2) EXPECT_EQ(text.rfind("More than two gems!", 0), 0u) << text << " with " << d.gems() << " gems";
      else EXPECT_EQ(text.rfind("A gem for each visit.", 0), 0u) << text << " with " << d.gems() << " gems";
    }
    last = text;
  }
  ASSERT_FALSE(counted.empty()) << "the sign said nothing";
  EXPECT_GE(counted.back(), 4) << "fewer rounds than thought";
  gamekit::expectCleanLog(*d.game);
}

}  // namespace
