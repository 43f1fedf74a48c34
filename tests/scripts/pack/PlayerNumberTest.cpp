// "Player Number": the control prefix written into the other behaviours' control
// attributes whenever the number changes, the switch events, the wrap at the number
// of players, and the icon at the screen's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "PackCourse.h"
#include "scripts/pack/player/PlayerControl.h"
#include "scripts/pack/player/PlayerNumber.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Value;
using gamekit::Values;
using packtest::Course;
using scripts::Design_692_692_PlayerControl;
using scripts::Design_698_698_PlayerNumber;

constexpr int ICON = 702;

struct Players {
  Course c;
  gamekit::Placement p;
  std::unique_ptr<Game> game;
  Actor* a = nullptr;
  Design_692_692_PlayerControl* pc = nullptr;
  Design_698_698_PlayerNumber* pn = nullptr;

  // A player with Player Control, then Player Number with these values, then the
  // extra behaviours by display name.
  explicit Players(Values number, std::vector<std::string> others = {}, int x = 40, int y = 176) {
    p = c.player(x, y);
    auto& t = c.s.actorType(packtest::PLAYER);
    t.behavior(packtest::NUMBER, std::move(number), "Player Number");
    // Any pack class stands in for a partner behaviour; only its name matters here.
    for (const auto& name : others) t.behavior(packtest::DEATH, {{"Time", ""}}, name);
    c.s.actorType(ICON).size(16, 10).group(7).physicsMode(2).animations({"P0", "P1", "P0OffScreen", "P1OffScreen"});
  }
  void start() {
    game.reset();
    game = Game::build(c.s);
    a = game->actor(p);
    pc = &game->script<Design_692_692_PlayerControl>(*a);
    pn = &game->script<Design_698_698_PlayerNumber>(*a);
  }
  std::vector<std::string> controls() const {
    return {pc->_Right.str(), pc->_Left.str(),    pc->_Run.str(),
            pc->_Jump.str(),  pc->_HeldKey.str(), pc->_PressedKey.str()};
  }
  std::vector<std::string> messagesTo(const std::string& behavior) const {
    std::vector<std::string> out;
    for (const auto& m : game->messages())
      if (m.behavior == behavior) out.push_back(m.message);
    return out;
  }
  std::size_t logLines(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& l : game->log()) n += l == text;
    return n;
  }
};

TEST(PlayerNumber, TheFirstStepAppliesPrefixP0ToEveryControlAndItsSwitchEvent) {
  Players t({}, {"Camera Follow", "Aim"});
  t.start();
  t.game->step();
  EXPECT_EQ(t.pn->_UsedPlayerPrefix, "P0");
  EXPECT_EQ(t.controls(),
            (std::vector<std::string>{"P0right", "P0left", "P0action1", "P0action2", "P0down", "P0action2"}));
  EXPECT_EQ(t.messagesTo("Camera Follow"), std::vector<std::string>{"_customEvent_StartCamera"});
  // The five assignments of "Aim" name the reference "???", which no map holds.
  EXPECT_EQ(t.logLines("No control reference found: ???"), 5u);
  // Applied once: the next steps change nothing.
  t.game->step(3);
  EXPECT_EQ(t.logLines("No control reference found: ???"), 5u);
  EXPECT_EQ(t.messagesTo("Camera Follow").size(), 1u);
  gamekit::expectNoErrors(*t.game);
}

TEST(PlayerNumber, NextAndPreviousWrapAtTheNumberOfPlayersAndRewriteTheControls) {
  Players t({{"Number of Players", "2"}}, {"Camera Follow"});
  t.start();
  t.game->step();
  t.pn->_customEvent_NextPlayer();
  EXPECT_EQ(t.pn->_PlayerNumber, 1);
  t.game->step();
  EXPECT_EQ(t.pn->_UsedPlayerPrefix, "P1");
  EXPECT_EQ(t.pc->_Right, "P1right");
  EXPECT_EQ(t.messagesTo("Camera Follow"),
            (std::vector<std::string>{"_customEvent_StartCamera", "_customEvent_StopCamera"}));
  t.pn->_customEvent_NextPlayer();
  EXPECT_EQ(t.pn->_PlayerNumber, 0);
  t.game->step();
  EXPECT_EQ(t.pc->_Jump, "P0action2");
  t.pn->_customEvent_PreviousPlayer();
  EXPECT_EQ(t.pn->_PlayerNumber, 1);
  // The rewritten names take effect in the next step: P1right walks the player.
  t.game->step();
  t.game->press("P1right");
  t.game->step(3);
  EXPECT_GT(t.a->getXVelocity(), 0);
}

TEST(PlayerNumber, PrefixesFollowTheIdentifierAndTheRoundedNumber) {
  struct Case {
    const char* identifier;
    double number;
    const char* prefix;
    double after;  // the number after the wrap
  };
  for (const Case& k : {Case{"Player #-#", 1, "Player 1-1", 1}, Case{"P#", 1.5, "P2", 0}, Case{"P#", 0.4, "P0", 0.4}}) {
    Players t(Values{{"Number of Players", "2"}, {"Player Identifier", k.identifier}});
    t.start();
    t.pn->_PlayerNumber = k.number;
    t.game->step();
    EXPECT_EQ(t.pn->_UsedPlayerPrefix, k.prefix) << k.identifier << " " << k.number;
    EXPECT_EQ(t.pn->_PlayerNumber, k.after) << k.number;
    // The wrapped number is not applied again.
    t.game->step();
    EXPECT_EQ(t.pn->_UsedPlayerPrefix, k.prefix);
  }
}

TEST(PlayerNumber, TheNumberOfPlayersMayBeAGameAttributeAndTheNumberIsMirrored) {
  // "2.0" is not the plain text of its number, so it names a game attribute.
  Players t(Values{{"Number of Players", "2.0"}, {"Player Number Global Value Name", "Who"}});
  t.c.s.gameAttribute("2.0", 3);
  t.start();
  t.game->step();
  EXPECT_EQ(t.pn->_UsedNumberofPlayers, 3);
  EXPECT_EQ(runtime::toNumber(t.game->gameAttribute("Who")), 0);
  t.pn->_PlayerNumber = 2;
  t.game->step();
  EXPECT_EQ(runtime::toNumber(t.game->gameAttribute("Who")), 2);
  t.game.reset();
  // Driven by the game attribute instead: it sets the number in every step.
  Players u(
      Values{{"Global Value Control", true}, {"Player Number Global Value Name", "Who"}, {"Number of Players", "4"}});
  u.c.s.gameAttribute("Who", 3);
  u.start();
  u.game->step();
  EXPECT_EQ(u.pn->_UsedPlayerPrefix, "P3");
  scripts::Script::setGameAttribute("Who", 1);
  u.game->step();
  EXPECT_EQ(u.pc->_Left, "P1left");
}

TEST(PlayerNumber, ValueEventsWriteLocalGlobalAndBehaviourValues) {
  const std::string events =
      "Value,Items,[Global],List:2,Sword|Value,Score,[Local],-,10|Value,Flags,[Local],Map:door,open|"
      "Value,_Acceleration,Player Control,-,7|Value,Marks,[Local],List:1,x|Trigger,ExtraJumpOn,Player Control";
  Players t({{"Player Switch Events", Value::map({{"P0", events}})}});
  t.start();
  t.game->step();
  auto items = t.game->gameAttribute("Items");
  ASSERT_TRUE(items.isArray());
  EXPECT_EQ(runtime::toText(items), "[null,null,Sword]");
  // The value is the text as written, not a number.
  EXPECT_TRUE(t.a->getActorValue("Score").isString());
  EXPECT_EQ(runtime::toText(t.a->getActorValue("Score")), "10");
  EXPECT_EQ(runtime::toText(t.a->getActorValue("Flags")), "{door => open}");
  EXPECT_EQ(runtime::toText(t.a->getActorValue("Marks")), "[null,x]");
  // A number field written by name with a text takes 0.
  EXPECT_EQ(t.pc->_Acceleration, 0);
  EXPECT_TRUE(t.pc->_ExtraJump);
}

TEST(PlayerNumber, ListIndexesFromDataAreCappedAndMustBeWholeNumbersOfZeroOrMore) {
  struct Case {
    const char* index;
    bool stored;
  };
  for (const Case& k : {Case{"3", true}, Case{"2.7", true}, Case{"9999", true}, Case{"-1", false}, Case{"x", false},
                        Case{"10000", false}, Case{"1e300", false}}) {
    Players t(
        {{"Player Switch Events", Value::map({{"P0", std::string("Value,Bag,[Local],List:") + k.index + ",gem"}})}});
    t.start();
    t.game->step();
    auto bag = t.a->getActorValue("Bag");
    ASSERT_TRUE(bag.isArray()) << k.index;
    const double n = std::trunc(runtime::parseNumber(k.index));
    EXPECT_EQ(bag.getArray()->size(), k.stored ? static_cast<std::size_t>(n) + 1 : 0u) << k.index;
    std::size_t warnings = 0;
    for (const auto& l : t.game->log()) warnings += l.find("refused for") != std::string::npos;
    EXPECT_EQ(warnings, k.stored ? 0u : 1u) << k.index;
  }
}

TEST(PlayerNumber, TheIconFollowsTheActorAndWaitsAtTheScreensEdgeWhileItIsOff) {
  // The actor far below the screen, straight under its centre (x centre 213.5).
  Players t({{"Create Icon", true},
             {"Icon Type", Value::typed("actortype", ICON)},
             {"Off Screen Icon", true},
             {"Icon Offsets", "0,-12"}},
            {}, 205, 600);
  t.c.s.actorType(packtest::PLAYER).body("kinematic");
  t.start();
  Actor& icon = t.game->first(ICON);
  EXPECT_EQ(t.pn->_IconActor.get(), &icon);
  EXPECT_TRUE(icon.isAnchoredToScreen());
  t.game->step();
  EXPECT_EQ(icon.getAnimation(), "P0OffScreen");
  const double a = t.pn->_OffScreenAngle * 0.01745329251994278;
  EXPECT_NEAR(t.pn->_OffScreenAngle, std::atan2(t.a->getYCenter() - 120, t.a->getXCenter() - 213.5) * 57.29577951308402,
              1e-9);
  EXPECT_NEAR(t.pn->_OffScreenRadius, 213.5, 1e-9);
  // Pulled back inside the screen by the vertical limit, pointing at the actor.
  EXPECT_NEAR(icon.getYCenter(), 240 - 5, 0.5);
  EXPECT_NEAR(icon.getAngle(), a, 1e-9);
  // Back on the screen: the prefix's animation, at the offsets from the actor.
  t.a->setY(100);
  t.game->step();
  EXPECT_EQ(icon.getAnimation(), "P0");
  EXPECT_EQ(icon.getX(), t.a->getScreenX());
  EXPECT_EQ(icon.getY(), t.a->getScreenY() - 12);
  EXPECT_EQ(icon.getAngle(), 0);
  // KillHUD twice: the second does nothing.
  t.pn->_customEvent_KillHUD();
  t.pn->_customEvent_KillHUD();
  EXPECT_TRUE(t.game->actorsOfType(ICON).empty());
  gamekit::expectNoErrors(*t.game);
}

TEST(PlayerNumber, TheEdgeIconStaysOnTheScreenWhereverTheCameraIs) {
  Players t({{"Create Icon", true}, {"Icon Type", Value::typed("actortype", ICON)}, {"Off Screen Icon", true}}, {}, 40,
            176);
  t.c.s.tiles({std::string(60, '#')}, 12);
  t.start();
  Actor& icon = t.game->first(ICON);
  t.game->step(2);
  t.pc->_CameraControl = false;
  t.game->engine().moveCamera(700, 120);
  t.game->step();
  ASSERT_FALSE(t.a->isOnScreen());
  EXPECT_EQ(icon.getAnimation(), "P0OffScreen");
  // The actor is far to the left: the icon waits at the screen's left edge, in
  // screen pixels, not at the view's left edge in the scene.
  EXPECT_NEAR(icon.getXCenter(), 8, 1);
  EXPECT_GE(icon.getYCenter(), 5);
  EXPECT_LE(icon.getYCenter(), 240 - 5);
}

TEST(PlayerNumber, AnIconTimerHidesTheIconAfterAChange) {
  Players t({{"Create Icon", true}, {"Icon Type", Value::typed("actortype", ICON)}, {"Icon Timer", 0.5}});
  t.start();
  Actor& icon = t.game->first(ICON);
  // The step that applies the number counts the first 0.01 already.
  t.game->step();
  EXPECT_TRUE(icon.drawsImage());
  const int visible = packtest::stepsAbove(0.5);
  t.game->step(visible - 1);
  EXPECT_TRUE(icon.drawsImage());
  t.game->step();
  EXPECT_FALSE(icon.drawsImage());
  EXPECT_EQ(t.pn->_IconTicks, 0);
}

}  // namespace

namespace {

// The debug read-outs of both behaviours draw in every frame without errors, and
// the effect choices are traced.
TEST(PlayerNumber, DebugReadOutsDrawAndTrace) {
  Players t({{"Debug", true}, {"Debug Font", Value::typed("font", 1116)}, {"Player Number Global Value Name", "Who"}});
  t.start();
  t.pc->_Debug = true;
  t.pc->_DebugFont = std::dynamic_pointer_cast<zorbyne::models::Font>(scripts::Script::getFont(1116));
  ASSERT_TRUE(t.pc->_DebugFont);
  t.pc->_JumpEffectsMap->set("Jump", runtime::makeArray({"-,Trigger,Hop"}));
  t.game->step(10);
  // Its controls are P0 names now, which the shipped controls do not all define.
  t.pc->_EffectKey = "Jump";
  t.pc->_customEvent_Effect();
  t.game->step(3);
  EXPECT_EQ(t.logLines("Used Effect Key: \"Jump\" for " + t.a->toString()), 1u);
  EXPECT_EQ(t.logLines("Used Jump Effect:[-,Trigger,Hop]"), 1u);
  gamekit::expectNoErrors(*t.game);
}

}  // namespace
