// The hero on each level's real scene, driven by simulated controls into the first
// trap: killed or moved as the level says. One table over every level range, a section
// of rows per range of src/scripts/levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;
using levelkit::Hold;
using levelkit::Killed;
using levelkit::KnockedOut;
using levelkit::MovedTo;
using levelkit::Outcome;

// Whether the outcome has happened by now.
bool happened(gamekit::Game& game, const Outcome& outcome) {
  if (outcome.kind == Outcome::KnockedOut) {
    for (gamekit::Actor* hero : game.actorsOfType(scripts::FIRST_TWO_PLAYER_HERO))
      if (runtime::toBool(scripts::behaviorScript(hero, "ActorEvents_800")->getFieldByName("_GotHit"))) return true;
    return false;
  }
  if (outcome.kind == Outcome::Killed) {
    const auto shouts = game.shouts();
    return std::find(shouts.begin(), shouts.end(), "game_over") != shouts.end();
  }
  for (gamekit::Actor* hero : game.actorsOfType(scripts::HERO))
    if (hero->getX() == outcome.x && hero->getY() == outcome.y) return true;
  return false;
}

}  // namespace

TEST_P(LevelFirstTrap, TheHeroMeetsTheFirstTrap) {
  const FirstTrap& row = GetParam();
  auto game = gamekit::Game::shipped(row.scene);
  for (std::int32_t step = 1; step <= row.within; ++step) {
    for (const levelkit::Hold& h : row.hold) {
      if (h.from == step) game->press(h.control);
      if (h.to == step) game->release(h.control);
    }
    game->step();
    if (happened(*game, row.outcome)) {
      if (row.outcome.check) row.outcome.check(*game);
      gamekit::expectNoErrors(*game);
      return;
    }
  }
  if (row.outcome.kind == Outcome::Killed) FAIL() << "the hero is still alive after " << row.within << " steps";
  else if (row.outcome.kind == Outcome::KnockedOut)
    FAIL() << "the first player's hero was not knocked out in " << row.within << " steps";
  else
    FAIL() << "the hero did not reach (" << row.outcome.x << ", " << row.outcome.y << ") in " << row.within << " steps";
}

namespace {

// The hero's entrance holds it for its first 30 steps; then it walks right.
const Hold kWalk{"P1right", 31, 1000};

// ---- 14 to 30: walking right from the start. Levels 24 and 27 let a hero that walks
// straight on through, so they have no row here ----

const FirstTrap kScenes14to30[] = {
    // The fake floor sinks under the hero at the pit and it falls out of the view.
    {14, {{"P1right", 31, 600}}, 600, Killed()},
    {15, {{"P1right", 31, 400}}, 400, Killed()},  // the first fake floor sinks under it
    {16, {{"P1right", 31, 400}}, 400, Killed()},  // the wide floor slides left off the pit
    {19, {{"P1right", 31, 300}}, 300, Killed()},  // the spike slides into its way
    {20, {{"P1right", 31, 300}}, 300, Killed()},
    // The walk controls are swapped: right walks it left, to the brick stub.
    {21, {{"P1right", 31, 200}}, 200, MovedTo(13, 128)},
    {22, {{"P1right", 31, 300}}, 300, Killed()},  // the floor slides off before it gets there
    {23, {{"P1right", 31, 500}}, 500, Killed()},
    // Stopping just past the trigger, the wave lifts the sunk spike under it.
    {25, {{"P1right", 31, 60}}, 200, Killed()},
    {26, {{"P1right", 31, 600}}, 600, Killed()},
    {28, {{"P1right", 31, 300}}, 300, Killed()},
    {29, {{"P1right", 31, 300}}, 300, Killed()},
    {30, {{"P1right", 31, 300}}, 300, Killed()},  // the long floor drops
};
INSTANTIATE_TEST_SUITE_P(Scenes14to30, LevelFirstTrap, ::testing::ValuesIn(kScenes14to30), levelkit::sceneName);

// ---- 31 to 36: 35 lets a walking hero through, and 34's lifted floor only stands in
// its way, so they have no row here ----

const FirstTrap kScenes31to36[] = {
    {31, {{"P1right", 31, 300}}, 300, Killed()},
    {32, {{"P1right", 31, 200}}, 200, Killed()},
    {33, {{"P1right", 31, 250}}, 250, Killed()},
    // The first warp: hidden at the target until it gets its movement back.
    {36,
     {{"P1right", 31, 150}},
     150,
     MovedTo(240, 32, [](gamekit::Game& g) { EXPECT_FALSE(g.first(scripts::HERO).drawActor); })},
};
INSTANTIATE_TEST_SUITE_P(Scenes31to36, LevelFirstTrap, ::testing::ValuesIn(kScenes31to36), levelkit::sceneName);

// ---- 37 to 48 and 50 to 65: walking right from the start (the controls' levels:
// trying to) ----

// The hero's drawn and bodily size after a trap that changes it.
std::function<void(gamekit::Game&)> heroScale(bool wider, bool taller, bool smaller) {
  return [=](gamekit::Game& game) {
    gamekit::Actor& hero = game.first(590);
    if (wider) EXPECT_GT(hero.realScaleX, 1);
    if (taller) EXPECT_GT(hero.realScaleY, 1);
    if (smaller) EXPECT_LT(hero.realScaleX, 1);
  };
}

// Both coins of scene 53 are still there, ahead of the hero.
void coinsAhead(gamekit::Game& game) {
  const auto coins = game.actorsOfType(659);
  ASSERT_EQ(coins.size(), 2u);
  for (gamekit::Actor* coin : coins) {
    EXPECT_TRUE(scripts::isLive(coin));
    EXPECT_GT(coin->getX(), game.first(590).getX() + 16);
  }
}

const FirstTrap kScenes37to48[] = {
    // The spikes of the first pit rise under the hero's feet.
    {37, {kWalk}, 300, Killed()},
    // The fake floor slides away and the hero drops into the pit it filled.
    {38, {kWalk}, 300, MovedTo(163, 192)},
    {39, {kWalk}, 300, MovedTo(131, 192)},
    // The bridge of blocks falls, or vanishes, under the hero.
    {40, {kWalk}, 300, Killed()},
    {41, {kWalk}, 300, Killed()},
    // The spring filling the pit slides left and the hero drops in.
    {42, {kWalk}, 300, MovedTo(99, 192)},
    // The controls swap after 50 ms: holding "right" walks the hero into the left wall.
    {43, {kWalk}, 200, MovedTo(13, 176)},
    {44, {kWalk}, 200, MovedTo(13, 176)},
    {45, {kWalk}, 300, MovedTo(147, 192)},
    {46, {kWalk}, 300, Killed()},
    {47, {kWalk}, 300, MovedTo(163, 192)},
    // The first jump, with a jump force of 100, throws the hero out of the top.
    {48, {kWalk, {"P1jump", 60, 68}}, 150, Killed()},
};
INSTANTIATE_TEST_SUITE_P(Scenes37to48, LevelFirstTrap, ::testing::ValuesIn(kScenes37to48), levelkit::sceneName);

const FirstTrap kScenes50to65[] = {
    // The wide block slides left and pushes the hero out of the view.
    {50, {kWalk}, 450, Killed()},
    {52, {kWalk}, 200, MovedTo(13, 176)},
    // The coins are pushed away as the hero comes: it walks on past their places and
    // has picked up none.
    {53, {kWalk}, 300, MovedTo(300, 176, coinsAhead)},
    // The hero grows taller, wider or smaller as it walks on.
    {55, {kWalk}, 200, MovedTo(107, 173, heroScale(false, true, false))},
    {56, {kWalk}, 250, Killed()},
    {57, {kWalk}, 250, MovedTo(227, 176, heroScale(true, false, false))},
    {58, {kWalk}, 200, MovedTo(107, 177, heroScale(false, false, true))},
    {59, {kWalk}, 250, Killed()},
    // The warps.
    {60, {kWalk}, 150, MovedTo(240, 32)},
    {62, {kWalk}, 150, MovedTo(296, 32)},
    {63, {kWalk}, 150, MovedTo(72, 96)},
    // A spike is left where the door stood.
    {64, {kWalk}, 350, Killed()},
    // The floor piece and door at x 96 rise into a step the hero walks against.
    {65, {kWalk}, 200, MovedTo(81, 176)},
};
INSTANTIATE_TEST_SUITE_P(Scenes50to65, LevelFirstTrap, ::testing::ValuesIn(kScenes50to65), levelkit::sceneName);

// ---- 66 to 81: the hero walks, or the flyer flaps, into the first trap ----

// The flyer 692 goes by itself once a key is down; a flap every half second keeps it
// low over the ground.
std::vector<Hold> flaps(std::int32_t until) {
  std::vector<Hold> out;
  for (std::int32_t s = 56; s < until; s += 50) out.push_back({"P1jump", s, s + 1});
  return out;
}

// 69: the hidden hero stops past the trigger; the scenery piece stands in its place
// and the door still looks like the hero.
void disguised(gamekit::Game& game) {
  gamekit::Actor& hero = *game.actorsOfType(scripts::HERO).front();
  EXPECT_FALSE(hero.drawsImage());
  ASSERT_EQ(game.actorsOfType(682).size(), 1u);
  EXPECT_NEAR(game.actorsOfType(682).front()->getX(), hero.getX(), 1);  // put there before the step's move
  EXPECT_EQ(game.actorsOfType(598).front()->getAnimation(), "Hero_Dummy");
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
}

const FirstTrap kScenes66to81[] = {
    {66, {kWalk}, 400, Killed()},  // spikes pop up before the creeping door
    {67, {kWalk}, 500, Killed()},  // the floor under the exit drops
    {68, {kWalk}, 100, MovedTo(64, 176)}, {69, {{"P1right", 31, 150}}, 300, MovedTo(167, 176, disguised)},
    {70, {kWalk}, 400, Killed()},  // the patrolling saw
    {71, {kWalk}, 300, Killed()},  // the saw flares
    {72, {kWalk}, 300, Killed()},         {73, {kWalk}, 400, Killed()},
    {74, {kWalk}, 800, Killed()},     // the hidden floor rolls off the pit and the low saw comes through it
    {75, flaps(700), 700, Killed()},  // the door lifts away from the spikes behind it
    {76, {kWalk}, 300, Killed()},     // the fake floors sink
    {77, {kWalk}, 300, Killed()},     // the bars over the gap narrow
    {78, flaps(700), 700, Killed()},  // turned back into the spikes
    {79, flaps(700), 700, Killed()},      {80, flaps(700), 700, Killed()},  // the door runs; the flyer meets the wall
    {81, flaps(950), 950, Killed()},
};
INSTANTIATE_TEST_SUITE_P(Scenes66to81, LevelFirstTrap, ::testing::ValuesIn(kScenes66to81), levelkit::sceneName);

// ---- 82 to 98 ----

// The trap's own trigger sent its event before the outcome.
std::function<void(gamekit::Game&)> fired(std::string trigger) {
  return [trigger](gamekit::Game& game) {
    const auto shouts = game.shouts();
    EXPECT_NE(std::find(shouts.begin(), shouts.end(), trigger), shouts.end()) << trigger;
  };
}

// Walking right from the start (the entrance keeps the hero still for 30 steps) into
// the first trigger and its trap; scene 90's path runs to the left, and scene 95's
// trap is the saw that appears after a second. Scene 97 has no row: its crushers are
// solid blocks, which stop the hero rather than kill it.
const FirstTrap kScenes82to87[] = {
    {82, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {83, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {85, {{"P1right", 31, 800}}, 800, Killed(fired("trigger_2"))},
    {86, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {87, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes82to87, LevelFirstTrap, ::testing::ValuesIn(kScenes82to87), levelkit::sceneName);

const FirstTrap kScenes88to92[] = {
    {88, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {89, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {90, {{"P1left", 31, 600}}, 600, Killed(fired("trigger_2"))},
    {91, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {92, {{"P1right", 31, 600}}, 600, MovedTo(80, 112, fired("trigger_3"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes88to92, LevelFirstTrap, ::testing::ValuesIn(kScenes88to92), levelkit::sceneName);

const FirstTrap kScenes93to98[] = {
    {93, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {94, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_2"))},
    {95, {{"P1right", 31, 800}}, 800, Killed()},
    {96, {{"P1right", 31, 600}}, 600, Killed(fired("trigger_1"))},
    {98, {{"P1right", 31, 600}}, 600, MovedTo(192, 112, fired("trigger_4"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes93to98, LevelFirstTrap, ::testing::ValuesIn(kScenes93to98), levelkit::sceneName);

// ---- 99 to 124 and 126 to 141: the boss levels' warps, the secret level, the second
// part's levels; in the versus levels the first hero (P0 controls) is knocked out.
// Levels with no trap in the walker's way have no row: 110 and 112 (the doors swap and
// the coins move, nothing hits), 117, 126, 128, 129, 133 to 137, 139 to 141 (pieces
// that move, turn or carry, but hit nothing), and 106, 121 and 123, whose columns are
// drawn at random ----

const Hold kVersusWalk{"P0right", 31, 1000};

const FirstTrap kScenes99to124[] = {
    // The warp zone sends the hero to (0, 0): no target is given in the data.
    {99, {kWalk}, 260, MovedTo(0, 0, fired("warp"))},
    // Six buttons slow it to a crawl; the warp zone past them sends it back to (0, 0).
    {100, {kWalk}, 900, MovedTo(0, 0, fired("warp"))},
    {105, {kWalk}, 260, Killed(fired("trigger_2"))},            // the spike slides into its way
    {108, {kVersusWalk}, 520, KnockedOut(fired("trigger_1"))},  // the saws race in
    {109, {kVersusWalk}, 500, KnockedOut(fired("trigger_1"))},  // the pulse reaches the bridge
    {111, {kVersusWalk}, 470, KnockedOut()},                    // down the gap to the saws
    {113, {kVersusWalk}, 560, KnockedOut(fired("trigger_2"))},  // the saw thrown from the right
    {115, {kVersusWalk}, 560, KnockedOut(fired("trigger_1"))},  // the last spikes come down
    {116, {kVersusWalk}, 560, KnockedOut()},                    // a jump lands on the spikes
    {118, {kWalk}, 260, Killed(fired("trigger_1"))},            // the floor slides off the pit
    {122, {kVersusWalk}, 460, KnockedOut(fired("trigger_1"))},
    {124, {kVersusWalk}, 640, KnockedOut(fired("trigger_1"))},  // the hopping saw comes down
};
INSTANTIATE_TEST_SUITE_P(Scenes99to124, LevelFirstTrap, ::testing::ValuesIn(kScenes99to124), levelkit::sceneName);

const FirstTrap kScenes126to141[] = {
    // The bridge sinks 20 pixels and the hero walks against the pit's far wall.
    {127, {kWalk}, 400, MovedTo(259, 196, fired("trigger_1"))},
    {130, {kWalk}, 220, Killed(fired("trigger_1"))},  // the spikes rise
    // Trigger 3 warps the hero over the tall wall, into the door's corner.
    {131, {kWalk}, 300, MovedTo(432, 16, fired("trigger_3"))},
    {132, {kWalk}, 150, Killed()},                    // off the lift into the pit
    {138, {kWalk}, 160, Killed(fired("trigger_2"))},  // the spike at 160 rises
};
INSTANTIATE_TEST_SUITE_P(Scenes126to141, LevelFirstTrap, ::testing::ValuesIn(kScenes126to141), levelkit::sceneName);

}  // namespace

namespace {

// ---- 142 to 153 and 154 to 167: walking right (the carrier levels: holding right) into
// the first trap that reaches the path ----

const FirstTrap kScenes142to153[] = {
    // The hazards on the hero's side of y 96 run left along its row.
    {142, {kWalk}, 800, Killed(fired("trigger_3"))},
    {146, {kWalk}, 300, Killed(fired("trigger_1"))},  // the hazard sweeps right along the ground
    {147, {kWalk}, 300, Killed(fired("trigger_1"))},  // the bar over the pit spins and drops the hero in
    // The hazard trigger 3 brings down into the row runs left into the hero.
    {148, {kWalk}, 600, Killed(fired("trigger_3"))},
    {149, {kWalk}, 300, Killed(fired("trigger_1"))},  // the falling block comes down faster on the path
    {150, {kWalk}, 500, Killed(fired("trigger_4"))},  // trigger 4 speeds the hazard up into the row
    {151, {kWalk}, 500, Killed(fired("trigger_2"))},  // the lifted spike drops into the row
    {152, {kWalk}, 300, Killed(fired("trigger_1"))},  // the bar bridging the pit tilts and slides away
    // Trigger 4 warps the carrier, and the hero with it, to (320, 160).
    {153, {{"P1right", 31, 1000}}, 400, MovedTo(320, 160)},
};
INSTANTIATE_TEST_SUITE_P(Scenes142to153, LevelFirstTrap, ::testing::ValuesIn(kScenes142to153), levelkit::sceneName);

const FirstTrap kScenes154to167[] = {
    {154, {kWalk}, 400, Killed(fired("trigger_5"))},  // the hazard comes down before the door
    // The columns hold the hero until the hazard among them drops at 4 s.
    {155, {kWalk}, 600, Killed(fired("trigger_1"))},
    {156, {kWalk, {"P1jump", 159, 177}}, 400, Killed(fired("trigger_3"))},  // over the shaft, into the bombs
    // Standing where the first two bombs come down once they have slid right at 4 s.
    {157, {{"P1right", 31, 222}}, 1500, Killed()},
    {158, {kWalk}, 400, Killed(fired("trigger_2"))},  // the turret's shots along the ground
    {159, {kWalk}, 300, Killed(fired("trigger_1"))},  // the spike over the path drops onto the hero
    // Trigger 5 takes the ceiling blocks away: the next bounce, at force 60, throws the
    // hero out of the top.
    {160, {kWalk}, 300, Killed(fired("trigger_5"))},
    {162, {kWalk}, 400, Killed(fired("trigger_1"))},  // the spike over the path sinks onto the hero
    // From 700 ms the jump has force 60: the first jump throws the hero out of the top.
    {163, {kWalk, {"P1jump", 90, 108}}, 300, Killed()},
    // The swapped controls walk the hero back left, out of the view.
    {164, {kWalk}, 600, Killed([](gamekit::Game& g) {
       fired("trigger_2")(g);
       for (gamekit::Actor* hero : g.actorsOfType(scripts::HERO)) EXPECT_LT(hero->getX(), 0);
     })},
    {166, {kWalk}, 300, Killed()},  // the patroller on the path
    // The shot drops the fake floors of the pit: the hero falls in against its far side.
    {167, {kWalk}, 600, MovedTo(355, 193, fired("trigger_1"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes154to167, LevelFirstTrap, ::testing::ValuesIn(kScenes154to167), levelkit::sceneName);
// ---- 168 to 191: the hero walks (the jetpack hero of 186 too) into the first trap;
// 173, 175 and 188 to 191 let a walker through or off the edge, so they have no row.
// 169's walker waits at the risen floor until the homing bullet reaches it; the
// pillars of 170 and 177 stop the walker, and 183's first trigger warps it ----

const FirstTrap kScenes168to179[] = {
    {168, {kWalk}, 400, Killed(fired("trigger_3"))},  // the bridge slides off its end
    {169, {kWalk}, 900, Killed(fired("trigger_2"))},
    {170, {kWalk}, 200, MovedTo(129, 176, fired("trigger_1"))},
    {171, {kWalk}, 200, Killed(fired("trigger_1"))},
    {172, {kWalk}, 200, Killed(fired("trigger_1"))},
    {176, {kWalk}, 300, Killed(fired("trigger_1"))},  // the floor piece shrinks away
    {177, {kWalk}, 200, MovedTo(131, 142, fired("trigger_1"))},
    {178, {kWalk}, 300, Killed(fired("trigger_4"))},
    {179, {kWalk}, 300, Killed()},  // the patrolling saw
};
INSTANTIATE_TEST_SUITE_P(Scenes168to179, LevelFirstTrap, ::testing::ValuesIn(kScenes168to179), levelkit::sceneName);

const FirstTrap kScenes180to191[] = {
    {180, {kWalk}, 150, Killed(fired("trigger_1"))},  // the saw's first sweep
    {181, {kWalk}, 100, Killed(fired("trigger_1"))},  // Warp 1 bars the way
    {182, {kWalk}, 300, Killed(fired("trigger_1"))},
    {183, {kWalk}, 150, MovedTo(176, 176, fired("trigger_1"))},
    {184, {kWalk}, 200, Killed()},  // the spikes come down on the beat
    {185, {kWalk}, 250, Killed()},  // the swaying floor piece leaves the pit open
    {186, {kWalk}, 500, Killed(fired("trigger_4"))},
    {187, {kWalk}, 200, Killed()},
};
INSTANTIATE_TEST_SUITE_P(Scenes180to191, LevelFirstTrap, ::testing::ValuesIn(kScenes180to191), levelkit::sceneName);

// ---- 226 to 249: the punished presses kill at the first press of a forbidden control
// (in 234 and 247 from half a second after the start or after sender 5); in 236 the door
// rides off on the spike, in 246 it comes back at x 64 and in 249 it runs right and
// sinks, so a hero that walks on leaves the screen on the right; in 232 each jump press
// lets the hero sink into the floor; a hero that walks on into the spike that sweeps
// back at it (228), stops where a trap comes (240, 243, 244, 245) or jumps into the
// orbit (235, 239) or over the sender that lifts the spike on (226) meets it; in 237 a
// ride started once the spike has passed the door carries the hero down out of the
// screen; in 227 a column that pops up behind a hero that waits shoves it 64 right, to
// the column's end at 192; in 229 a hero that stays on the big block is lifted into the
// spikes as they dip; in 242 ball 3 rolls a hero that waits for it back into the pit ----

const FirstTrap kScenes226to249[] = {
    {226, {kWalk, {"P1jump", 150, 168}}, 300, Killed(fired("trigger_1"))},
    {227, {{"P1right", 31, 130}}, 400, MovedTo(192 + 16 - 3, 176, fired("trigger_1"))},
    {228, {kWalk}, 400, Killed(fired("trigger_3"))},
    {229, {{"P1right", 31, 190}}, 500, Killed(fired("trigger_2"))},
    {230, {{"P1left", 31, 40}}, 60, Killed()},
    {231, {{"P1right", 31, 40}}, 60, Killed()},
    {232, {{"P1jump", 70, 71}, {"P1jump", 90, 91}, {"P1jump", 110, 111}}, 200, Killed()},
    {233, {{"P1right", 31, 40}}, 60, Killed()},
    {234, {{"P1left", 60, 70}}, 80, Killed()},
    {235, {kWalk, {"P1jump", 200, 218}}, 300, Killed(fired("trigger_2"))},
    {236, {kWalk}, 500, Killed()},
    {237, {{"P1right", 1500, 1600}}, 1700, Killed()},
    {239, {kWalk, {"P1jump", 150, 168}}, 300, Killed(fired("trigger_1"))},
    {240, {{"P1right", 31, 140}}, 300, Killed(fired("trigger_1"))},
    {242, {{"P1right", 31, 250}, {"P1jump", 148, 166}}, 600, Killed(fired("trigger_2"))},
    {243, {{"P1right", 31, 200}}, 700, Killed(fired("trigger_1"))},             // the saw sweeps the path 4 s later
    {244, {{"P1right", 31, 170}}, 400, Killed(fired("trigger_1"))},             // the low spike turns deadly and dips
    {245, {{"P1right", 31, 292}}, 600, MovedTo(346, 120, fired("trigger_4"))},  // the rising block lifts it
    {246, {kWalk}, 500, Killed()},
    {247, {{"P1right", 31, 740}, {"P1right", 760, 770}}, 800, Killed(fired("trigger_5"))},
    {249, {{"P1right", 31, 1700}}, 1700, Killed(fired("trigger_8"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes226to249, LevelFirstTrap, ::testing::ValuesIn(kScenes226to249), levelkit::sceneName);

}  // namespace

namespace {

// ---- 192 to 204 and 208 to 225 ----

const FirstTrap kScenes192to204[] = {
    {202, flaps(700), 700, Killed()},  // turned back by trigger 1 into the spikes at the left edge
    // A walker lives through the first three stretches; the last piece slides from under it.
    {193, {{"P1right", 31, 1700}}, 1700, Killed(fired("trigger_4"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes192to204, LevelFirstTrap, ::testing::ValuesIn(kScenes192to204), levelkit::sceneName);

// The other levels of the range let a walker through to the door.
const FirstTrap kScenes208to225[] = {
    {210, {kWalk}, 400, Killed(fired("trigger_1"))},  // the lowest spike row rises into the path
    {222, {kWalk}, 400, Killed(fired("trigger_3"))},  // the sunk spike pops up
};
INSTANTIATE_TEST_SUITE_P(Scenes208to225, LevelFirstTrap, ::testing::ValuesIn(kScenes208to225), levelkit::sceneName);

}  // namespace
