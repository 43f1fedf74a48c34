// Frames into fixed steps: the accumulator, the strict test, the 200 ms clamp,
// the actor pass, transitions and scene entry.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"

namespace enginetest {

using zorbyne::Engine;

class FrameLoop : public EngineTest {
 protected:
  int steps = 0;
  void SetUp() override {
    EngineTest::SetUp();
    start();
    hookSteps();
  }
  void hookSteps() {
    engine->whenUpdated->add(runtime::makeFunction([this](const runtime::Args&) {
      ++steps;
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
  EXPECT_EQ(Engine::elapsedTime, 16.0);
  EXPECT_EQ(Engine::totalElapsedTime, 31);
  EXPECT_EQ(count("input.update"), 3u);  // once after each step
}

TEST_F(FrameLoop, StepNeedsStrictlyMoreThanStepSize) {
  EXPECT_EQ(stepsOf(10), 0);
  EXPECT_EQ(engine->acc, 10.0);
  // A frame without steps still draws and moves lastTime, but keeps input flags.
  EXPECT_EQ(count("draw.stringCache"), 1u);
  EXPECT_EQ(count("input.update"), 0u);
  EXPECT_EQ(engine->lastTime, static_cast<double>(now));
  EXPECT_EQ(stepsOf(1), 1);
}

TEST_F(FrameLoop, LongStallIsClampedTo200Milliseconds) {
  EXPECT_EQ(stepsOf(1000), 19);  // acc 0 before: ends at exactly 10
  EXPECT_EQ(engine->acc, 10.0);
  EXPECT_EQ(Engine::elapsedTime, 200.0);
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
  Engine::STEP_SIZE = 5;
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
  EXPECT_EQ(count("draw.stringCache"), 0u);
  engine->sceneInitialized = true;
  EXPECT_EQ(stepsOf(15), 8);  // 45 + 45
  EXPECT_EQ(engine->acc, 10.0);
}

TEST_F(FrameLoop, ActorPass) {
  auto normalNoBody = std::make_shared<FakeActor>(sv->ev, 1, 0);
  normalNoBody->dead = true;
  auto deadAndFlagged = std::make_shared<FakeActor>(sv->ev, 2, 1);
  deadAndFlagged->dead = true;
  deadAndFlagged->updateMatrix = true;
  auto flagged = std::make_shared<FakeActor>(sv->ev, 3, 0);
  flagged->body = true;
  flagged->resetOrigin = true;
  auto smooth = std::make_shared<FakeActor>(sv->ev, 4, 2);
  smooth->smoothMove = true;
  smooth->drawX = 1;
  for (auto& a : {normalNoBody, deadAndFlagged, flagged, smooth}) engine->addActor(a);
  sv->ev.clear();
  frame(5);  // no step, only the actor pass
  EXPECT_EQ(sv->ev, (Events{"actor.removed 2", "actor.matrix 3", "actor.matrix 4",
                            "draw.stringCache"}));
  EXPECT_TRUE(deadAndFlagged->updateMatrix);
  EXPECT_FALSE(flagged->resetOrigin);
  EXPECT_EQ(engine->allActors->count(1), 1u);
  EXPECT_EQ(engine->allActors->count(2), 0u);
}

TEST_F(FrameLoop, CompletedLeaveTransitionEntersTheNextSceneBeforeTheSteps) {
  auto leave = std::make_shared<FakeTransition>(sv->ev, "leave");
  auto enter = std::make_shared<FakeTransition>(sv->ev, "enter");
  logged.clear();
  engine->switchScene(14, leave, enter);
  EXPECT_EQ(engine->scene->ID, 61);
  engine->switchScene(15);  // ignored while a transition runs, and not logged
  EXPECT_EQ(engine->sceneToEnter, 14);
  EXPECT_EQ(logged, (std::vector<std::string>{"switchScene: Switching to scene 14"}));
  EXPECT_EQ(count("leave.start"), 1u);

  frame(15);  // still leaving: the old scene steps, the leave transition advances
  EXPECT_EQ(engine->scene->ID, 61);
  EXPECT_EQ(count("leave.update"), 1u);
  EXPECT_EQ(count("enter.update"), 0u);

  leave->complete = true;
  sv->ev.clear();
  frame(16);  // acc 5 + 16: two steps
  EXPECT_EQ(engine->scene->ID, 14);
  EXPECT_EQ(engine->leave, nullptr);
  Events head(sv->ev.begin(), sv->ev.begin() + 4);
  EXPECT_EQ(head, (Events{"leave.deactivate", "enter.start", "leave.cleanup", "input.update"}));
  EXPECT_EQ(count("scene.build 14"), 1u);
  EXPECT_EQ(count("tweens 10"), 2u);  // the new scene stepped in the same frame
  EXPECT_EQ(count("enter.update"), 2u);

  enter->complete = true;
  frame(15);
  frame(15);
  EXPECT_EQ(engine->enter, nullptr);
  EXPECT_EQ(count("enter.cleanup"), 1u);
}

TEST_F(FrameLoop, StillRunningLeaveTransitionRunsEvenWhenUninitialised) {
  engine->switchScene(14, std::make_shared<FakeTransition>(sv->ev, "leave"), nullptr);
  engine->sceneInitialized = false;
  EXPECT_EQ(stepsOf(15), 1);
}

TEST_F(FrameLoop, SceneThatFailsToLoadFallsBackThenStopsLoudly) {
  sv->knownScenes = {61};
  engine->switchScene(99);
  frame(15);
  EXPECT_EQ(count("scene.build 99 missing"), 1u);
  EXPECT_EQ(engine->scene->ID, 61);

  sv->missingScenes = true;
  Engine::traceSilenced = true;
  engine->switchScene(98);
  testing::internal::CaptureStderr();
  frame(15);
  std::string err = testing::internal::GetCapturedStderr();
  Engine::traceSilenced = false;
  EXPECT_NE(err.find("Could not load scene: 98"), std::string::npos);
  EXPECT_FALSE(engine->frameHandlerActive());
  sv->ev.clear();
  frame(15);
  EXPECT_TRUE(sv->ev.empty());
}

}  // namespace enginetest
