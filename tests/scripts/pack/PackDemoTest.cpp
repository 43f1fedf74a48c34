// The pack's demo scene as it ships, played by its driver and then by the keyboard,
// and the pack's behaviour definitions in the content against the classes that read
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "runtime/Registry.h"
#include "scripts/Scripts.h"
#include "scripts/pack/player/PlayerControl.h"
#include "scripts/pack/player/PlayerNumber.h"
#include "support/gamekit/GameKit.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using runtime::Dynamic;
using scripts::Design_692_692_PlayerControl;
using scripts::Design_698_698_PlayerNumber;

constexpr int RUNNER = 9000, BUDDY = 9002, ICON = 9006, DUST = 9008, CRATE = 9010;
constexpr int JUMP_SOUND = 721;

// A user's first key hands the players over (Action2 moves neither).
void handOver(Game& game) {
  game.press("Action2");
  game.release("Action2");
}

// Without a key pressed the demo plays both players: the runner runs over the pits,
// jumps and jumps again in the air; the buddy follows on its player number's
// controls with its icon over it, and is switched to the other number from step 350
// to 649, when its icon shows that number. Crates fall ahead of the
// runner every 250 steps from the first; each dies four seconds after it came and is
// gone when its crumbling (3 frames of 150 ms) has played.
TEST(PackDemo, BothPlayersPlayByThemselvesUntilAUserPressesAKey) {
  auto game = Game::shipped(900);
  Actor& runner = game->first(RUNNER);
  Actor& buddy = game->first(BUDDY);
  auto& control = game->script<Design_692_692_PlayerControl>(runner);
  auto& number = game->script<Design_698_698_PlayerNumber>(buddy);
  const double start = runner.getX(), buddyStart = buddy.getX();
  bool leftTheGround = false;
  std::size_t mostDust = 0;
  std::vector<std::pair<int, std::string>> prefixes;
  for (int step = 1; step <= 1000; ++step) {
    game->step();
    leftTheGround = leftTheGround || !control._OnGround;
    mostDust = std::max(mostDust, game->actorsOfType(DUST).size());
    const std::string prefix = number._UsedPlayerPrefix.str();
    ASSERT_EQ(game->actorsOfType(ICON).size(), 1u);
    if (step % 10 == 0) EXPECT_EQ(game->actorsOfType(ICON).front()->getAnimation(), prefix) << "step " << step;
    if (prefixes.empty() || prefixes.back().second != prefix) prefixes.emplace_back(step, prefix);
    if (step == 5 || step == 450) EXPECT_EQ(game->actorsOfType(CRATE).size(), 1u) << "step " << step;
    if (step == 440) EXPECT_EQ(game->actorsOfType(CRATE).size(), 2u);
  }
  EXPECT_GT(runner.getX(), start + 300);
  EXPECT_TRUE(leftTheGround);
  EXPECT_GE(mostDust, 1u);
  EXPECT_GE(std::count_if(game->sounds().begin(), game->sounds().end(),
                          [](const gamekit::SoundStart& s) { return s.sound == JUMP_SOUND; }),
            1);  // the air jump's sound
  EXPECT_GT(buddy.getX(), buddyStart + 100);
  EXPECT_EQ(prefixes, (std::vector<std::pair<int, std::string>>{{1, "P0"}, {350, "P1"}, {650, "P0"}}));
  // A key of the user's: the runner stops when it is let go, and no crate comes.
  game->press("P1left");
  game->step(30);
  game->release("P1left");
  game->step(100);
  const double x = runner.getX();
  game->step(400);
  EXPECT_NEAR(runner.getX(), x, 1);
  EXPECT_TRUE(game->actorsOfType(CRATE).empty());
  EXPECT_EQ(game->gameAttribute("Pack Demo Handed Over"), Dynamic(true));
  gamekit::expectNoErrors(*game);
}

TEST(PackDemo, TwoPlayersPlayWithTheKeyboard) {
  auto game = Game::shipped(900);
  handOver(*game);
  Actor& runner = game->first(RUNNER);
  Actor& buddy = game->first(BUDDY);
  auto& a = game->script<Design_692_692_PlayerControl>(runner);
  auto& b = game->script<Design_692_692_PlayerControl>(buddy);
  game->step(30);
  ASSERT_TRUE(a._OnGround && b._OnGround);
  // The second player's controls come from its player number, and its switch event
  // leaves the camera to the first.
  EXPECT_EQ(game->script<Design_698_698_PlayerNumber>(buddy)._UsedPlayerPrefix, "P0");
  EXPECT_EQ(b._Right, "P0right");
  EXPECT_FALSE(b._CameraControl);
  EXPECT_EQ(game->actorsOfType(ICON).size(), 1u);
  const double x = runner.getX(), bx = buddy.getX();
  game->press("P1right");
  game->press("P0left");
  game->step(40);
  EXPECT_GT(runner.getX(), x + 20);
  EXPECT_LT(buddy.getX(), bx - 20);
  EXPECT_EQ(runner.getAnimation(), "Walk_Right");
  // A jump leaves a puff of dust, which goes when its animation has played.
  game->press("P1jump");
  game->step();
  EXPECT_EQ(game->actorsOfType(DUST).size(), 1u);
  game->step(30);
  EXPECT_TRUE(game->actorsOfType(DUST).empty());
  gamekit::expectNoErrors(*game);
}

TEST(PackDemo, TheRunnerJumpsThePitAndClimbsTheHill) {
  auto game = Game::shipped(900);
  handOver(*game);
  Actor& runner = game->first(RUNNER);
  auto& a = game->script<Design_692_692_PlayerControl>(runner);
  game->step(20);
  // A running jump from the pit's edge (x = 160), held through the rise.
  game->press("Action1");
  game->press("P1right");
  int held = 0;
  double highest = 1e9;
  for (int i = 0; i < 800 && runner.getX() < 470; ++i) {
    if (held == 0 && a._OnGround && runner.getX() >= 140 && runner.getX() < 160) held = 40, game->press("P1jump");
    if (held > 0 && --held == 0) game->release("P1jump");
    game->step();
    if (runner.getX() > 360) highest = std::min(highest, runner.getY());
  }
  EXPECT_GE(runner.getX(), 470);
  // The hill's top is two tiles above the ground (a hop at the crest allowed).
  EXPECT_NEAR(highest, 176 - 32, 2);
  gamekit::expectNoErrors(*game);
}

// Each attribute the content declares for a pack behaviour is one the class
// declares, under the same display name, in the same order, of a matching kind.
TEST(PackDemo, TheContentDeclaresTheBehavioursAttributesAsTheClassesDo) {
  runtime::Registry pack;
  scripts::registerPackScripts(pack);
  for (const auto& file : std::filesystem::directory_iterator(std::string(SKV_SOURCE_DIR) + "/content/behaviors"))
    if (file.path().filename().string().rfind("pack", 0) == 0) {
      std::ifstream in(file.path());
      const auto doc = nlohmann::json::parse(in);
      for (const auto& b : doc.at("behaviors")) {
        const std::string cls = "scripts." + b.at("class").get<std::string>();
        const runtime::ClassInfo* info = pack.find(cls);
        ASSERT_NE(info, nullptr) << cls;
        std::vector<const runtime::FieldInfo*> attributes;
        for (const auto& f : info->fields())
          if (f.isAttribute()) attributes.push_back(&f);
        ASSERT_EQ(b.at("attributes").size(), attributes.size()) << cls;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
          const auto& a = b.at("attributes")[i];
          EXPECT_EQ(a.at(1).get<std::string>(), attributes[i]->displayName) << cls;
          const std::string type = a.at(2);
          const auto kind = attributes[i]->kind;
          const bool matches = kind == runtime::FieldKind::Bool    ? type == "boolean"
                               : kind == runtime::FieldKind::Float ? type == "number"
                               : kind == runtime::FieldKind::Int   ? type == "number" || type == "color"
                               : kind == runtime::FieldKind::Text  ? type == "text"
                                                                   : type != "boolean" && type != "number";
          EXPECT_TRUE(matches) << cls << " " << attributes[i]->displayName << " " << type;
        }
      }
    }
}

}  // namespace
