// The progression demo (908) alone and after a user takes it over with the skill's
// key: each defeated foe drops the one gem its awards gave it, and the messages on
// the screen are the latest ones, so that a level they tell of is the HUD's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PackDemoTakeOver.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using packtest::DemoRun;
using packtest::ScreenMessages;
using scripts::pack::listOf;
using scripts::pack::sizeOf;

constexpr int HERO = 9120;
constexpr int LOOT = 9126;
constexpr int ALONE_STEPS = 3000;
// The hero's messages: a message shows this many seconds.
constexpr double SHOWN_FOR = 1.2;

double hudLevel(Actor& hero) {
  const runtime::Dynamic levels = hero.getValue("Experience", "_CurrentLevelMap");
  return levels.isMap() ? runtime::toNumber(levels.getMap()->get("Level")) : -1;
}

// What the hero's messages show in this step: every message queued has a place on the
// screen, so none waits behind the others, and each is one of the newest sent, shown
// no longer than its time. The newest is first. Fails the test and gives nothing when
// the queue is not so.
std::vector<std::string> shownMessages(Actor& hero, const Game& game, const ScreenMessages& messages,
                                       const std::string& when) {
  const runtime::Dynamic ticks = hero.getValue("Screen Message", "_MessageTicks");
  const std::size_t queued = sizeOf(listOf(ticks));
  const std::size_t places = sizeOf(listOf(hero.getValue("Screen Message", "_MessagePositions")));
  EXPECT_LE(queued, places) << when << ": messages wait for a place on the screen";
  const auto& sent = messages.sent();
  if (queued > places || queued > sent.size()) return {};
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < queued; ++i) {
    const auto& s = sent[sent.size() - 1 - i];
    const double shownFor = runtime::toNumber((*ticks.getArray())[i]);
    // Messages due in one step leave one a step.
    EXPECT_LE(shownFor, SHOWN_FOR + 0.01 * static_cast<double>(places)) << when << ": \"" << s.text << "\"";
    EXPECT_NEAR(shownFor, (game.steps() - s.step) * 0.01, 0.025)
        << when << ": the message shown " << i << " from the newest is not \"" << s.text << "\"";
    shown.push_back(s.text);
  }
  return shown;
}

TEST(PackDemoProgression, EachFoeDropsOneGemAndTheMessagesKeepUpWithTheHud) {
  DemoRun run(908);
  Game& game = *run.game;
  ScreenMessages messages(game);
  Actor& hero = game.first(HERO);
  std::vector<std::pair<int, double>> levelChanges;  // step, new level
  double level = hudLevel(hero);
  auto play = [&](const std::string& when) {
    game.step();
    const std::string at = when + ", step " + std::to_string(game.steps());
    const std::vector<std::string> shown = shownMessages(hero, game, messages, at);
    const double now = hudLevel(hero);
    if (now != level) levelChanges.push_back({game.steps(), now});
    level = now;
    // The newest level a message shows is the HUD's.
    for (const std::string& text : shown)
      if (text.rfind("Reached level ", 0) == 0) {
        EXPECT_EQ(text, "Reached level " + runtime::formatNumber(now) + "!") << at;
        break;
      }
  };
  for (int i = 0; i < ALONE_STEPS && !::testing::Test::HasFailure(); ++i) play("alone");
  const std::size_t dropsAlone = messages.startingWith("The foe dropped ").size();
  EXPECT_FALSE(run.handedOver());

  // Z every 1.5 s: the cooldown and the energy allow a throw each time.
  for (int throwN = 0; throwN < 12; ++throwN) {
    game.press("Action1");
    play("the user's throw " + std::to_string(throwN));
    game.release("Action1");
    for (int i = 0; i < 149 && !::testing::Test::HasFailure(); ++i)
      play("after the user's throw " + std::to_string(throwN));
  }
  EXPECT_TRUE(run.handedOver());

  const std::vector<std::string> drops = messages.startingWith("The foe dropped ");
  EXPECT_GE(dropsAlone, 10u) << "the driver defeated few foes";
  EXPECT_GE(drops.size() - dropsAlone, 10u) << "the user's throws defeated few foes";
  for (std::size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i], "The foe dropped 1 Gem!") << "drop " << i;
  EXPECT_GE(game.actorsOfType(9122).size(), 1u);
  // Drops do not pile up over a long run.
  EXPECT_EQ(game.actorsOfType(LOOT).size(), 1u);

  // Each level the HUD reaches is told at once.
  ASSERT_GE(levelChanges.size(), 4u);
  for (const auto& [step, to] : levelChanges) {
    const std::string told = "Reached level " + runtime::formatNumber(to) + "!";
    bool found = false;
    for (const auto& s : messages.sent()) found = found || (s.text == told && s.step >= step - 1 && s.step <= step + 1);
    EXPECT_TRUE(found) << "the HUD reached level " << to << " at step " << step << " untold";
  }
  run.expectDataFolderUnchanged("after the user's throws");
  gamekit::expectCleanLog(game);
}

// The hero's message plates, five at most, stand above the two brick shelves (the
// tiles of row 10, columns 8 to 10 and 17 to 19), the fifth and widest ones too.
TEST(PackDemoProgression, TheMessagePlatesStandClearOfTheShelves) {
  DemoRun run(908);
  Game& game = *run.game;
  Actor& hero = game.first(HERO);
  struct Box {
    double left, top, right, bottom;
  };
  const Box shelves[] = {{8 * 16, 10 * 16, 11 * 16, 11 * 16}, {17 * 16, 10 * 16, 20 * 16, 11 * 16}};
  std::size_t most = 0;
  for (int i = 0; i < ALONE_STEPS; ++i) {
    game.step();
    const runtime::Dynamic images = hero.getValue("Screen Message", "_MessageImages");
    const runtime::Dynamic instances = hero.getValue("Screen Message", "_MessageInstances");
    const std::size_t shown = std::min(sizeOf(listOf(images)), sizeOf(listOf(instances)));
    most = std::max(most, shown);
    for (std::size_t m = 0; m < shown; ++m) {
      const auto picture = scripts::Image::fromDynamic((*images.getArray())[m]).picture();
      const auto plate = scripts::pack::instanceOf((*instances.getArray())[m]);
      ASSERT_TRUE(picture && plate);
      // On the HUD, where the camera's corner is the screen's.
      const double x = plate->get_imgX() + zorbyne::behavior::Script::getScreenX();
      const double y = plate->get_imgY() + zorbyne::behavior::Script::getScreenY();
      const Box box{x, y, x + scripts::pack::sceneUnits(picture->width()),
                    y + scripts::pack::sceneUnits(picture->height())};
      for (const Box& shelf : shelves)
        ASSERT_FALSE(box.left < shelf.right && shelf.left < box.right && box.top < shelf.bottom &&
                     shelf.top < box.bottom)
            << "step " << game.steps() << ": plate " << m << " from (" << box.left << ", " << box.top << ") to ("
            << box.right << ", " << box.bottom << ") lies over the shelf at x " << shelf.left;
    }
  }
  EXPECT_EQ(most, 5u) << "never five messages at once";
  gamekit::expectCleanLog(game);
}

}  // namespace
