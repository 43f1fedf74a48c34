// Script block calls: tweening a script's numbers, the scene's behaviours, pause,
// game attributes and saved games, and the value, text and random helpers.
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>

#include "BehaviorFixture.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "support/files/StoreFolder.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace behaviortest {
namespace {

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreFiles;
using zorbyne::utils::motion::Easing;
using zorbyne::utils::motion::TweenManager;

// A script with a single numeric field that starts at 2. The default constructor arguments let a
// test make one without an engine or a wrapping behaviour.
class Mover : public SceneScript {
  SKV_SCENE_SCRIPT(Mover, "scripts.Mover")
  Mover(std::int32_t = 0, ScriptHost* = nullptr) {}
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 2);
};

// Tweens live in static state, so it is cleared on both sides of each test; a tween left over
// would otherwise still refer to a script that was local to an earlier test.
class CallsTest : public BehaviorTest {
 protected:
  void SetUp() override {
    BehaviorTest::SetUp();
    TweenManager::resetStatics();
  }
  void TearDown() override {
    TweenManager::resetStatics();
    BehaviorTest::TearDown();
  }
  // The returned function keeps a reference to `out`, so the vector must outlive the call it is
  // passed to. Each run appends one entry, which shows both how often it ran and with what result.
  Dynamic completion(std::vector<bool>& out) {
    return Dynamic(runtime::makeFunction([&out](const Args& a) {
      out.push_back(runtime::toBool(runtime::argAt(a, 0)));
      return Dynamic();
    }));
  }
  // `dir` below is set from this member, so `store` has to stay declared first.
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
};

// Tween lengths are given in seconds while update takes milliseconds, and a null length means one
// second. One update of 10 ms is then a hundredth of the way from 2 to 10, giving 2.08.
TEST_F(CallsTest, TweenNumberMovesTheFieldEveryStep) {
  Mover m;
  m.tweenNumber("_Speed", 10, Dynamic(), Easing::linear);  // one second
  TweenManager::update(10);
  EXPECT_DOUBLE_EQ(m._Speed, 2 + 8 * 0.01);
  // With the first step this makes 500 ms, half of the second, so the value is 2 + 8 / 2 = 6.
  for (int i = 0; i < 49; ++i) TweenManager::update(10);
  EXPECT_DOUBLE_EQ(m._Speed, 6);
  // Restarting reuses the one tween, from the field's present value.
  m.tweenNumber("_Speed", 0, 0.1, Easing::linear);
  EXPECT_EQ(m.attributeTweens->size(), 1u);
  // The new tween runs from 6 to 0 in 100 ms, so 50 ms leave it at 3.
  TweenManager::update(50);
  EXPECT_DOUBLE_EQ(m._Speed, 3);
  m.abortTweenNumber("_Speed");
  // These 100 ms would have carried the field down to 0 had the tween not been aborted.
  for (int i = 0; i < 10; ++i) TweenManager::update(10);
  EXPECT_DOUBLE_EQ(m._Speed, 3);

  // Lengths are cut to whole milliseconds: 0.0015 s is 1.5 ms and becomes 1.
  m.tweenNumber("_Speed", 4, 0.0015, Easing::linear);  // 1 ms
  auto* tween = dynamic_cast<zorbyne::utils::motion::TweenObject*>(m.attributeTweens->get("_Speed").getObject());
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->duration, 1);
  m.pauseTweens();
  EXPECT_TRUE(tween->paused);
  m.unpauseTweens();
  EXPECT_FALSE(tween->paused);
}

// The calls reach the behaviour through the engine's scene list, so it has to be added and its
// script made first. Behaviours are addressed by their name, "Level".
TEST_F(CallsTest, SceneBehaviourCalls) {
  auto b = sceneBehavior("Level");
  engine->behaviors->add(b);
  engine->behaviors->initScripts();
  auto* level = dynamic_cast<LevelScript*>(b->script.get());
  // A shout hands back the value returned by the script's handler.
  EXPECT_EQ(Script::shoutToScene("_customBlock_Seven", nullptr), Dynamic(7));
  Script::sayToScene("Level", "_customEvent_hit", nullptr);
  EXPECT_EQ(level->log.size(), 1u);
  Script::setValueForScene("Level", "_Hero", "Zed");
  // The value was written as "_Hero" and is read as "Hero"; both names lead to the same field.
  EXPECT_EQ(Script::getValueForScene("Level", "Hero"), Dynamic("Zed"));
  EXPECT_TRUE(Script::sceneHasBehavior("Level"));
  Script::disableBehaviorForScene("Level");
  EXPECT_FALSE(Script::isBehaviorEnabledForScene("Level"));
  Script::enableBehaviorForScene("Level");
  EXPECT_TRUE(Script::isBehaviorEnabledForScene("Level"));
  EXPECT_FALSE(Script::sceneHasBehavior("Other"));
}

// One step is 10 ms, so a delay of 20 comes due on the second step. Pausing holds back calls that
// belong to the scene, while a call tied to an actor still runs.
TEST_F(CallsTest, PauseAllSetsOnlyTheFlag) {
  FakeActor actor;
  int sceneRuns = 0, actorRuns = 0;
  // The lambda captures the caller's counter itself through the reference parameter, so it stays
  // valid after this helper returns, as long as the counter lives.
  auto count = [](int& n) {
    return Dynamic(runtime::makeFunction([&n](const Args&) {
      ++n;
      return Dynamic();
    }));
  };
  Script::runLater(20, count(sceneRuns));
  Script::runLater(20, count(actorRuns), &actor);
  Script::pauseAll();
  // The engine's own full pause is not involved here; only Script::pause below raises this count.
  EXPECT_EQ(engine->fullPauses, 0);
  engine->step();
  engine->step();
  EXPECT_EQ(sceneRuns, 0);
  EXPECT_EQ(actorRuns, 1);
  Script::unpauseAll();
  // The held call was not lost: two more steps after unpausing are enough for it to run, once.
  engine->step();
  engine->step();
  EXPECT_EQ(sceneRuns, 1);
  Script::pause();
  EXPECT_EQ(engine->fullPauses, 1);
  EXPECT_EQ(Script::getStepSize(), 10);
  Script::setTimeScale(0.5);
  EXPECT_EQ(engine->timeScale, 0.5);
}

TEST_F(CallsTest, ResetStatics) {
  FakeActor actor;
  // Each static is first moved off its reset value, since otherwise the checks would pass even if
  // nothing were reset.
  Script::lastCreatedActor = &actor;
  Script::mrx = 4;
  Script::imageApiAutoscale = false;
  Script::resetStatics();
  EXPECT_EQ(Script::engine, nullptr);
  EXPECT_EQ(Script::lastCreatedActor, nullptr);
  EXPECT_EQ(Script::mrx, 0);
  EXPECT_TRUE(Script::imageApiAutoscale);
}

// Covers the whole trip: attributes are saved, the cached entry is dropped, and a second engine
// with its own attributes loads them from disk.
TEST_F(CallsTest, SaveAndLoadGameRoundTripNestedValues) {
  auto list = runtime::makeArray({1, "two", runtime::makeMap({{"deep", runtime::makeArray({3.5})}})});
  Script::setGameAttribute("Levels", Dynamic(list));
  Script::setGameAttribute("Name", "Ann");
  Script::setGameAttribute("Secret", 1);
  Script::setGameAttribute("Nothing", Dynamic());
  // An attribute marked as not savable is left out of the file, so loading keeps the new engine's
  // own value, 5, instead of 1.
  Script::setSavable("Secret", false);
  std::vector<bool> done;
  Script::saveGame("mySave", completion(done));
  // The completion has already run when saveGame returns, so the result can be checked straight
  // away.
  EXPECT_EQ(done, std::vector<bool>{true});
  // The loaded list must still have three elements, which shows that this later push did not reach
  // the saved data.
  list->push_back(99);  // saved as a copy

  // A later run: the entry is read from disk.
  SharedObject::purge();
  auto fresh = std::make_shared<FakeEngine>();
  Script::engine = fresh.get();
  fresh->gameAttributes->set("Name", "initial");
  fresh->gameAttributes->set("Secret", 5);
  Script::loadGame("mySave", completion(done));
  // The vector still holds the result of the save, so the load adds the second entry.
  EXPECT_EQ(done, (std::vector<bool>{true, true}));
  Dynamic levels = Script::getGameAttribute("Levels");
  ASSERT_TRUE(levels.isArray());
  ASSERT_EQ(levels.getArray()->size(), 3u);
  EXPECT_EQ((*levels.getArray())[1], Dynamic("two"));
  Dynamic inner = (*levels.getArray())[2];
  ASSERT_TRUE(inner.isMap());
  Dynamic deep = inner.getMap()->get("deep");
  ASSERT_TRUE(deep.isArray());
  EXPECT_EQ((*deep.getArray())[0], Dynamic(3.5));
  EXPECT_EQ(Script::getGameAttribute("Name"), Dynamic("Ann"));
  EXPECT_EQ(Script::getGameAttribute("Secret"), Dynamic(5));  // never saved
  EXPECT_TRUE(Script::checkData("mySave", "Name"));
  EXPECT_FALSE(Script::checkData("mySave", "Nothing"));
  EXPECT_FALSE(Script::checkData("mySave", "Secret"));
  // Loading twice gives a fresh copy each time.
  Dynamic again = Script::loadData("mySave", "Levels", Dynamic());
  EXPECT_NE(again.getArray(), levels.getArray());
}

// Loading a name that was never saved counts as success and leaves the present attributes alone.
TEST_F(CallsTest, FreshInstallLoadsNothingAndNullCallbacksAreFine) {
  Script::setGameAttribute("Coins", 3);
  std::vector<bool> done;
  Script::loadGame("mySave", completion(done));
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_EQ(Script::getGameAttribute("Coins"), Dynamic(3));
  Script::saveGame("mySave", Dynamic());
  Script::saveData("other", "tag", 4, Dynamic());
  EXPECT_EQ(Script::loadData("other", "tag", completion(done)), Dynamic(4));
  // loadData both returns the value and calls its completion, which adds the second entry after
  // loadGame's.
  EXPECT_EQ(done.size(), 2u);
  EXPECT_TRUE(Script::getGameAttribute("Missing").isNull());
}

TEST_F(CallsTest, AFailedSaveReachesItsCompletionWithFalse) {
  // A plain file is put where the data folder should be, so nothing can be created below it and
  // each flush fails.
  fs::path blocked = dir / "blocked";
  std::ofstream(blocked) << "x";
  StoreFiles::setDataFolder(blocked);
  // Entries already in memory are dropped, so the saves below open theirs under the blocked
  // folder.
  SharedObject::purge();
  Script::setGameAttribute("Coins", 3);
  std::vector<bool> done;
  Script::saveGame("mySave", completion(done));
  Script::saveData("mySave", "tag", 1, completion(done));
  EXPECT_EQ(done, (std::vector<bool>{false, false}));
  EXPECT_EQ(logged("Error: Failed to flush save file: "), 2);
}

TEST_F(CallsTest, ValueHelpers) {
  FakeActor actor;
  Dynamic a(&actor);
  struct Case {
    Dynamic v;
    bool asBoolean;
    double asNumber;  // NaN where no number is read
    bool isPrimitive;
    bool hasValue;
    Dynamic defaultValue;
  };
  const double nan = std::nan("");
  // Among texts only the exact "true" is true. Reading a number skips leading spaces and stops at
  // the first character that does not fit, so " 12abc" gives 12; text without a leading number
  // gives NaN, but null gives 0. Empty text counts as no value, like null. The default follows the
  // kind: "" for text, 0 for numbers, false for bools and null for the rest.
  const Case cases[] = {
      {"true", true, nan, false, true, ""},
      {"True", false, nan, false, true, ""},
      {Dynamic(), false, 0, false, false, Dynamic()},
      {1, true, 1, true, true, 0},
      {1.0, true, 1, true, true, 0},
      {0, false, 0, true, true, 0},
      {true, true, 1, true, true, false},
      {false, false, 0, true, true, false},
      {"3.5", false, 3.5, false, true, ""},
      {"", false, nan, false, false, ""},
      {" 12abc", false, 12, false, true, ""},
      {a, false, nan, false, true, Dynamic()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(runtime::toText(c.v));
    EXPECT_EQ(Script::asBoolean(c.v), c.asBoolean);
    double n = Script::asNumber(c.v);
    // NaN is not equal to itself, so these rows need a separate test instead of EXPECT_EQ.
    if (std::isnan(c.asNumber)) {
      EXPECT_TRUE(std::isnan(n)) << n;
    } else {
      EXPECT_EQ(n, c.asNumber);
    }
    EXPECT_EQ(Script::isPrimitive(c.v), c.isPrimitive);
    EXPECT_EQ(Script::hasValue(c.v), c.hasValue);
    Dynamic d = Script::getDefaultValue(c.v);
    EXPECT_TRUE(runtime::equals(d, c.defaultValue) && d.kind() == c.defaultValue.kind()) << d;
  }
  // Bools and numbers compare by numeric value, but a number never equals its text here, and null
  // equals null without equalling 0. Objects are the same when they are the same instance.
  EXPECT_TRUE(Script::sameAs(true, 1));
  EXPECT_TRUE(Script::sameAs(2, 2.0));
  EXPECT_FALSE(Script::sameAs(1, "1"));
  EXPECT_TRUE(Script::sameAs(Dynamic(), Dynamic()));
  EXPECT_FALSE(Script::sameAs(Dynamic(), 0));
  EXPECT_TRUE(Script::sameAs(a, Dynamic(&actor)));
  EXPECT_TRUE(Script::sameAsAny(3, "x", 3.0));
  EXPECT_FALSE(Script::sameAsAny(3, "x", "3"));
  // The last argument names the order asked about: -1 for the first text sorting before the
  // second, 1 for after.
  EXPECT_FALSE(Script::strCompare("a", "b", 0));
  EXPECT_TRUE(Script::strCompare("a", "b", -1));
  EXPECT_TRUE(Script::strCompare("b", "a", 1));
  EXPECT_TRUE(Script::strCompareBefore("ab", "abc"));
  EXPECT_TRUE(Script::strCompareAfter("b", "abc"));
  EXPECT_EQ(Script::charFromCharCode(65), "A");
  // Control codes give empty text: 9 is a tab, 127 is delete and 130 lies in the upper control
  // range. 0xE9 is printable and comes back as two UTF-8 bytes.
  EXPECT_EQ(Script::charFromCharCode(9), "");
  EXPECT_EQ(Script::charFromCharCode(130), "");
  EXPECT_EQ(Script::charFromCharCode(127), "");
  EXPECT_EQ(Script::charFromCharCode(0xE9), "\xC3\xA9");
  EXPECT_EQ(Script::convertToPseudoUnicode("x"), "x");
}

TEST_F(CallsTest, SeededRandomNumbers) {
  Script::seedRandom(42);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(Script::randomFloat());
  Script::seedRandom(42);
  // Exact equality is right for these doubles, since the same seed must repeat the same sequence
  // bit for bit.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Script::randomFloat(), first[i]);

  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    // The bounds may come in either order and both can be drawn. With 400 even draws over four
    // values, the chance of missing one is about 4 * 0.75^400, which is practically nothing.
    int r = Script::randomInt(5, 2);
    ASSERT_GE(r, 2);
    ASSERT_LE(r, 5);
    seen.insert(r);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(Script::randomInt(7, 7), 7);
  for (int i = 0; i < 100; ++i) {
    double r = Script::randomFloatBetween(3, -1);
    ASSERT_GE(r, -1);
    // Unlike the integer version, the upper bound itself is left out.
    ASSERT_LT(r, 3);
  }
}

TEST_F(CallsTest, Base64) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  // The rows cover each padding length: one byte needs two signs, two bytes one and three bytes
  // none. The last row includes a zero byte, which must not end the data, and produces both "/"
  // and "+".
  const Case cases[] = {
      {{}, ""},
      {{'M'}, "TQ=="},
      {{'M', 'a'}, "TWE="},
      {{'M', 'a', 'n'}, "TWFu"},
      {{0xFF, 0x00, 0xFE, 0x10}, "/wD+EA=="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Script::toBase64(c.bytes), c.text);
    EXPECT_EQ(Script::fromBase64(c.text), c.bytes) << c.text;
  }
  // Decoding also accepts text without padding: "TQ" carries 12 bits, of which the first 8 make
  // 'M' and the last 4 are dropped.
  EXPECT_EQ(Script::fromBase64("TQ"), (std::vector<std::uint8_t>{'M'}));
  EXPECT_EQ(Script::fromBase64("TWE"), (std::vector<std::uint8_t>{'M', 'a'}));
}

}  // namespace
}  // namespace behaviortest
