// The versus winner scene 114 with its "Press Any Key" prompt, and the ending scene
// 101 with its warp loop and the door to the second part.
#include <gtest/gtest.h>

#include <cmath>

#include "FlowScenes.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/SceneEvents_114_101.h"
#include "scripts/support/Languages.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace {

using namespace flowtest;
using scripts::SceneEvents_101;
using scripts::SceneEvents_114;

// ---- scene 114 ----

struct WinnerScene {
  // Tests set scores and language on this builder first and then build the game from it. The
  // placements are handles, which game->actor() turns into the live actor, or null once it is
  // gone.
  SceneBuilder s{114, "2P_Winner"};
  gamekit::Placement player;
  std::vector<gamekit::Placement> columns, hidden, hazards;
  WinnerScene() {
    registerStandIns();
    // The behaviour carries the name that the test later asks about, so its being switched off can
    // be seen.
    s.actorType(800).size(16, 16).group(0).behavior("scripts.FlowStandIn", {}, "2P Jump and Run Movement modified");
    s.actorType(600).size(16, 16).body("kinematic").group(3);
    s.actorType(645).size(16, 16).body("kinematic").group(3);
    s.actorType(684).size(16, 16).body("kinematic").sensor().group(8);
    s.actorType(822).size(32, 32).group(2).physicsMode(Actor::MINIMAL_PHYSICS);
    s.sounds({727});
    player = s.place(800, 200, 100);
    // In order: left half and low, right half, right half and low, left half and high. The checks
    // depend on these places, both on the side of the middle and on whether y is above 224.
    columns = {s.place(600, 40, 230), s.place(600, 360, 200), s.place(600, 300, 228), s.place(600, 100, 100)};
    // One block on the left, one exactly at the middle and one on the right, for the two triggers.
    hidden = {s.place(645, 60, 150), s.place(645, 216, 150), s.place(645, 370, 150)};
    for (int i = 0; i < 8; ++i) hazards.push_back(s.place(684, 30 * i, 50));
    s.behavior("scripts.SceneEvents_114");
  }
};

TEST(Scene114, TheShowAndThePrompt) {
  WinnerScene w;
  w.s.gameAttribute("2P_Score_P1", 5);
  w.s.gameAttribute("2P_Score_P2", 3);
  w.s.gameAttribute("Language", "German");
  auto game = Game::build(w.s);
  auto& script = game->sceneScript<SceneEvents_114>();
  EXPECT_EQ(script._PressAnyKey, "Beliebige Taste drücken");
  game->step(3);
  EXPECT_EQ(game->actor(w.columns[0])->realScaleX, 2);
  EXPECT_EQ(game->actor(w.columns[0])->realScaleY, 15);
  EXPECT_FALSE(game->actor(w.hidden[0])->drawsImage());
  EXPECT_EQ(game->actor(w.hidden[0])->realScaleY, 11);
  int spinning = 0;
  for (const auto& h : w.hazards) {
    const double scale = game->actor(h)->realScaleX;
    EXPECT_GE(scale, 1.0);
    EXPECT_LE(scale, 2.5);
    // The scale is a whole number of hundredths, from 1.00 to 2.50. The tolerance covers the
    // rounding of the multiplication.
    EXPECT_NEAR(scale * 100, std::round(scale * 100), 1e-9);
    const double spin = game->actor(h)->getAngularVelocity();
    // A hazard either stands still or turns at this one rate. Of the eight, at least one must turn
    // and at least one must not.
    EXPECT_TRUE(spin == 0 || std::fabs(spin + 6.283185307179401) < 1e-9) << spin;
    spinning += spin != 0;
  }
  EXPECT_GT(spinning, 0);
  EXPECT_LT(spinning, 8);
  // A key before the prompt does nothing.
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  // Step A at 2000 ms: player 1 won, so the right half's columns sink.
  game->step(195);
  EXPECT_TRUE(game->actorsOfType(822).empty());
  game->step();
  EXPECT_FALSE(game->actor(w.player)->behaviors->isBehaviorEnabled("2P Jump and Run Movement modified"));
  EXPECT_EQ(game->actor(w.columns[0])->getYVelocity(), 0);
  EXPECT_EQ(game->actor(w.columns[1])->getYVelocity(), 4);
  ASSERT_EQ(game->actorsOfType(822).size(), 1u);
  EXPECT_EQ(game->first(822).getX(), 162);
  // Step B at 5000 ms: the marker goes; columns above y 224 sink faster for 3 s.
  game->step(300);
  EXPECT_TRUE(game->actorsOfType(822).empty());
  // This column is in the winner's half and stood still until now. At y 100 it is above 224 and
  // sinks, while the first one, at y 230, stays.
  EXPECT_EQ(game->actor(w.columns[3])->getYVelocity(), 15);
  EXPECT_EQ(game->actor(w.columns[0])->getYVelocity(), 0);
  EXPECT_FALSE(script._ReadyToExit);
  // Step C at 7000 ms: the prompt.
  game->step(200);
  EXPECT_TRUE(script._ReadyToExit);
  ASSERT_TRUE(script.promptInstance);
  EXPECT_EQ(script.promptInstance->y, 64);
  // Centred over a width of 427 with the fraction cut off: a text 100 wide would start at 163,
  // from 163.5. A width that cannot be had counts as 0.
  EXPECT_EQ(script.promptInstance->x,
            std::trunc((427 - Script::getFont(1116)->getTextWidth("Beliebige Taste drücken").value_or(0)) * 0.5));
  // Now at 8000 ms, 3 s after step B, so the faster sinking has ended.
  game->step(100);
  EXPECT_EQ(game->actor(w.columns[3])->getYVelocity(), 0);
  EXPECT_TRUE(game->sounds().empty());
  // Escape does not leave; the next key does, once.
  game->press("Esc");
  game->step();
  game->release("Esc");
  EXPECT_TRUE(game->sounds().empty());
  // A mouse click does not count as a key either.
  game->mouseDown();
  game->step();
  game->mouseUp();
  EXPECT_TRUE(game->sounds().empty());
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  // A second key after the scene has begun to leave must add nothing, so the sound and the shout
  // are each expected exactly once.
  game->press("P0jump");
  game->step();
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_EQ(count(game->shouts(), "level_complete"), 1u);
  EXPECT_FALSE(script.prompt);
  EXPECT_FALSE(script.promptInstance->parent());
}

TEST(Scene114, WhoWonSinksTheOtherHalf) {
  struct Case {
    int p1, p2;
    double left, right;
    double markerX;  // -1: no marker
  };
  // The scores 5:5 give the same picture as 3:5: the left half sinks and the marker stands at 354.
  // With 1:2 nobody has won, so neither half sinks and no marker comes.
  for (const Case& c : {Case{3, 5, 4, 0, 354}, Case{5, 5, 4, 0, 354}, Case{5, 2, 0, 4, 162}, Case{1, 2, 0, 0, -1}}) {
    WinnerScene w;
    w.s.gameAttribute("2P_Score_P1", c.p1);
    w.s.gameAttribute("2P_Score_P2", c.p2);
    auto game = Game::build(w.s);
    // 200 steps are 2000 ms, the moment of step A.
    game->step(200);
    EXPECT_EQ(game->actor(w.columns[0])->getYVelocity(), c.left) << c.p1 << ":" << c.p2;
    EXPECT_EQ(game->actor(w.columns[1])->getYVelocity(), c.right) << c.p1 << ":" << c.p2;
    if (c.markerX < 0) {
      EXPECT_TRUE(game->actorsOfType(822).empty());
    } else {
      ASSERT_EQ(game->actorsOfType(822).size(), 1u);
      EXPECT_EQ(game->first(822).getX(), c.markerX);
      EXPECT_EQ(game->first(822).getY(), 84);
    }
  }
}

TEST(Scene114, TriggersRemoveTheHiddenBlocksHalfByHalf) {
  WinnerScene w;
  auto game = Game::build(w.s);
  game->sendToScene("trigger_1");
  EXPECT_FALSE(game->actor(w.hidden[0]));
  // Neither trigger takes the block at the middle, so both halves leave out the middle line
  // itself.
  EXPECT_TRUE(game->actor(w.hidden[1]));  // at the middle, x 216 of 432
  EXPECT_TRUE(game->actor(w.hidden[2]));
  game->sendToScene("trigger_2");
  EXPECT_TRUE(game->actor(w.hidden[1]));
  EXPECT_FALSE(game->actor(w.hidden[2]));
}

TEST(Scene114, PromptTexts) {
  struct Row {
    const char* language;
    const char* prompt;
  };
  for (const Row& r : {Row{"English", "Press Any Key"}, Row{"Schinese", "按任意键"}, Row{"Tchinese", "按任意鍵"},
                       Row{"French", "Appuyez sur n'importe quelle touche"}, Row{"German", "Beliebige Taste drücken"},
                       Row{"Japanese", "任意のキーを押してください"}, Row{"Portuguese", "Pressione qualquer tecla"},
                       Row{"Spanish", "Presiona cualquier tecla"}, Row{"english", ""}, Row{"null", ""}}) {
    const char* prompt = scripts::localized(r.language, scripts::PRESS_ANY_KEY);
    // A language without an entry gives null, shown here as empty text. Names must match in case,
    // so "english" finds nothing although "English" does.
    EXPECT_STREQ(prompt ? prompt : "", r.prompt) << r.language;
  }
}

// ---- scene 101 ----

struct EndingScene {
  // As in the winner scene, attributes must be set on the builder before the game is built,
  // because the script reads them at the start.
  SceneBuilder s{101, "Z_Ending"};
  gamekit::Placement hero, door, trigger, counter, block;
  EndingScene() {
    registerStandIns();
    s.tiles({"###########################", "==========================="}, 13);
    s.actorType(590).size(16, 16).group(0).behavior("scripts.FlowStandIn", {}, "Jump and Run Movement modified");
    s.actorType(598).size(16, 24).body("static").sensor().group(4);
    s.actorType(600).size(16, 16).body("kinematic").group(3);
    s.actorType(602).size(16, 16).body("static").sensor().group(5).behavior("scripts.FlowStandIn", {},
                                                                            "ActorEvents_602");
    s.actorType(716).size(4, 4).group(2).ignoreGravity();
    s.actorType(751).size(40, 12).group(7).physicsMode(Actor::MINIMAL_PHYSICS);
    s.actorType(832)
        .size(64, 64)
        .group(2)
        .physicsMode(Actor::SIMPLE_PHYSICS)
        .ignoreGravity()
        .behavior("scripts.FlowStandIn", {}, "ActorEvents_832");
    s.actorType(887)
        .size(28, 12)
        .group(7)
        .physicsMode(Actor::SIMPLE_PHYSICS)
        .ignoreGravity()
        .behavior("scripts.FlowStandIn", {}, "ActorEvents_887");
    s.actorType(933).size(64, 40).body("static").group(4).behavior("scripts.FlowStandIn", {}, "ActorEvents_933");
    s.sounds({568});
    // The hero starts at x 40. A warp puts it between 112 and 144, so its x alone tells whether it
    // was warped.
    hero = s.place(590, 40, 180);
    door = s.place(598, 400, 184);
    trigger = s.place(602, 200, 180);
    counter = s.place(887, 249, 16);
    block = s.place(600, 300, 100);
    s.place(933, 180, 240);
    s.behavior("scripts.SceneEvents_101");
  }
};

// Counts the messages recorded so far for one custom event, so "rise" matches "_customEvent_rise".
// An empty behavior accepts any receiver, and a message that names no behaviour counts for
// whichever one is asked about. Those addressed to the scene itself are left out. The count is a
// running total, so a second call shows whether more were sent.
std::size_t messagesTo(Game& g, const std::string& behavior, const std::string& event) {
  std::size_t n = 0;
  for (const auto& m : g.messages())
    if (m.message == "_customEvent_" + event && (behavior.empty() || m.behavior == behavior || m.behavior.empty()) &&
        m.to != "scene")
      ++n;
  return n;
}

TEST(Scene101, SetUp) {
  EndingScene e;
  e.s.gameAttribute("Keys_Acquired", 5);
  e.s.gameAttribute("Speedrunning", true);
  e.s.gameAttribute("Speedrun_Timer", 123.0);
  auto game = Game::build(e.s);
  auto& script = game->sceneScript<SceneEvents_101>();
  // Set by the build itself, before any step has run.
  EXPECT_EQ(script._Hero.get(), game->actor(e.hero));
  EXPECT_EQ(script._SpeedrunTimer, 123);
  EXPECT_EQ(game->actorsOfType(751).size(), 1u);
  EXPECT_EQ(game->first(751).getX(), 164);
  EXPECT_FALSE(game->actor(e.door)->drawsImage());
  game->step(2);
  EXPECT_EQ(game->actor(e.block)->realScaleX, 2);
  EXPECT_EQ(game->actor(e.block)->realScaleY, 1.97);
  // The hero cannot leave to the left.
  game->actor(e.hero)->setX(-10);
  game->step();
  EXPECT_EQ(game->actor(e.hero)->getScreenX(), 4);
}

// The hidden exit beyond the door leads on only with the five keys; without them it is
// taken away at the start, so that a hero who reaches it is not shut in.
TEST(Scene101, WithoutAllKeysTheHiddenExitIsTakenAway) {
  // Null here means the attribute is never set. Six keys fail like four, so the exit needs exactly
  // five, not at least five.
  for (const gamekit::Value& keys : {gamekit::Value(nullptr), gamekit::Value(4), gamekit::Value(6)}) {
    EndingScene e;
    if (!keys.isNull()) e.s.gameAttribute("Keys_Acquired", keys);
    auto game = Game::build(e.s);
    EXPECT_EQ(game->actor(e.door), nullptr);
    EXPECT_TRUE(game->actorsOfType(598).empty());
  }
}

TEST(Scene101, WithoutAllKeysEachTouchWarpsTheHero) {
  EndingScene e;
  e.s.gameAttribute("Keys_Acquired", 4);
  auto game = Game::build(e.s);
  game->step(10);
  game->sendToScene("trigger_1");
  Actor& hero = *game->actor(e.hero);
  EXPECT_GE(hero.getX(), 112);
  EXPECT_LE(hero.getX(), 144);
  EXPECT_GE(hero.getY(), 16);
  EXPECT_LE(hero.getY(), 96);
  EXPECT_FALSE(hero.drawsImage());
  EXPECT_FALSE(hero.behaviors->isBehaviorEnabled("Jump and Run Movement modified"));
  EXPECT_EQ(game->actorsOfType(716).size(), 8u);
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{568});
  // From here the steps add up from the first touch. At 250 ms the trigger has moved away and its
  // flag is clear, so it can be touched again. At 750 ms the hero is back, at 1000 ms the
  // counter's flag is set, and by 2500 ms the face is there.
  game->step(25);
  auto& trigger = game->script<scripts::FlowStandIn>(*game->actor(e.trigger));
  EXPECT_FALSE(trigger._Triggered);
  EXPECT_GE(game->actor(e.trigger)->getX(), 320);
  EXPECT_LE(game->actor(e.trigger)->getX(), 380);
  game->step(50);
  EXPECT_TRUE(hero.drawsImage());
  EXPECT_TRUE(hero.behaviors->isBehaviorEnabled("Jump and Run Movement modified"));
  game->step(25);
  EXPECT_EQ(messagesTo(*game, "", "laugh"), 0u);  // the face is not there yet
  EXPECT_TRUE(game->script<scripts::FlowStandIn>(*game->actor(e.counter))._VisibleOnBossExit);
  game->step(150);
  ASSERT_EQ(game->actorsOfType(832).size(), 1u);
  EXPECT_EQ(game->first(832).getY(), 32);
  // A second touch: the face laughs a second later, and no second face comes.
  game->sendToScene("trigger_1");
  // The second touch came at 2500 ms, and its laugh is due 1000 ms later. The first touch caused
  // none, because there was no face to laugh at that point.
  game->step(100);
  EXPECT_EQ(messagesTo(*game, "", "laugh"), 1u);
  game->step(300);
  EXPECT_EQ(game->actorsOfType(832).size(), 1u);
  EXPECT_EQ(messagesTo(*game, "", "rise"), 0u);
  // 8 s after the first touch the door rises.
  game->step(180);
  EXPECT_EQ(messagesTo(*game, "", "rise"), 1u);
}

TEST(Scene101, AllFiveKeysRaiseTheDoorAtOnce) {
  EndingScene e;
  e.s.gameAttribute("Keys_Acquired", 5);
  auto game = Game::build(e.s);
  game->step(10);
  game->sendToScene("trigger_1");
  EXPECT_EQ(messagesTo(*game, "", "rise"), 1u);
  // Still at the starting place, so no warp took place, and the missing sound confirms it.
  EXPECT_EQ(game->actor(e.hero)->getX(), 40);
  EXPECT_TRUE(game->sounds().empty());
  // After 3 s the face would have come on the other path, which shows it by 2500 ms. The door has
  // not been told to rise again.
  game->step(300);
  EXPECT_TRUE(game->actorsOfType(832).empty());
  EXPECT_EQ(messagesTo(*game, "", "rise"), 1u);
}

TEST(Scene101, ADeadHeroIsNotWarped) {
  EndingScene e;
  auto game = Game::build(e.s);
  game->step(10);
  // The hero is removed after the script has taken hold of it, so the touch finds a hero that is
  // no longer alive. The script must then do nothing: no sound, no particles and no error.
  Script::recycleActor(game->actor(e.hero));
  game->sendToScene("trigger_1");
  game->step(2);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_TRUE(game->actorsOfType(716).empty());
  gamekit::expectNoErrors(*game);
}

}  // namespace
