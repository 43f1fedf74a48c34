// "Day and Night Cycle": the clock's carries forwards and backwards, the stages and
// their events, the time-moving blocks, the day information across scenes and from
// saved data, the minute tables of the effects, the display and day names from files.
#include <gtest/gtest.h>

#include <cmath>

#include "PackCourse.h"
#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"

namespace scripts {

// Stands in for "Tint Screen": records the tints the day effects send.
class PackTintRecorder : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackTintRecorder)
  struct Tint {
    std::int32_t colour;
    double opacity;
    std::string blend, layer;
    double index;
  };
  // The lists are static because the engine creates the behaviour itself. They outlive a game, so
  // a test must clear both before it builds one.
  static inline std::vector<Tint> tints;
  static inline std::vector<std::string> removed;
  void _customBlock_TintFullScreen(std::int32_t colour, double opacity, const Text& blend, const Text& layer,
                                   double index, double fade) {
    // A fade of 0 means the tint changes at once. The minute table already holds the gradual
    // steps, so a fade on top would blur them.
    EXPECT_EQ(fade, 0);
    tints.push_back({colour, opacity, blend.str(), layer.str(), index});
  }
  SKV_METHOD(_customBlock_TintFullScreen);
  void _customBlock_RemoveTint(double fade, const Text& index) {
    EXPECT_EQ(fade, 0);
    removed.push_back(index.str());
  }
  SKV_METHOD(_customBlock_RemoveTint);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Cycle = scripts::Design_677_677_DayandNightCycle;

constexpr const char* CYCLE = "scripts.Design_677_677_DayandNightCycle";
constexpr const char* NAME = "Day and Night Cycle";

// A clock without this setting takes its default effects, as
// EachEffectBecomesATableOfOneEntryPerMinute relies on. The explicit empty list turns them off for
// tests that look at the time alone. The values come by copy, so the caller's list stays as it
// was.
Values withoutEffects(Values v) {
  v.insert(v.begin(), {"Day Effects", Value::list({})});
  return v;
}

// Takes the caller's builder so that a test can add scenes, tiles or game attributes first. The
// behaviour is attached under NAME, which sayToScene later uses to address it.
std::unique_ptr<Game> clock(Values values, SceneBuilder& s) {
  s.behavior(CYCLE, std::move(values), NAME);
  return Game::build(s);
}

std::unique_ptr<Game> clock(Values values) {
  SceneBuilder s;
  return clock(std::move(values), s);
}

// Each case starts a fresh clock, runs it for a number of steps and compares all its counters. A
// step adds the speed multiplier to the seconds, and a minute is full at 100 of them, not 60.
TEST(DayAndNight, TheClockCarriesMinutesHoursAndDays) {
  struct Case {
    const char* what;
    Values start;
    int steps;
    double seconds, minute, hour, day, elapsed;
    // Empty means that the day name is not compared, as in the cases that use no day cycle.
    std::string currentDay = "";
  };
  const Values mondayTuesday{{"Use Day Cycle", true}, {"Days Cycle", Value::list({"Mon", "Tue"})}};
  // Appends the shared day cycle settings to a case's own; the first list is a copy, so each call
  // starts clean.
  auto with = [](Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Backwards, a counter that reaches 0 or less is set to its full value and borrows from the
  // next: the first step from 10:00 gives seconds 100, minute 60, hour 9. Each further 100 steps
  // take one minute, so step 101 shows 59 and step 6001 would show 0, which becomes 60 with hour
  // 8. The borrow of the first step counts too, hence -61 elapsed minutes and not -60. At speed 0
  // the same test for "0 or less" fires once, and then nothing moves.
  const Case cases[] = {
      {"a minute is 100 steps", {}, 100, 0, 1, 0, 0, 1},
      {"99 steps are not yet a minute", {}, 99, 99, 0, 0, 0, 0},
      {"an hour is 60 minutes", {{"Current Minute", 59}, {"Seconds", 99}}, 1, 0, 0, 1, 0, 1},
      {"one step carries a minute, an hour and a day",
       {{"Current Hour", 23}, {"Current Minute", 59}, {"Seconds", 99}},
       1,
       0,
       0,
       0,
       1,
       1},
      {"at 2.5 a minute is 40 steps and the remainder is dropped", {{"Speed Multiplier", 2.5}}, 40, 0, 1, 0, 0, 1},
      {"at 2.5, 39 steps", {{"Speed Multiplier", 2.5}}, 39, 97.5, 0, 0, 0, 0},
      {"at 0 the first step wraps backwards and the clock then stands",
       {{"Speed Multiplier", 0}},
       11,
       100,
       60,
       24,
       0,
       -1},
      {"backwards from 10:00: 10:-1 is 9:60", {{"Speed Multiplier", -1}, {"Current Hour", 10}}, 1, 100, 60, 9, 0, -1},
      {"backwards, the next minute after 100 steps",
       {{"Speed Multiplier", -1}, {"Current Hour", 10}},
       101,
       100,
       59,
       9,
       0,
       -2},
      {"backwards, the step that reaches minute 0 gives 8:60",
       {{"Speed Multiplier", -1}, {"Current Hour", 10}},
       6001,
       100,
       60,
       8,
       0,
       -61},
      {"the day cycle wraps past its last day",
       with({{"Current Hour", 23}, {"Current Minute", 59}, {"Seconds", 99}, {"Day Number", 1}}, mondayTuesday), 1, 0, 0,
       0, 0, 1, "Mon"},
      {"backwards the day cycle wraps to its last day", with({{"Speed Multiplier", 0}}, mondayTuesday), 1, 100, 60, 24,
       1, -1, "Tue"},
  };
  for (const Case& c : cases) {
    auto game = clock(withoutEffects(c.start));
    game->step(c.steps);
    auto& k = game->sceneScript<Cycle>();
    EXPECT_EQ(k._Seconds, c.seconds) << c.what;
    EXPECT_EQ(k._CurrentMinute, c.minute) << c.what;
    EXPECT_EQ(k._CurrentHour, c.hour) << c.what;
    EXPECT_EQ(k._DayNumber, c.day) << c.what;
    EXPECT_EQ(k._ElapsedMinutes, c.elapsed) << c.what;
    // The progress follows the counters as they stand, even at their backward limits: 24:60 gives
    // 24 * 60 + 60 = 1500, more than a day's 1440.
    EXPECT_EQ(k._DayProgress, c.hour * 60 + c.minute) << c.what;
    // Each day before the current one adds 1440 minutes. The last case, day 1 at 24:60, gives 1440
    // + 1500 = 2940.
    EXPECT_EQ(k._CycleProgress, 24 * 60 * c.day + k._DayProgress) << c.what;
    if (!c.currentDay.empty()) EXPECT_EQ(k._CurrentDay, c.currentDay) << c.what;
    gamekit::expectNoErrors(*game, c.what);
  }
}

TEST(DayAndNight, AStageSendsItsEventsWhenItBeginsAndOnTheFirstStepOnlyThoseMarkedLoad) {
  // A stage is its name and first minute, then after the bar its transitions, separated by
  // slashes. A transition gives its kind, the event and optionally "Load". Day begins at minute
  // 360, which is 06:00.
  const Value stages = Value::list({"Dawn,0|Trigger,DawnCame,Load/Other,Ignored", "Day,360|Trigger,DayCame"});
  // Counts how often one event was sent; the comparison adds 1 or 0, so repeats show up as well as
  // absences.
  auto count = [](const Game& g, const std::string& e) {
    std::size_t n = 0;
    for (const auto& s : g.shouts()) n += s == e;
    return n;
  };
  {  // 07:00: the second stage, new but not marked "Load".
    auto game = clock(withoutEffects({{"Stages of the Day", stages}, {"Current Hour", 7}}));
    // Three steps, not one: the stage must stay silent after the first step too, because by then
    // it is no longer new.
    game->step(3);
    EXPECT_EQ(game->sceneScript<Cycle>()._CurrentStageofDay, "Day");
    EXPECT_EQ(game->sceneScript<Cycle>()._StageDayIndex, 1);
    EXPECT_TRUE(game->shouts().empty());
  }
  // Hour 0 lies exactly on the start of the stage and hour 1 inside it. Both must send the event,
  // so loading a scene in mid-stage counts as well.
  for (int hour : {0, 1}) {  // the first stage's "Load" event on the first step
    auto game = clock(withoutEffects({{"Stages of the Day", stages}, {"Current Hour", hour}}));
    game->step();
    EXPECT_EQ(game->shouts(), std::vector<std::string>{"DawnCame"}) << hour;
  }
  // A later change runs every "Trigger" transition of the new stage, once.
  auto game = clock(withoutEffects({{"Stages of the Day", stages}, {"Current Hour", 5}, {"Current Minute", 59}}));
  // From 05:59 the 99 steps leave the seconds at 99 and the time at minute 359, one short of the
  // Day stage.
  game->step(99);
  EXPECT_EQ(count(*game, "DayCame"), 0u);
  game->step(2);
  EXPECT_EQ(count(*game, "DayCame"), 1u);
  // This one came from the "Load" mark on the first step, at 05:59; the change to Day must not
  // send it again.
  EXPECT_EQ(count(*game, "DawnCame"), 1u);
  // Moving the time takes the stage as new again.
  game->sceneScript<Cycle>()._customBlock_MoveInGameTimeBy(0, 1);
  // At 06:01 the stage is still Day, so a second event can come only from the move having
  // forgotten the old stage.
  game->step();
  EXPECT_EQ(count(*game, "DayCame"), 2u);
}

TEST(DayAndNight, TheBlocksMoveTheTimeAndCountTheMinutes) {
  // The clock stands still so that steps add nothing and every difference below comes from a
  // block.
  auto game = clock(withoutEffects({{"Current Hour", 8}, {"Current Minute", 30}, {"Flow Time", false}}));
  game->step();
  auto& k = game->sceneScript<Cycle>();
  // By message, with its arguments from the list.
  scripts::Script::sayToScene(NAME, "_customBlock_MoveInGameTimeTo",
                              runtime::makeArray({Dynamic(true), Dynamic(6), Dynamic(0)}));
  EXPECT_EQ(k._ElapsedMinutes, 1290);  // 21.5 hours to the next 06:00
  EXPECT_EQ(k._DayNumber, 1);
  EXPECT_EQ(k._DayProgress, 360);
  // The emptied old stage is what makes the next running step treat the stage as new.
  EXPECT_EQ(k._OldStageofDay, "");
  // Only hour and minute are set here, while _DayProgress still says 360. The 30 minutes added
  // below show that the move counts from hour and minute.
  k._CurrentHour = 5, k._CurrentMinute = 30;
  k._customBlock_MoveInGameTimeTo(true, 6, 0);
  EXPECT_EQ(k._ElapsedMinutes, 1320);
  // 05:30 to 06:00 lies within the same day, so unlike the first move this one passes no midnight.
  EXPECT_EQ(k._DayNumber, 1);
  // Backwards to a later time lies in the day before.
  k._ElapsedMinutes = 5000;
  k._customBlock_MoveInGameTimeTo(false, 7, 0);
  // From 06:00 back to 07:00 the day before: 16 full hours and 60 minutes down to midnight, then
  // the 360 minutes already gone today, 1380 in all.
  EXPECT_EQ(k._ElapsedMinutes, 5000 - ((24 - 7 - 1) * 60 + (60 - 0) + 360));
  EXPECT_EQ(k._DayNumber, 0);
  // Midnight of the same day is 420 minutes before 07:00. Hour 0 still belongs to this day, so the
  // day number must not drop.
  k._customBlock_MoveInGameTimeTo(false, 0, 0);
  EXPECT_EQ(k._ElapsedMinutes, 5000 - 1380 - 420);
  EXPECT_EQ(k._DayNumber, 0);
  // Neither a whole day nor a single minute may be taken off when start and target are equal.
  k._customBlock_MoveInGameTimeTo(false, 0, 0);  // to the time itself
  EXPECT_EQ(k._ElapsedMinutes, 5000 - 1380 - 420);
  // 90 minutes at 10:50 make 11:80; the next step forwards makes 12:00.
  k._CurrentHour = 10, k._CurrentMinute = 50, k._ElapsedMinutes = 100;
  k._customBlock_MoveInGameTimeBy(0, 90);
  EXPECT_EQ(k._CurrentHour, 11);
  EXPECT_EQ(k._CurrentMinute, 80);
  // The carry out of minute 80 is made by a running step, so the clock has to flow before the step
  // below.
  k._FlowTime = true;
  game->step();
  EXPECT_EQ(k._CurrentHour, 12);
  EXPECT_EQ(k._CurrentMinute, 0);
  // Hours past the day carry into days; backwards below 0 too.
  k._customBlock_MoveInGameTimeBy(50, 0);
  EXPECT_EQ(k._CurrentHour, 14);
  EXPECT_EQ(k._DayNumber, 2);
  // 14 - 15 is -1, which borrows one day and becomes 23.
  k._customBlock_MoveInGameTimeBy(-15, 0);
  EXPECT_EQ(k._CurrentHour, 23);
  EXPECT_EQ(k._DayNumber, 1);
  EXPECT_EQ(k._customBlock_ElapsedTime(100), k._ElapsedMinutes - 100);
  // A move that would never end (days of no length) is refused with a warning.
  k._DayDuration = 0;
  k._customBlock_MoveInGameTimeBy(5, 0);
  EXPECT_EQ(k._CurrentHour, 23);
  // The refusal is logged as a warning, which does not count as an error here.
  gamekit::expectNoErrors(*game);
}

TEST(DayAndNight, TheElapsedTimeIsTheMinutesSinceAMoment) {
  auto game = clock(withoutEffects({{"Elapsed Minutes", 130}, {"Flow Time", false}}));
  // The block's result comes back through the message as a number: 130 - 100 = 30. The standing
  // clock keeps the 130 from changing.
  EXPECT_EQ(scripts::Script::sayToScene(NAME, "_customBlock_ElapsedTime", runtime::makeArray({Dynamic(100)})),
            Dynamic(30.0));
}

TEST(DayAndNight, TheClockGoesOnInTheNextSceneThroughTheDayInformation) {
  SceneBuilder s;
  s.otherScene(1001, "Next");
  // A speed other than 1 shows that the multiplier is handed over as well as the time.
  auto game = clock(withoutEffects({{"Current Hour", 9}, {"Speed Multiplier", 0.5}}), s);
  game->step(2);
  EXPECT_TRUE(game->gameAttribute("DayInformation").isNull());  // only while a transition runs
  scripts::Script::switchScene(1001, scripts::Script::createFadeOut(0.1), scripts::Script::createFadeIn(0.1));
  game->step(30);
  // Stops here if the switch has not happened, because the checks below would then read the wrong
  // scene's state.
  ASSERT_EQ(game->sceneID(), 1001);
  runtime::MapRef info = game->gameAttribute("DayInformation").getMap();
  ASSERT_TRUE(info);
  // Compares names and order, so a key that is added, dropped or moved fails here.
  EXPECT_EQ(info->keys(), (std::vector<std::string>{"Seconds", "CurrentMinute", "CurrentHour", "DayNumber",
                                                    "CurrentDay", "ElapsedMinutes", "DayProgress", "SpeedMultiplier"}));
  EXPECT_EQ(info->get("CurrentHour"), Dynamic("9"));
  EXPECT_EQ(info->get("DayProgress"), Dynamic("540"));
  EXPECT_EQ(info->get("SpeedMultiplier"), Dynamic("0.5"));
  // Two steps at speed 0.5 had brought the seconds to 1. A larger saved value shows that the clock
  // ran on after the switch was asked for, until the information was last written.
  EXPECT_GT(scripts::Script::asNumber(info->get("Seconds")), 1);
}

TEST(DayAndNight, TheDayInformationWritesNumbersWithFifteenDigits) {
  auto game = clock(withoutEffects({{"Current Hour", 12.0}, {"Flow Time", false}}));
  // One third has no exact decimal form, so the text shows where the digits are cut. Whole
  // numbers, like the hour 12.0 below, must come out without a decimal point.
  game->sceneScript<Cycle>()._Seconds = 1.0 / 3;
  game->sceneScript<Cycle>()._customEvent_SaveDayInfo();
  runtime::MapRef info = game->gameAttribute("DayInformation").getMap();
  EXPECT_EQ(info->get("Seconds"), Dynamic("0.333333333333333"));
  EXPECT_EQ(info->get("CurrentHour"), Dynamic("12"));
  EXPECT_EQ(info->get("CurrentDay"), Dynamic(""));
}

TEST(DayAndNight, ANewSceneStartsFromTheDayInformationAndSkipsWhatIsNotAClock) {
  SceneBuilder s;
  // The values are texts, as the clock writes them. "1e400" has the form of a number but exceeds
  // the range of a double. DayProgress is left out.
  s.gameAttribute("DayInformation", Value::map({{"Seconds", "12"},
                                                {"CurrentMinute", "7"},
                                                {"CurrentHour", "abc"},
                                                {"DayNumber", "3"},
                                                {"CurrentDay", "Wed"},
                                                {"ElapsedMinutes", "1e400"},
                                                {"SpeedMultiplier", "2"}}));
  auto game = clock(withoutEffects({{"Current Hour", 5}, {"Elapsed Minutes", 4}}), s);
  auto& k = game->sceneScript<Cycle>();
  // No step has run yet: the information is taken over while the game is built.
  EXPECT_EQ(k._Seconds, 12);
  EXPECT_EQ(k._CurrentMinute, 7);
  EXPECT_EQ(k._CurrentHour, 5);  // not a number: the setting stays
  EXPECT_EQ(k._DayNumber, 3);
  EXPECT_EQ(k._CurrentDay, "Wed");
  EXPECT_EQ(k._ElapsedMinutes, 4);  // not finite
  EXPECT_EQ(k._SpeedMultiplier, 2);
  // One warning each for "abc" and "1e400"; the absent DayProgress adds none.
  EXPECT_EQ(packtest::savedDataWarnings(*game), 2u);
  gamekit::expectNoErrors(*game);
  // Ends the first game before the second is built, so the two never exist side by side.
  game.reset();
  // A day information that is no map at all leaves the clock to its settings.
  SceneBuilder t;
  t.gameAttribute("DayInformation", "garbage");
  auto other = clock(withoutEffects({{"Current Hour", 5}, {"Initial Day", "Sun"}}), t);
  EXPECT_EQ(other->sceneScript<Cycle>()._CurrentHour, 5);
  EXPECT_EQ(other->sceneScript<Cycle>()._CurrentDay, "Sun");
  // One warning for the whole attribute, not one for each value that could not be read.
  EXPECT_EQ(packtest::savedDataWarnings(*other), 1u);
}

// ---- effects ----

runtime::ArrayRef tableOf(Cycle& k, std::size_t effect) {
  // The full text of the effect's setting is the key of its stored table, so the lookup needs the
  // very same text.
  const std::string entry = runtime::toText(k._DayEffects->at(effect));
  return k._StoredEffectValues->get(entry).getMap()->get("Values").getArray();
}

double valueAt(const runtime::ArrayRef& table, std::size_t minute, const char* name) {
  return table->at(minute).getMap()->get(name).getFloat();
}

// Runs on the default effects, where entry 0 is the tint and entry 1 the background. A segment
// adds its entries one after another, each moved by an equal share of the distance to the target.
TEST(DayAndNight, EachEffectBecomesATableOfOneEntryPerMinute) {
  auto game = clock({});
  auto& k = game->sceneScript<Cycle>();
  runtime::ArrayRef tint = tableOf(k, 0), background = tableOf(k, 1);
  EXPECT_EQ(tint->size(), 1479u);  // its "1080,1030" segment adds none
  EXPECT_EQ(background->size(), 1440u);
  // The first, a middle and the last entry of the opening hold, which keeps the start values
  // unchanged.
  for (std::size_t m : {0u, 100u, 358u}) {
    EXPECT_EQ(valueAt(tint, m, "Red"), 10);
    EXPECT_EQ(valueAt(tint, m, "Opacity"), 50);
  }
  // 359 to 388 move in equal steps to 80, 0, 90, 40, which the last holds exactly.
  EXPECT_EQ(valueAt(tint, 359, "Red"), 10 + (80.0 - 10) / 30 * 1);
  // Entry 359 is share 1 of 30, so entry 373 is share 15: 40 + 50 / 30 * 15 = 65.
  EXPECT_EQ(valueAt(tint, 373, "Blue"), 40 + (90.0 - 40) / 30 * 15);
  EXPECT_EQ(valueAt(tint, 388, "Red"), 80);
  EXPECT_EQ(valueAt(tint, 388, "Green"), 0);
  EXPECT_EQ(valueAt(tint, 388, "Opacity"), 40);
  // "631,632,245,120,20,0" is one entry, its target: after 389 + 28 + 30 + 148 + 30 entries.
  EXPECT_EQ(valueAt(tint, 625, "Red"), 245);
  EXPECT_EQ(valueAt(tint, 625, "Opacity"), 0);
  EXPECT_EQ(valueAt(tint, 624, "Opacity"), 0);
  // Red is still 50 one entry earlier, so the change to 245 takes place in a single entry with no
  // steps between.
  EXPECT_EQ(valueAt(tint, 624, "Red"), 50);
  EXPECT_EQ(valueAt(tint, 626, "Red"), 245);  // the hold after it
  EXPECT_EQ(k._StoredEffectValues->get(runtime::toText(k._DayEffects->at(1))).getMap()->get("Type"),
            Dynamic("Background"));
}

TEST(DayAndNight, ASegmentOfAFractionalLengthNeverReachesItsTargetAndOtherTypesGetNoTable) {
  // The layer holds 100 for 2 minutes, fades towards 0 over 30.5 and holds for 2 more; "-" marks a
  // hold. "Glow" is a type without a table.
  auto game = clock({{"Day Effects", Value::list({"Layer,2,100|0,2,-/2,32.5,0/32.5,34.5,-", "Glow,1|0,10,-"})}});
  auto& k = game->sceneScript<Cycle>();
  runtime::ArrayRef layer = tableOf(k, 0);
  // The 30.5 minutes give 30 whole entries, between the two holds of 2 entries each.
  ASSERT_EQ(layer->size(), 2u + 30 + 2);
  // The share is still worked out from 30.5, so the first step is 100 / 30.5, about 3.28. The
  // thirtieth stops near 1.64, not at 0.
  EXPECT_EQ(valueAt(layer, 2, "Opacity"), 100 + (0 - 100.0) / 30.5 * 1);
  EXPECT_EQ(valueAt(layer, 33, "Opacity"), 100);  // the hold starts from the old values
  EXPECT_EQ(k._StoredEffectValues->size(), 1u);
  // A type without a table still leaves an entry under its setting text, with an empty value.
  EXPECT_EQ(k._OldValues->get("Glow,1|0,10,-"), Dynamic(""));
}

TEST(DayAndNight, AFrameWhoseMinuteChangedSendsTheValuesThatChanged) {
  // The class has to be registered before the game is built, since the builder refers to it by
  // name.
  runtime::Registry::global().add<scripts::PackTintRecorder>();
  scripts::PackTintRecorder::tints.clear();
  scripts::PackTintRecorder::removed.clear();
  SceneBuilder s;
  // Attached under the name "Tint Screen", so the effect's messages reach the recorder.
  s.behavior("scripts.PackTintRecorder", {}, "Tint Screen");
  s.tiles({"###########################"}, 14);
  auto game = clock({{"Day Effects", Value::list({Value(runtime::toText(Cycle::defaultEffects()->at(0)))})},
                     {"Current Hour", 5},
                     {"Current Minute", 58}},
                    s);
  using scripts::PackTintRecorder;
  game->step();
  // Minute 358 differs from the 0 of the start.
  ASSERT_EQ(PackTintRecorder::tints.size(), 1u);
  // The colour packs red 10, green 10 and blue 40 into one byte each: 0A, 0A, 28.
  EXPECT_EQ(PackTintRecorder::tints[0].colour, 0x0A0A28);
  EXPECT_EQ(PackTintRecorder::tints[0].opacity, 50);
  EXPECT_EQ(PackTintRecorder::tints[0].blend, "Multiply");
  EXPECT_EQ(PackTintRecorder::tints[0].layer, "0");
  EXPECT_EQ(PackTintRecorder::tints[0].index, 0);
  // Together with the first step this makes 99, so the minute has not changed and nothing may be
  // sent.
  game->step(98);
  EXPECT_EQ(PackTintRecorder::tints.size(), 1u);  // still minute 358
  game->step();                                   // the 100th step makes minute 359
  ASSERT_EQ(PackTintRecorder::tints.size(), 2u);
  // 12.33, 9.67, 41.67: each part cut to a whole number.
  EXPECT_EQ(PackTintRecorder::tints[1].colour, (12 << 16) | (9 << 8) | 41);
  // Unlike the colour parts, the opacity keeps its fraction: 50 - 10 / 30, about 49.67.
  EXPECT_EQ(PackTintRecorder::tints[1].opacity, 50 + (40 - 50.0) / 30);
  // The segment that ends at opacity 0 removes the tint at its last minute.
  auto& k = game->sceneScript<Cycle>();
  k._customBlock_MoveInGameTimeTo(true, 10, 29);
  // The tint is removed in the step after the move, when the new minute is noticed.
  game->step();
  EXPECT_EQ(PackTintRecorder::removed, std::vector<std::string>{"0"});
  gamekit::expectNoErrors(*game);
}

TEST(DayAndNight, ALayerEffectFadesTheLayerAndTheFirstMinuteSendsNothing) {
  SceneBuilder s;
  s.tiles({"###########################"}, 14);
  // With a minute of one step, each step moves to the next table entry. The table is 100 from the
  // hold, then 50 and 0 from the two-minute fade.
  auto game = clock({{"Day Effects", Value::list({"Layer,1,100|0,1,-/1,3,0"})}, {"Minute Duration", 1}}, s);
  auto* layer = game->engine().getLayerById(1);
  ASSERT_TRUE(layer);
  game->step();  // minute 1 now, 50 %
  EXPECT_NEAR(layer->alpha, 0.5, 1e-9);
  game->step();
  EXPECT_NEAR(layer->alpha, 0, 1e-9);
}

// ---- display ----

TEST(DayAndNight, TheDigitalClockWritesHoursAndMinutesWithTheHalfDayMarker) {
  struct Case {
    Values settings;
    const char* text;
  };
  // "Half" leaves the hour in its 24-hour form and appends the marker: am for hour 11, pm for hour
  // 13.
  const Case cases[] = {
      {{{"Current Hour", 7}, {"Current Minute", 5}}, "07:05"},
      {{{"Current Hour", 13}, {"Current Minute", 5}, {"Clock Style", "Half"}}, "13:05pm"},
      {{{"Current Hour", 11}, {"Current Minute", 59}, {"Clock Style", "Half"}}, "11:59am"},
  };
  for (const Case& c : cases) {
    Values v = c.settings;
    v.insert(v.end(), {{"Display Clock", true}, {"Clock Drawing Mode", "Digital"}, {"Flow Time", false}});
    auto game = clock(withoutEffects(v));
    // The text is read after a step, which puts it together from the current hour and minute.
    game->step();
    EXPECT_EQ(game->sceneScript<Cycle>()._DummyText, c.text);
  }
  auto game = clock(withoutEffects({{"Display Clock", true}, {"Clock Origin", "0.5,0,0,20,0.5"}}));
  // The first number of the origin is a share of the width 427, the fourth a plain offset in
  // pixels. Both are worked out before the first step.
  EXPECT_EQ(game->sceneScript<Cycle>()._ClockXPosition, 427 * 0.5);
  EXPECT_EQ(game->sceneScript<Cycle>()._ClockYPosition, 20);
}

TEST(DayAndNight, TheAnalogHandsPointByTheTime) {
  // An angle of 0 points right, so straight up is -90. At hour 3 a 24-hour face turns 15 degrees
  // per hour, 45 - 90 = -45; a half-day face turns 30 per hour, 90 - 90 = 0.
  for (auto [style, hour] : {std::pair{"", -45.0}, std::pair{"Half", 0.0}}) {
    auto game = clock(withoutEffects({{"Display Clock", true},
                                      {"Clock Drawing Mode", "Analog (Draw)"},
                                      {"Clock Style", style},
                                      {"Current Hour", 3},
                                      {"Flow Time", false}}));
    game->step();
    EXPECT_EQ(game->sceneScript<Cycle>()._MinuteAngle, -90);
    EXPECT_EQ(game->sceneScript<Cycle>()._HourAngle, hour) << style;
  }
  SceneBuilder s;
  s.actorType(720).size(20, 20).ignoreGravity().animations({"Face"});
  // One actor type serves both hands; the animation tells them apart.
  s.actorType(722).size(2, 10).ignoreGravity().animations({"Minutes", "Hours"});
  auto game = clock(withoutEffects({{"Display Clock", true},
                                    {"Clock Drawing Mode", "Analog (Image)"},
                                    {"Clock Background Actor Type", Value::typed("actortype", 720)},
                                    {"Background Animation", "Face"},
                                    {"Clock Hands Actor Type", Value::typed("actortype", 722)},
                                    {"Current Minute", 15},
                                    {"Clock Origin", "0,100,0,50,0"},
                                    {"Flow Time", false}}),
                    s);
  game->step(2);
  auto& k = game->sceneScript<Cycle>();
  // The checks below go through these pointers, so the test stops here if an actor is absent.
  ASSERT_TRUE(k._MinutesHand.get() && k._HoursHand.get() && k._BackgroundActor.get());
  // Image hands turn without the -90 of the drawn ones: 15 minutes at 6 degrees each give 90.
  EXPECT_NEAR(k._MinutesHand->getAngleInDegrees(), 90, 1e-9);
  EXPECT_EQ(k._MinutesHand->getAnimation(), "Minutes");
  EXPECT_EQ(k._HoursHand->getAnimation(), "Hours");
  EXPECT_EQ(k._BackgroundActor->getXCenter(), 100);
  k._customEvent_KillDisplay();
  EXPECT_FALSE(k._MinutesHand.get());
  // Both flags must be cleared along with the actors, so that the clock's state no longer says a
  // display exists.
  EXPECT_FALSE(k._DisplayClock || k._ActorsCreated);
  EXPECT_TRUE(game->actorsOfType(722).empty());
  k._customEvent_KillDisplay();  // nothing left to remove
  gamekit::expectNoErrors(*game);
}

TEST(DayAndNight, DayNamesComeFromATextFile) {
  // "FromFile:" marks the rest of the entry as a key into the text file. Day number 1 picks the
  // second entry, because the numbers start at 0.
  auto game = clock(withoutEffects({{"Use Day Cycle", true},
                                    {"Days Cycle", Value::list({"FromFile:Mon", "FromFile:Tue"})},
                                    {"Text Database File Name", "days.txt"},
                                    {"Day Number", 1}}));
  // The lines end in a carriage return and a line feed; the expected name has neither, so both
  // must be stripped.
  const std::string text = "Mon=>Lundi\r\nTue=>Mardi\r\n";
  // The file is added after the game is built, so the name checked below can be read from it no
  // earlier than the step.
  platform::Assets::getLibrary("default")->addFile("assets/data/days.txt",
                                                   std::vector<std::uint8_t>(text.begin(), text.end()));
  game->step();
  EXPECT_EQ(game->sceneScript<Cycle>()._CurrentDay, "Mardi");
}

}  // namespace
