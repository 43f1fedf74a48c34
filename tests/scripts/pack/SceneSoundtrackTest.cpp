// "Scene Soundtrack": the entry chosen by its conditions, the first start, the
// crossfade between the two channels, music that runs on when the track is the same,
// the queue after the track that plays, and a state map from saved data checked.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "scripts/pack/scenes/SceneSoundtrack.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/SoundChannel.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Soundtrack = scripts::Design_672_672_SceneSoundtrack;

constexpr const char* SOUNDTRACK = "scripts.Design_672_672_SceneSoundtrack";
constexpr int A = 800, B = 801, C = 802;

// Entry A when "Music" is not "B", entry B when it is; both with the given times.
Value entries(const std::string& timesA, const std::string& timesB) {
  return Value::list({"Sound 801," + timesB + "|1|Music,[Global Value],-,Equal,B", "Sound 800," + timesA + "|0|"});
}

std::unique_ptr<Game> music(Values values, SceneBuilder& s) {
  s.sounds({A, B, C});
  s.behavior(SOUNDTRACK, std::move(values), "Scene Soundtrack");
  return Game::build(s);
}

std::unique_ptr<Game> music(Values values) {
  SceneBuilder s;
  return music(std::move(values), s);
}

zorbyne::models::SoundChannel& channel(Game& g, int n) { return *g.engine().channels.at(n); }

runtime::MapRef state(Game& g) { return g.gameAttribute("Soundtrack").getMap(); }

TEST(SceneSoundtrack, TheFirstTrackStartsOnChannel31AfterItsDelayWithoutAFadeOut) {
  auto game = music({{"Conditional Soundtrack", entries("0.5,1.0,0", "0.5,1.0,0")}});
  game->step(99);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_EQ(runtime::toText(state(*game)->get("Sound")), "800,Sound 800");
  game->step();  // the 100th step, counting the change as the first
  ASSERT_EQ(game->sounds().size(), 1u);
  EXPECT_EQ(game->sounds()[0].step, 100);
  EXPECT_EQ(game->sounds()[0].channel, 31);
  EXPECT_EQ(game->sounds()[0].sound, A);
  EXPECT_TRUE(game->sounds()[0].loop);
  EXPECT_EQ(state(*game)->get("Channel"), Dynamic(31.0));
  EXPECT_EQ(state(*game)->get("Index"), Dynamic(0.0));
  EXPECT_EQ(state(*game)->get("Playing"), Dynamic(true));
  EXPECT_EQ(channel(*game, 31).volume, 1);  // a fade-in of 0 s: full at once
  gamekit::expectNoErrors(*game);
}

TEST(SceneSoundtrack, AChangeCrossfadesOntoTheOtherChannelWhenTheNewTrackStartsBeforeTheOldHasFaded) {
  auto game = music({{"Conditional Soundtrack", entries("0.5,0,0", "0.5,0.3,0")}});
  game->step();
  ASSERT_EQ(game->soundsOn(31), std::vector<int>{A});
  // The next scene (a fresh choice) finds "Music" set to B.
  auto& m = game->sceneScript<Soundtrack>();
  scripts::Script::setGameAttribute("Music", "B");
  m._Initialized = false;
  game->step();
  EXPECT_EQ(state(*game)->get("Playing"), Dynamic(false));
  EXPECT_TRUE(channel(*game, 31).tweenVolume);  // fading out
  game->step(28);
  EXPECT_TRUE(game->soundsOn(30).empty());
  game->step();  // 30 steps after the change
  EXPECT_EQ(game->soundsOn(30), std::vector<int>{B});
  EXPECT_EQ(state(*game)->get("Channel"), Dynamic(30.0));
  EXPECT_EQ(state(*game)->get("Index"), Dynamic(1.0));
  EXPECT_TRUE(channel(*game, 31).currentSound);
  game->step(25);  // the old channel stops 0.5 s after the change
  EXPECT_FALSE(channel(*game, 31).currentSound);
  // And back: the next change returns to channel 31.
  scripts::Script::setGameAttribute("Music", "A");
  m._SoundFadeInStart = 0;
  m._Initialized = false;
  game->step();
  EXPECT_EQ(game->soundsOn(31), (std::vector<int>{A, A}));
  gamekit::expectNoErrors(*game);
}

TEST(SceneSoundtrack, AWaitLongerThanTheFadeKeepsTheChannelAndTheSameTrackIsLeftPlaying) {
  auto game = music({{"Conditional Soundtrack", entries("0.5,0,0", "0.5,1.0,0")}});
  game->step();
  auto& m = game->sceneScript<Soundtrack>();
  scripts::Script::setGameAttribute("Music", "B");
  m._Initialized = false;
  game->step(100);
  EXPECT_EQ(game->soundsOn(31), (std::vector<int>{A, B}));
  EXPECT_TRUE(game->soundsOn(30).empty());
  // The same track again: nothing faded, nothing restarted.
  m._Initialized = false;
  game->step(200);
  EXPECT_EQ(game->sounds().size(), 2u);
  EXPECT_EQ(state(*game)->get("Playing"), Dynamic(true));
  EXPECT_FALSE(channel(*game, 31).tweenVolume && channel(*game, 31).volume < 1);
  // A reset starts the chosen track again on the same channel, unfaded.
  m._customEvent_ResetSoundtrack();
  game->step(100);
  EXPECT_EQ(game->soundsOn(31), (std::vector<int>{A, B, B}));
}

TEST(SceneSoundtrack, ConditionsCompareTextsAndNumbersOfAttributesListsAndMaps) {
  struct Case {
    const char* condition;
    bool holds;
  };
  const Case cases[] = {
      {"Level,[Global Value],-,Equal,3", true},       {"Level,[Global Value],-,Equal,3.0", false},
      {"Level,[Global Value],-,Different,4", true},   {"Level,[Global Value],-,Greater,2.5", true},
      {"Level,[Global Value],-,Greater,3", false},    {"Level,[Global Value],-,Smaller,10", true},
      {"Name,[Global Value],-,Greater,1", false},     {"Level,[Global Value],-,Like,3", false},
      {"Missing,[Global Value],-,Equal,null", true},  {"Bag,[Global Value],List:1,Equal,sword", true},
      {"Bag,[Global Value],List:7,Equal,null", true}, {"Table,[Global Value],Map:k,Equal,v", true},
      {"Minute Duration,Clock,-,Equal,100", true},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    s.gameAttribute("Level", 3.0);
    s.gameAttribute("Name", "Ann");
    s.gameAttribute("Bag", Value::list({"shield", "sword"}));
    s.gameAttribute("Table", Value::map({{"k", "v"}}));
    s.behavior("scripts.Design_677_677_DayandNightCycle", {{"Day Effects", Value::list({})}}, "Clock");
    auto game = music({{"Conditional Soundtrack",
                        Value::list({std::string("Sound 801,0.5,0,0|1|") + c.condition, "Sound 800,0.5,0,0|0|"})}},
                      s);
    game->step();
    EXPECT_EQ(game->soundsOn(31), std::vector<int>{c.holds ? B : A}) << c.condition;
  }
  // A required count that is no number never chooses; "[No Soundtrack]" is silence.
  auto game = music({{"Conditional Soundtrack", Value::list({"Sound 801,0.5,0,0|x|", "[No Soundtrack],0.5,0,0|0|"})}});
  game->step(10);
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_EQ(runtime::toText(state(*game)->get("Sound")), "null");
}

// An entry without conditions needs none; an empty one among others counts as none
// and looks nothing up.
TEST(SceneSoundtrack, AnEmptyConditionIsNoCondition) {
  SceneBuilder s;
  s.gameAttribute("Level", 3.0);
  auto game = music({{"Conditional Soundtrack",
                      Value::list({"Sound 802,0.5,0,0|2|Level,[Global Value],-,Equal,3/",
                                   "Sound 801,0.5,0,0|1|/Level,[Global Value],-,Equal,3", "Sound 800,0.5,0,0|0|"})}},
                    s);
  game->step();
  EXPECT_EQ(game->soundsOn(31), std::vector<int>{B});
  for (const std::string& line : game->log()) EXPECT_EQ(line.find("does not exist"), std::string::npos) << line;
  gamekit::expectNoErrors(*game);
}

TEST(SceneSoundtrack, AQueuedTrackStartsUnfadedWhenTheTrackThatPlaysHasEnded) {
  auto game =
      music({{"Conditional Soundtrack", Value::list({"Sound 800,0.5,0,0|0|"})}, {"Save Queued Soundtrack", true}});
  game->step(2);
  auto& m = game->sceneScript<Soundtrack>();
  m._ConditionalSoundtrack = runtime::makeArray({Dynamic("Sound 802,Queue|0|")});
  m._customEvent_ConditionalSoundtrack();
  EXPECT_EQ(runtime::toText(m._SoundtrackQueue), "[Sound 802]");
  EXPECT_EQ(runtime::toText(state(*game)->get("Queue")), "[Sound 802]");
  game->step(5);
  EXPECT_GT(scripts::Script::getPositionForChannel(31), 0);
  EXPECT_TRUE(m._QueueStarted);
  scripts::Script::stopSoundOnChannel(31);  // and now ends
  game->step();
  EXPECT_EQ(game->soundsOn(31), (std::vector<int>{A, C}));
  EXPECT_EQ(runtime::toText(state(*game)->get("Sound")), "802,Sound 802");
  EXPECT_EQ(runtime::toText(state(*game)->get("Queue")), "[]");
  EXPECT_EQ(channel(*game, 31).volume, 1);
  gamekit::expectNoErrors(*game);
}

TEST(SceneSoundtrack, AStateMapFromSavedDataIsCheckedBeforeAChannelIsUsed) {
  struct Case {
    const char* what;
    Value saved;
    std::size_t warned;
  };
  const Case cases[] = {
      {"a channel past the engine's", Value::map({{"Sound", "x"}, {"Channel", 99.0}, {"Playing", true}}), 1},
      {"a channel that is text", Value::map({{"Sound", "x"}, {"Channel", "abc"}, {"Playing", true}}), 1},
      {"a fractional channel", Value::map({{"Sound", "x"}, {"Channel", 3.5}, {"Playing", true}}), 1},
      {"an index out of range", Value::map({{"Index", 7.0}}), 1},
      {"a queue of numbers", Value::map({{"Queue", Value::list({1.0})}}), 1},
      {"no map at all", "garbage", 1},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    s.gameAttribute("Soundtrack", c.saved);
    auto game =
        music({{"Conditional Soundtrack", Value::list({"Sound 800,0.5,0,0|0|"})}, {"Save Queued Soundtrack", true}}, s);
    game->step(60);
    EXPECT_EQ(packtest::savedDataWarnings(*game), c.warned) << c.what;
    // The track still starts (on channel 30 after a map that was not empty).
    ASSERT_EQ(game->sounds().size(), 1u) << c.what;
    EXPECT_EQ(game->sounds()[0].sound, A) << c.what;
    gamekit::expectNoErrors(*game, c.what);
  }
  // The stop and fade events on a channel that is no channel do nothing.
  {
    SceneBuilder s;
    s.gameAttribute("Soundtrack", Value::map({{"Channel", -1.0}}));
    auto game = music({}, s);
    game->sceneScript<Soundtrack>()._customEvent_StopSoundtrack();
    EXPECT_EQ(packtest::savedDataWarnings(*game), 1u);
    gamekit::expectNoErrors(*game);
  }
  SceneBuilder s;
  s.gameAttribute("Soundtrack", Value::map({{"Channel", 40.0}}));
  auto game = music({}, s);
  game->sceneScript<Soundtrack>()._customEvent_FadeMusic();
  game->step(60);
  EXPECT_EQ(packtest::savedDataWarnings(*game), 2u);  // at the fade and at the stop after it
  gamekit::expectNoErrors(*game);
}

}  // namespace
