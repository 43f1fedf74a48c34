// The ending scene of the first part, "Boss_Exit" (101), as shipped and played: a hero
// without the five keys who jumps over the risen door to the second part is not locked
// in behind the curtains and can still go through the door; the skip leads on with or
// without the keys; the risen door shows its word in every language, and one key
// counter shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "scripts/support/Languages.h"
#include "support/gamekit/AppRun.h"
#include "support/gamekit/GameKit.h"
#include "support/gamekit/LevelSkip.h"
#include "support/screen/Pixels.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace {

namespace fs = std::filesystem;
using gamekit::Actor;
using gamekit::Game;
using zorbyne::behavior::Script;

constexpr std::int32_t ENDING = 101, HERO = 590, DOOR = 933, TRIGGER = 602, COUNTER = 887;
constexpr std::int32_t UPPER_CURTAIN = 710, LOWER_CURTAIN = 712, SECOND_HUB = 174, SECRET = 166;
// The door's box is 16 px wide, 24 px right of the door's left edge; the door rises
// 23 px; the ground's top is at y 192.
constexpr double RISE = 23, BOX_LEFT = 24, BOX_WIDTH = 16, GROUND = 192;

// The scene anew with `keys` keys of the first part found.
std::unique_ptr<Game> endingWithKeys(int keys) {
  auto game = Game::shipped(ENDING);
  Script::setGameAttribute("Keys_Acquired", keys);
  Script::reloadCurrentScene();
  game->run(500);
  return game;
}

Actor* hero(Game& g) {
  auto heroes = g.actorsOfType(HERO);
  return heroes.empty() ? nullptr : heroes.front();
}

bool sent(const Game& g, const std::string& event) {
  const auto shouts = g.shouts();
  return std::find(shouts.begin(), shouts.end(), event) != shouts.end();
}

// The hero walks right and jumps (the key held for 300 ms) from each x of `jumpsAt`,
// as soon as it stands on the ground there, until `done` says so, the hero is gone or
// `ms` have passed.
template <class Done>
void walkRight(Game& g, std::vector<double> jumpsAt, std::int32_t ms, Done done) {
  g.press("P1right");
  std::size_t next = 0;
  std::int32_t jumping = 0;
  for (std::int32_t t = 0; t < ms; t += 10) {
    Actor* h = hero(g);
    if (!h || done(*h)) break;
    if (jumping > 0 && --jumping == 0) g.release("P1jump");
    const double feet = h->getY() + h->getHeight();
    if (next < jumpsAt.size() && h->getX() >= jumpsAt[next]) {
      if (jumping == 0 && feet == GROUND) {
        g.press("P1jump");
        jumping = 30;
      }
      // Off the ground with the key held: this jump is under way.
      if (jumping > 0 && feet < GROUND - 8) ++next;
    }
    g.step();
  }
  g.release("P1jump");
  g.release("P1right");
}

// Z held and Enter pressed, as a player skips a level; the scene switched to within
// three seconds, or 0.
std::int32_t skip(Game& g) {
  testsupport::pressSkipKeys(g);
  return testsupport::nextSwitch(g, 3000);
}

// Past the block in the middle of the way.
constexpr double OVER_THE_BLOCK = 150;

// Without the keys the hidden exit past the door is gone: a hero who jumps over the
// risen door lands on the ground where it stood, the level goes on and no curtain
// closes. The trigger before the door warps the hero back at each touch and comes back
// at a new place; the hero touches it until it stands in the door's way, so that one
// jump clears both.
TEST(BossExit, WithoutTheKeysAHeroOverTheRisenDoorIsNotLockedIn) {
  auto game = endingWithKeys(4);
  ASSERT_EQ(game->sceneID(), ENDING);
  Actor& door = game->first(DOOR);
  const double sunk = door.getY();
  const double boxLeft = door.getX() + BOX_LEFT, boxRight = boxLeft + BOX_WIDTH;
  for (int touch = 0; touch < 40 && game->first(TRIGGER).getX() < boxLeft; ++touch) {
    walkRight(*game, {OVER_THE_BLOCK}, 6000, [](const Actor& h) { return !h.drawsImage(); });
    // Warped back and hidden for 750 ms; the trigger is armed again after 250 ms.
    game->run(1000);
    ASSERT_NE(hero(*game), nullptr);
  }
  ASSERT_GE(game->first(TRIGGER).getX(), boxLeft) << "the trigger never came to the door";
  // The door rises eight seconds after the first touch.
  game->run(9000);
  ASSERT_EQ(door.getY(), sunk - RISE);
  // Over the trigger and the door in one jump, the key let go over the hidden exit's
  // place (x 416), before the screen's edge.
  walkRight(*game, {OVER_THE_BLOCK, boxLeft - 40}, 8000, [&](const Actor& h) { return h.getX() > boxRight + 14; });
  ASSERT_NE(hero(*game), nullptr) << "the hero is gone";
  EXPECT_GT(hero(*game)->getX(), boxRight) << "the hero did not get over the door";
  game->run(3000);
  EXPECT_FALSE(sent(*game, "level_complete"));
  EXPECT_TRUE(game->actorsOfType(UPPER_CURTAIN).empty());
  EXPECT_TRUE(game->actorsOfType(LOWER_CURTAIN).empty());
  ASSERT_NE(hero(*game), nullptr);
  // The level goes on: walking back, the hero meets the trigger, which throws him back
  // to the start as before; and the skip leads to the second hub.
  game->press("P1left");
  for (int t = 0; t < 300 && hero(*game) && hero(*game)->getX() > 200; ++t) game->step();
  game->release("P1left");
  ASSERT_NE(hero(*game), nullptr);
  EXPECT_LT(hero(*game)->getX(), 200) << "the trigger did not throw the hero back";
  game->run(1000);
  EXPECT_EQ(skip(*game), SECOND_HUB);
  gamekit::expectNoErrors(*game);
}

// Z held and Enter pressed: without the keys the hero goes through the door to the second
// hub, sunk or risen; with the five keys onto the hidden exit, to the secret scene.
TEST(BossExit, TheSkipLeadsOnWithOrWithoutTheKeys) {
  struct Case {
    int keys;
    bool risen;
    std::int32_t scene;
  };
  for (const Case& c : {Case{0, false, SECOND_HUB}, Case{4, true, SECOND_HUB}, Case{5, false, SECRET}}) {
    auto game = endingWithKeys(c.keys);
    if (c.risen) {
      for (Actor* d : game->actorsOfType(DOOR)) d->shout("_customEvent_rise", nullptr);
      game->run(1000);
    }
    EXPECT_EQ(skip(*game), c.scene) << c.keys << " keys";
    gamekit::expectNoErrors(*game);
  }
}

// ---- what the risen door shows ----

using BossExitScreen = testsupport::ApplicationRunTest<::testing::TestWithParam<const char*>>;

// The program's own run of the scene in the language, without the keys: the trigger
// touched, and ten seconds later the door has risen and shows its word, drawn in the
// banner font's gold, whole above the ground; and one key counter shows (the scene
// manager's).
TEST_P(BossExitScreen, TheRisenDoorShowsItsWordAndOneKeyCounterShows) {
  constexpr std::uint32_t BANNER_GOLD = 0xFFF5D547;
  constexpr std::int32_t BANNER_FONT = 1117, WORD_Y = 30, SCREEN_SCALE = 3;
  const fs::path shot = fs::path(SKV_GAME_DIR) / (std::string("boss-exit-") + GetParam() + ".png");
  fs::remove(shot);
  ApplicationMain::options.headless = true;
  ApplicationMain::options.scene = ENDING;
  ApplicationMain::options.frames = 700;
  ApplicationMain::options.screenshot = shot.string();
  int frame = 0;
  double doorX = 0, doorY = 0, doorWidth = 0, lineHeight = 0;
  std::size_t countersShown = 0;
  ApplicationMain::frameObserver = [&] {
    if (++frame == 2) {
      Script::setGameAttribute("Language", GetParam());
      Script::setGameAttribute("Keys_Acquired", 3);
      Script::setGameAttribute("Key_Counter_Visible", true);
      Script::reloadCurrentScene();
    }
    if (frame == 40) Script::shoutToScene("_customEvent_trigger_1", nullptr);
    auto* engine = zorbyne::Engine::engine;
    if (!engine || !engine->content) return;
    const auto& byType = engine->content->actorsOfType;
    countersShown = 0;
    if (auto it = byType.find(COUNTER); it != byType.end())
      for (Actor* c : it->second)
        if (c && !c->dead && !c->recycled && c->drawsImage()) ++countersShown;
    if (auto it = byType.find(DOOR); it != byType.end() && !it->second.empty()) {
      const Actor& d = *it->second.front();
      doorX = d.getScreenX();
      doorY = d.getScreenY();
      doorWidth = d.getWidth();
    }
    if (auto font = Script::getFont(BANNER_FONT); font && font->getHeight())
      lineHeight = *font->getHeight() / zorbyne::EngineStatics::SCALE;
  };
  ASSERT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
  EXPECT_EQ(countersShown, 1u);
  ASSERT_GT(lineHeight, 0);
  // The word's line, 30 px below the door's top, ends above the ground.
  EXPECT_LE(doorY + WORD_Y + lineHeight, GROUND) << "the word is drawn into the ground";
  auto got = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(got, nullptr);
  int gold = 0;
  for (int y = (doorY + WORD_Y) * SCREEN_SCALE; y < (doorY + WORD_Y + lineHeight) * SCREEN_SCALE; ++y)
    for (int x = doorX * SCREEN_SCALE; x < (doorX + doorWidth) * SCREEN_SCALE; ++x)
      if (x >= 0 && y >= 0 && x < got->width() && y < got->height() &&
          testsupport::channelDiff(got->getPixel32(x, y), BANNER_GOLD) <= 24)
        ++gold;
  // A few glyph strokes at least, three screen pixels to a game pixel.
  EXPECT_GE(gold, 60) << "no word on the door in " << shot.string();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, BossExitScreen, ::testing::ValuesIn(scripts::LANGUAGES),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
