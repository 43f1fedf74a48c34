// The world portals of the hubs: the hub settings and unlocks, the unlocked look,
// hover and marker, the launch, and the world names by language.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/Design_387_387_PortalsManager.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/support/Languages.h"

namespace {

using namespace flowtest;
using scripts::Design_387_387_PortalsManager;

// A hub with one portal type per world (the data gives each portal its world key),
// the marker, the label, the decoration, the marquee box and the menu cursor.
struct Hub {
  SceneBuilder s;
  // Holds the portals in the order of the worlds passed in, so portals[1] belongs to the second
  // name. The tests index it by that position.
  std::vector<gamekit::Placement> portals;
  gamekit::Placement cursor, marker;
  // With withLevels false no entry scene is added to the game, so a world can be unlocked and
  // still have nowhere to go. The name goes to the scene builder and is what the hub settings
  // depend on.
  explicit Hub(const std::string& name, std::vector<const char*> worlds = {"Pits"}, bool marquee = true,
               bool withLevels = true)
      : s(49, name) {
    registerStandIns();
    // Portals stand 80 apart from x = 60 at y = 120: the first at 60, the second at 140. With a
    // size of 32 the second one's centre is (156, 136), the point that the cursor and pointer
    // tests use.
    std::int32_t x = 60;
    for (std::size_t i = 0; i < worlds.size(); ++i) {
      // Portals of several worlds: one actor type each, all named 680 by the data's
      // own scripts is not possible here, so the first one is 680.
      const std::int32_t type = i == 0 ? 680 : 2680 + static_cast<std::int32_t>(i);
      s.actorType(type)
          .size(32, 32)
          .body("static")
          .sensor()
          .group(9)
          .animations({"Default", "Locked_B", "Locked_C", worlds[i]})
          .behavior("scripts.Design_387_387_PortalsManager", {{"World", worlds[i]}}, "Portals_Manager");
      portals.push_back(s.place(type, x, 120));
      x += 80;
      // The world's levels are in the game.
      if (withLevels)
        if (const auto* row = scripts::flow::portalWorldFor(worlds[i]); row && row->entryScene)
          s.otherScene(row->entryScene, std::string(worlds[i]) + "_1");
    }
    // Types 724 and 744 are defined here but not placed. The tests expect the portal script to
    // create them, so an actor count of 1 shows that it did so once.
    s.actorType(724).size(36, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS);
    s.actorType(744).size(28, 12).group(2).physicsMode(Actor::MINIMAL_PHYSICS);
    s.actorType(774).size(28, 12).group(2).physicsMode(Actor::MINIMAL_PHYSICS).animations({"0", "B"});
    s.actorType(967).size(120, 16).group(7).physicsMode(Actor::MINIMAL_PHYSICS);
    s.actorType(749).size(8, 8).group(10).ignoreGravity();
    // The types 710 and 712 are not placed either. They appear when a world is launched, which
    // lets a test take an empty list of 710 as proof that no launch began.
    hudType(s, 710, 440, 136);
    hudType(s, 712, 440, 140);
    s.sounds({727, 1075});
    if (marquee) s.place(967, 150, 80);
    // The marker starts at x = 0, while its parked position is -32. A test that reads -32
    // therefore sees a value the script has written, not the placement. At 28 wide, a marker at
    // -32 lies wholly left of x = 0.
    marker = s.place(774, 0, 0);
    cursor = s.place(749, 10, 10);
  }
};

// Gives the portal script on a placed actor, so that tests can read its fields directly. The
// reference belongs to the running game and must not outlive it.
Design_387_387_PortalsManager& portal(Game& g, const gamekit::Placement& p) {
  return g.script<Design_387_387_PortalsManager>(*g.actor(p));
}

// The settings are read straight after the build, with no step between, so they have to be in
// place once the scene has started. "Somewhere" is the unknown hub: it gets a marquee height of 0
// and otherwise the same colour and look as "Z_Title".
TEST(Portals, HubSettings) {
  struct Case {
    const char* hub;
    double marqueeY;
    std::int32_t transition;
    const char* animation;
  };
  for (const Case& c : {Case{"Z_Title", 90, 0x6D1102, "Default"}, Case{"Z_Title_Part_2", 94, 0x320F70, "Locked_B"},
                        Case{"Z_Title_Part_3", 94, 0x2F1509, "Locked_C"}, Case{"Somewhere", 0, 0x6D1102, "Default"}}) {
    // The portal leads to "Spikes" so that the check of "World_Pits" further down shows the hub
    // opening that world by itself, even where no portal for it stands.
    Hub h(c.hub, {"Spikes"});
    auto game = Game::build(h.s);
    auto& p = portal(*game, h.portals[0]);
    EXPECT_EQ(p._MarqueeY, c.marqueeY) << c.hub;
    EXPECT_EQ(p._ColorTransition, c.transition) << c.hub;
    EXPECT_EQ(game->actor(h.portals[0])->getAnimation(), c.animation) << c.hub;
    EXPECT_EQ(p._MarqueeX, 150);
    EXPECT_EQ(p._MarqueeWidth, 120);
    EXPECT_TRUE(truth(*game, "World_Pits"));
    // A decoration below the portal, at the back.
    ASSERT_EQ(game->actorsOfType(724).size(), 1u);
    // The decoration is 36 wide and the portal 32, so it starts 2 to the left to be centred: 60 -
    // 2 = 58. Its top is 15 below the portal's: 120 + 15 = 135.
    EXPECT_EQ(game->first(724).getX(), 58);
    EXPECT_EQ(game->first(724).getY(), 135);
    EXPECT_EQ(game->first(724).layer, Script::getLayerByOrder(Script::BACK));
  }
}

TEST(Portals, TheLaterHubsUnlockTheirFirstWorld) {
  {
    Hub h("Z_Title_Part_2", {"Balls"});
    h.s.gameAttribute("Game_Conquered", true);
    auto game = Game::build(h.s);
    // The unlock is stored during the start, but the portal's look follows one step later, hence
    // the step before the animation is checked.
    EXPECT_TRUE(truth(*game, "World_Balls"));
    game->step();
    EXPECT_EQ(game->actor(h.portals[0])->getAnimation(), "Balls");
  }
  {
    Hub h("Z_Title_Part_3", {"Revolve"});
    h.s.gameAttribute("Game_Part_2_Conquered", true);
    auto game = Game::build(h.s);
    EXPECT_TRUE(truth(*game, "World_Revolve"));
  }
  {
    Hub h("Z_Title_Part_2", {"Balls"});
    auto game = Game::build(h.s);
    // Without the conquered flag the attribute is left unset, not written as false. The five steps
    // that follow give the unlocked look, due after one step, ample time to appear if it were
    // coming.
    EXPECT_TRUE(game->gameAttribute("World_Balls").isNull());
    game->step(5);
    EXPECT_EQ(game->actor(h.portals[0])->getAnimation(), "Locked_B");
  }
}

TEST(Portals, TheUnlockedLook) {
  Hub h("Z_Title", {"Pits", "Spikes"});
  auto game = Game::build(h.s);
  auto& pits = portal(*game, h.portals[0]);
  // Zero is the colour before the unlocked look is applied. The tests for locked portals rely on
  // it: a red part still at 0 means the look never ran.
  EXPECT_EQ(pits._ColorR, 0);
  EXPECT_EQ(game->actor(h.portals[0])->getAnimation(), "Default");
  // 10 ms after the start.
  game->step();
  EXPECT_EQ(game->actor(h.portals[0])->getAnimation(), "Pits");
  EXPECT_EQ(pits._ColorR, 153);
  EXPECT_EQ(pits._ColorG, 107);
  EXPECT_EQ(pits._ColorB, 7);
  EXPECT_TRUE(pits.imageOfSelf);
  // Spikes is locked: its look stays.
  EXPECT_EQ(game->actor(h.portals[1])->getAnimation(), "Default");
  EXPECT_EQ(portal(*game, h.portals[1])._ColorR, 0);
  game->step(12);
  gamekit::expectNoErrors(*game);
}

// A world opened by the progress whose levels the game's data does not have keeps the
// locked look and launches nothing: the hub stays usable.
TEST(Portals, AWorldWithoutItsLevelsStaysLocked) {
  Hub h("Z_Title", {"Pits", "Spikes"}, true, false);
  h.s.gameAttribute("World_Spikes", true);
  auto game = Game::build(h.s);
  // A step is 10 ms, so 70 steps are 700 ms and pass the 650 ms before which portals do not react.
  // The portal is thus tested when active, not merely too early.
  game->step(70);
  EXPECT_EQ(game->actor(h.portals[1])->getAnimation(), "Default");
  EXPECT_EQ(portal(*game, h.portals[1])._ColorR, 0);
  game->actor(h.portals[1])->shout("_customEvent_click_event", nullptr);
  // A launch switches scenes after 100 steps, so waiting 150 would reveal one that had started.
  game->step(150);
  EXPECT_TRUE(game->switches().empty());
  EXPECT_TRUE(game->actorsOfType(710).empty());
  gamekit::expectNoErrors(*game);
}

TEST(Portals, TheHighlightedPortalGetsTheCursorAndTheLabel) {
  Hub h("Z_Title", {"Pits", "Spikes"});
  h.s.gameAttribute("Portal_Highlight", "Spikes");
  auto game = Game::build(h.s);
  ASSERT_EQ(game->actorsOfType(744).size(), 1u);
  // The sign is 28 wide over a portal of 32, so it is centred 2 to the right of the portal's x,
  // and it sits 15 above its top. The cursor goes to the portal's centre, 16 in from both edges.
  EXPECT_EQ(game->first(744).getX(), 140 + 2);
  EXPECT_EQ(game->first(744).getY(), 120 - 15);
  EXPECT_EQ(game->actor(h.cursor)->getX(), 156);
  EXPECT_EQ(game->actor(h.cursor)->getY(), 136);
}

TEST(Portals, HoverMarksOnlyActiveUnlockedPortals) {
  Hub h("Z_Title_Part_2", {"Pits", "Spikes"});
  h.s.gameAttribute("Portal_Highlight", "Pits");
  auto game = Game::build(h.s);
  Actor& marker = *game->actor(h.marker);
  // Before 650 ms nothing reacts.
  game->actor(h.portals[0])->shout("_customEvent_hover_event", nullptr);
  EXPECT_FALSE(portal(*game, h.portals[0])._Mouseover);
  // 65 steps of 10 ms reach exactly the 650 ms at which the portals begin to react.
  game->step(65);
  // Locked: nothing.
  game->actor(h.portals[1])->shout("_customEvent_hover_event", nullptr);
  EXPECT_FALSE(portal(*game, h.portals[1])._Mouseover);
  EXPECT_EQ(marker.getX(), -32);
  game->actor(h.portals[0])->shout("_customEvent_hover_event", nullptr);
  EXPECT_TRUE(portal(*game, h.portals[0])._Mouseover);
  EXPECT_EQ(marker.getX(), 62);
  EXPECT_EQ(marker.getY(), 105);
  EXPECT_EQ(marker.getAnimation(), "B");
  // The marker now stands at (62, 105), the same place as the sign of the highlighted portal, so
  // the sign has to stop drawing or the two would overlap.
  EXPECT_FALSE(game->first(744).drawsImage());
  // The periodic reset parks the marker again.
  game->step(10);
  EXPECT_EQ(marker.getX(), -32);
  EXPECT_EQ(marker.getY(), 0);
  EXPECT_EQ(marker.getAnimation(), "0");
  EXPECT_FALSE(portal(*game, h.portals[0])._Mouseover);
}

// A locked portal is marked neither by the cursor nor by the pointer: no marker, and so
// no name, which the box shows only for the portal the marker stands over. The go-on
// sign over the highlighted portal stays.
TEST(Portals, APointerOverALockedPortalMarksItNotAndShowsNoName) {
  Hub h("Z_Title", {"Pits", "Spikes"});
  h.s.gameAttribute("Portal_Highlight", "Pits");
  auto game = Game::build(h.s);
  // One step more than the 65 needed, so the portals are already active when the pointer arrives
  // at the centre of the locked one.
  game->step(66);
  game->mouseMove(156, 136);
  game->step(2);
  EXPECT_FALSE(portal(*game, h.portals[1])._Mouseover);
  EXPECT_EQ(game->actor(h.marker)->getX(), -32);
  EXPECT_TRUE(game->first(744).drawsImage());
}

TEST(Portals, AClickLaunchesTheWorld) {
  Hub h("Z_Title", {"Pits", "Spikes"});
  h.s.gameAttribute("World_Spikes", true);
  h.s.gameAttribute("Track_Title_Pos", 0.0);
  auto game = Game::build(h.s);
  // The title track has to be running for a while before the click. The attribute starts at 0, so
  // a position above 0 afterwards shows that the launch stored how far the track had played.
  Script::loopSoundOnChannel(Script::getSound(1075), 15);
  game->step(20);
  // A click message works before the portals are active.
  game->actor(h.portals[1])->shout("_customEvent_click_event", nullptr);
  EXPECT_TRUE(truth(*game, "Track_Needs_To_Change"));
  EXPECT_GT(num(*game, "Track_Title_Pos"), 0);
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_FALSE(portal(*game, h.portals[0])._Activated);
  EXPECT_FALSE(portal(*game, h.portals[1])._Activated);
  EXPECT_TRUE(portal(*game, h.portals[1])._Clicked);
  EXPECT_EQ(count(actorMessages(*game), "close"), 2u);
  // The last actor of the type is the newest one. Its start at -136 matches the 136 given to
  // hudType for type 710.
  EXPECT_EQ(game->actorsOfType(710).back()->getY(), -136);
  EXPECT_EQ(game->actorsOfType(712).back()->getY(), 240);
  // Pins the delay to the step: 99 steps after the click nothing has switched, and the 100th, one
  // second after it, does so. Scene 19 is the entry scene of "Spikes", and the fade uses the
  // colour of the "Z_Title" hub.
  game->step(99);
  EXPECT_TRUE(game->switches().empty());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 19);
  EXPECT_EQ(runningFades(*game).leaveColor, 0x6D1102);
  EXPECT_EQ(runningFades(*game).leaveSeconds, 0.25);
}

TEST(Portals, TheLastWorldPlayedReturnsToItsLevel) {
  struct Case {
    const char* recentWorld;
    const char* world;
    std::int32_t target;
  };
  // "Recent_Level" names the hub itself, scene 49.
  for (const Case& c : {Case{"Pits", "Pits", 49}, Case{"Balls", "Balls", 117}, Case{"y_Balls", "Balls", 49},
                        Case{"Pits", "Revolve", 235}}) {
    // "Recent_World" is compared with the world's prefix and key together. "Balls" has the prefix
    // "y_", so a stored "Balls" does not match and leads to entry scene 117, while "y_Balls"
    // matches and leads to the recent level. The unlock attribute, in contrast, takes the key
    // without its prefix: "World_Balls".
    Hub h("Z_Title", {c.world});
    h.s.gameAttribute(std::string("World_") + c.world, true);
    h.s.gameAttribute("Recent_World", c.recentWorld);
    h.s.gameAttribute("Recent_Level", "Z_Title");
    auto game = Game::build(h.s);
    // Sent before the first step, so the launch cannot depend on the unlocked look, which arrives
    // 10 ms after the start.
    game->actor(h.portals[0])->shout("_customEvent_click_event", nullptr);
    game->step(100);
    ASSERT_EQ(game->switches().size(), 1u) << c.world;
    EXPECT_EQ(game->switches()[0].scene, c.target) << c.recentWorld << " " << c.world;
  }
}

TEST(Portals, ALockedWorldIsNotLaunched) {
  Hub h("Z_Title", {"Pits", "Spikes"});
  auto game = Game::build(h.s);
  game->step(66);
  game->actor(h.portals[1])->shout("_customEvent_click_event", nullptr);
  game->step(150);
  EXPECT_TRUE(game->switches().empty());
  // A launch takes the portals out of the active state, so a portal still active here shows that
  // the click on the locked one began nothing.
  EXPECT_TRUE(portal(*game, h.portals[0])._Activated);
  // A pointer click on it only locks the pointer for 2 s.
  game->mouseMove(156, 136);
  game->step(2);
  game->mouseDown();
  game->step();
  game->mouseUp();
  game->step();
  EXPECT_TRUE(portal(*game, h.portals[1])._Clicked);
  game->step(200);
  EXPECT_FALSE(portal(*game, h.portals[1])._Clicked);
  EXPECT_TRUE(game->switches().empty());
}

TEST(Portals, PortalEntryScenesRowByRow) {
  struct Row {
    const char* key;
    const char* prefix;
    std::int32_t entry;
  };
  const Row rows[] = {
      {"Pits", "", 14},        {"Spikes", "", 19},     {"Push", "", 26},       {"Coins", "", 22},
      {"Controls", "", 21},    {"Platforms", "", 32},  {"Springs", "", 37},    {"Warps", "", 36},
      {"Scale", "", 55},       {"Doors", "", 64},      {"Saws", "", 70},       {"Flappy", "", 75},
      {"Gravity", "", 76},     {"Movement", "", 86},   {"Wraparound", "", 89}, {"Balls", "y_", 117},
      {"Crates", "y_", 127},   {"PushB", "y_", 132},   {"Levers", "y_", 135},  {"Soko", "y_", 151},
      {"Bombs", "y_", 149},    {"Bullets", "y_", 158}, {"Jumping", "y_", 159}, {"Updown", "y_", 138},
      {"Invert", "y_", 177},   {"Rhythm", "y_", 184},  {"Jetpack", "y_", 186}, {"Sharp", "y_", 145},
      {"Revolve", "yy_", 235}, {"Gaps", "yy_", 212},   {"Boom", "yy_", 230},   {"Thorny", "yy_", 208},
      {"Shove", "yy_", 218},   {"Ride", "yy_", 222},   {"Hills", "yy_", 242},
  };
  for (const Row& r : rows) {
    const auto* w = scripts::flow::portalWorldFor(r.key);
    // The lookup gives null for an unknown key, so this must stop the test before the row is read.
    ASSERT_TRUE(w) << r.key;
    EXPECT_STREQ(w->prefix, r.prefix) << r.key;
    EXPECT_EQ(w->entryScene, r.entry) << r.key;
  }
  EXPECT_EQ(scripts::flow::portalWorldFor("y_Boss")->r, 20);
  // An entry scene of 0 marks a row without a scene to enter. Hub adds no level for such a row,
  // and the count of named worlds skips it. The lookup is also case-sensitive: "pits" finds
  // nothing.
  EXPECT_EQ(scripts::flow::portalWorldFor("yy_Boss_Mini")->entryScene, 0);
  EXPECT_FALSE(scripts::flow::portalWorldFor("pits"));
}

// ---- world names ----

TEST(PortalNames, TheLanguageChoiceAndTheMessages) {
  struct Case {
    const char* language;
    const char* world;
    const char* name;
    const char* message;  // another way to the same name
  };
  // "blah" is the text a portal holds until a name is found. It stays for "english", as language
  // names are matched with their case, and for a world that has no name. The blank after the
  // Japanese names is part of the expected text.
  for (const Case& c : {Case{"Portuguese", "Wraparound", "Envoltório", "loc_brazilian"},
                        Case{"Spanish", "Boom", "Explosión", "loc_latam"}, Case{"Japanese", "Crates", "箱 ", nullptr},
                        Case{"Japanese", "Invert", "反転 ", nullptr}, Case{"English", "PushB", "PushB", nullptr},
                        Case{"Tchinese", "Spikes", "鍵鋒", nullptr}, Case{"english", "Pits", "blah", nullptr},
                        Case{"German", "Nowhere", "blah", nullptr}}) {
    Hub h("Z_Title", {c.world});
    h.s.gameAttribute("Language", c.language);
    auto game = Game::build(h.s);
    auto& p = portal(*game, h.portals[0]);
    // The name is set on the tenth step, 100 ms after the start. No world is unlocked by this
    // test, so a portal gets its name whether or not it can be entered.
    game->step(9);
    EXPECT_EQ(p._WorldText, "blah");
    game->step();
    EXPECT_EQ(p._WorldText, c.name) << c.language << " " << c.world;
    if (c.message) {
      // Puts the placeholder back, so that the name found next can only come from the message. The
      // message acts at once, without a step.
      p._WorldText = "blah";
      game->actor(h.portals[0])->shout(std::string("_customEvent_") + c.message, nullptr);
      EXPECT_EQ(p._WorldText, c.name) << c.message;
    }
  }
  Hub h("Z_Title", {"Gaps"});
  h.s.gameAttribute("Language", "German");
  auto game = Game::build(h.s);
  game->step(10);
  EXPECT_EQ(portal(*game, h.portals[0])._WorldText, "Lücken");
  // A language message also replaces a name that is already set, here the German one.
  game->actor(h.portals[0])->shout("_customEvent_loc_french", nullptr);
  EXPECT_EQ(portal(*game, h.portals[0])._WorldText, "Intervalles");
}

TEST(PortalNames, EveryWorldHasANameInEveryLanguage) {
  std::size_t worlds = 0;
  for (const auto& w : scripts::flow::portalWorlds()) {
    // Rows with no entry scene are left out because they may have no name: "y_Boss" gives null
    // below.
    if (w.entryScene == 0) continue;
    ++worlds;
    // Language 0 uses the key itself as the name, so the loop over the translated names starts at
    // 1.
    EXPECT_STREQ(scripts::flow::worldName(0, w.key), w.key);
    for (std::size_t language = 1; language < scripts::LANGUAGES.size(); ++language) {
      const char* name = scripts::flow::worldName(language, w.key);
      ASSERT_TRUE(name) << w.key;
      EXPECT_GT(std::string(name).size(), 0u);
    }
  }
  // Guards the loop above against passing on too few rows. The number equals the rows of the entry
  // scene table in PortalEntryScenesRowByRow, so a new world has to be added in both places.
  EXPECT_EQ(worlds, 35u);
  EXPECT_FALSE(scripts::flow::worldName(3, "y_Boss"));
  EXPECT_STREQ(scripts::flow::worldName(4, "Hills"), "Hügel");
  EXPECT_STREQ(scripts::flow::worldName(1, "Scale"), "帮评");
  EXPECT_STREQ(scripts::flow::worldName(2, "Scale"), "磅秤");
}

}  // namespace
