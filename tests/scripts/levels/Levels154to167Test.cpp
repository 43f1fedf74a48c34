// Level scenes 154 to 167 in the kit; the auto-jump levels as one table on their
// shipped scenes, where the hero's own movement jumps when the controls are pressed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_154_to_167.h"
#include "scripts/support/GameAttributes.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using levelkit::seriesTimeline;
using runtime::Dynamic;
using scripts::Script;

// A removed actor may no longer be found at all or may still be held with its recycled flag set,
// so both count as gone. The null check comes first because the flag can't be read without an
// actor.
bool gone(Game& game, const gamekit::Placement& p) {
  Actor* a = game.actor(p);
  return !a || a->recycled;
}

// ---- the auto-jump levels ----

struct AutoJumpRow {
  // The scene number picks the shipped scene and also completes the script's name, as in
  // "SceneEvents_159".
  std::int32_t scene;
  // The step of the first jump press: the jump-start task runs at 500 ms and makes the
  // repeating task, counted down in the same pass, so its first run is one interval on.
  std::int32_t firstPress;
  // Names of movement fields with the numbers the level must have written into them by 500 ms. A
  // field missing from a row isn't checked, so scene 159 says nothing about the top jump speed.
  std::vector<std::pair<const char*, double>> fields;
};
// GoogleTest finds this by overload and prints the scene number in a failure message instead of
// the raw contents of the row.
void PrintTo(const AutoJumpRow& r, std::ostream* os) { *os << "scene " << r.scene; }
class AutoJumpLevel : public ::testing::TestWithParam<AutoJumpRow> {};

// One step is 10 ms. The test reads the script just before and just after the 500 ms task, then
// compares the hero's height on either side of the first press. No key is sent by the test, so the
// jump has to come from the level's own task.
TEST_P(AutoJumpLevel, HalfASecondInTheJumpIsTunedAndThenTheHeroJumpsByItself) {
  const AutoJumpRow& r = GetParam();
  auto game = Game::shipped(r.scene);
  // The search skips heroes without behaviors or without a movement script. The lambda returns a
  // reference and so has to end in a throw when none is found, which fails the test before a field
  // is read.
  auto& movement = [&]() -> Script& {
    for (Actor* hero : game->actorsOfType(590))
      if (hero->behaviors)
        if (Script* s = hero->behaviors->getBehavior(scripts::MOVEMENT)) return *s;
    throw std::runtime_error("no hero movement");
  }();
  Actor& hero = game->first(590);
  // 49 steps are 490 ms, one step short of the task. Reading the flag as false here and as true
  // one step later pins the task to exactly 500 ms.
  game->step(49);
  auto& script =
      *dynamic_cast<Script*>(game->engine().behaviors->getBehavior("SceneEvents_" + std::to_string(r.scene)));
  EXPECT_FALSE(runtime::toBool(script.getFieldByName("_CanJump")));
  game->step();
  EXPECT_TRUE(runtime::toBool(script.getFieldByName("_CanJump")));
  // Fields are read by name through the base script type, so the same loop serves movement scripts
  // whatever fields the row lists.
  for (const auto& [field, value] : r.fields)
    EXPECT_EQ(runtime::toNumber(movement.getFieldByName(field)), value) << field;
  // 50 steps have run, so this stops one step before the press: for a first press at step 59 it
  // runs 8 more and ends at step 58. The zero speed shows that the hero is still standing when its
  // height is noted.
  game->step(r.firstPress - 51);
  const double standing = hero.getY();
  EXPECT_EQ(hero.getYVelocity(), 0);
  // Four steps cover the press itself and the three steps after it. Heights grow downwards, so a
  // jump makes y smaller.
  game->step(4);
  EXPECT_LT(hero.getY(), standing) << "no jump after the first press";
  gamekit::expectNoErrors(*game);
}

// The second number follows from the repeat interval. The task is made in step 50 and already
// counted down there, so 100 ms gives 50 + 10 - 1 = 59, and the longer 1250 ms of scene 162 gives
// 50 + 125 - 1 = 174.
const AutoJumpRow kAutoJumpLevels[] = {
    {159, 59, {{"_JumpingForce", 80}}},
    {160, 59, {{"_JumpingForce", 16}, {"_MaxJumpSpeed", 50}}},
    {161, 59, {{"_JumpingForce", 50}, {"_MaxJumpSpeed", 60}}},
    {162, 174, {{"_JumpingForce", 18}, {"_MaxJumpSpeed", 60}, {"_CoyoteTimeLimit", 20}}},
};
INSTANTIATE_TEST_SUITE_P(Levels, AutoJumpLevel, ::testing::ValuesIn(kAutoJumpLevels), levelkit::sceneName);

// ---- scene 154 ----

TEST(Level154, TheDoorRisesWithEachOfTriggersOneThreeAndFourAndTheHazardsFall) {
  Level l(154);
  // The placements stay valid as handles after the start: each is turned into its live actor
  // through the game. The two actors of type 661 differ only in x, which decides which one slides
  // and which one is removed.
  auto door = l.place(598, 400, 168), column = l.place(600, 100, 100), sw = l.place(661, 192, 40),
       away = l.place(661, 384, 40), hazard = l.place(684, 40, 0);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(column)->realScaleY, 10);
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_1");
  game->step(300);
  EXPECT_EQ(game->actor(door)->getY(), 168 - 16);
  EXPECT_EQ(game->actor(column)->getY(), 100 - 8 * tw);
  // One and a half tiles can be a fraction, so the expected distance is cut to a whole number
  // before it is subtracted; a tile of 16 would give 24.
  game->sendToScene("trigger_2");
  game->step(40);
  EXPECT_EQ(game->actor(sw)->getX(), 192 - static_cast<std::int32_t>(1.5 * tw));
  // The removal is checked before any step, so it has to happen while the message is handled. The
  // door is read a second later and then stands 48 above its start, 32 more than after trigger_1.
  game->sendToScene("trigger_4");
  EXPECT_TRUE(gone(*game, away));
  game->step(100);
  EXPECT_EQ(game->actor(door)->getY(), 168 - 48);
  // The hazard starts at y 0, so its final height is the length of the fall itself.
  game->sendToScene("trigger_5");
  game->step(50);
  // 500 ms: the hazard grows to 2 x 2 over half a second and falls eleven tiles.
  game->step(120);
  EXPECT_EQ(game->actor(hazard)->getY(), 11 * tw);
  EXPECT_EQ(game->actor(hazard)->realScaleX, 2);
}

// ---- scene 155 ----

TEST(Level155, TheListenerHoldsRisingColumnsAt48) {
  Level l(155);
  // One column starts above the limit and one below it. The first has to be pushed down to 48
  // within a step, the second has to stop there on its way up from 100.
  auto high = l.place(645, 100, 40), low = l.place(600, 200, 100);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->actor(high)->getY(), 48);
  game->sendToScene("trigger_1");
  game->step(26);  // stage A at 250 ms: rising at 1.4
  EXPECT_LT(game->actor(low)->getYVelocity(), 0);
  // Twenty seconds leave plenty of time for the 52 pixels from 100 to 48. Checking both height and
  // speed afterwards shows that the column rests there and isn't still being pushed against the
  // limit.
  game->step(2000);
  EXPECT_EQ(game->actor(low)->getY(), 48);
  EXPECT_EQ(game->actor(low)->getYVelocity(), 0);
}

TEST(Level155, TriggerThreeDropsTheBlocksForTwoSeconds) {
  Level l(155);
  auto block = l.place(647, 100, 40);
  auto game = l.start();
  // The speed is set while the message is handled, so it can be read without a step. 200 steps
  // later the 2000 ms are over and the speed must be back at 0.
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(block)->getYVelocity(), 20);
  game->step(200);
  EXPECT_EQ(game->actor(block)->getYVelocity(), 0);
}

// ---- scene 156 ----

TEST(Level156, EachTriggersBombsFallAndTheWatchedOnesLandAtTheirRestHeights) {
  Level l(156);
  auto game = l.start();
  auto& script = game->sceneScript<scripts::SceneEvents_156>();
  game->sendToScene("trigger_3");
  // An ASSERT, because the next lines go through this pointer; without a bomb the test has to end
  // here.
  ASSERT_TRUE(script._Bomb3.get());
  EXPECT_EQ(script._Bomb3->getX(), 192);
  EXPECT_EQ(script._Bomb3->getYVelocity(), 3);
  game->step(50);
  EXPECT_EQ(script._Bomb3->getYVelocity(), 4);
  // The loop waits for the landing instead of counting on an exact step. The cap of 400 keeps a
  // bomb that doesn't stop from hanging the test, and the height check below then fails.
  for (std::int32_t i = 0; i < 400 && script._Bomb3->getYVelocity() != 0; ++i) game->step();
  EXPECT_EQ(script._Bomb3->getY(), 112);
  EXPECT_EQ(script._Bomb3->getAnimation(), "No_Collisions");
  // The landing leaves one undrawn actor of type 600 at the bomb's rest height, 112.
  ASSERT_EQ(game->actorsOfType(600).size(), 1u);
  EXPECT_EQ(game->first(600).getY(), 112);
  EXPECT_FALSE(game->first(600).drawActor);
  game->sendToScene("trigger_4");
  EXPECT_EQ(script._Bomb4->getY(), -80);
  gamekit::expectNoErrors(*game);
}

TEST(Level156, TriggerTwoSlidesTheBombFrom368LeftASecondLater) {
  Level l(156);
  auto game = l.start();
  game->sendToScene("trigger_2");
  Actor* slider = nullptr;
  // The trigger makes several bombs of the same type, so the one that slides is recognised by its
  // starting x.
  for (Actor* b : game->actorsOfType(863))
    if (b->getX() == 368) slider = b;
  ASSERT_TRUE(slider);
  game->step(99);
  EXPECT_EQ(slider->getX(), 368);
  game->step(94);  // 1000 ms: 48 steps 20 ms apart from that pass
  // The first of the 48 pixels goes at step 100. The other 47 need 94 steps, less the one counted
  // down in that same pass, which makes step 193, and 99 + 94 steps have run.
  EXPECT_EQ(slider->getX(), 368 - 48);
  // The trap sound at once and once per bomb of the walk at 1000 ms.
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
}

// ---- scene 157 ----

TEST(Level157, TheThirdBombIsCaughtAt128TurnedAndSentLeft) {
  Level l(157);
  auto b1 = l.place(863, 240, -144), b3 = l.place(863, 432, 129), beyond = l.place(863, 433, -144);
  auto game = l.start();
  auto& script = game->sceneScript<scripts::SceneEvents_157>();
  EXPECT_EQ(script._Bomb1.get(), game->actor(b1));
  EXPECT_EQ(script._Bomb3.get(), nullptr);  // only at (432, -400)
  game->actor(b3)->setY(-400);
  // The scene start leaves the field empty because this bomb was placed at y 129, so the test
  // fills it by hand. The catch then has something to watch.
  script._Bomb3 = game->actor(b3);
  game->actor(b3)->setY(129);
  // At 129 the bomb is one pixel past the catching height, so a single step must put it back to
  // 128 and turn it.
  game->step();
  EXPECT_EQ(game->actor(b3)->getY(), 128);
  EXPECT_NEAR(game->actor(b3)->getAngle(), scripts::QUARTER_TURN, 1e-9);
  game->step(30);
  EXPECT_EQ(game->actor(b3)->getXVelocity(), -10);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(b1)->getYVelocity(), 2);
  // This bomb stands at x 433 and trigger_1 leaves it alone, while the one at 240 starts to fall
  // in the same call.
  EXPECT_EQ(game->actor(beyond)->getYVelocity(), 0);
  game->step(200);
  EXPECT_EQ(game->actor(b1)->getYVelocity(), 6);
}

// ---- scene 158 ----

TEST(Level158, TurretsFireEveryOneAndAHalfSecondsWhileActivatedAndInBursts) {
  Level l(158);
  l.place(871, 300, 100);
  auto up = l.place(600, 100, 127), down = l.place(600, 140, 145);
  auto game = l.start();
  // A full firing interval passes before any trigger, so the absence of bullets shows that the
  // turret waits for activation.
  game->step(150);
  EXPECT_TRUE(game->actorsOfType(869).empty());
  game->sendToScene("trigger_1");
  game->step(150);
  ASSERT_EQ(game->actorsOfType(869).size(), 1u);
  EXPECT_EQ(game->first(869).getXVelocity(), -8);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{890});
  game->sendToScene("trigger_2");
  // The regular shot would come next at step 450 and this run ends at step 420, so the three new
  // sounds belong to the burst alone.
  game->step(120);
  EXPECT_EQ(game->soundsOn(7).size(), 4u);  // the burst at 500, 850 and 1200 ms
  game->sendToScene("trigger_3");
  game->step(480);
  EXPECT_EQ(game->actor(up)->getY(), 127 - 15);
  EXPECT_EQ(game->actor(down)->getY(), 145 + 15);
}

// ---- scene 160 ----

TEST(Level160, TriggerFiveShrinksTheBlocksToSensorsAndTheKeyTriggerRevealsTheKeys) {
  Level l(160);
  auto hero = l.place(590, 40, 100), block = l.place(600, 200, 40), key = l.place(1119, 400, 40),
       bar = l.place(877, 100, 100);
  l.withMovement().withKeys(1119);
  auto game = l.start();
  // The level writes its own jump values at 500 ms. Sending the trigger earlier would let that
  // task overwrite the 60s checked below.
  game->step(60);
  game->sendToScene("trigger_5");
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._JumpingForce, 60);
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._MaxJumpSpeed, 60);
  // A sensor fixture still reports contacts but no longer blocks, so every fixture has to be one
  // for the hero to pass through.
  for (auto* f = game->actor(block)->getBody()->getFixtureList(); f; f = f->getNext()) EXPECT_TRUE(f->isSensor());
  game->sendToScene("trigger_keys_1");
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  game->step(16);
  EXPECT_EQ(game->actor(bar)->getY(), 84);
  game->step(600);
  EXPECT_EQ(game->actor(key)->getX(), 400 - 37 * Script::getTileWidth());
}

// ---- scene 161 ----

TEST(Level161, TriggerSixStopsTheBouncingAndTriggerSevenGrowsItFourASecond) {
  Level l(161);
  auto hero = l.place(590, 40, 100), m = l.place(824, 80, 60), sw = l.place(661, 300, 160);
  l.withMovement();
  auto game = l.start();
  // This gets past the 500 ms task that switches jumping on; otherwise it would undo what
  // trigger_6 does.
  game->step(60);
  game->sendToScene("trigger_6");
  auto& script = game->sceneScript<scripts::SceneEvents_161>();
  EXPECT_FALSE(script._CanJump);
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._JumpingForce, 0);
  EXPECT_EQ(game->actor(sw)->getY(), 199);
  game->step(15);
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.0025);
  EXPECT_EQ(game->actor(m)->getY(), 60 - Script::getTileWidth());
  game->sendToScene("trigger_7");
  EXPECT_TRUE(script._CanJump);
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._JumpingForce, 10);
  // Two seconds at four a second add 8 to the force of 10.
  game->step(200);
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._JumpingForce, 18);
}

// ---- 160 and 161 without a hero: each event that writes the hero's jump logs one
// error and the rest of the event still runs ----

struct NoHeroRow {
  std::int32_t scene;
  const char* message;
};
void PrintTo(const NoHeroRow& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }
class BouncingLevelWithoutHero : public ::testing::TestWithParam<NoHeroRow> {};

TEST_P(BouncingLevelWithoutHero, EachEventLogsOneErrorAndGoesOn) {
  const NoHeroRow& r = GetParam();
  Level l(r.scene);
  auto sw = l.place(661, 300, 160), block = l.place(600, 200, 40);
  auto game = l.start();
  // The 500 ms set-up also runs without a hero and must log nothing. With the log empty here, the
  // single error counted below can be put down to the message.
  game->step(60);
  gamekit::expectNoErrors(*game);
  game->sendToScene(r.message);
  EXPECT_EQ(game->errors().size(), 1u);
  // The sound shows that the event went on after its error.
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  if (std::string(r.message) == "trigger_6") EXPECT_EQ(game->actor(sw)->getY(), 199);
  if (r.scene == 160 && std::string(r.message) == "trigger_5")  // the blocks stop being solid all the same
    for (auto* f = game->actor(block)->getBody()->getFixtureList(); f; f = f->getNext()) EXPECT_TRUE(f->isSensor());
  if (std::string(r.message) == "trigger_7") {
    // The growth task finds no hero and writes nothing.
    game->step(250);
    EXPECT_EQ(game->errors().size(), 1u);
  }
}

// Each row is one scene and one message that writes to the hero's jump, and each runs in a fresh
// game, so errors don't add up between them.
const NoHeroRow kNoHeroRows[] = {
    {160, "trigger_1"}, {160, "trigger_2"}, {160, "trigger_3"}, {160, "trigger_4"}, {160, "trigger_5"},
    {161, "trigger_1"}, {161, "trigger_5"}, {161, "trigger_6"}, {161, "trigger_7"},
};
// GoogleTest needs unique names made of letters, digits and underscores; a row becomes, for
// example, "scene_160_trigger_1".
INSTANTIATE_TEST_SUITE_P(Levels, BouncingLevelWithoutHero, ::testing::ValuesIn(kNoHeroRows), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message;
});

// ---- scene 163 ----

TEST(Level163, TheWallsSlideAndNarrowAndTriggerOneMakesATriggerThreeSender) {
  Level l(163);
  auto wall = l.place(645, 100, 40), ghost = l.place(649, 200, 40), narrow = l.place(651, 300, 40);
  auto game = l.start();
  for (auto* f = game->actor(ghost)->getBody()->getFixtureList(); f; f = f->getNext()) EXPECT_TRUE(f->isSensor());
  game->step(2);
  EXPECT_EQ(game->actor(narrow)->realScaleX, 2);
  game->sendToScene("trigger_1");
  ASSERT_EQ(game->actorsOfType(615).size(), 1u);
  EXPECT_TRUE(game->soundsOn(7).empty());
  game->sendToScene("trigger_2");
  // The wall goes one tile left within the first second and is back at its start by the end of the
  // next, so both readings are needed to see that it moved.
  game->step(100);
  EXPECT_EQ(game->actor(wall)->getX(), 100 - Script::getTileWidth());
  game->step(100);
  EXPECT_EQ(game->actor(wall)->getX(), 100);
  game->sendToScene("trigger_4");
  game->step(51);
  EXPECT_EQ(game->actor(narrow)->realScaleX, 1);
}

// ---- scene 164 ----

TEST(Level164, TriggerTwoSwapsTheControlsAndTriggerFiveRestoresThem) {
  Level l(164);
  auto hero = l.place(590, 40, 100);
  // This setting differs from the names expected below. Trigger_5 is therefore shown to write
  // "P1left" itself and not to bring back the player's setting.
  l.set("Left_Control", gamekit::Value("A"));
  l.withMovement();
  auto game = l.start();
  auto& movement = levelkit::movement(*game, *game->actor(hero));
  game->sendToScene("trigger_2");
  EXPECT_EQ(movement._LeftControl, "P1right");
  EXPECT_EQ(movement._RightControl, "P1left");
  EXPECT_EQ(movement._MaximumRunningSpeed, 3);
  game->sendToScene("trigger_5");
  EXPECT_EQ(movement._LeftControl, "P1left");
  EXPECT_EQ(movement._RightControl, "P1right");
  EXPECT_EQ(movement._MaximumRunningSpeed, 12);
  game->step();
  EXPECT_FALSE(game->shakes().empty());
}

TEST(Level164, TheLiftComesEightSecondsAfterTriggerTwoAndTheKeyDrops) {
  Level l(164);
  auto sender = l.place(665, 100, 100), lifted = l.place(661, 336, 100), removed = l.place(661, 352, 100),
       key = l.place(1119, 200, -100);
  auto game = l.start();
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_2");
  // Eight seconds of waiting, then one step for each pixel of the two tiles. The neighbours at 336
  // and 352 share a type, yet one is lifted and the other removed.
  game->step(800 + 2 * tw);
  EXPECT_EQ(game->actor(sender)->getY(), 100 - 2 * tw);
  EXPECT_EQ(game->actor(lifted)->getY(), 100 - 2 * tw);
  EXPECT_TRUE(gone(*game, removed));
  game->sendToScene("trigger_keys_1");
  EXPECT_EQ(game->actor(key)->getX(), 152);
  game->step(50);
  EXPECT_EQ(game->actor(key)->getY(), -100 + 26);  // one pixel every 20 ms from 0 to 500
}

// ---- scene 165 ----

TEST(Level165, ABlockFallsAboveTheHeroAndFollowsItInTheBand) {
  Level l(165);
  auto hero = l.place(590, 200, 100), platform = l.place(600, 100, 60), row = l.place(657, 40, 48),
       sender = l.place(602, 10, 10);
  auto game = l.start();
  // There is no floor here, so without this the hero would fall out of the height range in which
  // the block follows it.
  game->actor(hero)->setIgnoreGravity(true);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(gone(*game, sender));
  ASSERT_EQ(game->actorsOfType(863).size(), 1u);
  Actor& block = game->first(863);
  EXPECT_EQ(block.getYVelocity(), 3);
  // The hero is moved by hand, and one step later the block must stand at exactly the same x.
  game->actor(hero)->setX(250);
  game->step();
  EXPECT_EQ(block.getX(), 250);
  game->step(335);  // the vanish at 3000 ms and the move 250 ms later; the row by 3300 ms
  // 336 steps have run since the trigger, 3360 ms, so both the move at 3250 ms and the row's slide
  // up to 3300 ms are over.
  EXPECT_EQ(game->actor(platform)->getX(), 1000);
  EXPECT_EQ(game->actor(row)->getX(), 40 - 16);
}

// ---- scene 166 ----

struct SecretRow {
  gamekit::Value saved;
  bool opens;
};
class Level166Secret : public ::testing::TestWithParam<SecretRow> {};

TEST_P(Level166Secret, TheExitOpensByItselfOnlyWhenTheUnlockIsSetAndNotZero) {
  Level l(166);
  auto door = l.place(598, 400, 168);
  // The value has to be in place before the start, because the scene decides by itself whether to
  // open the door and no trigger is sent.
  l.scene().gameAttribute("Secret_2_Unlocked", GetParam().saved);
  auto game = l.start();
  game->step(230);
  EXPECT_EQ(game->actor(door)->getY(), GetParam().opens ? 168 - 16 : 168);
  // Opening the door also saves, so a save exists in exactly the rows where the door opens.
  EXPECT_EQ(game->saved() != nullptr, GetParam().opens);
}

// Of these values only true and 1 open the door. The 0.5 stays shut although it isn't zero, and so
// do the two strings.
const SecretRow kSecrets[] = {{gamekit::Value(true), true},    {gamekit::Value(1), true},
                              {gamekit::Value(false), false},  {gamekit::Value(0), false},
                              {gamekit::Value(0.5), false},    {gamekit::Value("0"), false},
                              {gamekit::Value("false"), false}};
INSTANTIATE_TEST_SUITE_P(Saved, Level166Secret, ::testing::ValuesIn(kSecrets));

TEST(Level166, TriggerOneUnlocksTheSecretAndSavesAndThePatrollersTurnAtTheEdges) {
  Level l(166);
  auto door = l.place(598, 400, 168), left = l.place(893, 112, 60), right = l.place(893, 352, 80);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->actor(left)->getXVelocity(), 3);
  EXPECT_EQ(game->actor(right)->getXVelocity(), -3);
  game->sendToScene("trigger_1");
  // The live attribute changes during the message; the saved copy is checked on its own further
  // down.
  EXPECT_EQ(game->gameAttribute("Secret_2_Unlocked"), Dynamic(true));
  game->step(30);
  EXPECT_EQ(game->actor(door)->getY(), 152);
  ASSERT_TRUE(game->saved());
  EXPECT_EQ(game->saved()->get("Secret_2_Unlocked"), Dynamic(true));
}

// ---- scene 167 ----

TEST(Level167, AShotPassingEachThresholdDropsItsFloorAQuarterSecondLater) {
  Level l(167);
  l.place(871, 200, 80);
  auto f1 = l.place(600, 336, 32), f4 = l.place(649, 384, 32), sender = l.place(602, 10, 10);
  l.withTriggers({602});
  auto game = l.start();
  game->sendToScene("trigger_1");
  ASSERT_EQ(game->actorsOfType(869).size(), 1u);
  EXPECT_EQ(game->actorsOfType(873).size(), 5u);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{890});
  // The flag is set by hand so that finding it false later proves that the level cleared it.
  levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
  auto& script = game->sceneScript<scripts::SceneEvents_167>();
  // The shot starts at x 200 and flies right, passing the nearer threshold first, so once the
  // fourth floor's flag is up the first one's must be too. The cap ends the wait if the shot gets
  // nowhere.
  for (std::int32_t i = 0; i < 300 && !script._DropFake4Occurred; ++i) game->step();
  EXPECT_TRUE(script._DropFake1Occurred);
  game->step(100);
  EXPECT_EQ(game->actor(f1)->getY(), 32 + 17);
  EXPECT_EQ(game->actor(f4)->getY(), 32 + 17);
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);  // re-armed by the resets
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  EXPECT_EQ(game->first(604).getX(), 352);
  game->sendToScene("trigger_2");
  EXPECT_TRUE(script._Trigger2Occurred);
  EXPECT_FALSE(script._DropFake4Occurred);
  EXPECT_TRUE(gone(*game, sender));
  gamekit::expectNoErrors(*game);
}

TEST(Level167, TheSecondKeyTriggerRemovesTheBarriersAndSlidesTheKey) {
  Level l(167);
  auto wide = l.place(877, 40, 8), tall = l.place(879, 150, 40), key = l.place(1119, 40, 40);
  l.withKeys(1119);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(wide)->realScaleX, 33);
  game->sendToScene("trigger_keys_2");
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  // By 250 ms both barriers are parked at y 1000, out of the way, while the key goes on sliding
  // for its 37 tiles.
  game->step(25);
  EXPECT_EQ(game->actor(wide)->getY(), 1000);
  EXPECT_EQ(game->actor(tall)->getY(), 1000);
  game->step(600);
  EXPECT_EQ(game->actor(key)->getX(), 40 + 37 * Script::getTileWidth());
}

}  // namespace
