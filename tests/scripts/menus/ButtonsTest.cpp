// The buttons that lead somewhere and the small menu actors: start, speedrun, secret,
// key portal and hub buttons, the scripts that leave their scene from `init`, the
// blinking title text, the coming-soon sign and the hints.
#include <gtest/gtest.h>

#include "MenuScenes.h"
#include "scripts/menus/HudDisplays.h"
#include "scripts/menus/MenuButtons.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using menutest::click;
using menutest::confirm;
using runtime::Dynamic;
using namespace scripts;
using zorbyne::behavior::Script;

// Each round builds a new game, and the rounds differ only in First_Time_Playing. When it is set,
// the confirm must lead to scene 14 and leave a save; when it is unset, it must lead to scene 49
// and save nothing.
TEST(StartButton, TheFirstStartGoesToTheFirstLevelAndSavesLaterOnesGoToTheHub) {
  for (bool first : {true, false}) {
    SceneBuilder s(50, "Z_Title");
    menutest::panels(s);
    menutest::cursorItem(s, 854, 40, 16, {"A", "B"});
    // Both targets exist in both rounds, so the scene number checked at the end shows which one
    // the button chose.
    s.otherScene(14, "Pits_1").otherScene(49, "Hub");
    if (first) s.gameAttribute("First_Time_Playing", true);
    const Placement start = s.place(854, 100, 100);
    auto game = Game::build(s);
    confirm(*game->actor(start));
    EXPECT_EQ(game->actor(start)->getAnimation(), "B");
    EXPECT_EQ(game->actorsOfType(710).size(), 1u);
    // The start button's own panel step plays no second sound.
    EXPECT_EQ(game->soundsOn(4).size(), 1u);
    // The two runs bracket the delay: no switch 490 ms after the confirm, exactly one by 510 ms.
    game->run(490);
    EXPECT_TRUE(game->switches().empty());
    game->run(20);
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_EQ(game->switches()[0].scene, first ? 14 : 49);
    EXPECT_EQ(game->saved() != nullptr, first);
    if (first) {
      // The flag must already be false inside the save. A save taken before it was cleared would
      // count the next start as the first again.
      EXPECT_EQ(game->saved()->get("First_Time_Playing"), Dynamic(false));
    }
  }
}

// Both rounds click twice. The first click settles the look and plays the single sound, and the
// second must add neither a sound nor a switch.
TEST(SpeedrunButtons, ALockedButtonRefusesOnceAndAnUnlockedOneStartsTheRun) {
  for (bool unlocked : {false, true}) {
    SceneBuilder s(50, "Z_Title");
    menutest::menuItem(s, 708, 40, 16, {"Locked_A", "A", "B", "Locked_B"});
    s.sounds({727});
    s.otherScene(14, "Pits_1");
    if (unlocked) s.gameAttribute("Speedrun_Unlocked", true);
    const Placement button = s.place(708, 100, 100);
    auto game = Game::build(s);
    Actor& b = *game->actor(button);
    game->step(2);
    EXPECT_EQ(b.getAnimation(), unlocked ? "A" : "Locked_A");
    EXPECT_EQ(b.realScaleX, 1.25);
    // The point lies inside the button: 40 by 16 pixels placed at (100, 100) covers x 100 to 140
    // and y 100 to 116.
    click(*game, 110, 105);
    EXPECT_EQ(b.getAnimation(), unlocked ? "B" : "Locked_B");
    // An attribute that was never written reads as null, so a refused click must leave
    // Speedrunning unwritten, not merely false.
    EXPECT_EQ(game->gameAttribute("Speedrunning").isNull(), !unlocked);
    click(*game, 110, 105);
    EXPECT_EQ(game->soundsOn(4).size(), 1u);
    EXPECT_EQ(game->switches().size(), unlocked ? 1u : 0u);
  }
}

// One link: its actor type, the scene it must lead to, and its resting and hover animations. The
// names differ by type, so each row carries its own pair.
struct HubLinkCase {
  std::int32_t type, hub;
  const char* normal;
  const char* hover;
};

TEST(HubLinks, AHoverShowsItselfUntilTheCursorLeavesAndAConfirmCrossesToTheHubASecondLater) {
  for (const HubLinkCase& c : {HubLinkCase{1092, 241, "Unlocked", "Hover"}, HubLinkCase{915, 174, "Unlocked", "Hover"},
                               HubLinkCase{1094, 174, "A", "B"}, HubLinkCase{917, 49, "A", "B"}}) {
    SceneBuilder s(50, "Z_Title");
    menutest::panels(s);
    menutest::cursor(s);
    // Every type gets both pairs of animation names, so one setup serves all rows and the row's
    // own pair decides what is expected.
    menutest::cursorItem(s, c.type, 32, 32, {"A", "B", "Unlocked", "Hover"});
    s.otherScene(c.hub, "Hub");
    const Placement link = s.place(c.type, 100, 100);
    auto game = Game::build(s);
    Actor& l = *game->actor(link);
    game->step(10);
    EXPECT_EQ(l.getAnimation(), c.normal) << c.type;
    // The cursor's type is set up but no cursor is placed, so this single event is the whole hover
    // and nothing renews it.
    l.shout("_customEvent_hover_event", nullptr);
    EXPECT_EQ(l.getAnimation(), c.hover) << c.type;
    // Not held there by a cursor: the normal look within 100 ms.
    game->run(100);
    EXPECT_EQ(l.getAnimation(), c.normal) << c.type;
    confirm(l);
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{727}) << c.type;
    EXPECT_EQ(game->actorsOfType(710).size(), 1u) << c.type;
    // The same bracketing as for the start button, around one second: nothing at 990 ms, one
    // switch by 1010 ms.
    game->run(990);
    EXPECT_TRUE(game->switches().empty()) << c.type;
    game->run(20);
    ASSERT_EQ(game->switches().size(), 1u) << c.type;
    EXPECT_EQ(game->switches()[0].scene, c.hub);
    gamekit::expectNoErrors(*game);
  }
}

// A script that removes its own actor in `init` leaves nothing behind: no error, no
// listener that still answers.
TEST(SelfRemovingScripts, LeaveTheirSceneQuietly) {
  SceneBuilder s(50, "Z_Title_Part_3");
  menutest::menuItem(s, 961, 40, 16, {"A", "B", "C", "D"});
  menutest::menuItem(s, 798, 24, 16, {"A", "B"});
  menutest::display(s, 762, 56, 16, {"A", "B"});
  menutest::display(s, 751, 120, 16, {"Default", "1", "2"});
  s.sounds({727});
  s.gameAttribute("HTML5_Mobile_Browser", true);
  s.gameAttribute("Hide_Controls", true);
  s.gameAttribute("Game_Conquered", true);
  s.otherScene(14, "Pits_1");
  const Placement again = s.place(961, 100, 100), hints = s.place(798, 200, 100);
  const Placement skip = s.place(762, 300, 100), best = s.place(751, 0, 0);
  auto game = Game::build(s);
  // The actors are looked up before any step has run, so they must already be gone when the build
  // returns.
  for (const auto& p : {again, hints, skip, best}) EXPECT_EQ(game->actor(p), nullptr) << p.type;
  // The clicks land where 961 and 798 were placed: x 110 is within 100 to 140, x 210 within 200 to
  // 224. A listener left behind could show as a sound, a switch or a changed Hide_Controls.
  click(*game, 110, 105);
  click(*game, 210, 105);
  game->run(500);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_TRUE(game->switches().empty());
  EXPECT_EQ(game->gameAttribute("Hide_Controls"), Dynamic(true));
  gamekit::expectNoErrors(*game);
}

// The counterpart of the removal above: the same actor type stays when the title is Part_2 and
// Game_Part_2_Conquered is set.
TEST(SpeedrunButtons, TheRunAgainButtonStaysOnAFinishedPartsTitle) {
  SceneBuilder s(50, "Z_Title_Part_2");
  menutest::cursorItem(s, 961, 40, 16, {"A", "B", "C", "D"});
  s.sounds({727});
  s.gameAttribute("Game_Part_2_Conquered", true);
  s.otherScene(117, "y_Level_1");
  const Placement again = s.place(961, 100, 100);
  auto game = Game::build(s);
  Actor& b = *game->actor(again);
  EXPECT_EQ(b.getAnimation(), "C");
  confirm(b);
  // The repeated confirm must change nothing: one sound and one switch are expected for the two.
  confirm(b);
  EXPECT_EQ(b.getAnimation(), "D");
  EXPECT_EQ(game->gameAttribute("Speedrunning"), Dynamic(true));
  EXPECT_EQ(game->soundsOn(4).size(), 1u);
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 117);
}

TEST(SecretButton, UnlocksSavesOnceAndOpensTheSecretLevelASecondLater) {
  for (bool already : {false, true}) {
    SceneBuilder s(50, "Hub");
    menutest::panels(s);
    menutest::cursorItem(s, 844, 24, 24, {"Default", "B", "C"});
    s.otherScene(105, "z_Secret_1");
    if (already) s.gameAttribute("Secret_1_Unlocked", true);
    const Placement button = s.place(844, 100, 100);
    auto game = Game::build(s);
    Actor& b = *game->actor(button);
    // Just over half a second passes before the resting look is checked. It is B in both rounds,
    // so the look does not tell whether the secret was unlocked before.
    game->run(510);
    EXPECT_EQ(b.getAnimation(), "B");
    b.shout("_customEvent_hover_event", nullptr);
    EXPECT_EQ(b.getAnimation(), "C");
    confirm(b);
    EXPECT_EQ(game->gameAttribute("Secret_1_Unlocked"), Dynamic(true));
    // Only the round that newly unlocks the secret saves. With the attribute already true the
    // button still opens the level but writes no save.
    EXPECT_EQ(game->saved() != nullptr, !already);
    game->run(1010);
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_EQ(game->switches()[0].scene, 105);
  }
}

TEST(KeyPortal, OpensOnlyWithAllTenKeys) {
  // The look follows the exact count: 9 is still Locked, 10 is Unlocked, and 11 gives Closed
  // again, so ten is matched as an equality and not as a minimum.
  const std::pair<int, const char*> counts[] = {
      {0, "Closed"}, {5, "Locked"}, {9, "Locked"}, {10, "Unlocked"}, {11, "Closed"}};
  for (const auto& [keys, look] : counts) {
    SceneBuilder s(174, "Hub_2");
    menutest::cursorItem(s, 1123, 24, 24, {"Closed", "Locked", "Unlocked", "Hover"});
    // Type 724 is only set up here, never placed, so the one found later was created during the
    // game.
    menutest::display(s, 724, 16, 16, {"A", "B", "C"});
    s.gameAttribute("Keys_2_Acquired", keys);
    // The target has to exist even for the look: without it the portal does not show Unlocked at
    // ten keys, as the next test checks.
    s.otherScene(249, "Key_Level");
    const Placement portal = s.place(1123, 100, 100);
    auto game = Game::build(s);
    game->step();
    Actor& p = *game->actor(portal);
    EXPECT_EQ(p.getAnimation(), look) << keys;
    // The companion stands 21 px below, on the back layer.
    ASSERT_EQ(game->actorsOfType(724).size(), 1u);
    EXPECT_EQ(game->first(724).getY(), 121);
    p.shout("_customEvent_hover_event", nullptr);
    // Comparing two booleans checks both directions: at ten keys the hover look must appear, and
    // at any other count in the table it must not.
    EXPECT_EQ(p.getAnimation() == "Hover", keys == 10) << keys;
  }
}

// A boss or key portal whose level the game's data lacks stays shut whatever opens it.
TEST(KeyPortal, StaysShutWithoutTheLevelBehindIt) {
  SceneBuilder s(174, "Hub_2");
  menutest::cursorItem(s, 1123, 24, 24, {"Closed", "Locked", "Unlocked", "Hover"});
  menutest::cursorItem(s, 909, 24, 24, {"Locked", "Unlocked", "Hover"});
  menutest::display(s, 724, 16, 16, {"A", "B", "C"});
  // Both opening conditions are met, ten keys for 1123 and the boss flag for 909, so only the
  // absent target scenes can keep the portals shut.
  s.gameAttribute("Keys_2_Acquired", 10);
  s.gameAttribute("World_Boss_B", true);
  const Placement key = s.place(1123, 100, 100), boss = s.place(909, 200, 100);
  auto game = Game::build(s);
  game->step();
  for (const Placement& p : {key, boss}) {
    Actor& a = *game->actor(p);
    EXPECT_NE(a.getAnimation(), "Unlocked") << p.type;
    a.shout("_customEvent_click_event", nullptr);
  }
  // Two seconds is well beyond the one-second delay of the buttons that do switch, so a late
  // switch would be seen too.
  game->run(2000);
  EXPECT_TRUE(game->switches().empty());
  gamekit::expectNoErrors(*game);
}

TEST(HubMusicButtons, LeaveWithTheTitleMusicsPositionKept) {
  SceneBuilder s(49, "Hub");
  menutest::panels(s);
  menutest::cursorItem(s, 746, 24, 24, {"A", "B"});
  s.otherScene(101, "Ending");
  const Placement button = s.place(746, 100, 100);
  auto game = Game::build(s);
  game->step(2);
  Actor& b = *game->actor(button);
  EXPECT_EQ(b.realScaleX, -1);
  EXPECT_EQ(b.realScaleY, 1);
  b.shout("_customEvent_hover_event", nullptr);
  EXPECT_EQ(b.getAnimation(), "B");
  game->run(110);
  EXPECT_EQ(b.getAnimation(), "A");
  confirm(b);
  EXPECT_EQ(game->gameAttribute("Track_Needs_To_Change"), Dynamic(true));
  // A stored 0.0 is not the same as an attribute never written, which would read as null: the
  // position must have been recorded.
  EXPECT_EQ(game->gameAttribute("Track_Title_Pos"), Dynamic(0.0));
  game->run(1010);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 101);
}

// An ending button whose scene the game lacks stays shut: a confirm closes no curtain,
// stops no music and switches nowhere.
TEST(HubMusicButtons, ToASceneTheGameLacksStayShut) {
  for (const std::int32_t type : {746, 919}) {
    SceneBuilder s(49, "Hub");
    menutest::panels(s);
    menutest::cursorItem(s, type, 24, 24, {"A", "B"});
    const Placement button = s.place(type, 100, 100);
    auto game = Game::build(s);
    game->step(2);
    // The panels are counted before the confirm, so the later check finds new ones whatever number
    // stood there already.
    const std::size_t panels = game->actorsOfType(710).size();
    confirm(*game->actor(button));
    game->run(1500);
    EXPECT_TRUE(game->switches().empty()) << type;
    EXPECT_EQ(game->actorsOfType(710).size(), panels) << type;
    EXPECT_TRUE(game->gameAttribute("Track_Needs_To_Change").isNull()) << type;
    gamekit::expectNoErrors(*game);
  }
}

TEST(TitleText, ShowsAfterAMomentAndBlinksOutUnderTheCursor) {
  SceneBuilder s(50, "Z_Title");
  menutest::cursor(s);
  menutest::scripted(s, 744).size(64, 16).body("static").sensor().group(9).animations({"Default"});
  const Placement text = s.place(744, 100, 100);
  // The cursor starts left of the text, which covers x 100 to 164, but at a height within its y
  // 100 to 116. Changing x alone is then enough to bring it into contact and out again.
  const Placement cursor = s.place(749, 20, 104);
  auto game = Game::build(s);
  Actor& t = *game->actor(text);
  // The first show is bracketed: still hidden at 640 ms, drawn by 660 ms.
  game->run(640);
  EXPECT_FALSE(t.drawActor);
  game->run(20);
  EXPECT_TRUE(t.drawActor);
  // The cursor touches it: hidden, until its own task or the next periodic show.
  game->actor(cursor)->setX(110);
  game->step(2);
  EXPECT_FALSE(t.drawActor);
  EXPECT_TRUE(game->script<ActorEvents_744>(t)._HitCursor);
  // The cursor has to leave before the wait, since resting on the text could hide it again.
  game->actor(cursor)->setX(20);
  game->run(260);
  EXPECT_TRUE(t.drawActor);
}

TEST(ComingSoon, AHoverShowsARandomTeaserForFourSeconds) {
  SceneBuilder s(50, "Hub");
  menutest::cursorItem(s, 1090, 24, 24, {"Default", "Hover"});
  const Placement sign = s.place(1090, 100, 100);
  auto game = Game::build(s);
  Actor& a = *game->actor(sign);
  auto& script = game->script<ActorEvents_1090>(a);
  a.shout("_customEvent_hover_event", nullptr);
  EXPECT_EQ(a.getAnimation(), "Hover");
  // The line is drawn at random, so the test checks its range and that a teaser exists for it, and
  // keeps the number for comparison.
  const double line = script._RNG;
  EXPECT_GE(line, 1);
  EXPECT_LE(line, 10);
  EXPECT_NE(ActorEvents_1090::teaser(line), nullptr);
  // The second hover comes 3000 ms after the first and must neither draw a new line nor extend the
  // time. After 1010 ms more, 4010 ms from the first hover but only 1010 ms from the second, the
  // number is back to 0.
  game->run(3000);
  a.shout("_customEvent_hover_event", nullptr);
  EXPECT_EQ(script._RNG, line);
  game->run(1010);
  EXPECT_EQ(script._RNG, 0);
  // Zero stands for no teaser, so looking it up must give null.
  EXPECT_EQ(ActorEvents_1090::teaser(0), nullptr);
}

TEST(SmallActors, TheHintTheDecorationsAndTheScreenBottomMarker) {
  SceneBuilder s(50, "Z_Title_Part_3");
  menutest::display(s, 766, 40, 16, {"A", "C"});
  menutest::display(s, 724, 16, 16, {"A", "B", "C"});
  menutest::display(s, 967, 16, 16, {"A", "B", "C"});
  menutest::display(s, 794, 8, 8, {"Default"});
  s.gameAttribute("Controller_Being_Used", true);
  const Placement hint = s.place(766, 10, 10), deco = s.place(724, 50, 50), deco2 = s.place(967, 80, 50);
  const Placement marker = s.place(794, 100, 100);
  auto game = Game::build(s);
  game->step();
  EXPECT_EQ(game->actor(hint)->getAnimation(), "C");
  EXPECT_EQ(game->actor(deco)->getAnimation(), "C");
  EXPECT_EQ(game->actor(deco2)->getAnimation(), "C");
  // The marker does not keep its placement: from (100, 100) it must stand at (0, 240) after one
  // step.
  EXPECT_EQ(game->actor(marker)->getX(), 0);
  EXPECT_EQ(game->actor(marker)->getY(), 240);
}

}  // namespace
