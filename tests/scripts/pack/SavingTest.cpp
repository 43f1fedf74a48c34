// "Save Status" and "Save Actors": an actor's values kept in a record and put back,
// each actor its own record, a transition saving once, actors made again from the
// scene's records, and saved data that is checked: a bad value is logged and
// skipped, and an actor is only made of a type the game has.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/saving/SaveActors.h"
#include "scripts/pack/saving/SaveStatus.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

// A behaviour with values to keep.
class PackStatsStub : public PackActorBehavior {
  // Stands in for a partner behaviour whose fields are saved and loaded. The defaults 3, "" and an
  // empty list double as the sign that nothing was loaded: tests with bad saved data expect to
  // find them unchanged.
  PACK_ACTOR_BEHAVIOR(PackStatsStub)
  SKV_SCRIPT_ATTRIBUTE(double, _Lives, "Lives", 3);
  SKV_SCRIPT_ATTRIBUTE(Text, _Title, "Title", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Bag, "Bag", runtime::makeArray());
  // Static, so one list gathers the calls from every actor's instance and outlives a test. The
  // Keepers constructor empties it; a test that reads it without that fixture has to clear it
  // first.
  static inline std::vector<std::string> heard;
  void _customEvent_StatusLogic() { heard.push_back("StatusLogic"); }
  SKV_METHOD(_customEvent_StatusLogic);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Status = scripts::Design_665_665_SaveStatus;
using Stats = scripts::PackStatsStub;
using scripts::Actor;

constexpr int KEEPER = 720;
constexpr const char* STATUS = "scripts.Design_665_665_SaveStatus";
constexpr const char* SAVE_ACTORS = "scripts.Design_669_669_SaveActors";

// The left side is the key inside a record, the right side says where the value lives: a bracketed
// word for a property of the actor itself, "Facing,[Value]" for an actor value, and "_Lives,Stats"
// for a field of the behaviour with the display name "Stats". "Skills" points at a behaviour the
// Keeper type is not given, to show that such an entry is left out.
Value keptValues() {
  return Value::map({{"Where", "[Position]"},
                     {"Turn", "[Rotation]"},
                     {"Layer", "[Layer]"},
                     {"Speed", "[Speed]"},
                     {"Facing", "Facing,[Value]"},
                     {"Lives", "_Lives,Stats"},
                     {"Title", "_Title,Stats"},
                     {"Bag", "_Bag,Stats"},
                     {"Skills", "_KnownSkills,Use Skill"}});
}

// Two actors of one type with identical behaviours, so whether they share a record depends only on
// the "Save Key" passed in status. Tests may still change s after construction, but must do so
// before Game::build reads it.
struct Keepers {
  SceneBuilder s{1000, "Forest"};
  gamekit::Placement first, second;
  explicit Keepers(Values status = {}) {
    // The stub is registered here because the actor type below refers to its class only by the
    // text "scripts.PackStatsStub".
    runtime::Registry::global().add<Stats>();
    Stats::heard.clear();
    Values v{{"Values to Save", keptValues()}};
    v.insert(v.end(), status.begin(), status.end());
    s.actorType(KEEPER)
        .name("Keeper")
        .size(16, 16)
        .ignoreGravity()
        .behavior("scripts.PackStatsStub", {}, "Stats")
        .behavior(STATUS, v, "Save Status");
    first = s.place(KEEPER, 40, 40);
    second = s.place(KEEPER, 100, 40);
  }
};

// Reads the attribute anew on each call, and expects it to hold a map by then.
runtime::MapRef store(Game& g) { return g.gameAttribute("SaveStatus").getMap(); }

TEST(SaveStatus, EachActorKeepsItsOwnRecordAndGetsItsValuesBack) {
  Keepers k(Values{{"Save Key", "[Scene]"}});
  auto game = Game::build(k.s);
  game->step(3);
  Actor& a = *game->actor(k.first);
  Actor& b = *game->actor(k.second);
  // The fraction is there to show rounding: 50.4 is recorded as 50, so the load further down gives
  // 50 and not the exact place.
  a.setX(50.4);
  a.setY(60);
  a.setAngle(0.5);
  a.setXVelocity(3);
  a.setYVelocity(-2);
  a.setAngularVelocity(0.5);
  a.setActorValue("Facing", "Left");
  auto& stats = game->script<Stats>(a);
  stats._Lives = 7;
  stats._Title = "Ranger";
  stats._Bag = runtime::makeArray({Dynamic("rope")});
  auto& status = game->script<Status>(a);
  status._customEvent_Save();
  game->script<Status>(b)._customEvent_Save();
  // Keys of the scene and the actor: two records, not one shared.
  ASSERT_EQ(store(*game)->size(), 2u);
  // "[Scene]" turns into the scene's name followed by the actor's own text, which is what keeps
  // the two records apart.
  EXPECT_EQ(status._SaveKey, "Forest" + a.toString());
  runtime::MapRef record = store(*game)->get(status._SaveKey.str()).getMap();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->get("Where"), Dynamic("50,60"));
  // The engine's angle is in radians and the record's in degrees: 0.5 becomes about 28.65. Loading
  // converts back, which is why the angles are compared with a tolerance afterwards while
  // positions are compared exactly.
  EXPECT_EQ(record->get("Turn"), Dynamic(runtime::formatNumber(0.5 * 57.29577951308402)));
  // Three parts in one text: x velocity, y velocity, then the angular velocity in degrees.
  EXPECT_EQ(record->get("Speed"), Dynamic("3,-2," + runtime::formatNumber(0.5 * 57.29577951308402)));
  EXPECT_EQ(record->get("Layer"), Dynamic(a.getLayerID()));
  EXPECT_EQ(record->get("Facing"), Dynamic("Left"));
  EXPECT_EQ(record->get("Lives"), Dynamic(7.0));
  EXPECT_FALSE(record->exists("Skills"));  // no such behaviour
  // Change everything, then load.
  a.setX(0);
  a.setY(0);
  a.setXVelocity(0);
  a.setAngularVelocity(0);
  a.setActorValue("Facing", "Right");
  stats._Lives = 1;
  stats._Title = "";
  // A fresh list replaces the old one, so "rope" can only come back from the record.
  stats._Bag = runtime::makeArray();
  status._customEvent_Load();
  EXPECT_EQ(a.getX(), 50);
  EXPECT_EQ(a.getY(), 60);
  EXPECT_NEAR(a.getAngle(), 0.5, 1e-12);
  EXPECT_EQ(a.getXVelocity(), 3);
  EXPECT_NEAR(a.getAngularVelocity(), 0.5, 1e-12);
  EXPECT_EQ(a.getActorValue("Facing"), Dynamic("Left"));
  EXPECT_EQ(stats._Lives, 7);
  EXPECT_EQ(stats._Title, "Ranger");
  EXPECT_EQ(runtime::toText(stats._Bag), "[rope]");
  // Exactly one entry for both actors together: the load announces itself once to the actor's
  // behaviours, while the two saves and the opening steps announce nothing.
  EXPECT_EQ(Stats::heard, std::vector<std::string>{"StatusLogic"});
  // The absent "Skills" entry does not count as bad data, so it causes no warning on load.
  EXPECT_EQ(packtest::savedDataWarnings(*game), 0u);
  gamekit::expectNoErrors(*game);
}

// Without a key of their own, the actors share the record "0": the last save wins.
TEST(SaveStatus, ActorsWithTheDefaultKeyShareOneRecord) {
  Keepers k;
  auto game = Game::build(k.s);
  game->step(3);
  Actor& a = *game->actor(k.first);
  Actor& b = *game->actor(k.second);
  EXPECT_EQ(game->script<Status>(a)._SaveKey, "0");
  game->script<Stats>(a)._Lives = 7;
  game->script<Stats>(b)._Lives = 2;
  game->script<Status>(a)._customEvent_Save();
  game->script<Status>(b)._customEvent_Save();
  ASSERT_EQ(store(*game)->size(), 1u);
  EXPECT_EQ(store(*game)->get("0").getMap()->get("Lives"), Dynamic(2.0));
  game->script<Status>(a)._customEvent_Load();
  // Actor a had saved 7, but b's save replaced the shared record, so a gets b's 2.
  EXPECT_EQ(game->script<Stats>(a)._Lives, 2);
  gamekit::expectNoErrors(*game);
}

TEST(SaveStatus, StoreDataTakesTheValuesOfThatMomentAndTheKeyedBlocksReadAndWriteOneRecord) {
  Keepers k(Values{{"Save Key", "Hero"}});
  auto game = Game::build(k.s);
  game->step();
  Actor& a = *game->actor(k.first);
  auto& status = game->script<Status>(a);
  game->script<Stats>(a)._Lives = 4;
  // Storing and saving are separate steps. Lives is 4 when stored and 9 when saved, and the record
  // must show 4.
  status._customEvent_StoreData();
  game->script<Stats>(a)._Lives = 9;
  status._customEvent_SaveStoredData();
  EXPECT_EQ(status._customBlock_GetSavedValue("Lives", "Hero"), Dynamic(4.0));
  // Writing under a key that has no record yet creates one, and the text "12" stays a text instead
  // of turning into a number.
  status._customBlock_SetSavedValue("Lives", "Other", "12");
  EXPECT_EQ(status._customBlock_GetSavedValue("Lives", "Other"), Dynamic("12"));
  EXPECT_TRUE(status._customBlock_GetSavedValue("Lives", "Nobody").isNull());
  status._customEvent_ClearSelf();
  EXPECT_FALSE(store(*game)->exists("Hero"));
  // Both actors share the key "Hero" here: the last save wins.
  gamekit::expectNoErrors(*game);
}

TEST(SaveStatus, ARecordFromSavedDataIsCheckedValueByValue) {
  struct Case {
    const char* name;
    Value value;
  };
  // Each entry breaks one rule: a position that is not two numbers or is far out of range, a list
  // as an angle, a layer that is not whole or does not exist, a speed with two parts instead of
  // three, and values of the wrong type for their field. "Unknown" is no key of keptValues, so it
  // is passed over without a warning.
  const Case bad[] = {
      {"Where", "abc"}, {"Where", "1e300,5"}, {"Turn", Value::list({})}, {"Layer", 2.5},
      {"Speed", "1,2"}, {"Layer", 77.0},      {"Lives", "seven"},        {"Title", 5.0},
      {"Bag", "rope"},  {"Unknown", 1.0},
  };
  for (const Case& c : bad) {
    Keepers k(Values{{"Save Key", "Hero"}});
    // The record is in place before the game is built, so the actors find it in their own load at
    // the start and no test code calls Load.
    k.s.gameAttribute("SaveStatus", Value::map({{"Hero", Value::map({{c.name, c.value}})}}));
    auto game = Game::build(k.s);
    game->step(3);  // the delayed load
    Actor& a = *game->actor(k.first);
    EXPECT_EQ(a.getX(), 40) << c.name;
    EXPECT_EQ(game->script<Stats>(a)._Lives, 3) << c.name;
    EXPECT_EQ(game->script<Stats>(a)._Title, "") << c.name;
    // Both actors read the record "Hero" and each logs its one bad value, hence 2.
    EXPECT_EQ(packtest::savedDataWarnings(*game), std::string(c.name) == "Unknown" ? 0u : 2u) << c.name;  // both actors
    gamekit::expectNoErrors(*game, c.name);
  }
  // A record that is no map, and a store that is no map.
  for (Value saved : {Value::map({{"Hero", "garbage"}}), Value("garbage")}) {
    Keepers k(Values{{"Save Key", "Hero"}});
    k.s.gameAttribute("SaveStatus", saved);
    auto game = Game::build(k.s);
    game->step(3);
    EXPECT_GE(packtest::savedDataWarnings(*game), 1u);
    gamekit::expectNoErrors(*game);
  }
}

TEST(SaveStatus, ATransitionSavesOnceAtItsStart) {
  Keepers k(Values{{"Save Key", "Hero"}});
  k.s.otherScene(1001, "Next");
  auto game = Game::build(k.s);
  game->step(3);
  // Both actors share the key: set both.
  auto lives = [&](double n) {
    // Whichever actor saves last, the shared record then holds the same number.
    for (auto* p : {&k.first, &k.second}) game->script<Stats>(*game->actor(*p))._Lives = n;
  };
  lives(5);
  scripts::Script::switchScene(1001, scripts::Script::createFadeOut(0.2), scripts::Script::createFadeIn(0.2));
  game->step();
  // One step into the fade-out the save has already happened. The 6 set next must not reach the
  // record during the following five steps, which are still well within the 0.2 seconds of fading.
  EXPECT_EQ(store(*game)->get("Hero").getMap()->get("Lives"), Dynamic(5.0));
  lives(6);
  game->step(5);
  EXPECT_EQ(store(*game)->get("Hero").getMap()->get("Lives"), Dynamic(5.0));
}

TEST(SaveStatus, InSceneSaveModeTheActorGoesToSaveActors) {
  Keepers k({{"Scene Save", true}});
  // In this mode the record is kept by the scene's behaviour, in the attribute "SaveScene" under
  // the scene's name and then the actor's text, so the scene needs "Save Actors".
  k.s.behavior(SAVE_ACTORS, {}, "Save Actors");
  auto game = Game::build(k.s);
  game->step(3);
  Actor& a = *game->actor(k.first);
  game->script<Status>(a)._customEvent_Save();
  EXPECT_TRUE(store(*game)->empty());
  // This reference stays on the live map, so the checks below see later saves and removals without
  // fetching it again.
  runtime::MapRef forest = game->gameAttribute("SaveScene").getMap()->get("Forest").getMap();
  ASSERT_TRUE(forest);
  EXPECT_TRUE(forest->exists(a.toString()));
  // Leaving the screen saves the other one; dying erases the first.
  Actor& b = *game->actor(k.second);
  b.makeAlwaysSimulate(true);  // an actor off the screen is otherwise not updated
  b.setX(-5000);
  game->step(3);

  EXPECT_TRUE(forest->exists(b.toString()));
  // The text is the record's key and is taken while the actor still exists.
  const std::string gone = a.toString();
  scripts::Script::recycleActor(&a);
  game->step();
  EXPECT_FALSE(forest->exists(gone));
  gamekit::expectNoErrors(*game);
}

// ---- "Save Actors" ----

struct SavedScene {
  // The Keeper type has no "Save Status" here, so records come only from a test's own calls or
  // from the attribute it sets up.
  SceneBuilder s{1000, "Forest"};
  gamekit::Placement keeper;
  SavedScene() {
    runtime::Registry::global().add<Stats>();
    s.actorType(KEEPER).name("Keeper").size(16, 16).ignoreGravity().behavior("scripts.PackStatsStub", {}, "Stats");
    s.behavior(SAVE_ACTORS, {}, "Save Actors");
    keeper = s.place(KEEPER, 40, 40);
  }
};

TEST(SaveActors, ASavedActorIsMadeAgainWithItsValuesAndThenForgotten) {
  SavedScene d;
  auto game = Game::build(d.s);
  game->step();
  auto& saver = game->sceneScript<scripts::Design_669_669_SaveActors>();
  Actor& a = *game->actor(d.keeper);
  a.setX(70.6);
  a.setActorValue("Mood", "glad");
  game->script<Stats>(a)._Lives = 8;
  // The keys name what to save, as value name and behaviour. "Lives,Stats" uses the attribute's
  // display name and still reaches the field _Lives.
  const runtime::MapRef keys = runtime::makeMap({{"Mood,[Value]", 1}, {"Lives,Stats", 1}, {"Gone,Nobody", 1}});
  scripts::Script::sayToScene("Save Actors", "_customBlock_SaveActor",
                              runtime::makeArray({Dynamic(static_cast<runtime::Object*>(&a)), Dynamic(keys)}));
  saver._customBlock_SaveActor(&a, keys);  // again: one record
  runtime::MapRef scenes = game->gameAttribute("SaveScene").getMap();
  ASSERT_EQ(scenes->get("Forest").getMap()->size(), 1u);
  runtime::MapRef record = scenes->get("Forest").getMap()->get(a.toString()).getMap();
  // Type name, x, y and layer, joined by slashes; 70.6 is rounded to 71.
  EXPECT_EQ(record->get("BasicData"), Dynamic(a.getType()->name + "/71/40/" + std::to_string(a.getLayerID())));
  EXPECT_FALSE(record->exists("Gone,Nobody"));
  // The next visit: the scene's first update makes the actor again.
  saver._Loaded = false;
  game->step();
  auto keepers = game->actorsOfType(KEEPER);
  // The placed actor was never removed, so the count is two and the one made from the record comes
  // second.
  ASSERT_EQ(keepers.size(), 2u);
  Actor& made = *keepers[1];
  EXPECT_EQ(made.getX(), 71);
  EXPECT_EQ(made.getActorValue("Mood"), Dynamic("glad"));
  EXPECT_EQ(game->script<Stats>(made)._Lives, 8);
  EXPECT_FALSE(scenes->exists("Forest"));
  saver._Loaded = false;
  game->step();
  EXPECT_EQ(game->actorsOfType(KEEPER).size(), 2u);  // forgotten
  gamekit::expectNoErrors(*game);
}

TEST(SaveActors, OnlyATypeOfTheGameIsMadeFromSavedDataAndBadValuesAreSkipped) {
  struct Case {
    const char* basic;
    bool made;
  };
  // The four parts are type, x, y and layer. A name that is no actor type, or a number that is
  // unreadable, not finite or out of range, stops the actor from being made; a plausible but
  // absent layer does not.
  const Case cases[] = {
      {"Next/1/2/0", false},  // a scene's name
      {"Forest/1/2/0", false},
      {"/1/2/0", false},
      {"Keeper/x/2/0", false},
      {"Keeper/1/nan/0", false},
      {"Keeper/1/2/1e99", false},
      {"Keeper/1e300/2/0", false},
      {"Keeper/30/20/77", true},  // no such layer: the front
                                  // one
      {"Keeper/30/20/0", true},
  };
  for (const Case& c : cases) {
    SavedScene d;
    d.s.otherScene(1001, "Next");
    const std::string basic = c.basic;
    // Every record also carries a text for the number field Lives, so the cases that do make an
    // actor test the skipping of a bad value as well.
    d.s.gameAttribute(
        "SaveScene",
        Value::map(
            {{"Forest", Value::map({{"a", Value::map({{"BasicData", basic},
                                                      {"Lives,Stats", "many"},
                                                      {"Lives,StatsSource", Value::list({"Lives", "Stats"})}})}})}}));
    auto game = Game::build(d.s);
    game->step();
    ASSERT_EQ(game->actorsOfType(KEEPER).size(), c.made ? 2u : 1u) << c.basic;
    if (c.made) EXPECT_EQ(game->script<Stats>(*game->actorsOfType(KEEPER)[1])._Lives, 3) << "text into a number";
    // A refused actor gives one warning, as its values are never reached. A made one gives one for
    // "many", and with layer 77 a second for the layer.
    EXPECT_EQ(packtest::savedDataWarnings(*game), std::string(c.basic).find("/77") != std::string::npos ? 2u : 1u)
        << c.basic;
    gamekit::expectNoErrors(*game, c.basic);
  }
}

}  // namespace
