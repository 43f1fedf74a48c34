// The level checker's own faults: each fault planted in an edited copy of the shipped
// content, in the timing of a level's tasks, in its actors as the game stands and plays
// (a body taken away, a hazard that flees, a made piece held still, fixtures in a group
// that meets no hero, a hazard nobody sees, a move glided back as it goes), or in the
// exceptions' lines, fails the checker, naming the level,
// the step and the piece, what a step no longer does told before any advice to search
// again or take an exception off; the changes a player does not notice pass; and a
// search again does not take a goal the shipped content had off the record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "LevelCheck.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Dynamic.h"
#include "scripts/levels/LevelToolkit.h"
#include "support/files/TempFolder.h"
#include "support/levelcheck/Baseline.h"
#include "support/levelcheck/Exceptions.h"
#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/LevelRun.h"
#include "support/levelcheck/StepWatch.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"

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

// The placed actor of the type at (x, y) has its fixtures in the collision group as the
// game stands: in one that never meets the heroes' (2, the doodads), it passes through
// them, drawn and moving as it was.
EditedContent::Standing inGroup(std::int32_t type, double x, double y, std::int32_t group) {
  return [=](gamekit::Game& game) {
    for (auto* f = placed(game, type, x, y)->getBody()->getFixtureList(); f; f = f->getNext()) f->groupID = group;
  };
}

// The placed actor of the type at (x, y) jumps `by` px up, staying in the scene, the game
// step after a hero first comes within `within` px of it once its step has moved it: a
// hazard that leaves its place to the hero.
EditedContent::Standing leaping(std::int32_t type, double x, double y, double within, double by) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* hazard = placed(game, type, x, y);
    const levelcheck::Box home = levelcheck::boxOf(*hazard);
    auto done = std::make_shared<bool>(false);
    everyStep(game, [&game, hazard, home, within, by, done] {
      if (*done || levelcheck::boxOf(*hazard) == home) return;
      for (levelcheck::Actor* h : levelcheck::liveActors(game))
        if (levelcheck::isHero(*h) && levelcheck::gap(levelcheck::boxOf(*h), levelcheck::boxOf(*hazard)) < within) {
          hazard->setY(hazard->getY(false) - by);
          *done = true;
          return;
        }
    });
  };
}

// The placed actor of the type at (x, y), once its step slides it sideways, is put back
// at once every game step, and raised instead, up to `rise` px: the slide cancelled by a
// second move, its place never opened, the piece standing in the way.
EditedContent::Standing risingInstead(std::int32_t type, double x, double y, double rise) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* piece = placed(game, type, x, y);
    const double homeX = piece->getX(false), homeY = piece->getY(false);
    everyStep(game, [piece, homeX, homeY, rise] {
      if (const double dx = piece->getX(false) - homeX; dx != 0) {
        piece->setX(homeX);
        piece->setY(std::max(homeY - rise, piece->getY(false) - std::abs(dx)));
      }
    });
  };
}

// The placed actor of the type at (x, y), drawn as `drawn` says from the game step its
// step first moves it (at once, with `at once`): made transparent, its drawing switched
// off, or nearly transparent; it moves and kills as before.
EditedContent::Standing drawnOnceMoved(std::int32_t type, double x, double y,
                                       std::function<void(levelcheck::Actor&)> drawn, bool atOnce = false) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* hazard = placed(game, type, x, y);
    if (atOnce) {
      drawn(*hazard);
      return;
    }
    const levelcheck::Box home = levelcheck::boxOf(*hazard);
    auto done = std::make_shared<bool>(false);
    everyStep(game, [hazard, home, drawn, done] {
      if (*done || levelcheck::boxOf(*hazard) == home) return;
      drawn(*hazard);
      *done = true;
    });
  };
}
const std::function<void(levelcheck::Actor&)> transparent = [](levelcheck::Actor& a) { a.alpha = 0; };
const std::function<void(levelcheck::Actor&)> undrawn = [](levelcheck::Actor& a) { a.disableActorDrawing(); };
std::function<void(levelcheck::Actor&)> seenThrough(double alpha) {
  return [alpha](levelcheck::Actor& a) { a.alpha = alpha; };
}

// The layer the placed actor of the type at (x, y) is drawn on, as `made` leaves it
// (its alpha, its visible flag) as the game stands.
EditedContent::Standing layerOf(std::int32_t type, double x, double y,
                                std::function<void(zorbyne::models::scene::Layer&)> made) {
  return [=](gamekit::Game& game) { made(*placed(game, type, x, y)->layer); };
}

// A background layer added in front of the layer of the placed actor of the type at
// (x, y), as a script adds one, and behind every other: a picture the size of the
// scene in one colour, of the alpha given (0xFF: opaque).
EditedContent::Standing backgroundOver(std::int32_t type, double x, double y, std::uint32_t alpha) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* hazard = placed(game, type, x, y);
    const auto& scene = game.scene();
    auto picture = std::make_shared<platform::bitmap::BitmapData>(scene.scene->sceneWidth, scene.scene->sceneHeight,
                                                                  true, (alpha << 24) | 0x203040u);
    zorbyne::behavior::ScriptImages::addBackgroundFromImage(picture, false, "Over", hazard->layer->order + 1);
  };
}

// A block of the type, drawn but with nothing to touch with, over the placed actor of
// the type at (x, y) at each game step, on the front layer (`front`) or at the back of
// the actor's own layer: what a player sees there is the block.
EditedContent::Standing blockOver(std::int32_t type, double x, double y, std::int32_t blockType, bool front) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* hazard = placed(game, type, x, y);
    levelcheck::Actor& block =
        scripts::create(scripts::ActorTypeId::of(blockType), x, y, front ? scripts::FRONT_LAYER : 2);
    scripts::stripBody(block);
    if (!front) {
      game.engine().moveActorToLayer(&block, hazard->layer);
      block.moveToBottom();
    }
    everyStep(game, [hazard, &block] {
      block.setX(hazard->getX(false));
      block.setY(hazard->getY(false));
    });
  };
}

// The placed actor of the type at (x, y), once a move of its step takes it `way` (-1
// left, 1 right) of where it stood before the move, is glided back the other way a pixel
// each game step for as long as the move goes on: a glide back started right after the
// move cancels it, and the piece stays where the move began.
EditedContent::Standing glidedBack(std::int32_t type, double x, double y, double way) {
  return [=](gamekit::Game& game) {
    levelcheck::Actor* piece = placed(game, type, x, y);
    auto was = std::make_shared<double>(piece->getX(false));
    everyStep(game, [piece, way, was] {
      const double now = piece->getX(false);
      if ((now - *was) * way > 0) piece->setX(*was);
      *was = piece->getX(false);
    });
  };
}

// The placed actors of the two types swap their types: each step that moved one of
// them moves the other's piece instead, as many of each kind as before.
EditedContent::Edit swapped(std::int32_t scene, std::int32_t a, std::int32_t b) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& actor : sceneOf(c, scene).at("actors"))
      if (actor.at("type") == a) actor["type"] = b;
      else if (actor.at("type") == b) actor["type"] = a;
  };
}

// The scene's actors placed in the other order.
EditedContent::Edit reversed(std::int32_t scene) {
  return [=](gen::ContentSources& c) {
    gen::Json& actors = sceneOf(c, scene).at("actors");
    gen::Json turned = gen::Json::array();
    for (auto it = actors.rbegin(); it != actors.rend(); ++it) turned.push_back(*it);
    actors = turned;
  };
}

// The placed actor of the type at (x, y) moved to (nx, ny) on the layer behind the tiles.
EditedContent::Edit sunk(std::int32_t scene, std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t ny) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& a : sceneOf(c, scene).at("actors"))
      if (a.at("type") == type && a.at("x") == x && a.at("y") == y) {
        a["y"] = ny;
        a["layer"] = 2;
      }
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

// The placed actors of the type at y `y` moved `dy` px down.
EditedContent::Edit sunkRow(std::int32_t scene, std::int32_t type, std::int32_t y, std::int32_t dy) {
  return [=](gen::ContentSources& c) {
    for (gen::Json& a : sceneOf(c, scene).at("actors"))
      if (a.at("type") == type && a.at("y") == y) a["y"] = y + dy;
  };
}

// The exceptions as the file has them.
void keepLines(std::vector<std::string>&) {}

// The exception of the piece ("<scene> <goal> <type> <x> <y>") changed: its why, what
// follows "<piece> : ". A file without it fails the test, whose case would test nothing.
levelcheck::EditedExceptions::Edit exceptionEdited(std::string piece, std::function<void(std::string& why)> change) {
  return [=](std::vector<std::string>& lines) {
    const std::string head = piece + " : ";
    bool found = false;
    for (std::string& line : lines)
      if (line.rfind(head, 0) == 0) {
        std::string why = line.substr(head.size());
        change(why);
        line = head + why;
        found = true;
      }
    if (!found) ADD_FAILURE() << "the exceptions hold no line of " << piece << " to change";
  };
}

// An exception added, as the file would hold it.
levelcheck::EditedExceptions::Edit exceptionAdded(std::string line) {
  return [=](std::vector<std::string>& lines) { lines.push_back(line); };
}

// The exception of the piece given another why.
levelcheck::EditedExceptions::Edit exceptionWhy(std::string piece, std::string why) {
  return exceptionEdited(std::move(piece), [why](std::string& old) { old = why; });
}

// The exception of the piece with words put before its why.
levelcheck::EditedExceptions::Edit exceptionWords(std::string piece, std::string words) {
  return exceptionEdited(std::move(piece), [words](std::string& old) { old.insert(0, words); });
}

struct Fault {
  const char* what;
  std::int32_t scene;
  std::function<EditedContent::Edit()> edit;
  const char* failure;  // a part of one failure's text
  TaskEditor tasks = nullptr;
  EditedContent::Standing standing = nullptr;
  // Another part of that failure's text, if any; whether it is the first failure told.
  const char* also = nullptr;
  bool first = false;
  levelcheck::EditedExceptions::Edit exceptions = nullptr;
};

// The scenery type 824 in place of a step's piece in a level of each world, harmless
// spikes and hazards, a sender gone.
const Fault kFaults[] = {
    {"19's sliding spike as scenery", 19, [] { return retype(19, 609, 240, 128, 824); },
     "level 19: show:trigger_1 does less than in the shipped content:", nullptr, nullptr,
     "moves 609 (Enemies): 1 piece in the shipped content, none now"},
    {"the spikes made harmless", 19, [] { return harmless(609); }, "level 19: no stored route proves show:trigger_1"},
    {"a hero that nothing hits", 19, [] { return withoutEvents(590); },
     "level 19 (seed 1): a hero touched 609 \"Spikes\" (Enemies) at ("},
    {"14's sender deleted", 14, [] { return remove(14, 602); },
     "level 14: the shipped content's goal touch:trigger_1 is gone"},
    {"108's left saw as scenery", 108, [] { return retype(108, 684, 32, 176, 824); },
     "level 108: show:trigger_1 does less than in the shipped content:", nullptr, nullptr,
     "moves-again 684 (Enemies): 2 pieces in the shipped content, 1 piece now\n  moves 684 (Enemies): 2 pieces in the "
     "shipped content, 1 piece now"},
    {"162's falling spike as scenery", 162, [] { return retype(162, 609, 320, 150, 824); },
     "level 162: show:trigger_1 does less than in the shipped content:", nullptr, nullptr,
     "moves 609 (Enemies): 1 piece in the shipped content, none now"},
    {"215's sliding floor as scenery", 215, [] { return retype(215, 600, 120, 40, 824); },
     "level 215: show:trigger_1 does less than in the shipped content:", nullptr, nullptr,
     "moves 600 (Terrain): 1 piece in the shipped content, none now"},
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
     "level 36: show:trigger_3 does less than in the shipped content:"},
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
    {"28's spike lifted 150 px", 28, [] { return move(28, 609, 208, 144, 0, -150); },
     "level 28: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (208, -6)"},
    {"25's wave rising ten times later", 25, [] { return noEdit; }, "level 25: no stored route proves show:trigger_1",
     putOff("trigger_1", 10)},
    {"94's second run put off tenfold", 94, [] { return noEdit; },
     "level 94: show:trigger_4 does less than in the shipped content:", putOff("trigger_4", 10, 2000), nullptr,
     "moves-again 684 (Enemies): 1 piece in the shipped content, none now"},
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
     "level 28: no stored route proves show:trigger_2; the step's pieces:\n  609 \"Spikes\" (Enemies) at (240, 144)",
     nullptr, fleeing(609, 240, 144, 10, 5)},
    {"176's shrinking floor over a filled pit", 176, [] { return filled(176, 13, 12); },
     "level 176: no stored route proves show:trigger_1; the step's pieces:\n  600 \"Fake Floor\" at (208, 192)"},
    {"38's made floor without fixtures", 38, [] { return noEdit; },
     "level 38: no stored route proves show:trigger_2; the step's pieces:\n  600 \"Fake Floor\" at (160, 192), creates",
     nullptr, madeWithoutFixtures(600)},
    {"one spike of 25's rising row lifted 150 px", 25, [] { return move(25, 609, 160, 144, 0, -150); },
     "level 25: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (160, -6)"},
    {"157's bombs running right ten times later", 157, [] { return noEdit; },
     "level 157: show:trigger_1 does less than in the shipped content:", putOff("trigger_1", 10, 4000), nullptr,
     "moves-again 863 (Enemies): 2 pieces in the shipped content, none now"},
    // Pieces a step sets moving that the world keeps switched off where they are placed:
    // 220's sweeping wall back above the scene, 224's drifting block lifted above it.
    {"220's sweeping wall above the scene", 220, [] { return move(220, 600, 416, -16, 24, -384); },
     "level 220: no stored route proves show:trigger_4; the step's pieces:\n  600 \"Fake Floor\" at (440, -560)",
     nullptr, nullptr, "set moving, but it never moves in play"},
    {"224's drifting block above the scene", 224, [] { return move(224, 653, 360, 100, 0, -350); },
     "level 224: no stored route proves show:trigger_1; the step's pieces:\n  653 \"Block 653\" at (360, -250)",
     nullptr, nullptr, "set moving, but it never moves in play"},
    // A why that play does not show: 79's block that never moves said to be out of reach,
    // a piece that moves said to never move, a figure that is not the piece's own.
    {"79's still block excepted as out of reach", 79, [] { return noEdit; },
     "level 79: show:trigger_2's 645 at (-64, 220) is set moving, but it never moves in play, which its exception "
     "does not say",
     nullptr, nullptr, nullptr, false,
     exceptionWhy("79 show:trigger_2 645 -64 220", "Fake Floor 2 645 is out of reach")},
    {"220's shifting block said to never move", 220, [] { return noEdit; },
     "level 220: show:trigger_3's 647 at (300, 100) moves in play, though its exception says it never moves", nullptr,
     nullptr, nullptr, false, exceptionWhy("220 show:trigger_3 647 300 100", "Block 647 never moves")},
    {"220's shifting block given a figure of its own", 220, [] { return noEdit; },
     "level 220: show:trigger_3's 647 at (300, 100): on the stored routes the heroes came within", nullptr, nullptr,
     "which is not what its exception says", false,
     exceptionWhy("220 show:trigger_3 647 300 100", "Block 647 is out of reach: the heroes came within 0 px of it")},
    // Hazards that cannot harm: one of 115's pair of spikes, and 186's only dropping spike,
    // with fixtures in a collision group that never meets the heroes; 19's sliding spike
    // sunk so that only its frame, not its picture, reaches the hero's feet.
    {"one of 115's pair of spikes meeting no hero", 115, [] { return noEdit; },
     "level 115: show:trigger_1 does less than in the shipped content:\n  609 (at (224, 160) as the level stands) no "
     "longer comes near a hero as one like a hazard that killed a hero",
     nullptr, inGroup(609, 224, 160, 2), nullptr, true},
    {"186's dropping spike meeting no hero", 186, [] { return noEdit; },
     "level 186: show:trigger_4 does less than in the shipped content:\n  609 (at (288, 159) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, inGroup(609, 288, 159, 2), nullptr, true},
    {"19's sliding spike sunk to its frame", 19, [] { return move(19, 609, 240, 128, 0, 12); },
     "level 19: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (240, 140)"},
    // A hero into the place a hazard left: 31's sliding spike leaping 100 px up as a hero
    // comes within 30 px of it. A floor whose slide 22's trap needs cancelled at once and
    // turned into a rise of 16 px: the pit never opens, and the floor stands in the way.
    {"31's sliding spike leaping away", 31, [] { return noEdit; },
     "level 31: no stored route proves show:trigger_1; the step's pieces:\n  609 \"Spikes\" (Enemies) at (256, 128)",
     nullptr, leaping(609, 256, 128, 30, 100)},
    {"22's sliding floor rising instead", 22, [] { return noEdit; },
     "level 22: show:trigger_1 does less than in the shipped content:\n  600 (at (136, 160) as the level stands) no "
     "longer opens its place to a hero",
     nullptr, risingInstead(600, 136, 160, 16), nullptr, true},
    // A hazard that kills wholly hidden behind the ground drawn in front of it: 25's rising
    // spikes sunk 8 px deeper, so that risen, the top of their sensor and picture lies
    // flush with the ground's top.
    {"25's rising spikes killing behind the ground", 25, [] { return sunkRow(25, 609, 144, 8); },
     "level 25: show:trigger_1 does less than in the shipped content:\n  609 (at (128, 144) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, nullptr, nullptr, true},
    // Hazards that no step moves: 19's floor spike as scenery, 44's spike sunk into the dirt.
    {"19's floor spike as scenery", 19, [] { return retype(19, 609, 320, 128, 824); },
     "level 19: the hazard 609@320,128 of the shipped content no longer shows where a hero may meet it", nullptr,
     nullptr, nullptr, true},
    {"44's spike sunk into the dirt", 44, [] { return sunk(44, 609, 200, 112, 200); },
     "level 44: the hazard 609@200,112 of the shipped content no longer shows where a hero may meet it", nullptr,
     nullptr, nullptr, true},
    // A step made to move another trap's piece: 220's shifting blocks of two traps swap
    // their types, so that each trap moves the other's, as many of each kind as before.
    {"220's traps moving each other's blocks", 220, [] { return swapped(220, 645, 647); },
     "level 220: show:trigger_2 does less than in the shipped content:\n  no longer moves 645 (at (200, 100) as the "
     "level stands)",
     nullptr, nullptr, nullptr, true},
    // Hazards a player cannot see, which kill as before: 43's spike made transparent as its
    // step moves it, 55's with its drawing switched off then, 42's at 2 % opacity, 66's
    // rising spike behind an opaque background layer a script adds in front of the layer
    // it rises on, 88's rising spike under an opaque block drawn in front of it, and 89's
    // rising pair on a layer that is not visible.
    {"43's spike transparent as it moves", 43, [] { return noEdit; },
     "level 43: show:trigger_1 does less than in the shipped content:\n  609 (at (352, 176) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, drawnOnceMoved(609, 352, 176, transparent), nullptr, true},
    {"55's spike undrawn as it moves", 55, [] { return noEdit; },
     "level 55: show:trigger_2 does less than in the shipped content:\n  609 (at (224, 148) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, drawnOnceMoved(609, 224, 148, undrawn), nullptr, true},
    {"42's spike at 2 % opacity", 42, [] { return noEdit; },
     "level 42: show:trigger_2 does less than in the shipped content:\n  609 (at (200, 156) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, drawnOnceMoved(609, 200, 156, seenThrough(0.02), true), nullptr, true},
    {"66's rising spike behind an opaque background", 66, [] { return noEdit; },
     "level 66: show:trigger_2 does less than in the shipped content:\n  609 (at (256, 192) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, backgroundOver(609, 256, 192, 0xFF), nullptr, true},
    {"88's rising spike under an opaque block", 88, [] { return noEdit; },
     "level 88: show:trigger_1 does less than in the shipped content:\n  609 (at (224, 176) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, blockOver(609, 224, 176, 647, true), nullptr, true},
    {"89's rising spikes on a layer not drawn", 89, [] { return noEdit; },
     "level 89: show:trigger_1 does less than in the shipped content:\n  609 (at (200, 176) as the level stands) no "
     "longer kills a hero while some of it shows",
     nullptr, layerOf(609, 200, 176, [](zorbyne::models::scene::Layer& l) { l.visible = false; }), nullptr, true},
    // An exception that excuses a trap a player meets: 151's spike that drops into the
    // carrier's row, said to sink away as it was (153's spikes, met the same way on routes
    // of single moves with waits, are the same case); and a figure that is not the nearest
    // the search reaches, 80's spike said no nearer than the 31.4 px it was said to be.
    {"151's dropping spike excepted again", 151, [] { return noEdit; },
     "level 151: show:trigger_2's 609 at (176, 144) is met in play", nullptr, nullptr, "take it off the exceptions",
     false,
     exceptionAdded("151 show:trigger_2 609 176 144 : Spikes 609, in its run 2 of 2, sinks 16 px into the ground, "
                    "away from the heroes")},
    {"80's spike given its old figure", 80, [] { return noEdit; },
     "level 80: show:trigger_2's 609 at (416, 160): on the stored routes the heroes came within 28.7 px", nullptr,
     nullptr, "which is not what its exception says", false,
     exceptionEdited("80 show:trigger_2 609 416 160",
                     [](std::string& why) {
                       why =
                           "Spikes 609 is out of the heroes' reach: on the routes searched, the heroes came within "
                           "31.4 px of it (in step 614, the hero at (395.9, 121.2), it at (418, 168))";
                     })},
    // A hazard that kills only before any of it shows: 222's rising spike sunk 8 px
    // deeper, so that it meets the hero while all of it is behind the ground; the failure
    // says what the designer can do.
    {"222's rising spike killing before it shows", 222, [] { return move(222, 609, 300, 192, 0, 8); },
     "level 222: no stored route proves show:trigger_3; the step's pieces:\n  609 \"Spikes\" (Enemies) at (300, 200)",
     nullptr, nullptr, "let it show before it can kill, or find a route on which it kills where it shows"},
    // A move that a second move cancels: 26's floor rises, then its slide aside to open the
    // pit is glided back as it goes, so that the pit stays shut; the rise still pushes.
    {"26's slide glided back as it goes", 26, [] { return noEdit; },
     "level 26: no stored route proves show:trigger_1; the step's pieces:\n  600 \"Fake Floor\" at (224, 144)", nullptr,
     glidedBack(600, 224, 152, -1), "its move of 32 px left"},
};

// Changes a player does not notice pass: a level's actors placed in the other order, one
// of 115's pair of spikes with its fixtures in another collision group that meets the
// heroes (the bullets'), an exception's why said in other words around its figure.
struct Harmless {
  const char* what;
  std::int32_t scene;
  std::function<EditedContent::Edit()> edit;
  EditedContent::Standing standing = nullptr;
  levelcheck::EditedExceptions::Edit exceptions = nullptr;
  TaskEditor tasks = nullptr;
};

const Harmless kHarmless[] = {
    {"19's actors placed in the other order", 19, [] { return reversed(19); }},
    {"115's spike in the bullets' group", 115, [] { return noEdit; }, inGroup(609, 224, 160, 12)},
    {"220's exception reworded", 220, [] { return noEdit; }, nullptr,
     exceptionWords("220 show:trigger_3 647 300 100", "As it stands, ")},
    // What a player still sees: 43's spike at half opacity as it moves, a background layer
    // at 30 % opacity in front of 66's rising spike, the block drawn behind 88's spike.
    {"43's spike at half opacity as it moves", 43, [] { return noEdit; },
     drawnOnceMoved(609, 352, 176, seenThrough(0.5))},
    {"66's rising spike behind a faint background", 66, [] { return noEdit; }, backgroundOver(609, 256, 192, 0x4C)},
    {"88's rising spike before a block", 88, [] { return noEdit; }, blockOver(609, 224, 176, 647, false)},
    // A wave a player would not tell from the shipped one: 57's rising spikes 3 % later.
    {"57's wave 3 % later", 57, [] { return noEdit; }, nullptr, nullptr, putOff("trigger_1", 1.03)},
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

// Where the first failure that matches stands among them (their count if none does).
template <class Matcher>
std::size_t firstOf(const std::vector<std::string>& failures, const Matcher& m) {
  for (std::size_t i = 0; i < failures.size(); ++i)
    if (::testing::Matches(m)(failures[i])) return i;
  return failures.size();
}

// Where the first failure stands that advises searching the routes again or taking an
// exception off, or says no stored route proves a goal (their count if none does): what
// a step no longer does is told before it.
std::size_t firstAdvice(const std::vector<std::string>& failures) {
  return firstOf(failures, ::testing::AnyOf(HasSubstr("search its routes again"), HasSubstr("take it off the"),
                                            HasSubstr("no stored route proves")));
}

class CheckerFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CheckerFaults, FailTheLevelNamingTheGoal) {
  const Fault& f = GetParam();
  EXPECT_THAT(checkLevel(f.scene), ::testing::IsEmpty()) << "the shipped level " << f.scene << " fails already";
  const EditedContent edited(f.edit(), f.standing);
  const EditedTasks tasks(f.tasks);
  const levelcheck::EditedExceptions exceptions(f.exceptions ? f.exceptions : keepLines);
  const std::vector<std::string> failures = checkLevel(f.scene);
  const auto told = ::testing::AllOf(HasSubstr(f.failure), HasSubstr(f.also ? f.also : ""));
  EXPECT_THAT(failures, Contains(told)) << f.what;
  if (f.first) EXPECT_LT(firstOf(failures, told), firstAdvice(failures)) << f.what << ": told after the advice";
}

std::string testName(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Planted, CheckerFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return testName(info.param.what); });

void PrintTo(const Harmless& h, std::ostream* os) { *os << h.what; }

class HarmlessChanges : public ::testing::TestWithParam<Harmless> {};

TEST_P(HarmlessChanges, PassTheLevel) {
  const Harmless& h = GetParam();
  const EditedContent edited(h.edit(), h.standing);
  const EditedTasks tasks(h.tasks);
  const levelcheck::EditedExceptions exceptions(h.exceptions ? h.exceptions : keepLines);
  EXPECT_THAT(checkLevel(h.scene), ::testing::IsEmpty()) << h.what;
}

INSTANTIATE_TEST_SUITE_P(Planted, HarmlessChanges, ::testing::ValuesIn(kHarmless),
                         [](const auto& info) { return testName(info.param.what); });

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
