// The key portal of the second part's hub: a playthrough takes the ten keys of the
// second part one level after another, each by its run of controls, and back in hub
// 174 the portal, unlocked by the ten, leads to the secret level 249 at a click; the
// pause menu's ⌂ there leads back to that hub, as it does from the other secret levels
// to theirs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/Convert.h"
#include "support/gamekit/GameKit.h"
#include "support/gamekit/KeyRuns.h"

namespace {

using gamekit::Actor;
using gamekit::Game;

constexpr std::int32_t HUB = 174, KEY_PORTAL = 1123, SECRET_LEVEL = 249;

double number(const Game& game, const char* attribute) {
  const runtime::Dynamic v = game.gameAttribute(attribute);
  return v.isNull() ? 0 : runtime::toNumber(v);
}

// Goes to the scene as the game's flow does, and steps until it runs.
void enter(Game& game, std::int32_t scene) {
  game.engine().switchScene(scene);
  for (int i = 0; i < 100 && game.sceneID() != scene; ++i) game.step();
  ASSERT_EQ(game.sceneID(), scene);
}

TEST(KeyPortal, TenKeysTakenInTheLevelsOfPartTwoOpenTheHubsKeyPortalToLevel249) {
  auto game = Game::shipped(HUB);
  game->step(60);
  // No key yet: the hub makes no key portal.
  EXPECT_TRUE(game->actorsOfType(KEY_PORTAL).empty());

  std::set<std::string> flags;
  for (const keyruns::KeyRun& run : keyruns::partTwoRuns()) {
    SCOPED_TRACE("scene " + std::to_string(run.scene));
    enter(*game, run.scene);
    std::string why;
    ASSERT_TRUE(keyruns::takeKey(*game, run, why)) << why;
    flags.insert(run.flag);
    // Back in the hub after every key, the portal stands locked until the tenth.
    enter(*game, HUB);
    game->step(60);
    ASSERT_EQ(game->actorsOfType(KEY_PORTAL).size(), 1u);
    const bool ten = number(*game, "Keys_2_Acquired") == 10;
    EXPECT_EQ(game->first(KEY_PORTAL).getAnimation(), ten ? "Unlocked" : "Locked");
  }
  EXPECT_EQ(flags.size(), 10u);
  EXPECT_EQ(number(*game, "Keys_2_Acquired"), 10);

  // A click on the portal: the curtains close and a second later level 249 starts.
  Actor& portal = game->first(KEY_PORTAL);
  game->mouseMove(portal.getScreenX() + portal.getWidth() / 2, portal.getScreenY() + portal.getHeight() / 2);
  game->step();
  game->mouseDown();
  game->step();
  game->mouseUp();
  for (int i = 0; i < 300 && game->sceneID() != SECRET_LEVEL; ++i) game->step();
  EXPECT_EQ(game->sceneID(), SECRET_LEVEL);
  gamekit::expectNoErrors(*game);
}

// Esc, and a click on ⌂ once the menu takes it; the scene the game then switches to.
std::int32_t leaveByThePauseMenu(Game& game) {
  game.run(1500);
  game.press("Esc");
  game.step();
  game.release("Esc");
  game.run(400);
  if (game.actorsOfType(759).empty()) return -1;
  Actor& home = game.first(759);
  game.mouseMove(home.getScreenX() + home.getWidth() / 2, home.getScreenY() + home.getHeight() / 2);
  game.step(2);
  game.mouseDown();
  game.step(2);
  game.mouseUp();
  const std::size_t before = game.switches().size();
  for (int i = 0; i < 200 && game.switches().size() == before; ++i) game.step();
  return game.switches().size() == before ? 0 : game.switches().back().scene;
}

TEST(KeyPortal, ThePauseMenuOfEachSecretLevelLeadsBackToTheHubOfItsPortal) {
  struct Case {
    std::int32_t scene, hub;
  };
  // 249 and its twin 203 "z_Secret_C" are the second part's; 166 "z_Secret_B" follows
  // the first part's ending and 105 "z_TikTok" opens from the first hub's options.
  for (const Case& c : {Case{SECRET_LEVEL, HUB}, Case{203, HUB}, Case{166, 49}, Case{105, 49}}) {
    auto game = Game::shipped(c.scene);
    EXPECT_EQ(leaveByThePauseMenu(*game), c.hub) << "scene " << c.scene;
    gamekit::expectNoErrors(*game);
  }
}

}  // namespace
