// "Time Count": timers of 0.01 s a step as exact double sums, the clamp at 0, the
// save rules, the running list and stopped flag in game attributes, saved times that
// are no numbers, the truncating time format and the display's placing.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "scripts/pack/time/TimeCount.h"
#include "support/gamekit/GameKit.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Timers = scripts::Design_666_666_TimeCount;

constexpr const char* TIMERS = "scripts.Design_666_666_TimeCount";

// Adds the script to the caller's builder and builds at once, so game attributes a test needs must
// be set on s before this call. Taking s by reference is what lets a test prepare such saved data.
std::unique_ptr<Game> timers(Values values, SceneBuilder& s) {
  s.behavior(TIMERS, std::move(values), "Time Count");
  return Game::build(s);
}

std::unique_ptr<Game> timers(Values values = {}) {
  SceneBuilder s;
  return timers(std::move(values), s);
}

// Gives an int entry and a double entry alike as a double. Checks on the kind of value, such as
// the integer 0 of the clamp or a null, read _TimersMap directly instead.
double valueOf(Game& g, const std::string& name) {
  return scripts::Script::asNumber(g.sceneScript<Timers>()._TimersMap->get(name));
}

TEST(TimeCount, TheTimeFormatCutsItsDigits) {
  struct Case {
    double time;
    const char* second;
    const char* text;
  };
  // Minutes are neither padded nor carried into hours: 3725.5 s is 62 minutes and 5.5 s, so
  // "62:05:50". Hundredths are cut, not rounded: 0.29 * 100 is just under 29 in doubles and gives
  // 28, and 1.999 stays at 99 instead of becoming two seconds.
  const Case cases[] = {
      {75.456, ":", "1:15:45"}, {3725.5, ":", "62:05:50"},           {600, ":", "10:00:00"},
      {0, ":", "0:00:00"},      {75.456, "[Off]", "1:15[Off]45"},    {0.29, ":", "0:00:28"},
      {1.999, ":", "0:01:99"},  {59.99999999999663, ":", "0:59:99"}, {-1.5, ":", "-1:-18:50"},
  };
  for (const Case& c : cases) EXPECT_EQ(Timers::_customBlock_FormatTimer(c.time, ":", c.second), c.text) << c.time;
}

TEST(TimeCount, TheDefaultTimersRunAsSumsOfAHundredthAndACountDownStopsAtZero) {
  auto game = timers();
  auto& t = game->sceneScript<Timers>();
  EXPECT_EQ(valueOf(*game, "Stage1"), 0);
  EXPECT_EQ(valueOf(*game, "Countdown"), 120);
  // The game attribute holds an empty list until the first step, which fills in the names of the
  // running timers.
  EXPECT_EQ(game->gameAttribute("ActiveTimers").getArray()->size(), 0u);
  ASSERT_TRUE(game->gameAttribute("Timer").isMap());
  game->step();
  EXPECT_EQ(runtime::toText(game->gameAttribute("ActiveTimers")), "[Stage1,Countdown,GameTime]");
  // GameTime saves itself every step.
  EXPECT_EQ(game->gameAttribute("Timer").getMap()->get("GameTime"), Dynamic(0.01));
  EXPECT_FALSE(game->gameAttribute("Timer").getMap()->exists("Stage1"));
  game->step(5999);
  // 6,000 steps have run by now. Adding 0.01 that often leaves the sum just short of 60, while a
  // step count times 0.01 would give 60 itself, so this exact comparison fails if the timer is
  // computed another way.
  EXPECT_EQ(valueOf(*game, "Stage1"), 59.99999999999663);
  game->step(5999);
  // After 11,999 steps about one hundredth of the 120 s is left, so the next step is the one that
  // reaches the clamp.
  EXPECT_GT(valueOf(*game, "Countdown"), 0);
  game->step();  // the 12,000th step
  EXPECT_EQ(t._TimersMap->get("Countdown"), Dynamic(0));
  // The clamp stores an integer 0 in place of the double sum, which tells a clamped timer from one
  // whose subtraction happened to end at 0.0.
  EXPECT_TRUE(t._TimersMap->get("Countdown").isInt());
  game->step(10);
  EXPECT_EQ(valueOf(*game, "Countdown"), 0);
  gamekit::expectNoErrors(*game);
}

TEST(TimeCount, TheSaveRulesKeepTheNewestTheBiggestOrTheSmallest) {
  struct Case {
    const char* rule;
    Value saved;  // null: no entry
    double now;
    Dynamic after;
  };
  // An equal time leaves the saved 5 as it is. With no entry yet, both comparing rules save
  // whatever the timer holds, even 0, while "Never" creates no entry at all.
  const Case cases[] = {
      {"Always Replace", 5.0, 3, Dynamic(3.0)},
      {"Replace Bigger", 5.0, 3, Dynamic(5.0)},
      {"Replace Bigger", 5.0, 7, Dynamic(7.0)},
      {"Replace Bigger", 5.0, 5, Dynamic(5.0)},
      {"Replace Bigger", nullptr, 0, Dynamic(0.0)},
      {"Replace Smaller", 5.0, 3, Dynamic(3.0)},
      {"Replace Smaller", 5.0, 7, Dynamic(5.0)},
      {"Replace Smaller", nullptr, 9, Dynamic(9.0)},
      {"Never", nullptr, 9, Dynamic()},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    // Without a saved value the attribute is left unset, so the script starts from a "Timer" map
    // of its own and the lookup below finds either what SaveTime wrote or null.
    if (!c.saved.isNull()) s.gameAttribute("Timer", Value::map({{"T", c.saved}}));
    auto game = timers({{"Timer Settings", Value::list({std::string("0/Time Up/T/") + c.rule + "/-/-/Hide/:/:"})},
                        {"Active Timers", ""}},
                       s);
    auto& t = game->sceneScript<Timers>();
    t._TimersMap->set("T", c.now);
    // No step runs between setting the timer and saving it, so the rule compares exactly the value
    // of the case. The rule is the fourth field of the settings text above.
    t._customEvent_SaveTime();
    EXPECT_EQ(game->gameAttribute("Timer").getMap()->get("T"), c.after) << c.rule << " " << c.now;
  }
  // Only the running ones by SaveActiveTime.
  auto game = timers({{"Active Timers", "Countdown"}});
  game->sceneScript<Timers>()._customEvent_SaveActiveTime();
  // GameTime is missing too, because its saving at every step needs a step and none has run.
  EXPECT_EQ(game->gameAttribute("Timer").getMap()->keys(), std::vector<std::string>{"Countdown"});
}

TEST(TimeCount, TheBlocksChangeATimerAndTheRunningList) {
  auto game = timers();
  auto& t = game->sceneScript<Timers>();
  t._TimersMap->set("Countdown", 100.0);
  // Sent by behavior and block name, with the amount as text: "-200" is read as a number and
  // added, 100 - 200 = -100. The block itself does not clamp; the timer stays negative until the
  // next step counts it down.
  scripts::Script::sayToScene("Time Count", "_customBlock_ModifyTimerID",
                              runtime::makeArray({Dynamic("Countdown"), Dynamic("-200")}));
  EXPECT_EQ(valueOf(*game, "Countdown"), -100);
  game->step();
  EXPECT_EQ(t._TimersMap->get("Countdown"), Dynamic(0));
  t._customBlock_ModifyTimerID("Countdown", "Reset");
  EXPECT_EQ(valueOf(*game, "Countdown"), 120);
  // A reset needs a timer with a start value, so an unknown name gets no entry. A number does
  // create one, counted from 0, as the next call shows.
  t._customBlock_ModifyTimerID("Nobody", "Reset");
  EXPECT_FALSE(t._TimersMap->exists("Nobody"));
  t._customBlock_ModifyTimerID("Nobody", "5");
  EXPECT_EQ(valueOf(*game, "Nobody"), 5);
  // The running list: added once, removed with its value kept.
  t._customBlock_SetTimerState("Extra", true);
  t._customBlock_SetTimerState("Extra", true);
  // The three default timers and one "Extra": the second call for the same name adds nothing.
  EXPECT_EQ(t._TimersOn->size(), 4u);
  t._customBlock_SetTimerState("Stage1", false);
  const double kept = valueOf(*game, "Stage1");
  game->step(3);
  EXPECT_EQ(valueOf(*game, "Stage1"), kept);
  EXPECT_EQ(game->gameAttribute("ActiveTimers").getArray()->size(), 3u);
  // Reset leaves the running list.
  t._customEvent_ResetTime();
  EXPECT_EQ(valueOf(*game, "Countdown"), 120);
  EXPECT_EQ(t._TimersOn->size(), 3u);
}

TEST(TimeCount, TheStoppedFlagHoldsAcrossScenesThroughItsGameAttribute) {
  auto game = timers();
  auto& t = game->sceneScript<Timers>();
  t._customEvent_InterruptTimer();
  // The flag is written to the game attribute at once, without waiting for a step; that is where a
  // later scene finds it.
  EXPECT_EQ(game->gameAttribute("TimerStopped"), Dynamic(true));
  game->step(5);
  EXPECT_EQ(valueOf(*game, "Stage1"), 0);
  EXPECT_FALSE(game->gameAttribute("Timer").getMap()->exists("GameTime"));  // no auto-save either
  // Ends the first game before another is built. t refers into it and must not be used from here
  // on.
  game.reset();
  // A scene that starts with the flag set stays stopped although its setting says run.
  SceneBuilder s;
  s.gameAttribute("TimerStopped", true);
  auto next = timers({{"Stop Timer", false}}, s);
  next->step(5);
  EXPECT_EQ(valueOf(*next, "Stage1"), 0);
  next->sceneScript<Timers>()._customEvent_ContinueTimer();
  next->step();
  // Counting resumes from where it stood: the five stopped steps are not made up for.
  EXPECT_EQ(valueOf(*next, "Stage1"), 0.01);
  // Paused: nothing counts unless told to.
  zorbyne::EngineStatics::paused = true;
  next->step();
  EXPECT_EQ(valueOf(*next, "Stage1"), 0.01);
  next->sceneScript<Timers>()._StopifPaused = false;
  next->step();
  EXPECT_EQ(valueOf(*next, "Stage1"), 0.02);
  // The pause flag is static and outlives this game, so leaving it set would stop the timers of
  // tests run later in the same process.
  zorbyne::EngineStatics::paused = false;
}

TEST(TimeCount, ALoadTimerStartsFromTheSavedTimesWhichAreChecked) {
  struct Case {
    const char* what;
    Value saved;
    double first;  // the value after the first step, which counts from null as from 0
    bool warned;
  };
  // An empty map means nothing was ever saved, so the start value 7 applies. A map with entries
  // but without this name loads null, which counts from 0. Data that is no map is treated like the
  // empty one, with a warning.
  const Case cases[] = {
      {"an empty map: its start value", Value::map({}), 7.01, false},
      {"other names only: null", Value::map({{"Other", 3.0}}), 0.01, false},
      {"its saved value", Value::map({{"Kept", 42.5}}), 42.51, false},
      {"a text is no time", Value::map({{"Kept", "1e999"}}), 0.01, true},
      {"a list is no time", Value::map({{"Kept", Value::list({1.0})}}), 0.01, true},
      {"no map at all", "garbage", 7.01, true},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    s.gameAttribute("Timer", c.saved);
    auto game = timers(
        {{"Timer Settings", Value::list({"7/Time Up/Kept/Always Replace/-/Load/Hide/:/:"})}, {"Active Timers", "Kept"}},
        s);
    game->step();
    // Compared with a small tolerance because the sum of a loaded value and 0.01 may be off in its
    // last bits.
    EXPECT_DOUBLE_EQ(valueOf(*game, "Kept"), c.first) << c.what;
    EXPECT_EQ(packtest::savedDataWarnings(*game), c.warned ? 1u : 0u) << c.what;
    gamekit::expectNoErrors(*game, c.what);
  }
  // A running list from the saved data that holds something other than names.
  SceneBuilder s;
  s.gameAttribute("ActiveTimers", Value::list({1.0, "Stage1"}));
  auto game = timers({}, s);
  // Three is the size of the default running list: one bad element makes the script drop the whole
  // saved list, not just that element, which would have left one name.
  EXPECT_EQ(game->sceneScript<Timers>()._TimersOn->size(), 3u);
  EXPECT_EQ(packtest::savedDataWarnings(*game), 1u);
  gamekit::expectNoErrors(*game);
}

TEST(TimeCount, TheDisplayPlacesEachShownTimerAtTheNextPosition) {
  auto game = timers({{"Font to Use", Value::typed("font", 1116)}});
  game->step();
  auto& t = game->sceneScript<Timers>();
  ASSERT_TRUE(t.FonttoUse);
  ASSERT_TRUE(t.DrawTimer);
  EXPECT_EQ(t._DisplayedTimer, "0:00");
  EXPECT_EQ(t._XPosition, 10);
  EXPECT_EQ(t._YPosition, 10);
  // One timer is shown, so one position has been used up; the index counts positions taken in this
  // drawing, not timers that exist.
  EXPECT_EQ(t._DrawingIndex, 1);
  EXPECT_FALSE(t._BackgroundActor.get());
  game.reset();
  // A hidden first timer leaves the first position to the second.
  auto two = timers({{"Font to Use", Value::typed("font", 1116)},
                     {"Timer Settings", Value::list({"0/Time Up/A/-/-/-/Hide/:/:", "65/Time Up/B/-/-/-/Always/m/s"})},
                     {"Timer Positions", Value::list({"0,10,0,10,0,0,0,x", "1,-10,0,30,1,0,0,x"})},
                     {"Active Timers", ""}});
  two->step();
  auto& u = two->sceneScript<Timers>();
  // B starts at 65 s and is not running, so the step adds nothing: one minute, five seconds, no
  // hundredths, with "m" and "s" from its settings as separators.
  EXPECT_EQ(u._DisplayedTimer, "1m05s00");
  // The y of the first position is 10 and that of the second 30, so 10 proves that the hidden
  // timer A took no place.
  EXPECT_EQ(u._YPosition, 10);
  EXPECT_EQ(u._DrawingIndex, 1);
  // Stopping and starting the display mirrors the flag.
  u._customEvent_StopDrawingTimer();
  EXPECT_EQ(two->gameAttribute("DrawTimer"), Dynamic(false));
  u._customEvent_StartDrawingTimer();
  EXPECT_EQ(two->gameAttribute("DrawTimer"), Dynamic(true));
  gamekit::expectNoErrors(*two);
}

}  // namespace
