// Every message a shipped level's script answers has a sender in that level: a trigger
// zone placed in the scene, or one the script creates once the triggers before it have
// fired. The few messages that come from elsewhere are listed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameKit.h"
#include "Sources.h"
#include "scripts/objects/TriggerZones.h"
#include "zorbyne/SceneContent.h"

namespace {

using gamekit::Game;

// The hubs and the menu and flow scenes among the level ids.
const std::set<std::int32_t> kFlowScenes = {49, 54, 61, 101, 102, 103, 104, 107, 114, 125, 174, 205, 241, 248};

// Messages a level answers that no trigger of its scene sends (scene 0: any level).
struct Elsewhere {
  std::int32_t scene;
  const char* message;
  const char* why;
};
constexpr Elsewhere kElsewhere[] = {
    {0, "warp", "the level's warp triggers run the hero warp themselves"},
    {22, "count_coins", "each coin sends it when taken"},
    {30, "trigger_2", "it does nothing: the level has one trigger"},
    {113, "reverse", "the script raises it every 4 s"},
    {129, "trigger_2", "the script makes its zone once the push block reaches x 352"},
    {153, "trigger_spikes", "the script raises it a second after its own trigger"},
    {167, "drop_fake_1", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_2", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_3", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_4", "the shots that pass the fake floors raise it"},
    {167, "button_reset", "the shot watcher raises it with the last floor"},
    {225, "trigger_2", "the script raises it as its row reaches a station"},
    {225, "trigger_3", "the script raises it as its row reaches a station"},
    {225, "trigger_4", "the script raises it as its row reaches a station"},
    {225, "trigger_5", "the script raises it as its row reaches a station"},
    {225, "trigger_6", "the script raises it as its row reaches a station"},
};

bool fromElsewhere(std::int32_t scene, const std::string& message) {
  return std::any_of(std::begin(kElsewhere), std::end(kElsewhere),
                     [&](const Elsewhere& e) { return (e.scene == 0 || e.scene == scene) && message == e.message; });
}

std::vector<std::int32_t> shippedLevels() {
  std::vector<std::int32_t> out;
  for (const auto& s : gen::readSources(std::string(SKV_SOURCE_DIR) + "/content").scenes) {
    const std::int32_t id = s.at("id");
    if (id >= 14 && id <= 249 && !kFlowScenes.count(id)) out.push_back(id);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The messages the scene's own script class answers (its `_customEvent_` methods).
std::set<std::string> answered(Game& game, std::int32_t scene) {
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

// The messages of the trigger zones alive in the scene now.
void collectSenders(Game& game, std::set<std::string>& sent) {
  for (auto& [type, actors] : game.scene().actorsOfType)
    for (auto* a : actors) {
      if (!a || a->dead || a->recycled || !a->behaviors || !a->behaviors->behaviors) continue;
      for (const auto& b : *a->behaviors->behaviors)
        if (auto* zone = b ? dynamic_cast<scripts::TriggerZone*>(b->script.get()) : nullptr)
          sent.insert(zone->message());
    }
}

class LevelSenders : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(LevelSenders, EveryMessageTheLevelAnswersHasASender) {
  const std::int32_t scene = GetParam();
  auto game = Game::shipped(scene);
  game->step();
  const std::set<std::string> wanted = answered(*game, scene);
  // Fire what the zones found so far send, as their zones would, and look for the
  // zones that creates, until nothing new turns up.
  std::set<std::string> sent, fired;
  collectSenders(*game, sent);
  for (int round = 0; round < 5 && game->sceneID() == scene; ++round) {
    std::vector<std::string> fresh;
    for (const std::string& m : sent)
      if (!fired.count(m)) fresh.push_back(m);
    if (fresh.empty()) break;
    for (const std::string& m : fresh) {
      fired.insert(m);
      game->sendToScene(m);
    }
    for (int i = 0; i < 30 && game->sceneID() == scene; ++i) {
      game->step(10);
      collectSenders(*game, sent);
    }
  }
  for (const std::string& m : wanted)
    EXPECT_TRUE(sent.count(m) || fromElsewhere(scene, m)) << "no sender of \"" << m << "\" in scene " << scene;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSenders, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
