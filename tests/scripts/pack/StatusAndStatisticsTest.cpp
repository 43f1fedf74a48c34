// "Combat Statistics" and "Character Status": each formula form with its edge cases
// as a table, the retrieve sources, the recomputation paths, and status modifiers on
// their timers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/progression/CharacterStatus.h"
#include "scripts/pack/progression/CombatStatistics.h"
#include "scripts/support/GameAttributes.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// The two maps of an "Experience" that Character Status reads.
class PackLevelsStub : public PackActorBehavior {
  // Character Status finds this stub under the behaviour name it is attached with, "Experience",
  // which statusHero gives it. The class has no logic, so a test decides the level by writing into
  // the map below.
  PACK_ACTOR_BEHAVIOR(PackLevelsStub)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentLevelMap, "Current Level Map", runtime::makeMap({{"Level", "1"}}));
  // The two maps belong together through the shared key "Level". The level starts as the text "1",
  // while the tests later store numbers such as 5.0 under the same key.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ExperienceTypesMap, "Experience Types Map",
                       runtime::makeMap({{"Level", "0/1/99/Max/1/1%,0,1%,0"}}));
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using scripts::Actor;
using Stats = scripts::Design_687_687_CombatStatistics;
using Status = scripts::Design_690_690_CharacterStatus;

constexpr int HERO = 730;
// Behaviours are attached by class name as text, so this must match the class that the alias Stats
// names, or script<Stats>() would ask for something the actor does not have.
constexpr const char* STATISTICS = "scripts.Design_687_687_CombatStatistics";
constexpr const char* STATUS = "scripts.Design_690_690_CharacterStatus";
// Marks a row whose answer is expected to be not-a-number. It equals nothing, itself included, so
// compare it through sameNumber.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One actor with the behaviours given, as (class, values, name).
struct Hero {
  SceneBuilder s{1000, "Arena"};
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  // The order matters: extra scene content first, then the actor type with its behaviours, then
  // the placement, and the build last, because the game is made from what the builder holds by
  // then.
  explicit Hero(std::vector<std::tuple<std::string, Values, std::string>> behaviours,
                std::function<void(SceneBuilder&)> more = {}) {
    // An empty std::function throws when called, and most heroes pass none. It runs before the
    // build so that game attributes it adds are there when the behaviours start.
    if (more) more(s);
    auto& t = s.actorType(HERO).size(16, 16).body("kinematic");
    for (auto& [cls, values, name] : behaviours) t.behavior(cls, values, name);
    at = s.place(HERO, 40, 40);
    game.reset();
    game = Game::build(s);
  }
  // Looks the actor up by its placement on each call and dereferences the result unchecked, so the
  // actor must still exist.
  Actor& actor() { return *game->actor(at); }
  template <class T>
  T& script() {
    // T has to be the class of a behaviour handed to the constructor.
    return game->script<T>(actor());
  }
};

Hero statisticsHero(Values values) { return Hero({{STATISTICS, std::move(values), "Combat Statistics"}}); }

// NaN == NaN is false, so two NaNs are matched explicitly; other values must be exactly equal,
// with no tolerance.
bool sameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(CombatStatistics, FormulasAndTheirBounds) {
  struct Row {
    const char* what;
    const char* definition;
    double x;            // the actor's value "X"
    double expected;     // the answer of GetCombatStatistic
    const char* stored;  // the text form kept in "Statistics Values"
  };
  // A definition reads "maximum;minimum;steps", with "-" for no bound and "|" between steps. A
  // step "0,Value:X + 1" writes slot 0, and "Set" gives the result. With X = 2, "0,Value:X +
  // 1|1,Index:0 * 3|Set,Index:1" puts 3 in slot 0 and 9 in slot 1, and answers 9. The minimum is
  // applied before the maximum: "5;10;Set,7" lifts 7 to 10, then cuts it to 5.
  const Row rows[] = {
      {"a set step without a third field keeps fractions", "-;-;0,Value:X / 2|Set,Index:0", 5, 2.5, "2.5"},
      {"a rounded set step goes half up", "-;-;0,Value:X / 2|Set,Index:0,Round", 5, 3, "3"},
      {"a rounded negative half goes up too", "-;-;0,Value:X / 2|Set,Index:0,Round", -5, -2, "-2"},
      {"above the maximum the maximum's text is kept", "100;0;0,Value:X * 10|Set,Index:0,Round", 25, 100, "100"},
      {"below the minimum the minimum", "100;7;0,Value:X - 10|Set,Index:0", 2, 7, "7"},
      {"the power of a retrieved value", "-;0;0,Value:X ^ 2|Set,Index:0", 3, 9, "9"},
      {"slots feed later steps", "-;0;0,Value:X + 1|1,Index:0 * 3|Set,Index:1", 2, 9, "9"},
      {"a set step of a literal", "-;0;Set,42", 0, 42, "42"},
      {"an unknown operator writes nothing", "-;-;0,Value:X % 2|Set,Index:0", 4, 0, "0"},
      {"a division by zero meets the maximum", "100;0;0,Value:X / 0|Set,Index:0", 1, 100, "100"},
      {"not-a-number rounded is lifted to the minimum", "100;0;0,abc + 1|Set,Index:0,Round", 0, 0, "0"},
      {"not-a-number unrounded stays, a minimum of - never bounds", "-;-;0,abc + 1|Set,Index:0", 0, NaN, "NaN"},
      {"a maximum below the minimum wins", "5;10;Set,7", 0, 5, "5"},
  };
  // A new game for each row, so that no stored value or actor value from one formula reaches the
  // next.
  for (const Row& row : rows) {
    // A source reads "name,where,access,default": here the actor's own value "X", taken whole, or
    // 0 when it is missing.
    Hero h = statisticsHero({{"Combat Statistics", Value::map({{"S", row.definition}})},
                             {"Values to Retrieve", Value::map({{"X", "X,[Local],-,0"}})}});
    // Set after the build and with no step before the call below, so the row passes only if the
    // recomputation fetches X itself.
    h.actor().setActorValue("X", row.x);
    auto& stats = h.script<Stats>();
    stats._customEvent_StatisticsLogic();
    // Number and text are checked apart because the stored text is what later reads start from:
    // 2.5 must be kept as "2.5" and a bounded 250 as "100".
    EXPECT_TRUE(sameNumber(stats._customBlock_GetCombatStatistic("S"), row.expected)) << row.what;
    EXPECT_EQ(runtime::toText(stats._StatisticsValues->get("S")), row.stored) << row.what;
  }
}

TEST(CombatStatistics, TheDefaultsFromTheActorsValues) {
  Hero h = statisticsHero({});
  Actor& a = h.actor();
  // Chosen to hit the bounds and the rounding: 180 is cut to 100, 4.4 rounds to 4, -3 is lifted to
  // 0 and 2.5 rounds up to 3. The magic and special values are left unset and end at 0.
  a.setActorValue("MinDamage", 7.0);
  a.setActorValue("MaxDamage", 180.0);
  a.setActorValue("Armor", 4.4);
  a.setActorValue("CriticalBonus", -3.0);
  a.setActorValue("DropBonus", 2.5);
  // The first recomputation comes 110 ms after set-up.
  auto& stats = h.script<Stats>();
  // A step is 10 ms, so ten steps reach 100 ms, just short of the recomputation, and two more pass
  // it. Until then a statistic answers 0.
  h.game->step(10);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 0);
  h.game->step(2);
  const std::pair<const char*, double> expected[] = {
      {"MinAttack", 7}, {"MaxAttack", 100},    {"MinMagicPower", 0}, {"MaxMagicPower", 0},
      {"Defense", 4},   {"SpecialDefense", 0}, {"CriticalRate", 0},  {"DropModifier", 3},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(stats._customBlock_GetCombatStatistic(name), value) << name;
  // An unknown name answers -1 for its cap but 0 for its value, so only the cap tells an unknown
  // statistic from one that is zero.
  EXPECT_EQ(stats._customBlock_GetStatisticCap("Defense"), 100);
  EXPECT_EQ(stats._customBlock_GetStatisticCap("Speed"), -1);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("Speed"), 0);
  // Without Experience and Character Status their entries keep the default text.
  EXPECT_EQ(stats._StoredValues->get("Luck"), Dynamic("0"));
  gamekit::expectNoErrors(*h.game);
}

TEST(CombatStatistics, RetrieveSourcesAndAccesses) {
  Hero h = statisticsHero({{"Combat Statistics", Value::map({})},
                           {"Values to Retrieve", Value::map({{"Listed", "Bag,[Global],List:1,0"},
                                                              {"Mapped", "Table,[Global],Map:b,0"},
                                                              {"Plain", "Title,[Global],-,0"},
                                                              {"Missing", "Nothing,[Local],-,8"},
                                                              {"Cap", "Health,[Cap],-,0"},
                                                              {"Own", "_AutoUpdate,Combat Statistics,-,5"}})}});
  // The attributes are set after the build, because the sources are read when
  // _customEvent_GetValues runs below.
  scripts::setGameAttribute("Bag", runtime::makeArray({1.0, 2.0, 3.0}));
  scripts::setGameAttribute("Table", runtime::makeMap({{"a", 1.0}, {"b", 4.0}}));
  scripts::setGameAttribute("Title", "Knight");
  auto& stats = h.script<Stats>();
  stats._customEvent_GetValues();
  // List positions count from 0, so List:1 of 1, 2, 3 is 2.
  EXPECT_EQ(stats._StoredValues->get("Listed"), Dynamic(2.0));
  EXPECT_EQ(stats._StoredValues->get("Mapped"), Dynamic(4.0));
  EXPECT_EQ(stats._StoredValues->get("Plain"), Dynamic("Knight"));
  EXPECT_EQ(stats._StoredValues->get("Missing"), Dynamic(8.0));
  // No Character Status to ask: a missing answer reads as 0.
  EXPECT_EQ(stats._StoredValues->get("Cap"), Dynamic(0.0));
  // A behaviour's attribute under "-" is read as a number.
  EXPECT_EQ(stats._StoredValues->get("Own"), Dynamic(0.0));
}

TEST(CombatStatistics, AStatisticWithoutASetStepTakesThePreviousResult) {
  // First sets 12. Second writes 2 into slot 0 but has no step that sets a result, so the 12 left
  // by First stands. This relies on First being worked out before Second.
  Hero h = statisticsHero({{"Combat Statistics", Value::map({{"First", "-;0;Set,12"}, {"Second", "-;0;0,1 + 1"}})}});
  auto& stats = h.script<Stats>();
  stats._customEvent_StatisticsLogic();
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("Second"), 12);
}

TEST(CombatStatistics, AutoUpdateRecomputesWhenARetrievedValueChanges) {
  for (bool automatic : {false, true}) {
    Hero h = statisticsHero({{"Auto Update", automatic}});
    auto& stats = h.script<Stats>();
    // Twelve steps go past the recomputation that follows set-up. A later change can then show
    // only through the automatic update or an explicit call, not through that first run.
    h.game->step(12);
    EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 0);
    h.actor().setActorValue("MinDamage", 9.0);
    h.game->step();
    EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), automatic ? 9 : 0) << automatic;
    // An explicit recomputation picks up the new value whatever the setting is.
    stats._customEvent_StatisticsLogic();
    EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 9);
  }
}

TEST(CombatStatistics, RestoredRecordsAreChecked) {
  Hero h = statisticsHero({});
  auto ok = runtime::makeMap({{"S", "-;0;Set,4"}});
  // The entry is a map whose "Formula" is a number instead of a formula text. The restore must
  // refuse it, answer false and leave one warning.
  auto bad = runtime::makeMap({{"S", runtime::makeMap({{"Formula", 3.0}})}});
  EXPECT_FALSE(scripts::pack::restoreAttribute(h.actor(), "Combat Statistics", "_CombatStatistics", bad, "stats"));
  EXPECT_EQ(packtest::savedDataWarnings(*h.game), 1u);
  EXPECT_TRUE(scripts::pack::restoreAttribute(h.actor(), "Combat Statistics", "_CombatStatistics", ok, "stats"));
  auto& stats = h.script<Stats>();
  // The restored formula is run once to show that the accepted map, not just the return value, has
  // reached the behaviour.
  stats._customEvent_StatisticsLogic();
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("S"), 4);
}

// ---- Character Status ----

Hero statusHero(Values values = {}, bool levels = false, std::function<void(SceneBuilder&)> more = {}) {
  std::vector<std::tuple<std::string, Values, std::string>> b{{STATUS, std::move(values), "Character Status"}};
  if (levels) {
    // The build creates behaviours from their class names, so the stub has to be registered before
    // Hero builds the game.
    runtime::Registry::global().add<scripts::PackLevelsStub>();
    b.emplace_back("scripts.PackLevelsStub", Values{}, "Experience");
  }
  return Hero(std::move(b), std::move(more));
}

double statusOf(Hero& h, const char* name) { return h.script<Status>()._customBlock_GetCharacterStatus(name); }

TEST(CharacterStatus, ValuesAndBoundsWithoutExperience) {
  Hero h = statusHero();
  EXPECT_EQ(statusOf(h, "Health"), 0);  // nothing before the first drawn frame
  h.game->step();
  // Level 0 everywhere: element 0 of each list, bounded.
  const std::pair<const char*, double> expected[] = {{"Strength", 0},   {"Health", 10}, {"Energy", 0},
                                                     {"Physical", 100}, {"Fire", 100},  {"Unknown", 0}};
  for (const auto& [name, value] : expected) EXPECT_EQ(statusOf(h, name), value) << name;
  auto& status = h.script<Status>();
  // Three kinds of answer: a number for a bounded status, NaN for one whose maximum is not a
  // number, and -1 for an unknown name. A caller has to test for NaN with isnan, as no comparison
  // finds it.
  EXPECT_EQ(status._customBlock_GetCharacterStatusCap("Health"), 999);
  EXPECT_TRUE(std::isnan(status._customBlock_GetCharacterStatusCap("Physical")));
  EXPECT_EQ(status._customBlock_GetCharacterStatusCap("Speed"), -1);
  gamekit::expectNoErrors(*h.game);
}

TEST(CharacterStatus, Modifiers) {
  struct Row {
    const char* what;
    std::function<void(Status&)> change;
    const char* status;
    double expected;
  };
  // At level 0 the base values are Strength 0, Health 10, Physical 100 and Fire 100. So Health 10
  // + 1000 is cut to 999, Physical 100 - 1000 = -900 stops at -200, and Fire, which has no bounds,
  // stays at -900.
  const Row rows[] = {
      {"equip modifiers add up",
       [](Status& s) {
         // Slot -1 holds the equip modifier, which adds up over calls: 5 + 3 = 8. The numbered
         // slots behave differently, as a second call replaces the value there.
         s._customBlock_AddTemporaryCharacterStatusModifier("Strength", -1, 0, 5);
         s._customBlock_AddTemporaryCharacterStatusModifier("Strength", -1, 0, 3);
       },
       "Strength", 8},
      {"removing the equip modifier",
       [](Status& s) {
         s._customBlock_AddTemporaryCharacterStatusModifier("Strength", -1, 0, 5);
         s._customBlock_RemoveTemporaryCharacterStatusModifier("Strength", -1);
       },
       "Strength", 0},
      {"a slot in use is replaced, not added to",
       [](Status& s) {
         s._customBlock_AddTemporaryCharacterStatusModifier("Luck", 1, 10, 4);
         s._customBlock_AddTemporaryCharacterStatusModifier("Luck", 1, 10, 6);
       },
       "Luck", 6},
      {"slots add up",
       [](Status& s) {
         // Three slots count, 0 to 2, and their values are summed: 4 + 6 = 10. Slot 3 lies past
         // them, so the row after this one stays at 0.
         s._customBlock_AddTemporaryCharacterStatusModifier("Luck", 0, 10, 4);
         s._customBlock_AddTemporaryCharacterStatusModifier("Luck", 2, 10, 6);
       },
       "Luck", 10},
      {"a slot past the count is not summed",
       [](Status& s) { s._customBlock_AddTemporaryCharacterStatusModifier("Luck", 3, 10, 4); }, "Luck", 0},
      {"a permanent modifier meets the maximum",
       [](Status& s) { s._customBlock_AddPermanentCharacterStatusModifier("Health", 1000); }, "Health", 999},
      {"no minimum below", [](Status& s) { s._customBlock_AddPermanentCharacterStatusModifier("Physical", -1000); },
       "Physical", -200},
      {"no bounds at all", [](Status& s) { s._customBlock_AddPermanentCharacterStatusModifier("Fire", -1000); }, "Fire",
       -900},
      {"an unknown status changes nothing",
       [](Status& s) { s._customBlock_AddPermanentCharacterStatusModifier("Speed", 5); }, "Speed", 0},
      {"cleared modifiers show at the next recomputation",
       [](Status& s) {
         s._customBlock_AddTemporaryCharacterStatusModifier("Strength", -1, 0, 5);
         // Clearing does not recompute, so the 5 is still read straight afterwards.
         s._customEvent_ClearTemporaryModifiers();
       },
       "Strength", 5},
  };
  for (const Row& row : rows) {
    Hero h = statusHero();
    // The step comes first because the status values are not there before the first drawn frame.
    // None follows the change, so the add and remove blocks must recompute on their own.
    h.game->step();
    row.change(h.script<Status>());
    EXPECT_EQ(statusOf(h, row.status), row.expected) << row.what;
  }
}

// The ticks after a slot is set up to the one that clears it.
int ticksToClear(double seconds) {
  Hero h = statusHero();
  auto& status = h.script<Status>();
  h.game->step();
  status._customBlock_AddTemporaryCharacterStatusModifier("Strength", 0, seconds, 5);
  EXPECT_EQ(statusOf(h, "Strength"), 5);
  int ticks = 0;
  Dynamic last = status._CharacterStatusTimers->get("Strength");
  // The limit of 400 steps, 4 s of game time, keeps a slot that never clears from hanging the
  // test; -1 then fails the comparison in the caller.
  for (int k = 0; k < 400; ++k) {
    h.game->step();
    Dynamic now = status._CharacterStatusTimers->get("Strength");
    // Compares which list is held, not its contents, so a tick counts even when it leaves the
    // numbers equal.
    if (now.getArray() != last.getArray()) ++ticks;  // every tick stores a new list
    last = now;
    // Checked after the count, so the tick that clears the slot is included.
    if (statusOf(h, "Strength") == 0) return ticks;
  }
  return -1;
}

TEST(CharacterStatus, TemporarySlotsRunOutOnTheirTimers) {
  // A duration of 0 still lasts until the first tick. The other two follow seconds x 10 + 2: 0.5 s
  // gives 7 and 1 s gives 12.
  EXPECT_EQ(ticksToClear(0), 1);
  EXPECT_EQ(ticksToClear(0.5), 7);
  EXPECT_EQ(ticksToClear(1), 12);
}

TEST(CharacterStatus, LevelsOfTheExperienceSelectTheBaseValues) {
  Hero h = statusHero({}, true);
  h.game->step();
  // Level 1; Health grows by 16 past its four values, Energy by the factor 1.2.
  EXPECT_EQ(statusOf(h, "Health"), 10);
  EXPECT_EQ(statusOf(h, "Strength"), 5);
  // This is a reference to the behaviour's own map, so setting a level here is what Character
  // Status sees at its next step.
  auto levels = h.game->script<scripts::PackLevelsStub>(h.actor())._CurrentLevelMap;
  levels->set("Level", 5.0);
  h.game->step();
  // The last listed Health value is 34, for level 3, so level 5 is 34 + 2 x 16 = 66.
  EXPECT_EQ(statusOf(h, "Health"), 66);
  EXPECT_EQ(statusOf(h, "Strength"), 0);  // past a list that does not grow
  // Level 1 has 10, and the four levels up to 5 each multiply by 1.2, about 20.7. Repeated factors
  // may round differently, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(statusOf(h, "Energy"), 10 * 1.2 * 1.2 * 1.2 * 1.2);
  levels->set("Level", 99.0);
  h.game->step();
  // The list reaches level 99 at 34 + 96 x 16 = 1570, which the maximum bounds.
  auto health = h.script<Status>()._CharacterStatus->get("Health").getMap()->get("ValueProgression").getArray();
  // One element for each level from 0 to 99. A wrong size ends the test here, before back() is
  // used.
  ASSERT_EQ(health->size(), 100u);
  EXPECT_EQ(runtime::toNumber(health->back()), 1570);
  // The list itself keeps 1570; the maximum is applied only to the value that is read.
  EXPECT_EQ(statusOf(h, "Health"), 999);
}

TEST(CharacterStatus, KeptModifiersComeBackAndBadOnesAreSkipped) {
  for (bool bad : {false, true}) {
    // Fills slot 0 of the three and leaves the others at 0.
    auto slots = [](double first) { return Value::list({first, 0.0, 0.0}); };
    Hero next = statusHero({{"Global Value", "Kept"}}, false, [&](SceneBuilder& s) {
      // The good case adds the permanent 4 and the temporary 2 to a base of 0, giving 6. In the
      // bad case only the permanent entry is text, yet the expected value is 0, so Strength loses
      // its temporary 2 as well. The timer of 50 keeps the slot alive through the single step.
      s.gameAttribute("Kept", Value::map({{"Permanent", Value::map({{"Strength", bad ? Value("x") : Value(4.0)}})},
                                          {"Temporary", Value::map({{"Strength", slots(2)}})},
                                          {"Timers", Value::map({{"Strength", slots(50)}})}}));
    });
    next.game->step();
    EXPECT_EQ(statusOf(next, "Strength"), bad ? 0 : 6) << bad;
    EXPECT_EQ(statusOf(next, "Luck"), 0);
    EXPECT_EQ(packtest::savedDataWarnings(*next.game), bad ? 1u : 0u);
    // Each frame keeps the maps in the game attribute.
    EXPECT_EQ(runtime::toText(next.game->gameAttribute("Kept").getMap()->get("Permanent")),
              runtime::toText(Dynamic(next.script<Status>()._CharacterStatusPermanentModifiers)));
  }
}

TEST(CharacterStatus, StatisticsFollowTheStatusValues) {
  Hero h({{STATUS, {}, "Character Status"}, {STATISTICS, {}, "Combat Statistics"}});
  // MinDamage 5 and Strength 10 together make the MinAttack of 15 expected below.
  h.actor().setActorValue("MinDamage", 5.0);
  h.game->step();
  auto& status = h.script<Status>();
  status._customBlock_AddPermanentCharacterStatusModifier("Strength", 10);
  status._customBlock_AddPermanentCharacterStatusModifier("Luck", 12);
  status._customBlock_AddPermanentCharacterStatusModifier("Vitality", 7);
  auto& stats = h.script<Stats>();
  // Only one step, 10 ms, has passed, well before the statistics' own first run at 110 ms. The
  // values are right already because changing a modifier also brings the statistics up to date.
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 15);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("DropModifier"), 1);  // 12 / 10 = 1.2, rounded
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("Defense"), 4);       // 7 / 2 = 3.5, rounded
  // The retrieved Luck is now the number 12, where without Character Status the entry kept its
  // default text "0".
  EXPECT_EQ(stats._StoredValues->get("Luck"), Dynamic(12.0));
  gamekit::expectNoErrors(*h.game);
}

}  // namespace
