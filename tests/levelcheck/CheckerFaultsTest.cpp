// The level checker's own faults: each fault planted in an edited copy of the shipped
// content, in the timing of a level's tasks, or in its actors as the game stands and
// plays (a body taken away, a hazard that flees, a made piece held still), fails the
// checker, naming the level and the goal; and a search again does not take a goal the
// shipped content had off the record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "TempFolder.h"
#include "levelcheck/Baseline.h"
#include "levelcheck/Exceptions.h"
#include "levelcheck/LevelGoals.h"
#include "levelcheck/LevelRun.h"
#include "levelcheck/StepWatch.h"
#include "runtime/Dynamic.h"
#include "scripts/levels/LevelToolkit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/event/Event.h"

namespace {

using levelcheck::checkLevel;
using levelcheck::EditedContent;
using levelcheck::EditedTasks;
using levelcheck::TaskEdit;
using levelcheck::TaskEditor;
using ::testing::Contains;
using ::testing::HasSubstr;

gen::Json& sceneOf(gen::ContentSources& c, std::int32_t id) {
  for (gen::Json& s : c.scenes)
    if (s.at("id") == id) return s;
  throw std::runtime_error("no scene " + std::to_string(id));
}

// The placed actor of the type at (x, y) becomes of another type.
EditedContent::Edit retype(std::int32_t scene, std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t to) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& a : sceneOf(c, scene).at("actors"))
      if (a.at("type") == type && a.at("x") == x && a.at("y") == y) a["type"] = to;
  };
}

// The placed actors of the type are gone.
EditedContent::Edit remove(std::int32_t scene, std::int32_t type) {
  return [=](gen::ContentSources& c) {
    gen::Json& actors = sceneOf(c, scene).at("actors");
    gen::Json kept = gen::Json::array();
    for (gen::Json& a : actors)
      if (a.at("type") != type) kept.push_back(a);
    actors = kept;
  };
}

// The placed actor of the type at (x, y) moved by (dx, dy).
EditedContent::Edit move(std::int32_t scene, std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t dx,
                         std::int32_t dy) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& a : sceneOf(c, scene).at("actors"))
      if (a.at("type") == type && a.at("x") == x && a.at("y") == y) {
        a["x"] = x + dx;
        a["y"] = y + dy;
      }
  };
}

// An actor type without a body (minimal physics): its actors, Enemies still, pass
// through the hero and cannot hit it.
EditedContent::Edit harmless(std::int32_t type) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& t : c.actors.at("actorTypes"))
      if (t.at("id") == type) t["physicsMode"] = 2;
  };
}

// The tile map's column `col` filled from row `row` down, each cell with the tile on
// its left: a pit in the ground closed.
EditedContent::Edit filled(std::int32_t scene, std::size_t col, std::size_t row) {
  return [=](gen::ContentSources& c) {
    gen::Json& map = sceneOf(c, scene).at("map");
    for (std::size_t r = row; r < map.size(); ++r) {
      std::string line = map[r];
      line[col] = line[col - 1];
      map[r] = line;
    }
  };
}

// The placed actor of the type at (x, y) as the game stands.
levelcheck::Actor* placed(gamekit::Game& game, std::int32_t type, double x, double y) {
  for (levelcheck::Actor* a : game.actorsOfType(type))
    if (a->getX() == x && a->getY() == y) return a;
  throw std::runtime_error("no actor " + std::to_string(type) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ")");
}

// Something done after every game step, from the engine's own per-step listeners: no
// code of the level's.
void everyStep(gamekit::Game& game, std::function<void()> f) {
  game.engine().whenUpdated->add(runtime::makeFunction([f = std::move(f)](const runtime::Args&) {
    f();
    return runtime::Dynamic();
  }));
}

// The placed actor of the type at (x, y) loses its fixtures as the game stands: drawn
// as it was, it touches nothing.
EditedContent::Standing withoutFixtures(std::int32_t type, double x, double y) {
  return [=](gamekit::Game& game) { scripts::stripBody(*placed(game, type, x, y)); };
}

// The placed actor of the type at (x, y) flees: once its step has moved it, `steps`
// game steps after a hero first comes within `within` px of it, it leaves the scene for
// good.
EditedContent::Standing fleeing(std::int32_t type, double x, double y, double within, std::int32_t steps) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* hazard = placed(game, type, x, y);
    const levelcheck::Box home = levelcheck::boxOf(*hazard);
    auto since = std::make_shared<std::int32_t>(-1);
    everyStep(game, [&game, hazard, home, within, steps, since] {
      if (*since >= 0) {
        if (++*since == steps) hazard->setY(-1000);
        return;
      }
      if (levelcheck::boxOf(*hazard) == home) return;
      for (levelcheck::Actor* h : levelcheck::liveActors(game))
        if (levelcheck::isHero(*h) && levelcheck::gap(levelcheck::boxOf(*h), levelcheck::boxOf(*hazard)) < within)
          *since = 0;
    });
  };
}

// The actors of the type that the level makes lose their fixtures the game step they
// are made: they go as they would, drawn, and touch nothing.
EditedContent::Standing madeWithoutFixtures(std::int32_t type) {
  return [=](gamekit::Game& game) {
    std::vector<levelcheck::Actor*> placedOnes;
    for (levelcheck::Actor* a : game.actorsOfType(type)) placedOnes.push_back(a);
    everyStep(game, [&game, type, placedOnes] {
      for (levelcheck::Actor* a : game.actorsOfType(type))
        if (std::find(placedOnes.begin(), placedOnes.end(), a) == placedOnes.end() && levelcheck::hasFixtures(*a))
          scripts::stripBody(*a);
    });
  };
}

// An actor type without its own events script (the hero's holds its hit by enemies).
EditedContent::Edit withoutEvents(std::int32_t type) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& t : c.actors.at("actorTypes"))
      if (t.at("id") == type) t["events"] = false;
  };
}

// The step's tasks put off: those whose delay is `delay` ms, or with none given all
// that the step's own code makes (not those its tasks make).
TaskEditor putOff(std::string step, double times, std::int32_t delay = -1) {
  return [=](const std::string& s, bool byTask, std::int32_t, std::int32_t ms) {
    return TaskEdit{s == step && (delay < 0 ? !byTask : ms == delay) ? times : 1, false};
  };
}

// Of the tasks the step's own code makes, the first `kept` alone do anything.
TaskEditor cutShort(std::string step, std::int32_t kept) {
  return [=](const std::string& s, bool byTask, std::int32_t index, std::int32_t) {
    return TaskEdit{1, s == step && !byTask && index >= kept};
  };
}

const EditedContent::Edit noEdit = [](gen::ContentSources&) {};

struct Fault {
  const char* what;
  std::int32_t scene;
  std::function<EditedContent::Edit()> edit;
  const char* failure;  // a part of one failure's text
  TaskEditor tasks = nullptr;
  EditedContent::Standing standing = nullptr;
};

// The scenery type 824 in place of a step's piece in a level of each world, harmless
// spikes and hazards, a sender gone.
const Fault kFaults[] = {
    {"19's sliding spike as scenery", 19, [] { return retype(19, 609, 240, 128, 824); },
     "level 19: show:trigger_1 changes less than in the shipped content:\n  moves 609 (Enemies): 1 piece in the "
     "shipped content, none now"},
    {"the spikes made harmless", 19, [] { return harmless(609); }, "level 19: no stored route proves show:trigger_1"},
    {"a hero that nothing hits", 19, [] { return withoutEvents(590); },
     "level 19 (seed 1): a hero touched 609 \"Spikes\" (Enemies) at ("},
    {"14's sender deleted", 14, [] { return remove(14, 602); },
     "level 14: the shipped content's goal touch:trigger_1 is gone"},
    {"108's left saw as scenery", 108, [] { return retype(108, 684, 32, 176, 824); },
     "level 108: show:trigger_1 changes less than in the shipped content:\n  moves-again 684 (Enemies): 2 pieces in "
     "the shipped content, 1 piece now\n  moves 684 (Enemies): 2 pieces in the shipped content, 1 piece now"},
    {"162's falling spike as scenery", 162, [] { return retype(162, 609, 320, 150, 824); },
     "level 162: show:trigger_1 changes less than in the shipped content:\n  moves 609 (Enemies): 1 piece in the "
     "shipped content, none now"},
    {"215's sliding floor as scenery", 215, [] { return retype(215, 600, 120, 40, 824); },
     "level 215: show:trigger_1 changes less than in the shipped content:\n  moves 600 (Terrain): 1 piece in the "
     "shipped content, none now"},
    // Hazards whose harm only a death route shows: one that stands where a warp drops
    // the hero (its step's hazard that slides is out of reach: the level's kills go),
    // and one that bursts off the hero as it hits.
    {"68's sounding hazards made harmless", 68, [] { return harmless(619); },
     "level 68: no hero dies touching an Enemies actor like the one that killed a hero on the shipped content's "
     "routes (killed:619@8,c1,p0)"},
    {"149's falling hazard made harmless", 149, [] { return harmless(863); },
     "level 149: no stored route proves show:trigger_1"},
    // A spike no route reaches, made scenery, fails all the same; a saw that just
    // misses the hero, made harmless (without a body), no longer comes near it.
    {"36's unreached spike as scenery", 36, [] { return retype(36, 609, 320, 0, 824); },
     "level 36: show:trigger_3 changes less than in the shipped content:"},
    {"234's saw that just misses the hero made harmless", 234, [] { return harmless(684); },
     "level 234: no stored route proves show:trigger_2; the step's pieces:\n  684 \"Saw\" (Enemies) at (32, 144), "
     "moves in step 573: on the view, but it never came near a hero"},
    {"the spikes that kill in 19 made harmless", 19, [] { return harmless(609); },
     "level 19: no hero dies touching an Enemies actor like the one that killed a hero on the shipped content's "
     "routes (killed:609@8,c1,p0)"},
    // Traps that still move on the view but can no longer reach the hero: one spike of
    // 28's row lifted out of the hero's reach, 25's wave rising behind the hero ten
    // times later, the second run of 94's saws (along the floor, after they come down)
    // put off tenfold, and 29's floor that slides 32 px from under the hero sliding 1 px.
    {"28's spike lifted 150 px", 28, [] { return move(28, 609, 208, 148, 0, -150); },
     "level 28: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (208, -2)"},
    {"25's wave rising ten times later", 25, [] { return noEdit; }, "level 25: no stored route proves show:trigger_1",
     putOff("trigger_1", 10)},
    {"94's second run put off tenfold", 94, [] { return noEdit; },
     "level 94: show:trigger_4 changes less than in the shipped content:\n  moves-again 684 (Enemies): 1 piece in the "
     "shipped content, none now",
     putOff("trigger_4", 10, 2000)},
    {"29's floor sliding 1 px", 29, [] { return noEdit; },
     "level 29: no stored route proves show:trigger_1; the step's pieces:\n  645 \"Fake Floor 2\" at (160, 144)",
     cutShort("trigger_1", 1)},
    // Pieces a player finds harmless: one of 115's hopping pair of spikes without its
    // fixtures (drawn beside the one that kills, as like it as a piece can look), which
    // the hero walks through; a spike of 28's second wave leaving the scene 0.05 s after
    // a hero comes within 10 px of it, before the hero comes to where it was; 176's floor
    // shrinking away over a pit filled in; 38's sliding floor, made by its step, without
    // fixtures; one spike of 25's rising row lifted 150 px to the top of the view; and
    // the bombs' run right in 157, which comes a second after they land, put off tenfold.
    {"one of 115's pair of spikes without fixtures", 115, [] { return noEdit; },
     "level 115: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (224, 160)",
     nullptr, withoutFixtures(609, 224, 160)},
    {"the hero walking through 115's spike without fixtures", 115, [] { return noEdit; },
     "level 115 (seed 1): a hero touched 609 \"Spikes\" (Enemies) at (224, ", nullptr, withoutFixtures(609, 224, 160)},
    {"a spike of 28's second wave fleeing the hero", 28, [] { return noEdit; },
     "level 28: no stored route proves show:trigger_2; the step's pieces:\n  609 \"Spikes\" (Enemies) at (240, 148)",
     nullptr, fleeing(609, 240, 148, 10, 5)},
    {"176's shrinking floor over a filled pit", 176, [] { return filled(176, 13, 12); },
     "level 176: no stored route proves show:trigger_1; the step's pieces:\n  600 \"Fake Floor\" at (208, 192)"},
    {"38's made floor without fixtures", 38, [] { return noEdit; },
     "level 38: no stored route proves show:trigger_2; the step's pieces:\n  600 \"Fake Floor\" at (160, 192), creates",
     nullptr, madeWithoutFixtures(600)},
    {"one spike of 25's rising row lifted 150 px", 25, [] { return move(25, 609, 160, 148, 0, -150); },
     "level 25: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (160, -2)"},
    {"157's bombs running right ten times later", 157, [] { return noEdit; },
     "level 157: show:trigger_1 changes less than in the shipped content:\n  moves-again 863 (Enemies): 2 pieces in "
     "the shipped content, none now",
     putOff("trigger_1", 10, 4000)},
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class CheckerFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckerFaults, FailTheLevelNamingTheGoal) {
  const Fault& f = GetParam();
  EXPECT_THAT(checkLevel(f.scene), ::testing::IsEmpty()) << "the shipped level " << f.scene << " fails already";
  const EditedContent edited(f.edit(), f.standing);
  const EditedTasks tasks(f.tasks);
  EXPECT_THAT(checkLevel(f.scene), Contains(HasSubstr(f.failure))) << f.what;
}

INSTANTIATE_TEST_SUITE_P(Planted, CheckerFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
});

// A search again that no longer meets a goal leaves it on the record.
TEST(CheckerRecord, ASearchAgainKeepsWhatTheShippedContentHad) {
  levelcheck::Baseline shipped, searched;
  shipped[14]["touch:trigger_1"] = {};
  shipped[14]["show:trigger_1"] = {{"moves:600@1", 1}};
  searched[14]["door"] = {};
  searched[14]["show:trigger_1"] = {{"moves:600@1", 1}, {"shows:645@1", 2}};
  levelcheck::mergeBaseline(shipped, searched);
  const levelcheck::Baseline want = {
      {14, {{"door", {}}, {"show:trigger_1", {{"moves:600@1", 1}, {"shows:645@1", 2}}}, {"touch:trigger_1", {}}}}};
  EXPECT_EQ(shipped, want);
}

// What a step lacks against the record: fewer pieces of a kind, a kind gone; a
// spawner's kinds need one piece.
TEST(CheckerRecord, AShortfallNamesEachKindLacking) {
  const levelcheck::Kinds then = {{"moves:609@8", 2}, {"creates:684@8", 5}, {"shake", 1}};
  EXPECT_THAT(levelcheck::shortfall(then, {{"moves:609@8", 2}, {"creates:684@8", 1}, {"shake", 1}}),
              ::testing::IsEmpty());
  EXPECT_EQ(levelcheck::shortfall(then, {{"moves:609@2", 2}, {"creates:684@8", 1}}),
            (std::vector<std::string>{"moves 609 (Enemies): 2 pieces in the shipped content, none now",
                                      "shake: changed in the shipped content, not now"}));
}

// An exception names a goal, or a piece of a step by its type and where the step first
// changed it; a line without a why, or with half a piece, does not read.
TEST(CheckerRecord, AnExceptionNamesAGoalOrAPieceWithItsWhy) {
  const testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path / "exceptions.txt";
  std::ofstream(file)
      << "# a comment\n14 touch:trigger_1 : the sender went\n146 show:trigger_4 684 55 240 : out of reach\n"
         "146 show:trigger_4 684 55 : half a piece\n19 door\n";
  std::vector<std::string> errors;
  const std::vector<levelcheck::Exception> read = levelcheck::readExceptions(file, &errors);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_FALSE(read[0].piece);
  EXPECT_EQ(read[0].why, "the sender went");
  levelcheck::Piece saw;
  saw.type = 684;
  saw.box = {55.3, 239.8, 16, 16};
  EXPECT_TRUE(read[1].names(saw));
  saw.box.x = 56;
  EXPECT_FALSE(read[1].names(saw));
  // Of the pieces a step creates, every copy of the type.
  saw.effects = levelcheck::CREATES;
  EXPECT_TRUE(read[1].names(saw));
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
