/*
 * Checks the run of a single tween: the start value is shown at once, each update adds to the time
 * and stops it at the duration, the eased fraction is mixed into the values, and the update
 * callback is followed by the completion callback at the end. The flags active, paused, updated
 * and finished tell where a run stands, and starting again resets them. Advances go through
 * TweenManager in steps of 10, except for one direct call that shows what a completed tween does
 * when it is advanced again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Errors.h"
#include "support/state/TraceCapture.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenFloat2.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/utils/motion/TweenTimer.h"

using namespace zorbyne::utils::motion;

namespace {

using testsupport::TraceCapture;

// Holds the event log that the recording callbacks write to. Those callbacks capture the fixture,
// which outlives the tweens declared in a test body.
class TweenObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::resetStatics(); }
  void TearDown() override { TweenManager::resetStatics(); }

  // Records "u" for onUpdate and "c" for onComplete.
  void record(TweenObject& t) {
    t.doOnUpdate(callback([this] { events.push_back("u"); }))->doOnComplete(callback([this] {
      events.push_back("c");
    }));
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) TweenManager::update(10);
  }

  std::vector<std::string> events;
};

TEST_F(TweenObjectTest, FreshTweenIsIdle) {
  TweenFloat t;
  EXPECT_EQ(t.easing, nullptr);
  EXPECT_EQ(t.time, 0);
  EXPECT_EQ(t.duration, 0);
  EXPECT_FALSE(t.active || t.paused || t.updated || t.finished);
}

TEST_F(TweenObjectTest, StartShowsStartValueUntilFirstAdvance) {
  TweenFloat t;
  t.tween(3, 9, Easing::quadIn, 100);
  EXPECT_EQ(t.value, 3);
  EXPECT_EQ(t.time, 0);
  EXPECT_TRUE(t.active);
  // Starting sets the value directly and does not count as an advance, so updated stays false
  // until the first step.
  EXPECT_FALSE(t.updated);
  EXPECT_FALSE(t.finished);
  ASSERT_EQ(TweenManager::activeObjects().size(), 1u);
  EXPECT_EQ(TweenManager::activeObjects()[0], &t);
}

TEST_F(TweenObjectTest, LinearFloatAdvancesPerStepAndCompletesInFourth) {
  TweenFloat t;
  record(t);
  t.tween(0, 8, Easing::linear, 40);
  // Each step covers 10 of 40, a quarter of the distance from 0 to 8.
  const double expected[] = {2, 4, 6, 8};
  for (int i = 0; i < 4; ++i) {
    step();
    EXPECT_EQ(t.value, expected[i]) << "advance " << i + 1;
    EXPECT_EQ(t.time, 10 * (i + 1));
    EXPECT_TRUE(t.updated);
    EXPECT_EQ(t.finished, i == 3);
    EXPECT_EQ(t.active, i != 3);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"u", "u", "u", "u", "c"}));
}

TEST_F(TweenObjectTest, FloatMixesEndsAsTwoProductsAndASum) {
  TweenFloat t;
  t.tween(0.1, 0.7, Easing::quadIn, 40);
  step();
  // quadIn squares the fraction 10 / 40, giving 0.0625.
  const double e = 0.25 * 0.25;
  // Exact equality fixes the form of the sum. At fraction 1 it reduces to 0 * 0.1 + 1 * 0.7, which
  // is the end value itself, whereas start plus distance may be off by a rounding error.
  EXPECT_EQ(t.value, (1 - e) * 0.1 + e * 0.7);
  step(3);
  EXPECT_EQ(t.value, 0.7);
}

TEST_F(TweenObjectTest, FloatPairSharesOneFraction) {
  TweenFloat2 t;
  t.tween(0, 8, 10, 30, Easing::linear, 40);
  EXPECT_EQ(t.value1, 0);
  EXPECT_EQ(t.value2, 10);
  step();
  EXPECT_EQ(t.value1, 2);
  // The fraction 0.25 applies to both pairs: 10 + 0.25 * 20 = 15.
  EXPECT_EQ(t.value2, 15);
  step(3);
  EXPECT_EQ(t.value1, 8);
  EXPECT_EQ(t.value2, 30);
  EXPECT_TRUE(t.finished);
}

TEST_F(TweenObjectTest, OddDurationCompletesAtItsOwnTime) {
  TweenFloat t;
  t.tween(0, 1, nullptr, 15);
  step();
  EXPECT_EQ(t.time, 10);
  EXPECT_FALSE(t.finished);
  step();
  // The second step would reach 20. The time is cut back to 15, so the fraction is 1 and the end
  // value is met without overshoot.
  EXPECT_EQ(t.time, 15);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.value, 1);
}

TEST_F(TweenObjectTest, NullEasingIsTheSharedLinear) {
  TweenFloat t;
  t.tween(0, 1, nullptr, 10);
  EXPECT_EQ(t.easing, Easing::linear);
}

TEST_F(TweenObjectTest, PausedTweenStandsStill) {
  TweenFloat t;
  record(t);
  t.tween(0, 100, Easing::linear, 100);
  step(2);
  t.paused = true;
  // These twenty steps would be more than enough to end the run, but time, value and callbacks all
  // stay as they were.
  step(20);
  EXPECT_EQ(t.time, 20);
  EXPECT_EQ(t.value, 20);
  EXPECT_TRUE(t.active);
  EXPECT_FALSE(t.finished);
  EXPECT_EQ(events.size(), 2u);
  t.paused = false;
  step(8);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.value, 100);
  EXPECT_EQ(events.back(), "c");
}

TEST_F(TweenObjectTest, ZeroDurationCompletesInsideTheStart) {
  TweenFloat t;
  record(t);  // callbacks kept from before the start run
  t.tween(5, 7, Easing::quadIn, 0);
  EXPECT_TRUE(t.finished);
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.time, 1);
  // A duration of 0 is stored as 1, and the start itself advances the tween by that 1, so it never
  // waits in the running list.
  EXPECT_EQ(t.duration, 1);
  EXPECT_EQ(t.value, 7);
  EXPECT_EQ(events, (std::vector<std::string>{"u", "c"}));
  EXPECT_TRUE(TweenManager::activeObjects().empty());
  ASSERT_EQ(TweenManager::finishedObjects().size(), 1u);
  EXPECT_EQ(TweenManager::finishedObjects()[0], &t);
}

TEST_F(TweenObjectTest, NegativeDurationCompletesAtFirstAdvanceWithFractionOne) {
  TweenFloat t;
  t.tween(1, 4, Easing::quadIn, -30);
  EXPECT_EQ(t.duration, -30);
  step();
  // A negative duration is kept as given. The first advance is already past it, so the time is set
  // to -30 and the fraction is -30 / -30 = 1.
  EXPECT_EQ(t.time, -30);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.value, 4);
}

TEST_F(TweenObjectTest, RestartHalfwayJumpsToNewStartWithoutCompleting) {
  TweenFloat t;
  record(t);
  t.tween(0, 100, Easing::linear, 100);
  step(5);
  t.paused = true;
  // Starting over a paused, half-done run clears the pause and reuses the existing list entry. The
  // abandoned run does not call its completion callback.
  t.tween(-10, 10, Easing::linear, 20);
  EXPECT_EQ(t.value, -10);
  EXPECT_EQ(t.time, 0);
  EXPECT_FALSE(t.paused);
  EXPECT_FALSE(t.updated);
  EXPECT_EQ(TweenManager::activeObjects().size(), 1u);  // still one entry
  EXPECT_EQ(std::count(events.begin(), events.end(), "c"), 0);
  step(2);
  EXPECT_EQ(t.value, 10);
  EXPECT_EQ(std::count(events.begin(), events.end(), "c"), 1);
}

TEST_F(TweenObjectTest, RestartAfterCompletionRegistersAgain) {
  TweenFloat t;
  t.tween(0, 1, nullptr, 10);
  step();
  EXPECT_TRUE(t.finished);
  // The tween is still in the finished list from the step before, and the restart must put it back
  // among the running ones.
  t.tween(1, 2, nullptr, 10);
  EXPECT_EQ(TweenManager::activeObjects().size(), 1u);
  step();
  EXPECT_EQ(t.value, 2);
}

TEST_F(TweenObjectTest, TimerCompletesInItsTwentyFifthAdvance) {
  TweenTimer t;
  int completions = 0;
  int advances = 0;
  t.doOnUpdate(callback([&] { ++advances; }))->doOnComplete(callback([&] { ++completions; }));
  t.tween(250);
  EXPECT_EQ(t.easing, Easing::linear);
  // 24 steps bring the time to 240 of 250, one short of the end.
  step(24);
  EXPECT_EQ(completions, 0);
  step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(advances, 25);
  step(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenObjectTest, AdvancingACompletedRunRepeatsItsEnd) {
  TweenFloat t;
  record(t);
  t.tween(0, 1, nullptr, 10);
  step();
  events.clear();
  // Calls the tween directly, past the manager. The time is held at 10 and both callbacks fire
  // again, so it is removal from the running list that keeps completion to one call per run.
  t.update(10);
  EXPECT_EQ(t.time, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"u", "c"}));
}

TEST_F(TweenObjectTest, CallbackSettersChain) {
  TweenFloat t;
  EXPECT_EQ(t.doOnUpdate(nullptr)->doOnComplete(nullptr), &t);
  EXPECT_EQ(t.tween(0, 1, nullptr, 10), &t);
}

TEST_F(TweenObjectTest, CallbackMayReplaceOrClearItself) {
  TweenFloat t;
  int first = 0, second = 0;
  t.doOnUpdate(callback([&] {
    ++first;
    // Replaces the callback while it is still executing. The running one must stay alive until it
    // returns, and the new one is first called in the next step.
    t.doOnUpdate(callback([&] { ++second; }));
  }));
  t.tween(0, 1, nullptr, 100);
  step(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  int cleared = 0;
  t.doOnUpdate(callback([&] {
    ++cleared;
    // Clearing from inside is allowed too: the remaining two steps find no callback and simply
    // advance the tween.
    t.doOnUpdate(nullptr);
  }));
  step(3);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(t.onUpdate);
}

TEST_F(TweenObjectTest, FailingCallbackIsReportedAndTheRunGoesOn) {
  TweenFloat t;
  int completions = 0;
  // Throws in both steps. The second failure happens in the completing advance and still must not
  // keep the completion callback from running.
  t.doOnUpdate(callback([] { throw runtime::NullObjectReference(); }));
  t.doOnComplete(callback([&] { ++completions; }));
  t.tween(0, 1, nullptr, 20);
  TraceCapture log;
  step(2);
  const std::string err = log.text();
  EXPECT_NE(err.find("Error in tween callback"), std::string::npos);
  EXPECT_NE(err.find("Null Object Reference"), std::string::npos);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t.finished);
  EXPECT_TRUE(TweenManager::activeObjects().empty());
  EXPECT_TRUE(t.onUpdate);  // kept for the next run
}

}  // namespace
