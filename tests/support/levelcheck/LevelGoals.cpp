#include "support/levelcheck/LevelGoals.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Sources.h"
#include "scripts/objects/TriggerZones.h"
#include "scripts/support/Ids.h"
#include "support/levelcheck/LevelRun.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace levelcheck {

namespace {

// The hubs and the menu and flow scenes among the level ids.
const std::set<std::int32_t> kFlowScenes = {49, 54, 61, 101, 102, 103, 104, 107, 114, 125, 174, 205, 241, 248};

bool hasDoor(gamekit::Game& game) {
  for (std::int32_t type : {scripts::EXIT_DOOR, scripts::DOOR_TO_PART_2, scripts::DOOR_TO_PART_3})
    if (!game.actorsOfType(type).empty()) return true;
  return false;
}

// Senders a level makes on a condition of play that no message raises, so that sending
// the messages does not bring them about.
struct MadeInPlay {
  std::int32_t scene;
  const char* message;
};
constexpr MadeInPlay kMadeInPlay[] = {
    {129, "trigger_2"},  // once the push block reaches x 352
};

// The files of the edited content, and what is done to its games, while an
// EditedContent lives.
gamekit::Game::Files gEdited;
EditedContent::Standing gStanding;

// The edited copy's scene of that id.
const gen::Json& sceneOf(const gen::ContentSources& c, std::int32_t id) {
  return *std::find_if(c.scenes.begin(), c.scenes.end(), [&](const gen::Json& s) { return s.at("id") == id; });
}

}  // namespace

std::unique_ptr<gamekit::Game> levelGame(std::int32_t scene, const gamekit::Options& options) {
  auto game = gamekit::Game::shipped(scene, options, gEdited);
  if (gStanding) gStanding(*game);
  return game;
}

EditedContent::EditedContent(const Edit& edit, Standing standing) {
  gStanding = std::move(standing);
  const gen::ContentSources shipped = gen::readSources(std::string(SKV_SOURCE_DIR) + "/content");
  gen::ContentSources edited = shipped;
  edit(edited);
  const gen::Descriptions d = gen::describe(edited);
  using zorbyne::io::vrk::RecordJson;
  gEdited.clear();
  gEdited.emplace_back("assets/data/game.vrk", RecordJson::compile(d.game));
  gEdited.emplace_back("assets/data/scenes.vrk", RecordJson::compile(d.scenes));
  gEdited.emplace_back("assets/data/resources.vrk", RecordJson::compile(d.resources));
  gEdited.emplace_back("assets/data/behaviors.vrk", RecordJson::compile(d.behaviors));
  // The scene files of the scenes the edit changed.
  for (const auto& s : d.sceneFiles) {
    const gen::Json& now = sceneOf(edited, s.id);
    if (std::any_of(shipped.scenes.begin(), shipped.scenes.end(), [&](const gen::Json& j) { return j == now; }))
      continue;
    const std::string stem = "assets/data/scene-" + std::to_string(s.id);
    gEdited.emplace_back(stem + ".vrk", RecordJson::compile(s.record));
    gEdited.emplace_back(stem + ".scn", zorbyne::io::vrk::ScnWriter::compile(s.stream));
  }
}

EditedContent::~EditedContent() {
  gEdited.clear();
  gStanding = nullptr;
}

bool isFlowScene(std::int32_t scene) { return kFlowScenes.count(scene) > 0; }

std::vector<std::int32_t> shippedLevels() {
  std::vector<std::int32_t> out;
  for (const std::int32_t id : gen::sceneIds(std::string(SKV_SOURCE_DIR) + "/content"))
    if (id >= 14 && id <= 249 && !isFlowScene(id)) out.push_back(id);
  return out;
}

std::set<std::string> answered(gamekit::Game& game, std::int32_t scene) {
  constexpr std::string_view HEAD = "_customEvent_";
  std::set<std::string> out;
  const std::string own = "SceneEvents_" + std::to_string(scene);
  for (const auto& b : *game.engine().behaviors->behaviors) {
    if (!b || !b->script || b->script->getClass().shortName() != own) continue;
    for (const runtime::ClassInfo* c = &b->script->getClass(); c; c = c->base())
      for (const auto& m : c->methods())
        if (std::string_view(m.name).starts_with(HEAD)) out.insert(m.name.substr(HEAD.size()));
  }
  return out;
}

void collectSenders(gamekit::Game& game, std::set<std::string>& messages) {
  for (Actor* a : liveActors(game))
    if (auto* zone = zoneOf(*a)) messages.insert(zone->message());
}

LevelGoals levelGoals(std::int32_t scene) {
  LevelGoals goals;
  auto game = levelGame(scene, playOptions());
  game->step();
  goals.answered = answered(*game, scene);
  collectSenders(*game, goals.senders);
  for (const MadeInPlay& m : kMadeInPlay)
    if (m.scene == scene) goals.senders.insert(m.message);
  goals.door = hasDoor(*game);
  // Until the level is left: a step that takes the hero to the door ends it, and the
  // next scene's senders are not this one's.
  const std::size_t switches = game->switches().size();
  const auto here = [&] { return game->sceneID() == scene && game->switches().size() == switches; };
  std::set<std::string> fired;
  for (int round = 0; round < 5 && here(); ++round) {
    std::vector<std::string> fresh;
    for (const std::string& m : goals.senders)
      if (!fired.count(m)) fresh.push_back(m);
    if (fresh.empty()) break;
    for (const std::string& m : fresh) {
      fired.insert(m);
      game->sendToScene(m);
    }
    for (int i = 0; i < 30 && here(); ++i) {
      game->step(10);
      if (!here()) break;
      collectSenders(*game, goals.senders);
      goals.door = goals.door || hasDoor(*game);
    }
  }
  return goals;
}

}  // namespace levelcheck
