// Frames into fixed steps: the accumulator, the strict test, the 200 ms clamp,
// the actor pass, transitions and scene entry.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"

namespace enginetest {

using zorbyne::EngineStatics;

class FrameLoop : public EngineTest {
 protected:
  int steps = 0;
  void SetUp() override {
    EngineTest::SetUp();
    start(true, {std::make_shared<RecordingExtension>(ev)});
    hookSteps();
  }
  void hookSteps() {
    engine->whenUpdated->add(runtime::makeFunction([this](const runtime::Args&) {
      ++steps;
      return runtime::Dynamic();
    }));
    engine->whenDrawing->add(runtime::makeFunction([this](const runtime::Args&) {
      ev.push_back("drawn");
      return runtime::Dynamic();
    }));
  }
  int stepsOf(std::int64_t ms) {
    steps = 0;
    frame(ms);
    return steps;
  }
};

TEST_F(FrameLoop, FifteenThenSixteenMilliseconds) {
  EXPECT_EQ(stepsOf(15), 1);
  EXPECT_EQ(engine->acc, 5.0);
  EXPECT_EQ(stepsOf(16), 2);
  EXPECT_EQ(engine->acc, 1.0);
  EXPECT_EQ(EngineStatics::elapsedTime, 16.0);
  EXPECT_EQ(EngineStatics::totalElapsedTime, 31);
}

TEST_F(FrameLoop, StepNeedsStrictlyMoreThanStepSize) {
  EXPECT_EQ(stepsOf(10), 0);
  EXPECT_EQ(engine->acc, 10.0);
  // A frame without steps still draws and moves lastTime.
  EXPECT_EQ(count("drawn"), 1u);
  EXPECT_EQ(engine->lastTime, static_cast<double>(now));
  EXPECT_EQ(stepsOf(1), 1);
}

TEST_F(FrameLoop, LongStallIsClampedTo200Milliseconds) {
  EXPECT_EQ(stepsOf(1000), 19);  // acc 0 before: ends at exactly 10
  EXPECT_EQ(engine->acc, 10.0);
  EXPECT_EQ(EngineStatics::elapsedTime, 200.0);
  EXPECT_EQ(stepsOf(5), 1);  // acc 5 afterwards
  EXPECT_EQ(stepsOf(100000), 20);
  EXPECT_EQ(engine->acc, 5.0);
}

TEST_F(FrameLoop, BackwardsTimerLowersTheAccumulator) {
  frame(15);  // acc 5
  EXPECT_EQ(stepsOf(-30), 0);
  EXPECT_EQ(engine->acc, -25.0);
  EXPECT_EQ(stepsOf(30), 0);
  EXPECT_EQ(engine->acc, 5.0);
  EXPECT_EQ(stepsOf(6), 1);
}

TEST_F(FrameLoop, StepSizeIsReadAtEveryTest) {
  EngineStatics::STEP_SIZE = 5;
  EXPECT_EQ(stepsOf(16), 3);
  EXPECT_EQ(engine->acc, 1.0);
}

TEST_F(FrameLoop, KeepsSteppingWhenTheMillisecondCounterPassesThirtyTwoBits) {
  // A game left running for 50 days: the clock is far past 2^32 ms.
  now = (std::int64_t{1} << 32) - 7;
  engine->lastTime = static_cast<double>(now);
  int total = 0;
  for (int i = 0; i < 10; ++i) total += stepsOf(15);
  EXPECT_EQ(total, 14);  // 150 ms, with 10 left over
  EXPECT_EQ(engine->acc, 10.0);
}

TEST_F(FrameLoop, UninitialisedSceneOnlyAccumulates) {
  engine->sceneInitialized = false;
  EXPECT_EQ(stepsOf(15), 0);
  EXPECT_EQ(stepsOf(15), 0);
  // lastTime stays behind, so each such frame counts from the last frame that ran.
  EXPECT_EQ(engine->acc, 15.0 + 30.0);
  EXPECT_EQ(count("drawn"), 0u);
  engine->sceneInitialized = true;
  EXPECT_EQ(stepsOf(15), 8);  // 45 + 45
  EXPECT_EQ(engine->acc, 10.0);
}

TEST_F(FrameLoop, ActorPass) {
  auto* dead = makeActor(2, 1);
  dead->dead = true;
  dead->updateMatrix = true;
  auto* flagged = makeActor(3, 1);
  flagged->resetOrigin = true;
  auto* normal = makeActor(4, 0);
  ASSERT_NE(normal->body, nullptr);
  normal->updateMatrix = true;
  frame(5);  // no step, only the actor pass
  EXPECT_EQ(engine->content->allActors.count(2), 0u);
  EXPECT_TRUE(dead->updateMatrix);
  EXPECT_FALSE(flagged->resetOrigin);
  EXPECT_FALSE(flagged->updateMatrix);
  EXPECT_FALSE(normal->updateMatrix);
}

TEST_F(FrameLoop, CompletedLeaveTransitionEntersTheNextSceneBeforeTheSteps) {
  auto leave = std::make_shared<RecordingTransition>(ev, "leave");
  auto enter = std::make_shared<RecordingTransition>(ev, "enter");
  leave->active = enter->active = false;
  logged.clear();
  engine->switchScene(14, leave, enter);
  EXPECT_EQ(engine->scene->ID, 61);
  leave->active = true;
  engine->switchScene(15);  // ignored while a transition runs, and not logged
  EXPECT_EQ(engine->sceneToEnter, 14);
  EXPECT_EQ(logged, (std::vector<std::string>{"switchScene: Switching to scene 14"}));
  EXPECT_EQ(count("leave.start"), 1u);
  frame(15);  // still leaving: the old scene steps, the leave transition advances
  EXPECT_EQ(engine->scene->ID, 61);
  EXPECT_EQ(count("leave.update"), 1u);
  EXPECT_EQ(count("enter.update"), 0u);
  leave->complete = true;
  ev.clear();
  frame(16);  // acc 5 + 16: two steps
  EXPECT_EQ(engine->scene->ID, 14);
  EXPECT_EQ(engine->leave, nullptr);
  EXPECT_FALSE(leave->active);
  Events head(ev.begin(), ev.begin() + 5);
  EXPECT_EQ(head,
            (Events{"enter.start", "leave.cleanup", "ext.cleanupScene", "ext.loadScene 14", "ext.preSceneUpdate"}));
  EXPECT_EQ(count("ext.preSceneUpdate"), 2u);  // the new scene stepped in the same frame
  EXPECT_EQ(count("enter.update"), 0u);        // not active yet
  enter->active = true;
  frame(15);
  EXPECT_EQ(count("enter.update"), 1u);
  enter->complete = true;
  frame(15);
  frame(15);
  EXPECT_EQ(engine->enter, nullptr);
  EXPECT_FALSE(enter->active);
  EXPECT_EQ(count("enter.cleanup"), 1u);
}

TEST_F(FrameLoop, SwitchWithoutTransitionsEntersOnTheNextFrame) {
  engine->switchScene(14);
  ASSERT_NE(engine->leave, nullptr);
  EXPECT_TRUE(engine->leave->isComplete());
  ASSERT_NE(engine->enter, nullptr);
  EXPECT_EQ(engine->enter->getDuration(), 1);  // never runs
  frame(15);
  EXPECT_EQ(engine->scene->ID, 14);
  // An enter transition of duration 0 is replaced too; a complete leave one is reset.
  auto leave = std::make_shared<zorbyne::graphics::transitions::Transition>(2);
  leave->complete = true;
  auto enter0 = std::make_shared<zorbyne::graphics::transitions::Transition>(0);
  engine->switchScene(15, leave, enter0);
  EXPECT_EQ(engine->leave, leave);
  EXPECT_FALSE(leave->complete);
  EXPECT_NE(engine->enter, enter0);
}

TEST_F(FrameLoop, StillRunningLeaveTransitionRunsEvenWhenUninitialised) {
  engine->switchScene(14, std::make_shared<RecordingTransition>(ev, "leave"), nullptr);
  engine->sceneInitialized = false;
  EXPECT_EQ(stepsOf(15), 1);
}

}  // namespace enginetest
