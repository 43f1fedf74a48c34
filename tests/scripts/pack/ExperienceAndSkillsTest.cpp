// "Experience", "Use Skill", "Awards when Defeated", "Difficulty Mode" and the
// compatibility blocks: requirement lists and level-ups as tables, the pools frame by
// frame, the canvas gauges by their pixels and the HUD actors by their frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/progression/AwardswhenDefeated.h"
#include "scripts/pack/progression/CombatStatistics.h"
#include "scripts/pack/progression/CompatibilityBlocksCombatPack.h"
#include "scripts/pack/progression/DifficultyMode.h"
#include "scripts/pack/progression/Experience.h"
#include "scripts/pack/progression/PackDemoProgression.h"
#include "scripts/pack/progression/UseSkill.h"
#include "scripts/support/GameAttributes.h"
#include "support/gamekit/GameKit.h"
#include "support/state/TraceCapture.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

// What the experience sends to its actor's other behaviours.
class PackListenerStub : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackListenerStub)
 public:
  // One list for every instance of the class, so what several listeners hear is kept in a single
  // order. It outlives a game: each fixture that uses the listener clears it before building, and
  // a test clears it again when only the next call is to be compared.
  static inline std::vector<std::string> heard;
  // Each handler writes a short tag and, where there is one, its argument as text. The tests
  // compare whole lists of these strings, so a changed tag, a missing call, an extra one or a
  // different order all show up.
  void _customBlock_ScreenMessage(const Text& text) { heard.push_back("Message:" + pack::textOf(text)); }
  SKV_METHOD(_customBlock_ScreenMessage);
  void _customBlock_TeachSkill(const Text& id) { heard.push_back("Teach:" + pack::textOf(id)); }
  SKV_METHOD(_customBlock_TeachSkill);
  void _customBlock_ForgetSkill(const Text& id) { heard.push_back("Forget:" + pack::textOf(id)); }
  SKV_METHOD(_customBlock_ForgetSkill);
  void _customEvent_FullHeal() { heard.push_back("FullHeal"); }
  SKV_METHOD(_customEvent_FullHeal);
  void _customEvent_Fireball() { heard.push_back("Fireball"); }
  SKV_METHOD(_customEvent_Fireball);
  void _customEvent_Heal() { heard.push_back("Heal"); }
  SKV_METHOD(_customEvent_Heal);
  void _customEvent_Get() { heard.push_back("Get"); }
  SKV_METHOD(_customEvent_Get);
};

// The neighbours an award goes to and comes from, under the names they are asked by.
class PackCombatantStub : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackCombatantStub)
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHealth, "Current Health", 10);
  // The awards test sets this on the projectile to the first attacker, so that a hit by the
  // projectile is credited to that actor and not to the projectile.
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _AttackingActor, "Attacking Actor", nullptr);
  // The enemy and its ally are both given "Foe", which is what keeps the ally off the list of
  // attackers. The attackers have no behaviour under the identifier's name at all.
  SKV_SCRIPT_ATTRIBUTE(Text, _IFF, "IFF", "Hero");
  SKV_SCRIPT_ATTRIBUTE(Text, _Name, "Name", "");

 public:
  // Shared by every instance, on whichever actor and under whichever behaviour name. The entries
  // therefore begin with `_Name`: it is the only thing that tells one receiver from another in the
  // expected lists.
  static inline std::vector<std::string> heard;
  // The amount arrives as text here, while the money and item blocks below take a number. It is
  // recorded as it came, so the expected strings also fix how the amount was written, "10" for
  // instance.
  void _customBlock_ModifyExperience(const Text& type, const Text& amount) {
    heard.push_back(pack::textOf(_Name) + " Experience:" + pack::textOf(type) + "," + pack::textOf(amount));
  }
  SKV_METHOD(_customBlock_ModifyExperience);
  void _customBlock_ModifyMoney(double amount) {
    heard.push_back(pack::textOf(_Name) + " Money:" + runtime::formatNumber(amount));
  }
  SKV_METHOD(_customBlock_ModifyMoney);
  void _customBlock_MultiplyMoney(double factor) {
    heard.push_back(pack::textOf(_Name) + " Money*" + runtime::formatNumber(factor));
  }
  SKV_METHOD(_customBlock_MultiplyMoney);
  void _customBlock_AddItem(const Text& id, double amount) {
    heard.push_back(pack::textOf(_Name) + " Item:" + pack::textOf(id) + "," + runtime::formatNumber(amount));
  }
  SKV_METHOD(_customBlock_AddItem);
  void _customEvent_HardStart() { heard.push_back(pack::textOf(_Name) + " HardStart"); }
  SKV_METHOD(_customEvent_HardStart);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using scripts::Actor;
using Experience = scripts::Design_697_697_Experience;
using Listener = scripts::PackListenerStub;
using Skills = scripts::Design_688_688_UseSkill;

constexpr int HERO = 740;
constexpr const char* EXPERIENCE = "scripts.Design_697_697_Experience";

// One actor with Experience and the listener under the names it sends to.
struct Player {
  SceneBuilder s{1000, "Field"};
  // Declared after the builder, so it is destroyed before it.
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  // `values` go to Experience alone. `more` runs before the hero's type is defined and the game is
  // built, so it can add the game attributes and actor types that a behaviour looks for when it
  // starts.
  explicit Player(Values values = {}, std::function<void(SceneBuilder&)> more = {}) {
    runtime::Registry::global().add<Listener>();
    Listener::heard.clear();
    if (more) more(s);
    // The listener is attached twice, as "Screen Message" and as "Use Skill". Messages and skill
    // calls thus land in the same list in the order they were sent, and an event sent to all
    // behaviours is recorded twice.
    s.actorType(HERO)
        .size(16, 16)
        .body("kinematic")
        .behavior(EXPERIENCE, std::move(values), "Experience")
        .behavior("scripts.PackListenerStub", {}, "Screen Message")
        .behavior("scripts.PackListenerStub", {}, "Use Skill");
    at = s.place(HERO, 40, 40);
    game.reset();
    game = Game::build(s);
  }
  Actor& actor() { return *game->actor(at); }
  Experience& exp() { return game->script<Experience>(actor()); }
  // Goes through a conversion because the maps hold texts, such as "1" for the level, until the
  // first frame has run, and numbers may be written into them afterwards.
  double value(const runtime::MapRef& m, const char* type) { return runtime::toNumber(m->get(type)); }
  double experience(const char* type = "Level") { return value(exp()._CurrentEXPMap, type); }
  double level(const char* type = "Level") { return value(exp()._CurrentLevelMap, type); }
  double pool(const char* type = "Level") { return value(exp()._EXPPoolMap, type); }
  // Writes the state directly, past the pool, so nothing is announced and no level-up runs. The
  // caller has to keep the two values consistent; values derived from them, such as the
  // percentage, follow in a later frame.
  void set(const char* type, double experience, double level) {
    exp()._CurrentEXPMap->set(type, experience);
    exp()._CurrentLevelMap->set(type, level);
  }
};

// The value must hold an array, as the pointer is used without a check.
std::vector<double> numbers(const Dynamic& list) {
  std::vector<double> out;
  for (const Dynamic& v : *list.getArray()) out.push_back(runtime::toNumber(v));
  return out;
}

TEST(Experience, RequirementListsAndLimits) {
  Player p;
  p.game->step();
  auto& e = p.exp();
  const auto level = numbers(e._EXPRequirementValues->get("Level"));
  ASSERT_EQ(level.size(), 99u);
  // The requirement grows by 100 more at each level: index 0 is 0, index 1 is 50 * 1 * 2 = 100,
  // index 2 is 50 * 2 * 3 = 300. Index i belongs to level i + 1, so 99 entries serve levels 1 to
  // 99.
  for (std::size_t i = 0; i < level.size(); ++i) EXPECT_EQ(level[i], 50.0 * i * (i + 1)) << i;
  // The limit of this type is its last requirement, index 98: 50 * 98 * 99 = 485100. "Locked"
  // below does the same with 90.
  EXPECT_EQ(runtime::toNumber(e._EXPLimitMap->get("Level")), 50.0 * 98 * 99);
  EXPECT_EQ(numbers(e._EXPRequirementValues->get("Locked")),
            (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(runtime::toNumber(e._EXPLimitMap->get("Locked")), 90);
  const auto icons = numbers(e._EXPRequirementValues->get("Icons"));
  ASSERT_EQ(icons.size(), 99u);
  // 98 steps of 20 give 1960. The limit checked next is a number of its own, 9999, so experience
  // of this type can go on rising after the last requirement.
  EXPECT_EQ(icons.back(), 1960);
  EXPECT_EQ(runtime::toText(e._EXPLimitMap->get("Icons")), "9999");
  // A type with a single level still has a list, with the one requirement 0. Its limit is compared
  // as text, like that of "Icons".
  EXPECT_EQ(numbers(e._EXPRequirementValues->get("Currency")), std::vector<double>{0});
  EXPECT_EQ(runtime::toText(e._EXPLimitMap->get("Currency")), "99999");
  // Printed on request, one line per element.
  testsupport::TraceCapture trace;
  // The flag is read when the lists are built, so they have to be built again here; the first step
  // has already made them once without printing.
  e._PrintExperienceList = true;
  e._customEvent_SetProgression();
  std::vector<std::string> locked;
  // `rfind` with position 0 looks only at the start of the line, so this keeps the lines that
  // begin with the type's name. Each is the type, the index and the requirement: "Locked9: 90".
  for (const std::string& line : trace.lines)
    if (line.rfind("Locked", 0) == 0) locked.push_back(line);
  ASSERT_EQ(locked.size(), 10u);
  EXPECT_EQ(locked.front(), "Locked0: 0");
  EXPECT_EQ(locked.back(), "Locked9: 90");
  EXPECT_EQ(trace.count("Level1: 100"), 1);
  // The first game is gone before the second is built, so the two do not exist side by side.
  p.game.reset();
  // Until a frame ran the type records' texts are the state.
  Player fresh;
  // Compared with a text on purpose: the number 1 appears only once a frame has run, and code that
  // reads the map earlier must convert.
  EXPECT_EQ(fresh.exp()._CurrentLevelMap->get("Level"), Dynamic("1"));
}

// A change only fills the pool; the experience itself moves in later frames. With a multiplier of
// 1.5 a gain of 30 pools 45, while a loss of 30 stays -30. The announcement is rounded but the
// pool is not: 2.5 is pooled as 2.5 and announced as 3.
TEST(Experience, ChangesGoIntoThePool) {
  struct Row {
    const char* what;
    std::function<void(Player&)> before;
    const char* type;
    const char* amount;
    const char* pooled;  // the type whose pool is checked
    double pool;
    std::vector<std::string> heard;
  };
  // For rows that start from the state the first frame leaves.
  auto none = [](Player&) {};
  // "[Level]" asks for what is missing to the next level: 100 - 20 = 80 at level 1. "Locked"
  // starts at experience -1 and its first requirement is 0, so it gets 1, although a plain gain of
  // 50 gives it nothing. "-" addresses every type; "Locked" stays silent there, as it does in its
  // own row.
  const Row rows[] = {
      {"a gain times the multiplier",
       [](Player& p) { p.actor().setActorValue("ExperienceMultiplier", 1.5); },
       "Level",
       "30",
       "Level",
       45,
       {"Message:Got 45 exp!"}},
      {"a loss is never multiplied nor announced",
       [](Player& p) { p.actor().setActorValue("ExperienceMultiplier", 1.5); },
       "Level",
       "-30",
       "Level",
       -30,
       {}},
      {"a gain is announced rounded", none, "Level", "2.5", "Level", 2.5, {"Message:Got 3 exp!"}},
      {"a multiplier of 0 takes nothing", none, "Locked", "50", "Locked", 0, {}},
      {"an amount that is no number takes nothing", none, "Level", "lots", "Level", 0, {}},
      {"at the limit a gain is ignored",
       [](Player& p) { p.set("Level", 50.0 * 98 * 99, 99); },
       "Level",
       "10",
       "Level",
       0,
       {}},
      {"at the limit a loss still counts",
       [](Player& p) { p.set("Level", 50.0 * 98 * 99, 99); },
       "Level",
       "-10",
       "Level",
       -10,
       {}},
      {"the rest of the level",
       [](Player& p) { p.set("Level", 20, 1); },
       "Level",
       "[Level]",
       "Level",
       80,
       {"Message:Got 80 exp!"}},
      {"no rest at the maximum level",
       [](Player& p) { p.set("Currency", 5, 0); },
       "Currency",
       "[Level]",
       "Currency",
       0,
       {}},
      {"the locked type takes the rest of its level", none, "Locked", "[Level]", "Locked", 1, {}},
      {"the active type", none, "[Active]", "10", "Level", 10, {"Message:Got 10 exp!"}},
      {"every type",
       none,
       "-",
       "10",
       "Icons",
       10,
       {"Message:Got 10 exp!", "Message:+10 skill points!", "Message:Got 10 exp!"}},
  };
  for (const Row& row : rows) {
    // A new player for each row, so no pool, multiplier or level carries over from the row before.
    Player p;
    p.game->step();
    // Runs after the first step, when the maps have been set up; the state a row writes is then
    // the one the change meets.
    row.before(p);
    // Drops whatever was said during set-up, so that the list holds only what this one change
    // sends.
    Listener::heard.clear();
    p.exp()._customBlock_ModifyExperience(row.type, row.amount);
    EXPECT_EQ(p.pool(row.pooled), row.pool) << row.what;
    EXPECT_EQ(Listener::heard, row.heard) << row.what;
  }
}

TEST(Experience, LevelUpAndResetSetThePool) {
  Player p;
  p.game->step();
  p.set("Level", 20, 1);
  // The pool is filled beforehand to show that a level-up replaces it. The result is the 80
  // missing to 100, not 580.
  p.exp()._EXPPoolMap->set("Level", 500.0);
  p.exp()._customEvent_LevelUp();
  EXPECT_EQ(p.pool(), 80);
  p.set("Level", 40, 1);
  p.exp()._customEvent_ResetExperience();
  // A reset empties the experience through the pool as well: it pools the negative of the 40 held,
  // and again replaces the 80 left by the level-up.
  EXPECT_EQ(p.pool(), -40);
  p.exp()._ActiveExperienceType = "Locked";
  // The type that the events work on is worked out during a frame, so the change of the active
  // type needs one before the reset.
  p.game->step();
  // Set to 0 by hand, so that anything the reset puts in would show. With the experience at -1,
  // pooling its negative would give 1.
  p.exp()._EXPPoolMap->set("Locked", 0.0);
  p.exp()._customEvent_ResetExperience();
  EXPECT_EQ(p.pool("Locked"), 0);  // level 0 at experience -1
}

TEST(Experience, APoolFlowsInAndRaisesTheLevel) {
  Player p;
  p.game->step();
  Listener::heard.clear();
  p.exp()._EXPPoolMap->set("Level", 250.0);
  // 1 % of the span a frame: 1 a frame at level 1, 2 a frame at level 2.
  p.game->step(99);
  // Level 1 spans 0 to 100, so 1 % is 1 a frame and 99 frames stop one short of the threshold. The
  // next frame must raise the level by itself, which pins the level-up to the frame in which 100
  // is reached.
  EXPECT_EQ(p.experience(), 99);
  EXPECT_EQ(p.level(), 1);
  p.game->step();
  EXPECT_EQ(p.level(), 2);
  // The event is shouted to every behaviour: both listeners hear it.
  EXPECT_EQ(Listener::heard,
            (std::vector<std::string>{"Message:Reached level 2!", "Teach:Name", "FullHeal", "FullHeal"}));
  // Level 3 begins at 50 * 2 * 3 = 300; the entry has moved on from 100 together with the level.
  EXPECT_EQ(runtime::toNumber(p.exp()._NextLevelEXPMap->get("Level")), 300);
  p.game->step(74);
  // From 100 at level 2 the span is 200, so each frame moves 2: 74 frames give 148, hence 248. One
  // more frame takes the last 2 and leaves the pool empty.
  EXPECT_EQ(p.experience(), 248);
  p.game->step();
  EXPECT_EQ(p.experience(), 250);
  EXPECT_EQ(p.pool(), 0);
  EXPECT_EQ(p.exp()._ActiveLevel, 2);
  // The progress is taken before the pool step: the next frame shows 150 of 200.
  p.game->step();
  EXPECT_EQ(runtime::toNumber(p.exp()._EXPPercentageMap->get("Level")), 75);
}

TEST(Experience, LevelThresholdsAsATable) {
  // Levels begin at 0, 100, 300, 600, 1000 (50 i (i + 1)); a whole level span a step.
  struct Row {
    double gain, level, experience;
  };
  // The pairs 99 and 100, 299 and 300, and 999 and 1000 stand on both sides of a threshold: the
  // level changes at the requirement itself, not one above it. 4999 lies between level 10, which
  // begins at 4500, and level 11 at 5500.
  const Row rows[] = {{50, 1, 50},   {99, 1, 99},   {100, 2, 100},   {299, 2, 299},
                      {300, 3, 300}, {999, 4, 999}, {1000, 5, 1000}, {4999, 10, 4999}};
  for (const Row& row : rows) {
    // Only one type is left, with a step of 100 % of the level's span and no waiting. The other
    // records of the default map would add nothing to this test.
    Player p({{"Experience Types Map", Value::map({{"Level", "0/1/99/Max/1/100%,0,100%,0/-/-/-/-/-/-/-"}})},
              {"Required EXP Map", Value::map({{"Level", "Arithmetic,100|0"}})}});
    p.game->step();
    p.exp()._customBlock_ModifyExperience("Level", runtime::formatNumber(row.gain));
    // Ten frames are enough for the largest gain: nine whole spans bring 4999 to 4500, and the
    // tenth moves the remaining 499. The spare frames would show a pool that overshoots or does
    // not stop.
    p.game->step(30);
    EXPECT_EQ(p.level(), row.level) << row.gain;
    EXPECT_EQ(p.experience(), row.experience) << row.gain;
    EXPECT_EQ(p.pool(), 0) << row.gain;
  }
}

TEST(Experience, StepsIntervalsLossesAndBounds) {
  // Builds settings with a single type "T", so that each block below varies nothing but the
  // record. The learn set gives "T" a skill and a charge at level 2; the block with a lowest level
  // relies on it.
  auto types = [](const char* record) {
    return Values{{"Experience Types Map", Value::map({{"T", record}})},
                  {"Required EXP Map", Value::map({{"T", "Arithmetic,100|0"}})},
                  {"Active Experience Type", "T"},
                  {"Learn Set", Value::map({{"T,2", "Skill,Fire/Charge,Big,1"}})}};
  };
  {  // 5 every third frame: a pool of 7 moves as 5, then 2.
    Player p(types("0/1/99/Max/1/5,3,5,3/-/-/-/-/-/-/-"));
    p.game->step();
    p.exp()._EXPPoolMap->set("T", 7.0);
    // Two frames pass without a change and the third moves 5. The remaining 2 wait for another
    // three frames and are then moved as they are, without being filled up to 5.
    p.game->step(2);
    EXPECT_EQ(p.experience("T"), 0);
    p.game->step();
    EXPECT_EQ(p.experience("T"), 5);
    p.game->step(3);
    EXPECT_EQ(p.experience("T"), 7);
  }
  {  // Without a lowest level a loss stops at 0 and keeps the level.
    Player p(types("0/1/99/Max/1/100,0,100,0/-/-/-/-/-/-/-"));
    p.game->step();
    p.set("T", 350, 3);
    p.exp()._EXPPoolMap->set("T", -1000.0);
    // At 100 a frame the 350 falls to 250, 150, 50 and then 0. The 650 still owed is dropped,
    // which is why the pool is checked too: a later gain is not swallowed by an old loss.
    p.game->step(10);
    EXPECT_EQ(p.experience("T"), 0);
    EXPECT_EQ(p.level("T"), 3);
    EXPECT_EQ(p.pool("T"), 0);
  }
  {  // With lowest level 1 the level goes down once, forgetting its skills.
    // The two fields at the end of the record make the difference to the block above: the lowest
    // level, 1, and the text announcing a lost level, in which "[Level]" is replaced by the new
    // level.
    Player p(types("0/1/99/Max/1/100,0,100,0/-/-/-/-/-/-/-/1/Down to [Level]"));
    p.game->step();
    p.set("T", 150, 2);
    p.exp()._EXPPoolMap->set("T", -100.0);
    Listener::heard.clear();
    p.game->step();
    // 150 - 100 = 50 is below the 100 where level 2 begins, so the level falls to 1. The skill of
    // level 2 is forgotten first and the message follows; the charge in the same learn set entry
    // sends nothing to the listener.
    EXPECT_EQ(p.experience("T"), 50);
    EXPECT_EQ(p.level("T"), 1);
    EXPECT_EQ(Listener::heard, (std::vector<std::string>{"Forget:Fire", "Message:Down to 1"}));
  }
  {  // The limit holds the experience; the maximum level shows 100 % and no next level.
    // The fields "3" and "250" are the maximum level and the limit. The series has its third term
    // at 300, yet experience held at 250 still ends at level 3.
    Player p(types("0/1/3/250/1/100%,0,100%,0/-/-/-/-/-/-/-"));
    p.game->step();
    p.exp()._EXPPoolMap->set("T", 1000.0);
    p.game->step(5);
    EXPECT_EQ(p.experience("T"), 250);
    EXPECT_EQ(p.level("T"), 3);
    EXPECT_EQ(p.pool("T"), 0);
    // With no next level there is no span to measure against, so the percentage is fixed at 100
    // and the next requirement at 0.
    EXPECT_EQ(runtime::toNumber(p.exp()._EXPPercentageMap->get("T")), 100);
    EXPECT_EQ(runtime::toNumber(p.exp()._NextLevelEXPMap->get("T")), 0);
  }
}

TEST(Experience, TheCurrentTypeByAttributeOrValue) {
  // An attribute reference naming a behaviour the actor does not have.
  Player p(Values{{"Active Experience Type", "[Attribute],_Nothing,Missing Behaviour"}});
  // Set beforehand to a type other than the default, so the check shows that a failed lookup
  // leaves the current type alone and does not fall back to another.
  p.exp()._CurrentExperienceType = "Icons";
  p.game->step();
  EXPECT_EQ(p.exp()._CurrentExperienceType, "Icons");
  // The part before "[Value]" names an actor value, and the type is whatever that value holds when
  // the frame runs.
  p.exp()._ActiveExperienceType = "Pick[Value]";
  p.actor().setActorValue("Pick", "Currency");
  p.game->step();
  EXPECT_EQ(p.exp()._CurrentExperienceType, "Currency");
}

TEST(Experience, KeptStateComesBackAndBadStateIsSkipped) {
  // Both runs keep the same valid level 2. In the bad run only the experience is a text that is no
  // number, and still the level starts at 1: the kept state is taken as a whole or not at all,
  // with a single warning.
  for (bool bad : {false, true}) {
    Player p({{"Global Value", "Progress"}}, [&](SceneBuilder& s) {
      s.gameAttribute("Progress", Value::map({{"Experience", Value::map({{"Level", bad ? Value("x") : Value(150)}})},
                                              {"EXPPool", Value::map({{"Level", 0}})},
                                              {"Level", Value::map({{"Level", 2}})}}));
    });
    p.game->step();
    EXPECT_EQ(p.level(), bad ? 1 : 2) << bad;
    EXPECT_EQ(packtest::savedDataWarnings(*p.game), bad ? 1u : 0u);
    // After the step the game attribute matches the live levels in both runs, so bad kept data has
    // been replaced by the state in use.
    EXPECT_EQ(runtime::toText(p.game->gameAttribute("Progress").getMap()->get("Level")),
              runtime::toText(Dynamic(p.exp()._CurrentLevelMap)));
  }
}

// The kept maps are copies of the maps as they were at the end of the last frame,
// whatever happened to the copies or the maps since.
TEST(Experience, TheKeptCopiesFollowTheMapsFrameByFrame) {
  // Each change is made between two frames, to the live map or to the kept one. Afterwards the
  // copy must be a map again, a different object from the live one, and equal in content.
  struct Case {
    const char* what;
    std::function<void(Experience&, const runtime::MapRef& kept)> change;
  };
  const Case cases[] = {
      {"the experience changed", [](Experience& e, const runtime::MapRef&) { e._CurrentEXPMap->set("Level", 40); }},
      {"the kept copy changed by whoever read it",
       [](Experience&, const runtime::MapRef& kept) { kept->get("Experience").getMap()->set("Level", 999); }},
      {"the kept copy replaced by a text",
       [](Experience&, const runtime::MapRef& kept) { kept->set("Experience", "x"); }},
      {"the experience taken from the kept copy",
       [](Experience& e, const runtime::MapRef& kept) { e._CurrentEXPMap = kept->get("Experience").getMap(); }},
  };
  for (const Case& c : cases) {
    Player p(Values{{"Global Value", "Progress"}});
    p.game->step(2);
    // Held by reference across the step. The frame has to update this very map, since the checks
    // below read through it and not through the game attribute again.
    const runtime::MapRef kept = p.game->gameAttribute("Progress").getMap();
    c.change(p.exp(), kept);
    p.game->step();
    const runtime::MapRef copy = scripts::pack::mapOf(kept->get("Experience"));
    ASSERT_TRUE(copy) << c.what;
    // Matters most for the last case, where the live map has been made the same object as the kept
    // one. If the two stayed joined, each later change would reach the kept state at once and not
    // at the end of the frame.
    EXPECT_NE(copy, p.exp()._CurrentEXPMap) << c.what;
    EXPECT_EQ(runtime::toText(Dynamic(copy)), runtime::toText(Dynamic(p.exp()._CurrentEXPMap))) << c.what;
    // Between frames the copy stays as it was.
    p.exp()._CurrentEXPMap->set("Level", 77);
    EXPECT_NE(runtime::toText(copy->get("Level")), "77") << c.what;
  }
}

// ---- the display ----

TEST(Experience, GaugesByTheirPixels) {
  // The same three colours as in the "Level" entry of the colours map below, written there as
  // decimal triples: border, background, fill. 40,40,40 is 0x282828.
  const std::uint32_t border = 0xFF0000, background = 0x282828, fill = 0x00FF00;
  struct Row {
    double percentage;
    int filledRows;  // of the 26 inner rows, from the bottom
  };
  // 50 % of 26 rows is 13. 0.5 % is only 0.13 of a row but shows one, so that any progress is
  // visible, while 0 and a negative percentage show none.
  for (const Row row : {Row{50, 13}, Row{0, 0}, Row{-5, 0}, Row{0.5, 1}, Row{100, 26}}) {
    Player p({{"Activate Drawing", true},
              {"Drawing Canvas Dimensions", "40,40"},
              {"Experience Drawings", Value::list({"Vertical Gauge,0,0,10,0,5,Level,1,3,26"})},
              {"Colors Map", Value::map({{"Level", "255,0,0,40,40,40,0,255,0"}})}});
    // At level 1 the experience is the percentage.
    p.set("Level", row.percentage, 1);
    p.game->step();
    // The drawn picture is stored under "Image" followed by the whole drawing record, so this key
    // has to repeat the record above character for character.
    auto gauge =
        scripts::pack::pictureOf(p.exp()._StoredDrawingValues->get("ImageVertical Gauge,0,0,10,0,5,Level,1,3,26"));
    ASSERT_TRUE(gauge);
    // Pictures are made in screen pixels, so every length of the record is multiplied by the
    // engine's scale before it is compared.
    const int s = static_cast<int>(zorbyne::EngineStatics::SCALE);
    // An inner width of 3 and a height of 26, with a border of 1 on both sides: 5 by 28.
    ASSERT_EQ(gauge->width(), 5 * s);
    ASSERT_EQ(gauge->height(), 28 * s);
    EXPECT_EQ(gauge->getPixel(0, 0), border);
    for (int r = 0; r < 26; ++r) {
      // Rows are counted from the top but the gauge fills from the bottom: with 13 filled rows,
      // rows 13 to 25 have the fill colour.
      const bool filled = r >= 26 - row.filledRows;
      // Samples the second inner column; the extra 1 in each coordinate steps over the border.
      EXPECT_EQ(gauge->getPixel((1 + 1) * s, (1 + r) * s), filled ? fill : background)
          << row.percentage << " row " << r;
    }
    // Drawn onto the canvas at its place.
    EXPECT_EQ(p.exp()._CanvasImage.picture()->getPixel(10 * s, 5 * s), border);
  }
}

TEST(Experience, AttributeEntriesRoundAndPad) {
  struct Row {
    Dynamic value;
    const char* format;
    const char* shown;
  };
  // A number as format is the least length, reached with zeros in front. Longer values are not
  // cut: 1234 stays as it is. The padding works on the text, sign included, so -5 becomes "0-5".
  const Row rows[] = {{7.0, "3", "007"}, {1234.0, "3", "1234"}, {-5.0, "3", "0-5"}, {12.5, "Round", "13"}};
  for (const Row& row : rows) {
    Player p({{"Activate Drawing", true},
              {"Experience Drawings",
               Value::list({std::string("Attribute,0,0,0,0,0,-,_ReceivedExperience,Experience,-,") + row.format})}});
    p.game->step();
    // Written after the first step and shown by the second: the drawing reads the attribute anew
    // in each frame.
    p.exp()._ReceivedExperience = runtime::toNumber(row.value);
    p.game->step();
    EXPECT_EQ(p.exp()._TexttoDraw, row.shown) << row.shown;
  }
}

TEST(Experience, HudActorsShowTheProgress) {
  auto hud = [](SceneBuilder& s) {
    // Ten frames, numbered 0 to 9, which the gauge uses as its scale.
    s.actorType(741).name("Gauge Type").size(8, 8).animations({"Gauge Animation"}).frames(10, 100);
    // The animations are named by how far an icon is filled, from "0" to "5", so an icon's
    // animation name tells its share.
    s.actorType(742).name("Animated Icon Type").size(8, 8).animations({"[Animation]", "0", "1", "2", "3", "4", "5"});
  };
  Player p({{"Enable Display", true},
            {"Active Experience Type", "Icons"},
            {"Required EXP Map", Value::map({{"Level", "Arithmetic,100|0"}, {"Icons", "Fixed,100|0"}})}},
           hud);
  p.game->step();
  // Gauge: from 100 to 200 at 150 with frames 0 to 9 shows round(4.5) = 5.
  p.exp()._EXPRequirementValues->set("Level", runtime::makeArray({0.0, 100.0, 200.0}));
  // Level 2 now runs from 100 to 200, as the list set above replaces the arithmetic one for this
  // type.
  p.set("Level", 150, 2);
  p.set("Icons", 37, 1);
  p.game->step();
  auto gauges = p.game->actorsOfType(741);
  // "Level" and then "Currency", which at its maximum level 0 shows its last frame.
  ASSERT_EQ(gauges.size(), 2u);
  EXPECT_EQ(gauges[0]->getCurrentFrame(), 5);
  EXPECT_EQ(gauges[1]->getCurrentFrame(), 9);
  auto icons = p.game->actorsOfType(742);
  ASSERT_EQ(icons.size(), 4u);
  std::vector<std::string> shown;
  for (Actor* icon : icons) shown.push_back(icon->getAnimation());
  // Four icons with five steps each make 20 steps for a level. 37 of 100 is 7.4 steps, shown as 7:
  // the first icon full with 5, the second with 2, the others empty.
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "2", "0", "0"}));
  // "Icons" shows only while it is the current type.
  EXPECT_TRUE(icons[0]->drawsImage());
  p.exp()._ActiveExperienceType = "Level";
  p.game->step();
  EXPECT_FALSE(icons[0]->drawsImage());
  // Called twice on purpose: removing a display that is already gone must leave the map empty and
  // log no error.
  p.exp()._customEvent_KillHUD();
  p.exp()._customEvent_KillHUD();
  EXPECT_EQ(p.exp()._DisplayActorsMap->size(), 0u);
  gamekit::expectNoErrors(*p.game);
}

// ---- Use Skill ----

constexpr const char* USE_SKILL = "scripts.Design_688_688_UseSkill";

// Three records for the tests to tell apart: a name different from the id, so messages show which
// of them was used, and "Dash" with no name at all.
Value skillDatabase() { return Value::list({"ID=>Fireball|Name=>Fire Ball", "ID=>Heal|Name=>Cure", "ID=>Dash"}); }

// An actor that knows skills, with the listener as its "Screen Message".
struct Learner {
  SceneBuilder s{1000, "Dojo"};
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  explicit Learner(Values values, std::function<void(SceneBuilder&)> more = {}) {
    runtime::Registry::global().add<Listener>();
    Listener::heard.clear();
    // Set before `more` runs, so that a test can put its own database under the same name.
    s.gameAttribute("Skill Database", skillDatabase());
    if (more) more(s);
    // Fireball and Heal are usable for every learner, Dash is not. A known skill outside this map
    // stays in the known list but can't be selected.
    values.insert(values.begin(), {"Usable Skills Map", Value::map({{"Fireball", "Energy"}, {"Heal", "Energy"}})});
    s.actorType(HERO)
        .size(16, 16)
        .body("kinematic")
        .behavior(USE_SKILL, std::move(values), "Use Skill")
        .behavior("scripts.PackListenerStub", {}, "Screen Message");
    at = s.place(HERO, 40, 40);
    game.reset();
    game = Game::build(s);
  }
  Skills& skills() { return game->script<Skills>(*game->actor(at)); }
  std::vector<std::string> known() {
    std::vector<std::string> out;
    for (const Dynamic& k : *skills()._KnownSkills) out.push_back(runtime::toText(k));
    return out;
  }
};

TEST(UseSkill, LearningAnnouncesAndSelects) {
  Learner l({});
  l.game->step(11);  // past the delayed start
  auto& s = l.skills();
  s._customBlock_TeachSkill("Fireball");
  // A skill already known is neither added nor announced again: the lists below hold Fireball
  // once.
  s._customBlock_TeachSkill("Fireball");
  s._customBlock_TeachSkill("Dash");     // known, not usable
  s._customBlock_TeachSkill("Thunder");  // no record: named by its id
  // "Dash" has a record without a name.
  EXPECT_EQ(Listener::heard, (std::vector<std::string>{"Message:Learned Fire Ball!", "Message:Learned null!",
                                                       "Message:Learned Thunder!"}));
  EXPECT_EQ(l.known(), (std::vector<std::string>{"Fireball", "Dash", "Thunder"}));
  l.game->step();
  // Nothing was selected before, so the first usable skill is taken; Dash and Thunder are known
  // but passed over.
  EXPECT_EQ(s._SkillSlot, "Fireball");
  // The last selectable skill is current: a new usable one is selected.
  s._customBlock_TeachSkill("Heal");
  l.game->step();
  EXPECT_EQ(s._SkillSlot, "Heal");
  EXPECT_TRUE(s._customBlock_HasSkill("Dash"));
  // Forgets the skill that is currently selected. The selection must not stay on an index past the
  // end, so it falls back to the remaining Fireball at index 0.
  s._customBlock_ForgetSkill("Heal");
  l.game->step();
  EXPECT_EQ(s._SkillSlot, "Fireball");
  EXPECT_EQ(s._CurrentItem, 0);
}

TEST(UseSkill, TheSelectionWrapsAndTheControlsCycle) {
  // Dash stands between the two usable skills, so the selectable ones are Fireball at 0 and Heal
  // at 1. Moving must skip Dash in both directions.
  Learner l({{"Known Skills", Value::list({"Fireball", "Dash", "Heal"})},
             {"Use Controls", true},
             {"Move Forward Key", "P1right"},
             {"Move Backward Key", "P1left"}});
  l.game->step(11);
  auto& s = l.skills();
  EXPECT_EQ(s._SkillSlot, "Fireball");
  // The event only asks for the move; the slot is checked after the next step.
  s._customEvent_SkillBackward();
  l.game->step();
  EXPECT_EQ(s._SkillSlot, "Heal");  // from the first to the last
  l.game->press("P1right");
  l.game->step();
  l.game->release("P1right");
  EXPECT_EQ(s._SkillSlot, "Fireball");  // from the last to the first
  l.game.reset();
  Learner none({});
  none.game->step(11);
  // With no selectable skill the slot is the text "null" and the index stays 0, so a reader has to
  // expect that text.
  EXPECT_EQ(none.skills()._SkillSlot, "null");
  EXPECT_EQ(none.skills()._CurrentItem, 0);
}

TEST(UseSkill, AShortcutUsesItsSkill20msLater) {
  // Three inputs pressed in the same frame, with the skills listed in another order than the
  // inputs. The result shows that the order of the input map decides, not that of the known
  // skills.
  Learner l({{"Known Skills", Value::list({"Fireball", "Heal", "Dash"})},
             {"Skill Inputs", Value::map({{"Action1", "Heal"}, {"Action2", "Fireball"}, {"P1jump", "Dash"}})}});
  l.game->step(11);
  Listener::heard.clear();
  l.game->press("Action1");
  l.game->press("Action2");
  l.game->press("P1jump");
  l.game->step();
  // Only the first in map order, and "Dash" is not selectable.
  EXPECT_EQ(l.skills()._SkillSlot, "Heal");
  // "Get" is sent in the step of the press; the event named after the skill comes later. It is
  // still absent after the second step and has been sent by the fourth.
  EXPECT_EQ(Listener::heard, std::vector<std::string>{"Get"});
  l.game->step();
  EXPECT_EQ(Listener::heard, std::vector<std::string>{"Get"});
  l.game->step(2);
  EXPECT_EQ(Listener::heard, (std::vector<std::string>{"Get", "Heal"}));
  // The flag is down again once the skill was used, so the shortcuts are free for another press.
  EXPECT_FALSE(l.skills()._SkillShortcutUsed);
}

TEST(UseSkill, SortingAndKeptSkills) {
  Learner l({{"Known Skills", Value::list({"Dash", "Heal/2", "Fireball", "Lost"})}, {"Global Value", "Skills"}});
  l.game->step(11);
  l.skills()._customEvent_SortSkills();
  // The order is that of the database. "Heal/2" is matched by the id before the slash and keeps
  // its suffix, while "Lost", which has no record, drops out.
  EXPECT_EQ(l.known(), (std::vector<std::string>{"Fireball", "Heal/2", "Dash"}));
  l.skills()._customBlock_TeachSkill("Thunder");
  // The kept list is the behaviour's own: a new skill is in it at once.
  EXPECT_EQ(runtime::toText(l.game->gameAttribute("Skills").getMap()->get("SkillList")),
            runtime::toText(Dynamic(l.skills()._KnownSkills)));
  l.game.reset();
  Learner next({{"Global Value", "Skills"}}, [](SceneBuilder& s) {
    // Index 1 of this list is Fireball. The order differs from the database, so the check shows
    // that the kept list is taken over as it was saved and the kept index applied to it.
    s.gameAttribute("Skills", Value::map({{"Current", 1}, {"SkillList", Value::list({"Heal", "Fireball"})}}));
  });
  next.game->step(11);
  EXPECT_EQ(next.skills()._SkillSlot, "Fireball");
}

TEST(UseSkill, BadSavedSkillDataIsSkipped) {
  Learner l({{"Global Value", "Skills"}}, [](SceneBuilder& s) {
    // An empty list stands where a record belongs. Together with the text as current index and the
    // skill list made of numbers, that is three pieces of bad data for the three warnings
    // expected.
    s.gameAttribute("Skill Database", Value::list({"ID=>Heal|Name=>Cure", Value::list({}), "ID=>Dash"}));
    s.gameAttribute("Skills", Value::map({{"Current", "x"}, {"SkillList", Value::list({1, 2})}}));
  });
  l.game->step(11);
  EXPECT_EQ(packtest::savedDataWarnings(*l.game), 3u);
  // The two readable records are kept: one bad entry does not cost the whole database.
  EXPECT_EQ(l.skills()._SkillDatabase->size(), 2u);
  l.game.reset();
  // A plain text instead of a list. No step is run, so the warning comes from the set-up already,
  // and what is left is an empty list, not null.
  Learner notAList({}, [](SceneBuilder& s) { s.gameAttribute("Skill Database", "ID=>Heal"); });
  EXPECT_EQ(packtest::savedDataWarnings(*notAList.game), 1u);
  EXPECT_EQ(notAList.skills()._SkillDatabase->size(), 0u);
}

TEST(UseSkill, TheHudIconShowsTheCurrentSkill) {
  Learner l({{"Known Skills", Value::list({"Fireball", "Dash"})},
             {"Display Skills", true},
             {"Icon Type", Value::typed("actortype", 743)},
             {"No Skill Animation", "None"},
             {"Skill Display Map", Value::map({{"[Selected]", "0,0,0,0|0,0,0,0,0"}, {"Action1", "0,20,0,0|-"}})},
             {"Skill Inputs", Value::map({{"Action1", "Dash"}})}},
            [](SceneBuilder& s) {
              s.actorType(743).size(8, 8).animations({"None", "Fireball", "Dash"});
            });
  // One step more than the delayed start needs in the other tests, so the icons exist and show
  // their skills.
  l.game->step(12);
  auto icons = l.game->actorsOfType(743);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->getAnimation(), "Fireball");
  EXPECT_EQ(icons[1]->getAnimation(), "None");  // known, not selectable
  // Asking for the display while it is there adds no icons: still one for the selection and one
  // for "Action1".
  l.skills()._customEvent_CreateHUD();
  EXPECT_EQ(l.game->actorsOfType(743).size(), 2u);
  l.skills()._customEvent_KillHUD();
  l.skills()._customEvent_KillHUD();
  EXPECT_FALSE(l.skills()._DisplayCreated);
  gamekit::expectNoErrors(*l.game);
}

// ---- Awards when Defeated ----

using Combatant = scripts::PackCombatantStub;
using Awards = scripts::Design_696_696_AwardswhenDefeated;
constexpr const char* COMBATANT = "scripts.PackCombatantStub";
constexpr int ENEMY = 744, ATTACKER = 745, SHOT = 746, STOMPER = 747, ALLY = 748;

// An enemy with the awards and an inventory; attackers with health, experience,
// money and a stomp; a projectile crediting the first attacker; a stomper; an ally of the enemy.
struct Fight {
  SceneBuilder s{1000, "Arena"};
  std::unique_ptr<Game> game;
  std::vector<gamekit::Placement> attackers;
  gamekit::Placement enemy, shot, stomper, ally;
  explicit Fight(Values awards, int count = 1, Values enemyHealth = {{"Current Health", 5}, {"Name", "Enemy"}}) {
    runtime::Registry::global().add<Combatant>();
    Combatant::heard.clear();
    // One stub class plays health, identifier and inventory, told apart by the behaviour name
    // alone. All three carry the name "Enemy", so an item given to the enemy's own inventory is
    // recorded as such.
    s.actorType(ENEMY)
        .size(16, 16)
        .body("kinematic")
        .behavior("scripts.Design_696_696_AwardswhenDefeated", std::move(awards), "Awards when Defeated")
        .behavior(COMBATANT, enemyHealth, "Health")
        .behavior(COMBATANT, {{"Name", "Enemy"}, {"IFF", "Foe"}}, "Identifier Friend or Foe")
        .behavior(COMBATANT, {{"Name", "Enemy"}}, "Inventory");
    s.actorType(ATTACKER)
        .size(16, 16)
        .body("kinematic")
        .behavior(COMBATANT, {}, "Health")
        .behavior(COMBATANT, {}, "Experience")
        .behavior(COMBATANT, {}, "Money")
        .behavior(COMBATANT, {}, "Stomp Attack");  // a touch credits the attacker itself
    s.actorType(SHOT).size(4, 4).body("kinematic").behavior(COMBATANT, {}, "Attacking Actor");
    s.actorType(STOMPER).size(8, 8).body("kinematic").behavior(COMBATANT, {{"Name", "Stomper"}}, "Stomp Attack");
    s.actorType(ALLY).size(8, 8).body("kinematic").behavior(COMBATANT, {{"IFF", "Foe"}}, "Identifier Friend or Foe");
    enemy = s.place(ENEMY, 200, 40);
    for (int i = 0; i < count; ++i) attackers.push_back(s.place(ATTACKER, 20 + 30 * i, 40));
    shot = s.place(SHOT, 100, 100);
    stomper = s.place(STOMPER, 150, 100);
    ally = s.place(ALLY, 250, 100);
    game.reset();
    game = Game::build(s);
    // Each attacker names itself in what it hears.
    for (std::size_t i = 0; i < attackers.size(); ++i)
      for (const char* b : {"Health", "Experience", "Money"})
        game->actor(attackers[i])->setValue(b, "_Name", "P" + std::to_string(i));
    // An actor reference can be set only after the build, when the actors exist. It always points
    // to the first attacker, so a test needs a `count` of at least 1.
    game->actor(shot)->setValue("Attacking Actor", "_AttackingActor", Dynamic(game->actor(attackers[0])));
  }
  Awards& awards() { return game->script<Awards>(*game->actor(enemy)); }
  // A collision of the enemy with that actor.
  void hit(const gamekit::Placement& by) {
    // The event reads the other actor from this static field, not from its argument, so no real
    // overlap is needed. It is cleared right afterwards, so that later steps do not find an old
    // collision.
    Actor::lastCollided = game->actor(by);
    awards()._event_ActorAny(nullptr);
    Actor::lastCollided = nullptr;
  }
  void defeat() {
    // The behaviour notices a defeat by reading the health in its own frame, hence the step after
    // the write.
    game->actor(enemy)->setValue("Health", "_CurrentHealth", 0.0);
    game->step();
  }
};

TEST(AwardswhenDefeated, TheDefaultAwards) {
  Fight f({});
  f.hit(f.shot);  // the projectile credits the player
  f.game->step();
  EXPECT_TRUE(Combatant::heard.empty());  // not defeated yet
  f.defeat();
  // The credited player gets the experience and the money, the item goes to the enemy's inventory.
  // The default item record has no number as its amount, which arrives as NaN.
  std::vector<std::string> expected = {"P0 Experience:Level,10", "P0 Money:10", "Enemy Item:Name,NaN"};
  // The last default award depends on chance. The test reads the number the behaviour drew and
  // derives the expected list from it, so it holds for every draw.
  if (f.awards()._GeneratedNumber <= 50) expected.push_back("Enemy Item:Name,NaN");
  EXPECT_EQ(Combatant::heard, expected);
  f.game->step(5);
  EXPECT_EQ(Combatant::heard.size(), expected.size());  // once per defeat
  // The health is still 0 here, so it is this reset alone that allows awards again. The enemy is
  // hit once more first, so that there is someone to credit.
  f.awards()._customEvent_ResetAwards();
  f.hit(f.shot);
  f.game->step();
  EXPECT_EQ(Combatant::heard.size(), 2 * expected.size());
}

TEST(AwardswhenDefeated, ExclusiveGroupsAndChances) {
  {
    // Fields are group, chance, then what is given. In a numbered group only the first record that
    // passes counts; "-" stands outside any group. A chance of -200 is below every draw, so the
    // multiplying award never appears.
    Fight f({{"Awards List", Value::list({"0,50,-,Money,Modify,1", "0,100,-,Money,Modify,2", "-,0,-,Money,Modify,3",
                                          "1,-200,-,Money,Multiply,4"})}});
    f.hit(f.attackers[0]);
    f.defeat();
    const double n = f.awards()._GeneratedNumber;
    ASSERT_TRUE(n >= 0 && n < 100);
    // The first of group 0 that passes; a chance of 0 passes only at 0.
    std::vector<std::string> expected = {n <= 50 ? "P0 Money:1" : "P0 Money:2"};
    if (n <= 0) expected.push_back("P0 Money:3");
    EXPECT_EQ(Combatant::heard, expected);
  }
}

TEST(AwardswhenDefeated, SharedExperienceAndWhoIsCredited) {
  {  // Divided among the three listed; one of them has no health left and gets nothing.
    // The 30 is divided by the three listed, not by the two still standing: each gets 10, and the
    // share of the defeated one is lost.
    Fight f({{"Awards List", Value::list({"-,100,-,Experience,Level,30,Divide"})}}, 3);
    for (auto& a : f.attackers) f.hit(a);
    f.game->actor(f.attackers[1])->setValue("Health", "_CurrentHealth", 0.0);
    f.defeat();
    EXPECT_EQ(Combatant::heard, (std::vector<std::string>{"P0 Experience:Level,10", "P2 Experience:Level,10"}));
  }
  {  // Shared: each the whole amount.
    Fight f({{"Awards List", Value::list({"-,100,-,Experience,Level,30,Share"})}}, 2);
    for (auto& a : f.attackers) f.hit(a);
    f.defeat();
    EXPECT_EQ(Combatant::heard, (std::vector<std::string>{"P0 Experience:Level,30", "P1 Experience:Level,30"}));
  }
  {  // A stomper is credited itself; an ally of the enemy is not listed.
    Fight f({{"Awards List", Value::list({"-,100,-,Item,Gem,2"})}});
    // The ally has the same identifier text as the enemy, so its hit leaves the list empty.
    f.hit(f.ally);
    EXPECT_EQ(f.awards()._ListofAttackingActors->size(), 0u);
    f.hit(f.stomper);
    // The stomper has a behaviour named "Stomp Attack" and no "Attacking Actor", and the credit
    // goes to the touching actor itself.
    EXPECT_EQ(f.awards()._AttackingActor.get(), f.game->actor(f.stomper));
    EXPECT_EQ(f.awards()._ListofAttackingActors->size(), 1u);
    f.defeat();
    EXPECT_EQ(Combatant::heard, std::vector<std::string>{"Enemy Item:Gem,2"});
  }
}

// ---- Difficulty Mode ----

using Difficulty = scripts::Design_689_689_DifficultyMode;
constexpr const char* DIFFICULTY = "scripts.Design_689_689_DifficultyMode";

struct Mode {
  SceneBuilder s{1000, "Keep"};
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  // A null `mode` means that the game attribute is not created at all, which is a case of its own
  // below.
  Mode(Values values, const char* mode) {
    runtime::Registry::global().add<Combatant>();
    Combatant::heard.clear();
    if (mode) s.gameAttribute("Difficulty", mode);
    // Each entry is a list of actions separated by slashes, with commas between an action's
    // fields. "Hard" sets a value and then triggers an event, so one mode covers both kinds and
    // lets a test count how often it was applied.
    values.insert(values.begin(),
                  {"Difficulty Settings",
                   Value::map({{"Easy", "Set Value,Speed,[Value],-,1"},
                               {"Hard", "Set Value,Speed,[Value],-,3/Trigger,Actor,HardStart"},
                               {"Gone", "[Kill]"},
                               {"Lists", "Set Value,Marks,[Value],List:3,x/Set Value,Table,[Value],Map:k,[Index]1]"},
                               {"Owned", "Set Value,_Name,Health,-,Boss/Set Value,_Name,Missing,-,No"},
                               {"Scene", "Trigger,Scene,HardStart"}})});
    // The values that "[Index]1]" in the "Lists" entry picks from: index 1 is "b".
    values.push_back({"Used Values", Value::list({"a", "b"})});
    s.actorType(HERO)
        .size(16, 16)
        .body("kinematic")
        .behavior(DIFFICULTY, std::move(values), "Difficulty Mode")
        .behavior(COMBATANT, {{"Name", "Me"}}, "Health");
    at = s.place(HERO, 40, 40);
    game.reset();
    game = Game::build(s);
  }
  // May be null or a dead actor, as the mode "Gone" removes it; the test of that mode checks for
  // both.
  Actor* actor() { return game->actor(at); }
  std::string speed() { return runtime::toText(actor()->getActorValue("Speed")); }
};

TEST(DifficultyMode, TheModeOfTheGameAttributeIsApplied) {
  Mode m({}, "Hard");
  EXPECT_EQ(m.speed(), "null");  // nothing at set-up
  m.game->step();
  EXPECT_EQ(m.speed(), "3");
  EXPECT_EQ(Combatant::heard, std::vector<std::string>{"Me HardStart"});
  scripts::setGameAttribute("Difficulty", "Easy");
  m.game->step();
  EXPECT_EQ(m.speed(), "1");
  // A value changed by something else must survive, so the mode may be applied only when it
  // changes and not in each frame.
  m.actor()->setActorValue("Speed", "9");
  m.game->step();
  EXPECT_EQ(m.speed(), "9");  // applied once
  EXPECT_EQ(m.game->script<Difficulty>(*m.actor())._Difficulty, "Easy");
  m.game.reset();
  Mode missing({}, nullptr);
  missing.game->step();
  // Without the attribute the mode becomes the text "null". No settings entry has that name, so
  // nothing is applied.
  EXPECT_EQ(missing.game->script<Difficulty>(*missing.actor())._Difficulty, "null");
  EXPECT_EQ(missing.speed(), "null");
}

TEST(DifficultyMode, ValueSetsByKind) {
  {
    Mode m({}, "Lists");
    m.game->step();
    auto marks = m.actor()->getActorValue("Marks");
    ASSERT_TRUE(marks.isArray());
    // Writing to index 3 of a list that did not exist creates it and fills the indexes 0 to 2 with
    // null.
    EXPECT_EQ(runtime::toText(marks), runtime::toText(Dynamic(runtime::makeArray({nullptr, nullptr, nullptr, "x"}))));
    EXPECT_EQ(runtime::toText(m.actor()->getActorValue("Table").getMap()->get("k")), "b");
  }
  {
    Mode m({}, "Owned");
    m.game->step();
    // Names a behaviour, so the value goes to that behaviour's attribute and not to the actor. The
    // same entry also writes to a behaviour the actor does not have, which must not prevent the
    // first write.
    EXPECT_EQ(runtime::toText(m.actor()->getValue("Health", "_Name")), "Boss");
  }
  {
    Mode m({}, "Scene");
    m.game->step();
    EXPECT_TRUE(Combatant::heard.empty());
    std::size_t toScene = 0;
    // The trigger for the scene must not reach the actor's behaviours, so it is looked for among
    // the recorded messages, under the full name of the event.
    for (const auto& msg : m.game->messages()) toScene += msg.to == "scene" && msg.message == "_customEvent_HardStart";
    EXPECT_EQ(toScene, 1u);
  }
  {
    Mode m({}, "Gone");
    // No step has run: unlike the value of "Hard", the removal happens during set-up already. The
    // pointer is tested first, since the actor may be gone altogether.
    EXPECT_FALSE(m.actor() && m.actor()->isAlive());
  }
  {  // Without the game attribute a change is applied now and again in the next step.
    Mode m({{"Difficulty Global Value Name", ""}, {"Difficulty", "Easy"}}, nullptr);
    m.game->step();
    // The first step has applied "Easy"; clearing leaves only what the change itself causes.
    Combatant::heard.clear();
    m.game->script<Difficulty>(*m.actor())._customBlock_ChangeDifficulty("Hard");
    m.game->step();
    EXPECT_EQ(Combatant::heard, (std::vector<std::string>{"Me HardStart", "Me HardStart"}));
  }
}

TEST(CompatibilityBlocks, AttributesOnly) {
  SceneBuilder s(1000, "Old");
  s.actorType(HERO).size(16, 16).behavior("scripts.Design_693_693_CompatibilityBlocksCombatPack",
                                          {{"Stored Triggers", Value::list({"a"})}}, "Compatibility Blocks");
  auto at = s.place(HERO, 40, 40);
  auto game = Game::build(s);
  Actor* a = game->actor(at);
  EXPECT_EQ(runtime::toText(a->getValue("Compatibility Blocks", "_StoredTriggers")),
            runtime::toText(Dynamic(runtime::makeArray({"a"}))));
  // A number does not fit the attribute's list type and turns it to null, with no error logged.
  a->setValue("Compatibility Blocks", "_StoredTriggers", 5.0);
  EXPECT_TRUE(a->getValue("Compatibility Blocks", "_StoredTriggers").isNull());
  // The behaviour has no handler for this event; sending it must do nothing.
  scripts::pack::sayEvent(*a, "Compatibility Blocks", "Anything");
  game->step(3);
  gamekit::expectNoErrors(*game);
}

// The demo's hero with its skill, which gives back one of the energy spent every
// `regainEvery` steps (0: never).
struct SkillRange {
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  // Points into `game`, which owns the behaviour, so it is valid only while that game and its hero
  // exist.
  scripts::PackDemoSkill* skill = nullptr;

  explicit SkillRange(double regainEvery) {
    runtime::Registry::global().add<Listener>();
    Listener::heard.clear();
    // Local to the constructor, unlike in the fixtures above: the built game goes on without its
    // builder.
    SceneBuilder s(1000, "Range");
    s.actorType(HERO)
        .size(16, 16)
        .body("kinematic")
        .behavior("scripts.Design_690_690_CharacterStatus", {}, "Character Status")
        .behavior("scripts.PackDemoSkill", {{"Cost", 4}, {"Cooldown Steps", 60}, {"Regain Every", regainEvery}},
                  "Pack Demo Skill")
        .behavior("scripts.PackListenerStub", {}, "Screen Message");
    at = s.place(HERO, 40, 40);
    game = Game::build(s);
    skill = &game->script<scripts::PackDemoSkill>(*game->actor(at));
  }
  double energy() {
    return runtime::toNumber(
        game->actor(at)->getValue("Character Status", "_CharacterStatusValues").getMap()->get("Energy"));
  }
  // Goes through the status behaviour's own block, not straight into the map, so the points count
  // as a lasting part of the status.
  void addEnergy(double n) {
    game->actor(at)->say("Character Status", "_customBlock_AddPermanentCharacterStatusModifier",
                         runtime::makeArray({"Energy", n}));
  }
};

TEST(ProgressionDemo, TheSkillCostsEnergyAndCoolsDown) {
  SkillRange t(0);
  auto& game = t.game;
  auto& skill = *t.skill;
  auto energy = [&] { return t.energy(); };
  game->step();
  // Without an Experience every status stands at level 0: Energy 0, too little.
  skill._customEvent_Fireball();
  EXPECT_EQ(Listener::heard, std::vector<std::string>{"Message:Not enough Energy"});
  t.addEnergy(10);
  struct Row {
    // Counted from the row before, not from the start: the four uses fall at 0, 1, 60 and 120
    // steps after the first throw. The refused try at step 1 does not start the cooldown again, or
    // the use at step 60 would be refused too.
    int stepsBefore;
    double energyAfter;
    double uses;
    const char* heard;  // the message, or nullptr
  };
  const Row rows[] = {
      {0, 6, 1, nullptr},                       // 10 - 4
      {1, 6, 1, "Message:Cooling down"},        // within the 60 steps
      {59, 2, 2, nullptr},                      // the cooldown is over
      {60, 2, 2, "Message:Not enough Energy"},  // 2 < 4
  };
  for (const Row& row : rows) {
    game->step(row.stepsBefore);
    Listener::heard.clear();
    skill._customEvent_Fireball();
    EXPECT_EQ(energy(), row.energyAfter) << row.stepsBefore;
    EXPECT_EQ(skill._Uses, row.uses) << row.stepsBefore;
    // A successful use is silent, so the list has to be empty then and not merely lack a refusal.
    EXPECT_EQ(Listener::heard, row.heard ? std::vector<std::string>{row.heard} : std::vector<std::string>{});
  }
}

// What a throw spends comes back one a time, every 30 steps, and no more than that:
// the demo never runs out of throws.
TEST(ProgressionDemo, TheEnergySpentComesBackALittleAtATime) {
  SkillRange t(30);
  t.game->step();
  t.addEnergy(10);
  t.skill->_customEvent_Fireball();
  ASSERT_EQ(t.energy(), 6);
  // Its steps are counted from its start: the first one back at its step 30.
  t.game->step(29);
  EXPECT_EQ(t.energy(), 7);
  t.game->step(30);
  EXPECT_EQ(t.energy(), 8);
  t.game->step(60);
  // Steps 90 and 120 brought back two more, so all 4 spent have returned. The 300 steps after that
  // would add ten if the amount were not bounded by what was spent.
  EXPECT_EQ(t.energy(), 10);
  t.game->step(300);
  EXPECT_EQ(t.energy(), 10);
  EXPECT_EQ(t.skill->_Spent, 0);
}

TEST(ProgressionDemo, WorkingMapsWrittenAsNothingAreMadeAgain) {
  auto game = Game::shipped(908);
  Actor& hero = game->first(9120);
  // Lets the scene set up its maps first; otherwise writing null would only come before their
  // creation.
  game->step(5);
  for (const auto& [behaviour, field] :
       std::vector<std::pair<std::string, std::string>>{{"Experience", "_ExperienceTypesMap"},
                                                        {"Experience", "_EXPPoolMap"},
                                                        {"Character Status", "_CharacterStatus"},
                                                        {"Character Status", "_EquipModifierMap"},
                                                        {"Use Skill", "_FilteredSkillList"},
                                                        {"Difficulty Mode", "_DifficultySettings"}})
    hero.setValue(behaviour, field, Dynamic());
  // The foe's award list is emptied as well, so its defeat has to cope with a missing list.
  game->first(9122).setValue("Awards when Defeated", "_AwardsList", Dynamic());
  // Long enough for the hero's throws at steps 40, 160 and 280, so the emptied maps are needed by
  // skills, awards and experience and not merely left unread.
  game->step(300);
  EXPECT_EQ(game->actorsOfType(9120).size(), 1u);
}

// ---- the demo ----

TEST(ProgressionDemo, TheSceneShowsEachFeatureByItself) {
  auto game = Game::shipped(908);
  Actor& hero = game->first(9120);
  auto& skills = game->script<Skills>(hero);
  auto& experience = game->script<Experience>(hero);
  auto& stats = game->script<scripts::Design_687_687_CombatStatistics>(hero);
  auto& skill = game->script<scripts::PackDemoSkill>(hero);
  game->step(20);
  EXPECT_TRUE(skills._customBlock_HasSkill("Fireball"));
  // Strength 5 at level 1 and the normal mode's damage, 2 to 6.
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 5 + 2);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MaxAttack"), 5 + 6);
  game->step(130);
  // By step 150 only the throw of step 40 has happened; the second follows at step 160. The level,
  // the money and the dropped award below all come from that one defeat.
  EXPECT_EQ(skill._Uses, 1);
  // The first foe gives 150 experience, a third of the 450 after three throws. Level 2 begins at
  // 100 and level 3 at 300.
  EXPECT_EQ(runtime::toNumber(experience._CurrentLevelMap->get("Level")), 2);
  EXPECT_TRUE(skills._customBlock_HasSkill("Heal"));  // taught at level 2
  EXPECT_EQ(runtime::toNumber(hero.getValue("Money", "_CurrentMoney")), 25);
  EXPECT_EQ(game->actorsOfType(9126).size(), 1u);  // the dropped award
  // Level 2: the demo's Strength grows by 3 a level, to 8.
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 8 + 2);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MaxAttack"), 8 + 6);
  // A throw every 120 steps, each at a new foe: 450 experience is level 3, Strength
  // 11; then the hard mode's damage, 6 to 10: the least attack rises and stays
  // under the most.
  game->step(200);
  EXPECT_EQ(skill._Uses, 3);
  EXPECT_EQ(runtime::toNumber(experience._CurrentLevelMap->get("Level")), 3);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MinAttack"), 11 + 6);
  EXPECT_EQ(stats._customBlock_GetCombatStatistic("MaxAttack"), 11 + 10);
  // The energy a throw spends comes back, so the throws go on, one every 120 steps
  // (the first at step 40): none is refused for want of energy.
  game->step(3000);
  // 20 + 130 + 200 + 3000 = 3350 steps have run. After the first throw at 40 there is room for 27
  // more at 120 steps each, since 3310 / 120 = 27.6: 28 in all.
  EXPECT_EQ(skill._Uses, 28);
  gamekit::expectCleanLog(*game);
}

// The skills' names as the scene shows them, in its list and its messages, are the
// names the skills go by.
TEST(ProgressionDemo, TheSkillsAreShownByTheirOwnNames) {
  auto game = Game::shipped(908);
  // Read from the game attribute before any step, so this is the database as the scene ships it.
  const runtime::ArrayRef database = scripts::pack::listOf(game->gameAttribute("Pack Skill Database"));
  ASSERT_TRUE(database);
  EXPECT_EQ(
      runtime::toText(runtime::Dynamic(database)),
      runtime::toText(runtime::Dynamic(runtime::makeArray({"ID=>Fireball|Name=>Fireball", "ID=>Heal|Name=>Heal"}))));
}

}  // namespace
