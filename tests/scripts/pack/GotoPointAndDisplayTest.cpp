// "Go to Point": a walk along a path through Player Control's messages, a single point
// ending the following, joining a replacing path, stopping, float speeds. "Interact
// Display": the value condition, the detection modes, created actors and their places,
// the text commands and text files, the clean-up after the detection stops.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/events/EventsManager.h"
#include "scripts/pack/events/GotoPoint.h"
#include "scripts/pack/events/InteractDisplay.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Walker = scripts::Design_660_660_GotoPoint;
using Display = scripts::Design_679_679_InteractDisplay;

// Script names as behavior() takes them when a scene attaches a script to an actor type. The
// Walker and Display aliases name the same classes in C++, and script() uses them to reach the
// running instance.
constexpr const char* GO_TO = "scripts.Design_660_660_GotoPoint";
constexpr const char* DISPLAY = "scripts.Design_679_679_InteractDisplay";

// Leaves "move" out of the map when it is null, so a test can tell a point that sets its own
// movement from one that takes the movement passed with the path. The map is shared by reference:
// a test that keeps the returned handle sees what the walker does to it.
runtime::MapRef point(double x, double y, const char* move = nullptr) {
  auto m = std::make_shared<runtime::Map>();
  m->set("x", x);
  m->set("y", y);
  if (move) m->set("move", Dynamic(move));
  return m;
}

// The course's player on the ground at x 40 with Go to Point.
struct Walk {
  packtest::Course c;
  Placement p;
  std::unique_ptr<Game> game;
  Walker* w = nullptr;
  // The values are the script's settings that a test overrides. The scene is completed first, then
  // built, and the script is fetched from the running actor, so w is valid only as long as game
  // lives.
  explicit Walk(Values values = {}) {
    p = c.player(40, 176);
    c.s.actorType(packtest::PLAYER).behavior(GO_TO, std::move(values), "Go to Point");
    game.reset();
    game = Game::build(c.s);
    w = &game->script<Walker>(*game->actor(p));
    game->step(5);  // settle on the ground
  }
  // Looks the actor up by its placement on each call, so no actor pointer is kept across steps.
  Actor& a() { return *game->actor(p); }
};

// The path goes right to 120 and then back left to 20. The farthest centre shows that the first
// point was visited, and the final centre and facing show that the second one ended the walk.
TEST(GotoPoint, WalksAlongAPathThroughPlayerControlAndStopsAtItsEnd) {
  Walk t;
  // The feet stand at the ground, 192: a target 4 px above them is within its
  // rectangle's lower range, so the walker neither climbs nor drops.
  t.w->_customBlock_SetPath(runtime::makeArray({Dynamic(point(120, 188)), Dynamic(point(20, 188))}), "Walk");
  double farthest = 0;
  int steps = 0;
  // The limit of 800 steps turns a walker that never arrives into a failed check below instead of
  // an endless loop.
  while (t.w->_Follow && steps < 800) {
    t.game->step();
    ++steps;
    farthest = std::max(farthest, t.a().getXCenter());
  }
  EXPECT_FALSE(t.w->_Follow);
  // A point counts as reached within 5 px, so the walker may turn back at 120 - 5 = 115.
  EXPECT_GE(farthest, 115);
  EXPECT_NEAR(t.a().getXCenter(), 20, 8);
  EXPECT_EQ(runtime::toText(t.a().getActorValue("Facing")), "Left");
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
}

TEST(GotoPoint, AJumpingWalkerJumpsAtTheEdgeWhereItsLookAheadFindsNoGround) {
  Walk t;
  t.w->_customBlock_GoToPoint(300, 188, "Jump");
  // Stays -1 if no jump is seen, which then fails the lower bound below.
  double firstJumpAt = -1;
  for (int i = 0; i < 300 && firstJumpAt < 0; ++i) {
    // The message log keeps growing, so its size before the step marks where this step's messages
    // begin.
    const std::size_t before = t.game->messages().size();
    // The position is taken before the step because that is where the walker stood when it decided
    // to jump.
    const double x = t.a().getXCenter();
    t.game->step();
    for (std::size_t m = before; m < t.game->messages().size(); ++m)
      if (t.game->messages()[m].message == "_customEvent_Jump" && firstJumpAt < 0) firstJumpAt = x;
  }
  // The ground ends at x 144; the look-ahead is 4 px past the centre.
  EXPECT_GT(firstJumpAt, 140 - 8);
  // Together the bounds allow for one step of travel: the look-ahead leaves the ground once the
  // centre passes 144 - 4 = 140, and the jump must come before the centre itself is past the edge.
  EXPECT_LE(firstJumpAt, 144);
}

TEST(GotoPoint, ASinglePointEndsTheFollowingWhenReachedAndShoutsStop) {
  Walk t;
  const double x = t.a().getXCenter(), y = t.a().getYCenter();
  // The target lies 3 px below the centre, inside the 5 px range, so the first step already counts
  // it as reached without any walking.
  t.w->_customBlock_GoToPoint(x, y + 3, "-");
  EXPECT_EQ(t.w->_MovementType, "Jump");  // "-" keeps the idle type
  t.game->step();
  EXPECT_FALSE(t.w->_Follow);
  EXPECT_EQ(t.w->_PointIndex, 0);
  bool stopped = false;
  // Counts only a message that names no behavior. A stop addressed to one particular behavior
  // would leave the flag false.
  for (const auto& m : t.game->messages()) stopped |= m.message == "_customEvent_Stop" && m.behavior.empty();
  EXPECT_TRUE(stopped);
}

TEST(GotoPoint, AReplacingPathIsJoinedAtThePointBeforeTheOneApproached) {
  struct Case {
    int approached;
    std::vector<double> expected;  // x of the joined path's points
  };
  // The x of a point is its index plus 1. Approaching index 2 joins at index 1, so x 2 comes first
  // and x 1 is dropped. Index 1 joins at index 0, and index 0 has no point before it, so both keep
  // the whole path.
  const Case cases[] = {{2, {2, 3, 4}}, {1, {1, 2, 3, 4}}, {0, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    Walk t;
    std::vector<runtime::MapRef> pts;
    runtime::ArrayRef path = runtime::makeArray({});
    for (int i = 1; i <= 4; ++i) path->push_back(Dynamic(point(i, 0)));
    t.w->_customBlock_SetPath(path, "-");
    // Sets the progress by hand, which spares walking there and makes the join depend on this
    // number alone.
    t.w->_PointIndex = c.approached;
    // The second call gets a list of its own, not the list object that the first call was given.
    runtime::ArrayRef again = scripts::pack::copyList(path);
    t.w->_customBlock_SetPath(again, "Run");
    std::vector<double> xs;
    for (const Dynamic& d : *t.w->_UsedList) xs.push_back(scripts::pack::asNumber(scripts::pack::mapOf(d)->get("x")));
    EXPECT_EQ(xs, c.expected) << c.approached;
    // The current target must already be the first joined point, without waiting for a step.
    EXPECT_EQ(t.w->_XPoint, c.expected[0]);
    EXPECT_EQ(t.w->_MovementType, "Run");
  }
}

TEST(GotoPoint, StoppingEmptiesTheCallersPointMapsAndAPointsMoveWins) {
  Walk t;
  // The first point carries its own movement, the last has none. The handles are kept to look into
  // the maps after the path is stopped.
  auto first = point(300, 188, "Run"), last = point(320, 188);
  t.w->_customBlock_SetPath(runtime::makeArray({Dynamic(first), Dynamic(last)}), "Walk");
  // "Run" from the first point overrides the "Walk" passed with the path.
  EXPECT_EQ(t.w->_MovementType, "Run");
  t.w->_customEvent_StopFollowPoint();
  // Stopping clears the point maps themselves, not just the walker's list. A caller that wants to
  // walk the same path again must build new points.
  EXPECT_EQ(first->size(), 0u);
  EXPECT_EQ(last->size(), 0u);
  EXPECT_FALSE(t.w->_Follow);
  // A null path restarts nothing once the path is empty.
  t.w->_customBlock_SetPath(nullptr, "-");
  EXPECT_FALSE(t.w->_Follow);
}

TEST(GotoPoint, TheCancelTimerStopsAFollowingThatReachesNothing) {
  Walk t({{"Cancel Time", 0.5}});
  t.w->_customBlock_GoToPoint(40, 20, "Walk");  // high above: never reached
  t.w->_customEvent_CancelTimer();
  // A step is 10 ms, so 0.5 seconds are 50 steps: after 49 the following still holds, and the next
  // one ends it.
  t.game->step(49);
  EXPECT_TRUE(t.w->_Follow);
  t.game->step();
  EXPECT_FALSE(t.w->_Follow);
  EXPECT_FALSE(t.w->_UseCancelTimer);
  // Ends the first game before the second Walk builds its own. From here on t.w points to nothing.
  t.game.reset();
  // A cancel time of 0 means no limit: the event must not start a timer, which would otherwise end
  // the following at once.
  Walk none({{"Cancel Time", 0}});
  none.w->_customEvent_CancelTimer();
  EXPECT_FALSE(none.w->_UseCancelTimer);
}

TEST(GotoPoint, FloatingIsClampedToTheTopSpeedTimesTheMovementNumber) {
  Walk t({{"Float After Points", true}, {"Top Speed", 3}, {"Acceleration", 50}});
  // Without gravity the vertical speed comes from the floating alone, so both axes can be held to
  // the same limit.
  t.a().setIgnoreGravity(true);
  // A number as the movement multiplies the top speed: 3 * 2 = 6 on each axis. The acceleration of
  // 50 is far above that, so the limit is already put to the test in the first steps.
  t.w->_customBlock_GoToPoint(400, 50, "2");
  t.game->step(3);
  EXPECT_LE(std::abs(t.a().getXVelocity()), 6 + 1e-9);
  EXPECT_LE(std::abs(t.a().getYVelocity()), 6 + 1e-9);
  // A walker that stands still would also pass the two limits, so this makes sure that it moves
  // towards x 400.
  EXPECT_GT(t.a().getXVelocity(), 0);
}

// The ranges are read on every step from the split of their text as set up: a text
// changed since, or its split replaced, counts from the next step.
TEST(GotoPoint, ChangedRangesCountFromTheNextStep) {
  struct Case {
    const char* what;
    std::function<void(Walker&)> change;
    bool reached;  // a point 3 px to the right of the centre
  };
  // The ranges are found by looking up the current text in _BehaviorSplitValues. That is why
  // "9,9,9,9" fails although 9 px would be wide enough: the map holds no split under that text.
  // The last two cases leave the text alone and change what is stored under it.
  const Case cases[] = {
      {"the ranges as set up (5 each way)", [](Walker&) {}, true},
      {"the text changed to one not split at set-up (no ranges)", [](Walker& w) { w._XandYRanges = "9,9,9,9"; }, false},
      {"the text's split replaced (1 each way)",
       [](Walker& w) { w._BehaviorSplitValues->set("5,5,5,5", scripts::pack::split("1,1,1,1", ",")); }, false},
      {"a piece of the split replaced (2 left of the point)",
       [](Walker& w) { (*scripts::pack::listOf(w._BehaviorSplitValues->get("5,5,5,5")))[0] = Dynamic("2"); }, false},
  };
  for (const Case& c : cases) {
    Walk t({{"Float After Points", true}});
    t.a().setIgnoreGravity(true);
    t.w->_customBlock_GoToPoint(400, 50, "1");  // far: read the ranges, reach nothing
    t.game->step();
    // Without a following still under way here, the change below would not be tested against
    // ranges that have already been read.
    ASSERT_TRUE(t.w->_Follow) << c.what;
    c.change(*t.w);
    // The walker stands 3 px to the left of the new point. A left range of 5 reaches it, while 2
    // or 1 does not, so a single step decides the case.
    t.w->_customBlock_GoToPoint(t.a().getXCenter() + 3, t.a().getYCenter(), "1");
    t.game->step();
    EXPECT_EQ(!t.w->_Follow, c.reached) << c.what;
  }
}

// ---- the interaction display ----

constexpr int HOST = 790, PLAYER = 791, GLYPH = 792;

// A scene with a sign that carries the display script, a player and a glyph type for the display
// to create. The glyph type is never placed, so any glyph found was made by the script.
struct Shown {
  SceneBuilder s{1000, "Shown"};
  Placement host, player;
  std::unique_ptr<Game> game;
  Display* d = nullptr;
  explicit Shown(Values values, Values attributes = {}) {
    // The player type is put in group 0 below, and this value points the script at that group. The
    // test's own values follow it.
    Values v{{"Player Group", Value::typed("actorgroup", 0)}};
    v.insert(v.end(), values.begin(), values.end());
    s.sounds({731});
    s.actorType(HOST).name("Sign").size(32, 16).body("static").behavior(DISPLAY, std::move(v), "Interact Display");
    s.actorType(PLAYER).name("Hero").size(16, 16).group(0).ignoreGravity();
    s.actorType(GLYPH).name("Glyph").size(8, 8).ignoreGravity().animations({"Idle", "KeyW", "KeyUp"});
    // Attributes are set before the game is built, so the script finds them from its first step.
    for (auto& [name, value] : attributes) s.gameAttribute(name, value);
    // The sign covers x 100 to 132 and the player starts at 200, so they do not touch and a
    // detection has to be brought about by the test.
    host = s.place(HOST, 100, 100);
    player = s.place(PLAYER, 200, 100);
    game.reset();
    game = Game::build(s);
    d = &game->script<Display>(*game->actor(host));
  }
  // Asks the game afresh on each call. After a step that may remove actors, take a new list
  // instead of using old pointers.
  std::vector<Actor*> glyphs() { return game->actorsOfType(GLYPH); }
};

// The keyboard's controls first, then the pad's, each in the menu's order.
TEST(InteractDisplay, TheDefaultValuesListTheKeysThenThePadButtons) {
  const runtime::MapRef values = Display::defaultValuesToRetrieve();
  std::vector<std::string> keys, sources;
  // Both lists are filled in the map's own order, so the order of the entries is tested along with
  // their content.
  for (const auto& [key, value] : values->entries()) keys.push_back(key), sources.push_back(runtime::toText(value));
  EXPECT_EQ(keys, (std::vector<std::string>{"keyup", "keydown", "keyleft", "keyright", "keyaction1", "keyaction2",
                                            "keyenter", "gamepadup", "gamepaddown", "gamepadleft", "gamepadright",
                                            "gamepadaction1", "gamepadaction2", "gamepadenter"}));
  EXPECT_EQ(sources.front(), "Keyboard,Map:up");
  EXPECT_EQ(sources.back(), "GamepadAnimations,Map:enter");
}

TEST(InteractDisplay, TheValueConditionReadsItsGameAttribute) {
  struct Case {
    const char* condition;
    Values attributes;
    bool passes;
  };
  // A condition is an attribute name, where to look in it, and the expected text.
  // "Flags,List:1,on" reads index 1 of [off, on] and passes. A missing attribute reads as "null",
  // so "Display,-,null" passes until Display is set, and an empty condition passes whatever the
  // attributes hold.
  const Case cases[] = {{"Display,-,null", {}, true},
                        {"Display,-,null", {{"Display", 1}}, false},
                        {"", {{"Display", 1}}, true},
                        {"Flags,List:1,on", {{"Flags", Value::list({"off", "on"})}}, true},
                        {"Flags,List:1,null", {}, true},
                        {"Doors,Map:red,open", {{"Doors", Value::map({{"red", "open"}})}}, true},
                        {"Doors,Map:red,open", {{"Doors", Value::map({{"red", "shut"}})}}, false}};
  for (const Case& c : cases) {
    Shown t(
        {{"Global Value Name", c.condition}, {"Display Positions", Value::list({})}, {"Display Items", Value::map({})}},
        c.attributes);
    t.d->_customEvent_ValueCheck();
    EXPECT_EQ(t.d->_ValuePassed, c.passes) << c.condition;
  }
  // Checking a list entry of a missing attribute has a side effect: it leaves an empty list behind
  // in that attribute.
  Shown made({{"Global Value Name", "Flags,List:1,null"},
              {"Display Positions", Value::list({})},
              {"Display Items", Value::map({})}});
  made.d->_customEvent_ValueCheck();
  EXPECT_EQ(runtime::toText(made.game->gameAttribute("Flags")), "[]");
}

TEST(InteractDisplay, AlwaysShowsItsActorsWhereThePositionsSayUntilTheConditionFails) {
  // A position is the anchor, then a fraction of its size and an offset in pixels for x, the same
  // pair for y, and the item's name. "Self,0.5,0,0,-10" on the 32 px wide sign at 100, 100 gives x
  // 100 + 16 and y 100 - 10. The third position names an item that does not exist and creates
  // nothing, hence two glyphs.
  Shown t({{"Detection Mode", "Always"},
           {"Display Positions",
            Value::list({"Screen,0.5,0,1,-20,Glyph", "Self,0.5,0,0,-10,Glyph", "Self,0,0,0,0,Nothing"})},
           {"Display Items", Value::map({{"Glyph", "Actor|Glyph|[Value]keyup|[Self]"}})}},
          {{"Keyboard", Value::map({{"up", "KeyW"}})}});
  t.game->step();
  auto glyphs = t.glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_TRUE(t.d->_Created);
  EXPECT_NEAR(glyphs[0]->getX(), scripts::Script::getScreenWidth() * 0.5, 0.5);
  EXPECT_EQ(glyphs[0]->getY(), scripts::Script::getScreenHeight() - 20);
  // The animation comes through two look-ups: "keyup" stands for the entry "up" of the Keyboard
  // attribute, and that holds "KeyW".
  EXPECT_EQ(glyphs[0]->getAnimation(), "KeyW");
  EXPECT_EQ(glyphs[1]->getX(), 100 + 16);
  EXPECT_EQ(glyphs[1]->getY(), 100 - 10);
  // Even a glyph placed relative to the sign is anchored to the screen, so it has to be moved when
  // its host moves.
  EXPECT_TRUE(glyphs[1]->isAnchoredToScreen());
  // The host moves: the created actor follows at its offset.
  t.game->actor(t.host)->setX(130);
  t.game->step();
  EXPECT_EQ(t.glyphs()[1]->getX(), 130 + 16);
  // The condition is left at its default here, which wants Display to be unset. Giving it a value
  // therefore ends the display.
  scripts::Script::setGameAttribute("Display", 1);
  t.game->step();
  EXPECT_FALSE(t.d->_Created);
  // _Created drops at once, but the created actors take a little longer to disappear.
  t.game->step(2);
  EXPECT_TRUE(t.glyphs().empty());
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
}

TEST(InteractDisplay, ForcingShowsInAnyModeAndAnUnknownModeShowsNothing) {
  const Values items{{"Display Positions", Value::list({"Screen,0,10,0,10,Glyph"})},
                     {"Display Items", Value::map({{"Glyph", "Actor|Glyph|-|0"}})}};
  Values unknown = items;
  unknown.push_back({"Detection Mode", "Sometimes"});
  unknown.push_back({"Interact Sound", Value::typed("sound", 731)});
  unknown.push_back({"Sound Channel", "4"});
  Shown t(unknown);
  t.game->step(3);
  EXPECT_TRUE(t.glyphs().empty());
  t.d->_customEvent_ForceDisplayOn();
  t.game->step();
  EXPECT_EQ(t.glyphs().size(), 1u);
  t.d->_customEvent_EraseDisplay();  // the detection holds: nothing happens
  EXPECT_TRUE(t.d->_Created);
  // Switching the forcing off ends the detection, since the unknown mode detects nothing by
  // itself, and the glyph is then cleaned up.
  t.d->_customEvent_ForceDisplayOff();
  t.game->step(3);
  EXPECT_TRUE(t.glyphs().empty());
  // The sound played once, when the display was shown.
  EXPECT_EQ(t.game->soundsOn(4), std::vector<std::int32_t>{731});
}

TEST(InteractDisplay, RegionAndCollisionModesFollowThePlayerGroup) {
  const Values items{{"Display Positions", Value::list({"Player,0,0,0,-10,Glyph"})},
                     {"Display Items", Value::map({{"Glyph", "Actor|Glyph|-|0"}})}};
  Values region = items;
  region.push_back({"Detection Mode", "Region"});
  Shown r(region);
  r.game->step(2);
  EXPECT_TRUE(r.glyphs().empty());
  // Until now the script had no region and so showed nothing. This box spans 190 to 230 and 90 to
  // 130, which holds the 16 px player at 200, 100.
  r.d->_DetectionRegion = scripts::Script::createBoxRegion(190, 90, 40, 40);
  r.game->step();
  EXPECT_EQ(r.d->_PlayerActor.get(), r.game->actor(r.player));
  ASSERT_EQ(r.glyphs().size(), 1u);
  EXPECT_EQ(r.glyphs()[0]->getX(), 200);
  // The display is placed from the player that was found: 100 - 10 = 90.
  EXPECT_EQ(r.glyphs()[0]->getY(), 90);
  r.game.reset();

  Values touch = items;
  touch.push_back({"Detection Mode", "Collision"});
  touch.push_back({"Player Actor", Value::typed("actor", 2)});
  Shown c(touch);
  c.game->step(2);
  EXPECT_TRUE(c.glyphs().empty());
  Actor& p = *c.game->actor(c.player);
  // Gravity makes the player fall onto the sign. At y 70 its bottom edge is at 86, 14 px above the
  // sign's top at 100, and the 60 steps give it time to land and rest there.
  p.setIgnoreGravity(false);
  p.setX(108);
  p.setY(70);
  c.game->step(60);
  EXPECT_TRUE(c.d->_Created);
  EXPECT_EQ(c.glyphs().size(), 1u);
  // Leaving: gone in the frame after the touches stop, and cleaned up 10 ms later.
  p.setIgnoreGravity(true);
  p.setY(0);
  c.game->step(3);
  EXPECT_FALSE(c.d->_Created);
  EXPECT_TRUE(c.glyphs().empty());
}

TEST(InteractDisplay, AKeyPositionLandsWhereItsCommandStoodAndValuesAreRefreshed) {
  Shown t({{"Detection Mode", "Always"},
           {"Display Positions", Value::list({"Screen,0,20,0,30,Prompt", "[Key]up,0,-2,0,1,Glyph"})},
           {"Display Items",
            Value::map({{"Prompt", "Text|Timer Font|0|Press <k=up>W to jump"}, {"Glyph", "Actor|Glyph|-|0"}})},
           {"Values to Retrieve", Value::map({{"gold", "Gold"}})}},
          {{"Gold", 1}});
  t.game->step();
  // Must be the font named in the Prompt item, because the expected place of the key is worked out
  // from its text widths.
  const auto font = scripts::Design_671_671_FontbyName::_customBlock_FontbyName("Timer Font");
  ASSERT_EQ(t.glyphs().size(), 1u);
  // The key stands where its command was cut out: the text's x of 20, plus the width of "Press "
  // in pixels, minus the position's own offset of 2. The y is 30 + 1.
  EXPECT_EQ(t.glyphs()[0]->getX(),
            20 + static_cast<int>(*font->getTextWidth("Press ") / zorbyne::EngineStatics::SCALE) - 2);
  EXPECT_EQ(t.glyphs()[0]->getY(), 31);
  // The first frame stores the value; a change marks the text for an update.
  t.game->step();
  // Clears the mark left by the earlier frames, so that the change of Gold alone can set it again.
  t.d->_TextUpdate = false;
  scripts::Script::setGameAttribute("Gold", 2);
  t.game->step();
  EXPECT_TRUE(t.d->_TextUpdate);
  EXPECT_EQ(runtime::toText(t.d->_ValuesMap->get("gold")), "2");
}

TEST(InteractDisplay, TextCommandsCutKeysFontsAndValuesFromTheText) {
  struct Case {
    const char* text;
    Values attributes;
    const char* prepared;
    const char* keyAfter;  // the text before the key command, whose width places it
  };
  // A key command leaves no text of its own, a value command is replaced by the value, and a font
  // command vanishes. The spaces around them stay, and a name that is not among the values to
  // retrieve gives "null".
  const Case cases[] = {{"Press <k=up>W to read", {}, "Press W to read", "Press "},
                        {"Gold <v=gold>now", {{"Gold", 12}}, "Gold 12now", nullptr},
                        {"Hi <v=name> <f=PackGold>there", {{"Name", "Ann Lee"}}, "Hi Ann Lee there", nullptr},
                        {"<v=missing>", {}, "null", nullptr}};
  for (const Case& c : cases) {
    Shown t({{"Display Positions", Value::list({})},
             {"Display Items", Value::map({})},
             {"Values to Retrieve", Value::map({{"gold", "Gold"}, {"name", "Name"}})}},
            c.attributes);
    // SetText is called directly, so the fields it works from are filled in by hand: the font, an
    // empty key list, the start x and the text. A start x of 7 shows that a key's place includes
    // it.
    t.d->_FonttoUse = scripts::Design_671_671_FontbyName::_customBlock_FontbyName("Timer Font");
    t.d->_TextDataKeyList = runtime::makeArray({});
    t.d->_UsedX = 7;
    t.d->_TexttoDraw = c.text;
    t.d->_customEvent_SetText();
    EXPECT_EQ(t.d->_TexttoDraw, c.prepared) << c.text;
    ASSERT_TRUE(t.d->_TextImage) << c.text;
    // Measured on the prepared text, so the picture has to leave no room for the commands that
    // were cut out.
    const double width = *t.d->_FonttoUse->getTextWidth(c.prepared) / zorbyne::EngineStatics::SCALE;
    EXPECT_EQ(t.d->_TextImage.picture()->width(), static_cast<int>(width * zorbyne::EngineStatics::SCALE)) << c.text;
    if (c.keyAfter) {
      EXPECT_EQ(runtime::toText(t.d->_TextDataKeyList), "[up]");
      EXPECT_EQ(runtime::toNumber(t.d->_TextData->get("upX")),
                7 + *t.d->_FonttoUse->getTextWidth(c.keyAfter) / zorbyne::EngineStatics::SCALE);
    }
  }
}

TEST(InteractDisplay, TextsComeFromTheTextFileByKey) {
  Shown t({{"Display Positions", Value::list({})},
           {"Display Items", Value::map({})},
           {"Text Database File Name", "signs.txt"}});
  // The first line has a space after the arrow and ends with a carriage return. Neither may end up
  // in the text. In the second line the space before the arrow belongs to the key, so asking for
  // "spaced" finds nothing and the request stays as it was.
  const std::string file = "door=> Press up to enter\r\nspaced => x\n";
  // The file is put into the asset library from memory, before the first SetText that looks for
  // it.
  platform::Assets::getLibrary("default")->addFile("assets/data/signs.txt",
                                                   std::vector<std::uint8_t>(file.begin(), file.end()));
  t.d->_FonttoUse = scripts::Design_671_671_FontbyName::_customBlock_FontbyName("Timer Font");
  t.d->_TextDataKeyList = runtime::makeArray({});
  t.d->_TexttoDraw = "FromFile:door";
  t.d->_customEvent_SetText();
  EXPECT_EQ(t.d->_TexttoDraw, "Press up to enter");
  t.d->_TexttoDraw = "FromFile:spaced";
  t.d->_customEvent_SetText();
  EXPECT_EQ(t.d->_TexttoDraw, "FromFile:spaced");  // the key ends with its space
}

}  // namespace

namespace {

// ---- the demo ----

TEST(PackEventsDemo, TheCutscenePlaysItsDialogsChoiceItemWalkTintAndSignByItself) {
  auto game = Game::shipped(909);
  Actor& hero = game->first(9090);
  auto& manager = game->script<scripts::Design_656_656_EventsManager>(game->first(9092));
  const double startX = hero.getXCenter();
  double farthest = startX;
  int step = 0;
  // The cutscene gets no input, so the events must advance by themselves. The limit of 3000 steps
  // makes a stuck event fail the check below instead of hanging the test.
  for (; step < 3000 && manager._CurrentEvent < 20; ++step) {
    game->step();
    farthest = std::max(farthest, hero.getXCenter());
  }
  EXPECT_GE(manager._CurrentEvent, 20);
  EXPECT_EQ(runtime::toText(game->gameAttribute("DemoChoice")), "Blue");
  EXPECT_EQ(runtime::toText(game->gameAttribute("Visits")), "1");
  EXPECT_EQ(runtime::toNumber(hero.say("Inventory", "_customBlock_GetAmount", runtime::makeArray({Dynamic("Gem")}))),
            1);
  EXPECT_EQ(runtime::toNumber(hero.getValue("Money", "_CurrentMoney")), 5);
  // The farthest point and the final place together prove a walk out to the right and back, which
  // the end position alone would not show.
  EXPECT_GE(farthest, 326);
  EXPECT_NEAR(hero.getXCenter(), 156, 12);
  // The sign is looked for a little after the last event, which leaves its script time to show the
  // display.
  game->step(2);
  EXPECT_EQ(runtime::toText(game->gameAttribute("SignOn")), "true");
  EXPECT_EQ(game->actorsOfType(9096).size(), 1u);
  gamekit::expectNoErrors(*game);
}

}  // namespace
