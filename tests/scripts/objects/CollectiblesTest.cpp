// Coins and keys: picked up once by a player; the coin bursts and may be counted, the
// keys count, show their counter, mark their level and save.
#include "platform/store/StoreFiles.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/objects/Collectibles.h"
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;
using platform::SteamWrap;

// An object of the type on the ground at x 100 and a player on it; the effects the
// objects create.
struct PickUpScene : ObjectScene {
  Placement object, player;
  PickUpScene(std::int32_t type, std::int32_t group, const std::string& name, std::int32_t playerGroup = 0)
      : ObjectScene(name) {
    s.actorType(type).size(16, 16).body("static").sensor().group(group).behavior("scripts.ActorEvents_" +
                                                                                 std::to_string(type));
    s.actorType(700).size(4, 4).group(2).ignoreGravity().sensor().behavior("scripts.ActorEvents_700");
    s.actorType(885)
        .size(6, 6)
        .group(2)
        .ignoreGravity()
        .sensor()
        .animations({"A", "B"})
        .behavior("scripts.ActorEvents_885");
    // The player's group is a parameter so that a test can put an actor that is no player on the
    // object.
    s.actorType(801).size(16, 16).group(playerGroup).fixedRotation();
    s.sounds({565, 889});
    // Both are 16 high and the ground's top is at y 192, so y 176 (192 - 16) stands them on it,
    // overlapping from the first step.
    object = s.place(type, 100, 176);
    player = s.place(801, 100, 176);
  }
};

TEST(Coins, TheCoinBurstsWithASoundAndIsCountedOnlyInCoins_1) {
  // The name must match exactly: "Coins_10" would pass a prefix test and "coins_1" a comparison
  // that ignores case.
  const std::pair<const char*, bool> scenes[] = {
      {"Coins_1", true}, {"Coins_10", false}, {"coins_1", false}, {"Pits_1", false}};
  for (auto [name, counted] : scenes) {
    SCOPED_TRACE(name);
    PickUpScene scene(613, 3, name);
    auto game = Game::build(scene.s);
    Actor& coin = *game->actor(scene.object);
    game->step();
    // The first contact only sets the flag; the burst, the sound and the removal follow one step
    // later.
    EXPECT_TRUE(runtime::toBool(behaviorOf(coin, "ActorEvents_613").getFieldByName("_PickedUp")));
    EXPECT_TRUE(game->actorsOfType(700).empty());
    game->step();
    EXPECT_EQ(game->actor(scene.object), nullptr);
    auto puffs = game->actorsOfType(700);
    ASSERT_EQ(puffs.size(), 3u);
    for (Actor* p : puffs) EXPECT_EQ(p->getLayerName(), "Back");
    EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{565});
    EXPECT_EQ(count(game->shouts(), "count_coins"), counted ? 1u : 0u);
    // A further 100 ms shows that the pick-up is not repeated: the sound is still the only one on
    // its channel.
    game->step(10);
    EXPECT_EQ(game->soundsOn(5).size(), 1u);
    expectNoErrors(*game);
  }
}

TEST(Coins, TheOtherCoinOnlyGoesAndNoCoinTakesOtherGroupsOrWhileDisabled) {
  {
    PickUpScene scene(659, 3, "Coins_1");
    auto game = Game::build(scene.s);
    EXPECT_TRUE(game->actor(scene.object)->alwaysSimulates());
    game->step(3);
    EXPECT_EQ(game->actor(scene.object), nullptr);
    EXPECT_TRUE(game->sounds().empty());
    EXPECT_TRUE(game->actorsOfType(700).empty());
    EXPECT_TRUE(game->shouts().empty());
  }
  {
    PickUpScene scene(613, 3, "Coins_1", 3);
    scene.s.actorType(801).ignoreGravity();
    // Coin and actor are both in group 3 here, so the group has to collide with itself; otherwise
    // the coin would stay merely for want of a contact, not because the group is refused.
    scene.s.group(4, "Doors").collide(0, 1).collide(3, 1).collide(3, 3);
    auto game = Game::build(scene.s);
    game->step(5);
    EXPECT_NE(game->actor(scene.object), nullptr);
  }
  {
    PickUpScene scene(613, 3, "Coins_1");
    auto game = Game::build(scene.s);
    // Disabled before the first step, so no contact can reach the behaviour while it is enabled.
    game->actor(scene.object)->disableBehavior("ActorEvents_613");
    game->step(5);
    EXPECT_NE(game->actor(scene.object), nullptr);
    EXPECT_TRUE(game->sounds().empty());
  }
}

// Type 875 counts in "Keys_Acquired", the other key type in "Keys_2_Acquired". Starting the count
// at a given number lets a test reach the fifth key with a single pick-up.
struct KeyScene : PickUpScene {
  explicit KeyScene(std::int32_t type, const std::string& name, double acquired = 0) : PickUpScene(type, 6, name) {
    s.gameAttribute(type == 875 ? "Keys_Acquired" : "Keys_2_Acquired", acquired);
  }
};

// Null means the attribute was never set, which is how the tests recognise a flag that was not
// marked.
runtime::Dynamic attribute(const Game& g, const char* name) { return g.gameAttribute(name); }

TEST(Keys, AKeyOfTheFirstSetIsCountedMarkedAndSavedHalfASecondAfterItsBurst) {
  KeyScene scene(875, "Pits_4");
  auto game = Game::build(scene.s);
  // The touch happens in this step, and the shake comes with it. The collection is due 500 ms
  // later, in step 51.
  game->step();
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.003);
  EXPECT_EQ(game->shakes()[0].ms, 300);
  game->step(29);
  // Thirty sparkles, one each 10 ms from the touch.
  auto sparkles = game->actorsOfType(885);
  ASSERT_EQ(sparkles.size(), 30u);
  EXPECT_EQ(sparkles.front()->getAnimation(), "A");
  EXPECT_TRUE(game->soundsOn(7).empty());
  // While the key still bursts nothing is counted yet, so a key counts only once its delay has run
  // out.
  EXPECT_TRUE(attribute(*game, "Keys_Acquired") == runtime::Dynamic(0.0));
  game->step(20);
  // Step 50, one short of the collection: the key must still be there.
  EXPECT_NE(game->actor(scene.object), nullptr);
  game->step();
  EXPECT_EQ(game->actor(scene.object), nullptr);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{889});
  EXPECT_EQ(runtime::toNumber(attribute(*game, "Keys_Acquired")), 1);
  EXPECT_TRUE(runtime::toBool(attribute(*game, "Key_Counter_Visible")));
  EXPECT_TRUE(runtime::toBool(attribute(*game, "Key_1_Got")));
  auto saved = game->saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(runtime::toNumber(saved->get("Keys_Acquired")), 1);
  EXPECT_TRUE(runtime::toBool(saved->get("Key_1_Got")));
  // One key is below the five that the achievement needs, so the store is not called.
  EXPECT_TRUE(game->storeCalls().empty());
  game->step(100);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  expectNoErrors(*game);
}

TEST(Keys, TheFifthKeyGrantsTheAchievementOnceAndTheCountStopsAtFive) {
  for (double before : {4.0, 5.0}) {
    SCOPED_TRACE(before);
    KeyScene scene(875, "Coins_5", before);
    // A player who already has five keys also has the achievement flag. This run therefore checks
    // both limits: the count stays at 5 instead of going to 6, and the store gets no second call.
    if (before == 5) scene.s.gameAttribute("Steam_Ach_Find_Five_Keys", true);
    auto game = Game::build(scene.s);
    game->step(50);
    EXPECT_TRUE(game->storeCalls().empty());
    // The check, due 10 ms after the collection, is made during the task walk that
    // runs the collection, so it runs in the same step.
    game->step();
    EXPECT_EQ(runtime::toNumber(attribute(*game, "Keys_Acquired")), 5);
    EXPECT_TRUE(runtime::toBool(attribute(*game, "Key_2_Got")));
    EXPECT_TRUE(runtime::toBool(attribute(*game, "Steam_Ach_Find_Five_Keys")));
    if (before == 4) {
      // Compares the whole list of calls, so a repeated grant would fail as well as a missing one.
      EXPECT_EQ(game->storeCalls(), (std::vector<SteamWrap::Call>{{"setAchievement", "Find_Five_Keys"}}));
      EXPECT_TRUE(runtime::toBool(game->saved()->get("Steam_Ach_Find_Five_Keys")));
      EXPECT_EQ(runtime::toNumber(game->saved()->get("Keys_Acquired")), 5);
    } else {
      EXPECT_TRUE(game->storeCalls().empty());
    }
    expectNoErrors(*game);
  }
}

TEST(Keys, AKeyOfTheSecondSetCountsAtOnceAndGoesAfter100ms) {
  KeyScene scene(1119, "y_Balls_5");
  auto game = Game::build(scene.s);
  EXPECT_TRUE(game->actor(scene.object)->alwaysSimulates());
  game->step();
  EXPECT_EQ(runtime::toNumber(attribute(*game, "Keys_2_Acquired")), 1);
  EXPECT_TRUE(runtime::toBool(attribute(*game, "Key_Counter_2_Visible")));
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{889});
  // The count, the counter and the sound come with the touch, but the level's flag waits for the
  // removal 100 ms later.
  EXPECT_TRUE(attribute(*game, "Key2_1_Got").isNull());
  game->step(10);
  EXPECT_EQ(game->actor(scene.object), nullptr);
  EXPECT_TRUE(runtime::toBool(attribute(*game, "Key2_1_Got")));
  EXPECT_TRUE(runtime::toBool(game->saved()->get("Key2_1_Got")));
  game->step(30);
  // The burst sparkles due after the key went are dropped with it: those of 0 to 100 ms.
  auto sparkles = game->actorsOfType(885);
  // One sparkle every 10 ms with both ends included, at 0, 10, up to 100 ms, makes 11. The first
  // set's key lasts long enough for all thirty.
  EXPECT_EQ(sparkles.size(), 11u);
  for (Actor* s : sparkles) EXPECT_EQ(s->getAnimation(), "B");
  expectNoErrors(*game);
}

// The tenth key of the second set lies in "y_Rhythm_3": taken there it marks
// Key2_10_Got; a key of the second set in "y_Rhythm_5", or of the first set in a level
// of the second, marks nothing.
TEST(Keys, EachKeyMarksOnlyTheFlagOfTheLevelThatHoldsItInItsOwnSet) {
  struct Case {
    std::int32_t type;
    const char* scene;
    const char* flag;  // null: no flag
  };
  for (const Case& c :
       {Case{1119, "y_Rhythm_3", "Key2_10_Got"}, Case{1119, "y_Rhythm_5", nullptr},
        Case{1119, "y_Invert_2", "Key2_9_Got"}, Case{875, "y_Rhythm_3", nullptr}, Case{1119, "Pits_4", nullptr}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.type));
    KeyScene scene(c.type, c.scene);
    auto game = Game::build(scene.s);
    // Long enough for either set: a key of the second goes in step 11, one of the first in step
    // 51.
    game->step(60);
    // Without this an empty list below could simply mean that the key had not been collected yet.
    ASSERT_EQ(game->actor(scene.object), nullptr);
    std::vector<std::string> marked;
    // Goes through the flags of both sets, so a mark set in addition to the right one is caught
    // too.
    for (const auto& row : scripts::flow::keyTable())
      if (runtime::toBool(attribute(*game, row.keyAttribute))) marked.push_back(row.keyAttribute);
    EXPECT_EQ(marked, c.flag ? std::vector<std::string>{c.flag} : std::vector<std::string>{});
    if (c.flag) EXPECT_TRUE(runtime::toBool(game->saved()->get(c.flag)));
  }
}

// A level no row names: counted and saved, nothing marked.
TEST(Keys, AKeyInAnotherLevelCountsAndSavesWithoutAMark) {
  KeyScene scene(875, "Pits_5");
  auto game = Game::build(scene.s);
  // The touch in step 1 and the collection 500 ms later make 51 steps.
  game->step(51);
  EXPECT_EQ(runtime::toNumber(attribute(*game, "Keys_Acquired")), 1);
  for (const char* flag : {"Key_1_Got", "Key_2_Got", "Key_3_Got", "Key_4_Got", "Key_5_Got"})
    EXPECT_TRUE(attribute(*game, flag).isNull()) << flag;
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Keys_Acquired")), 1);
}

// A store that cannot be written still ends the collection: the key goes, the count
// stays.
TEST(Keys, AFailedSaveStillRemovesTheKeyAndKeepsTheCount) {
  KeyScene scene(875, "Pits_4");
  auto game = Game::build(scene.s);
  // Changed only after the build, so that it is the collection's own save that fails: /dev/null is
  // no folder and nothing can be created below it.
  platform::store::StoreFiles::setDataFolder("/dev/null/no-folder");
  game->step(51);
  EXPECT_EQ(game->actor(scene.object), nullptr);
  EXPECT_EQ(runtime::toNumber(attribute(*game, "Keys_Acquired")), 1);
  EXPECT_TRUE(runtime::toBool(attribute(*game, "Key_1_Got")));
  EXPECT_EQ(game->saved(), nullptr);
  // The failure is reported as an error, which is why this test does not end with expectNoErrors.
  EXPECT_FALSE(game->errors().empty());
}

TEST(Keys, AVisibleKeySparklesEvery150msAndOnlyPlayersCollect) {
  PickUpScene scene(875, 6, "Pits_4", 3);
  scene.s.actorType(801).ignoreGravity();
  // Lets group 3 touch the key's group 6, so the key sees contacts and has to turn them down by
  // group.
  scene.s.group(6, "Keys").collide(0, 1).collide(3, 1).collide(3, 6);
  auto game = Game::build(scene.s);
  Actor& key = *game->actor(scene.object);
  // 300 ms would be time for two sparkles, so a hidden key is shown to make none.
  game->step(30);
  EXPECT_TRUE(game->actorsOfType(885).empty());
  behaviorOf(key, "ActorEvents_875").setFieldByName("_KeyIsVisible", true);
  game->step(15);
  auto sparkles = game->actorsOfType(885);
  ASSERT_EQ(sparkles.size(), 1u);
  Actor& s = *sparkles[0];
  EXPECT_EQ(s.getLayerName(), "Back");
  // Negative y points up: the sparkle rises at a speed between 2 and 3.
  EXPECT_GE(s.getYVelocity(), -3);
  EXPECT_LE(s.getYVelocity(), -2);
  game->step(15);
  EXPECT_EQ(game->actorsOfType(885).size(), 2u);
  EXPECT_NE(game->actor(scene.object), nullptr);
  // After 600 ms of contact the flag is still clear, so a refused contact does not use up the key.
  EXPECT_FALSE(runtime::toBool(behaviorOf(key, "ActorEvents_875").getFieldByName("_PickedUp")));
  expectNoErrors(*game);
}

}  // namespace
