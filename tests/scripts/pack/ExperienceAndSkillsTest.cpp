// "Experience", "Use Skill", "Awards when Defeated", "Difficulty Mode" and the
// compatibility blocks: requirement lists and level-ups as tables, the pools frame by
// frame, the canvas gauges by their pixels and the HUD actors by their frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameKit.h"
#include "PackCourse.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/progression/Experience.h"
#include "zorbyne/Engine.h"

namespace scripts {

// What the experience sends to its actor's other behaviours.
class PackListenerStub : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackListenerStub)
 public:
  static inline std::vector<std::string> heard;
  void _customBlock_ScreenMessage(const Text& text) { heard.push_back("Message:" + pack::textOf(text)); }
  SKV_METHOD(_customBlock_ScreenMessage);
  void _customBlock_TeachSkill(const Text& id) { heard.push_back("Teach:" + pack::textOf(id)); }
  SKV_METHOD(_customBlock_TeachSkill);
  void _customBlock_ForgetSkill(const Text& id) { heard.push_back("Forget:" + pack::textOf(id)); }
  SKV_METHOD(_customBlock_ForgetSkill);
  void _customEvent_FullHeal() { heard.push_back("FullHeal"); }
  SKV_METHOD(_customEvent_FullHeal);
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

constexpr int HERO = 740;
constexpr const char* EXPERIENCE = "scripts.Design_697_697_Experience";

// One actor with Experience and the listener under the names it sends to.
struct Player {
  SceneBuilder s{1000, "Field"};
  std::unique_ptr<Game> game;
  gamekit::Placement at;
  explicit Player(Values values = {}, std::function<void(SceneBuilder&)> more = {}) {
    runtime::Registry::global().add<Listener>();
    Listener::heard.clear();
    if (more) more(s);
    s.actorType(HERO)
        .size(16, 16)
        .body("kinematic")
        .behavior(EXPERIENCE, std::move(values), "Experience")
        .behavior("scripts.PackListenerStub", {}, "Screen Message")
        .behavior("scripts.PackListenerStub", {}, "Use Skill");
    at = s.place(HERO, 40, 40);
    game = Game::build(s);
  }
  Actor& actor() { return *game->actor(at); }
  Experience& exp() { return game->script<Experience>(actor()); }
  double value(const runtime::MapRef& m, const char* type) { return runtime::toNumber(m->get(type)); }
  double experience(const char* type = "Level") { return value(exp()._CurrentEXPMap, type); }
  double level(const char* type = "Level") { return value(exp()._CurrentLevelMap, type); }
  double pool(const char* type = "Level") { return value(exp()._EXPPoolMap, type); }
  void set(const char* type, double experience, double level) {
    exp()._CurrentEXPMap->set(type, experience);
    exp()._CurrentLevelMap->set(type, level);
  }
};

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
  for (std::size_t i = 0; i < level.size(); ++i) EXPECT_EQ(level[i], 50.0 * i * (i + 1)) << i;
  EXPECT_EQ(runtime::toNumber(e._EXPLimitMap->get("Level")), 50.0 * 98 * 99);
  EXPECT_EQ(numbers(e._EXPRequirementValues->get("Locked")),
            (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(runtime::toNumber(e._EXPLimitMap->get("Locked")), 90);
  const auto icons = numbers(e._EXPRequirementValues->get("Icons"));
  ASSERT_EQ(icons.size(), 99u);
  EXPECT_EQ(icons.back(), 1960);
  EXPECT_EQ(runtime::toText(e._EXPLimitMap->get("Icons")), "9999");
  EXPECT_EQ(numbers(e._EXPRequirementValues->get("Currency")), std::vector<double>{0});
  EXPECT_EQ(runtime::toText(e._EXPLimitMap->get("Currency")), "99999");
  // Until a frame ran the type records' texts are the state.
  Player fresh;
  EXPECT_EQ(fresh.exp()._CurrentLevelMap->get("Level"), Dynamic("1"));
}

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
  auto none = [](Player&) {};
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
    Player p;
    p.game->step();
    row.before(p);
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
  p.exp()._EXPPoolMap->set("Level", 500.0);
  p.exp()._customEvent_LevelUp();
  EXPECT_EQ(p.pool(), 80);
  p.set("Level", 40, 1);
  p.exp()._customEvent_ResetExperience();
  EXPECT_EQ(p.pool(), -40);
  p.exp()._ActiveExperienceType = "Locked";
  p.game->step();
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
  EXPECT_EQ(p.experience(), 99);
  EXPECT_EQ(p.level(), 1);
  p.game->step();
  EXPECT_EQ(p.level(), 2);
  // The event is shouted to every behaviour: both listeners hear it.
  EXPECT_EQ(Listener::heard,
            (std::vector<std::string>{"Message:Reached level 2!", "Teach:Name", "FullHeal", "FullHeal"}));
  EXPECT_EQ(runtime::toNumber(p.exp()._NextLevelEXPMap->get("Level")), 300);
  p.game->step(74);
  EXPECT_EQ(p.experience(), 248);
  p.game->step();
  EXPECT_EQ(p.experience(), 250);
  EXPECT_EQ(p.pool(), 0);
  EXPECT_EQ(p.exp()._ActiveLevel, 2);
  // The progress is taken before the pool step: the next frame shows 150 of 200.
  p.game->step();
  EXPECT_EQ(runtime::toNumber(p.exp()._EXPPercentageMap->get("Level")), 75);
}

TEST(Experience, StepsIntervalsLossesAndBounds) {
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
    p.game->step(10);
    EXPECT_EQ(p.experience("T"), 0);
    EXPECT_EQ(p.level("T"), 3);
    EXPECT_EQ(p.pool("T"), 0);
  }
  {  // With lowest level 1 the level goes down once, forgetting its skills.
    Player p(types("0/1/99/Max/1/100,0,100,0/-/-/-/-/-/-/-/1/Down to [Level]"));
    p.game->step();
    p.set("T", 150, 2);
    p.exp()._EXPPoolMap->set("T", -100.0);
    Listener::heard.clear();
    p.game->step();
    EXPECT_EQ(p.experience("T"), 50);
    EXPECT_EQ(p.level("T"), 1);
    EXPECT_EQ(Listener::heard, (std::vector<std::string>{"Forget:Fire", "Message:Down to 1"}));
  }
  {  // The limit holds the experience; the maximum level shows 100 % and no next level.
    Player p(types("0/1/3/250/1/100%,0,100%,0/-/-/-/-/-/-/-"));
    p.game->step();
    p.exp()._EXPPoolMap->set("T", 1000.0);
    p.game->step(5);
    EXPECT_EQ(p.experience("T"), 250);
    EXPECT_EQ(p.level("T"), 3);
    EXPECT_EQ(p.pool("T"), 0);
    EXPECT_EQ(runtime::toNumber(p.exp()._EXPPercentageMap->get("T")), 100);
    EXPECT_EQ(runtime::toNumber(p.exp()._NextLevelEXPMap->get("T")), 0);
  }
}

TEST(Experience, TheCurrentTypeByAttributeOrValue) {
  Player p(Values{{"Active Experience Type", "[Attribute],_Nothing,Missing Behaviour"}});
  p.exp()._CurrentExperienceType = "Icons";
  p.game->step();
  EXPECT_EQ(p.exp()._CurrentExperienceType, "Icons");
  p.exp()._ActiveExperienceType = "Pick[Value]";
  p.actor().setActorValue("Pick", "Currency");
  p.game->step();
  EXPECT_EQ(p.exp()._CurrentExperienceType, "Currency");
}

TEST(Experience, KeptStateComesBackAndBadStateIsSkipped) {
  for (bool bad : {false, true}) {
    Player p({{"Global Value", "Progress"}}, [&](SceneBuilder& s) {
      s.gameAttribute("Progress", Value::map({{"Experience", Value::map({{"Level", bad ? Value("x") : Value(150)}})},
                                              {"EXPPool", Value::map({{"Level", 0}})},
                                              {"Level", Value::map({{"Level", 2}})}}));
    });
    p.game->step();
    EXPECT_EQ(p.level(), bad ? 1 : 2) << bad;
    EXPECT_EQ(packtest::savedDataWarnings(*p.game), bad ? 1u : 0u);
    EXPECT_EQ(runtime::toText(p.game->gameAttribute("Progress").getMap()->get("Level")),
              runtime::toText(Dynamic(p.exp()._CurrentLevelMap)));
  }
}

// ---- the display ----

TEST(Experience, GaugesByTheirPixels) {
  const std::uint32_t border = 0xFF0000, background = 0x282828, fill = 0x00FF00;
  struct Row {
    double percentage;
    int filledRows;  // of the 26 inner rows, from the bottom
  };
  for (const Row row : {Row{50, 13}, Row{0, 0}, Row{-5, 0}, Row{0.5, 1}, Row{100, 26}}) {
    Player p({{"Activate Drawing", true},
              {"Drawing Canvas Dimensions", "40,40"},
              {"Experience Drawings", Value::list({"Vertical Gauge,0,0,10,0,5,Level,1,3,26"})},
              {"Colors Map", Value::map({{"Level", "255,0,0,40,40,40,0,255,0"}})}});
    // At level 1 the experience is the percentage.
    p.set("Level", row.percentage, 1);
    p.game->step();
    auto gauge =
        scripts::pack::pictureOf(p.exp()._StoredDrawingValues->get("ImageVertical Gauge,0,0,10,0,5,Level,1,3,26"));
    ASSERT_TRUE(gauge);
    const int s = static_cast<int>(zorbyne::Engine::SCALE);
    ASSERT_EQ(gauge->width(), 5 * s);
    ASSERT_EQ(gauge->height(), 28 * s);
    EXPECT_EQ(gauge->getPixel(0, 0), border);
    for (int r = 0; r < 26; ++r) {
      const bool filled = r >= 26 - row.filledRows;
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
  const Row rows[] = {{7.0, "3", "007"}, {1234.0, "3", "1234"}, {-5.0, "3", "0-5"}, {12.5, "Round", "13"}};
  for (const Row& row : rows) {
    Player p({{"Activate Drawing", true},
              {"Experience Drawings",
               Value::list({std::string("Attribute,0,0,0,0,0,-,_ReceivedExperience,Experience,-,") + row.format})}});
    p.game->step();
    p.exp()._ReceivedExperience = runtime::toNumber(row.value);
    p.game->step();
    EXPECT_EQ(p.exp()._TexttoDraw, row.shown) << row.shown;
  }
}

TEST(Experience, HudActorsShowTheProgress) {
  auto hud = [](SceneBuilder& s) {
    s.actorType(741).name("Gauge Type").size(8, 8).animations({"Gauge Animation"}).frames(10, 100);
    s.actorType(742).name("Animated Icon Type").size(8, 8).animations({"[Animation]", "0", "1", "2", "3", "4", "5"});
  };
  Player p({{"Enable Display", true},
            {"Active Experience Type", "Icons"},
            {"Required EXP Map", Value::map({{"Level", "Arithmetic,100|0"}, {"Icons", "Fixed,100|0"}})}},
           hud);
  p.game->step();
  // Gauge: from 100 to 200 at 150 with frames 0 to 9 shows round(4.5) = 5.
  p.exp()._EXPRequirementValues->set("Level", runtime::makeArray({0.0, 100.0, 200.0}));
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
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "2", "0", "0"}));
  // "Icons" shows only while it is the current type.
  EXPECT_TRUE(icons[0]->drawsImage());
  p.exp()._ActiveExperienceType = "Level";
  p.game->step();
  EXPECT_FALSE(icons[0]->drawsImage());
  p.exp()._customEvent_KillHUD();
  p.exp()._customEvent_KillHUD();
  EXPECT_EQ(p.exp()._DisplayActorsMap->size(), 0u);
  gamekit::expectNoErrors(*p.game);
}

}  // namespace
