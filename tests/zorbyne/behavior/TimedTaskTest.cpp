// Timed tasks over the engine's 10 ms steps: when they fire, how repeating tasks
// keep their remainder, freezing, finishing, and tasks made during the walk.
#include "BehaviorFixture.h"

namespace behaviortest {
namespace {

class TimedTaskTest : public BehaviorTest {
 protected:
  // A task function that counts its calls and runs `then` with the task.
  Dynamic counter(int& n, std::function<void(TimedTask&)> then = nullptr) {
    return Dynamic(runtime::makeFunction([&n, then](const Args& a) {
      ++n;
      if (then) {
        auto* task = dynamic_cast<TimedTask*>(runtime::argAt(a, 0).getObject());
        EXPECT_NE(task, nullptr);
        if (task) then(*task);
      }
      return Dynamic();
    }));
  }
  // The walk at which a one-shot task of that delay fires (0 for none within 100).
  int firingWalk(double delay) {
    int n = 0;
    Script::runLater(delay, counter(n));
    for (int walk = 1; walk <= 100; ++walk) {
      engine->step();
      if (n > 0) return walk;
    }
    return 0;
  }
};

TEST_F(TimedTaskTest, OneShotDelays) {
  struct Case {
    double delay;
    int walk;
  };
  for (const Case& c :
       {Case{0, 1}, Case{10, 1}, Case{15, 2}, Case{-5, 1}, Case{9.9, 1}, Case{500, 50}, Case{501, 51}}) {
    EXPECT_EQ(firingWalk(c.delay), c.walk) << c.delay;
    EXPECT_TRUE(engine->tasks.empty());
  }
  EXPECT_EQ(Script::runLater(9.9, Dynamic())->interval, 9);
  EXPECT_EQ(Script::runLater(-2.7, Dynamic())->interval, -2);
}

TEST_F(TimedTaskTest, FiresOnceAndLeavesTheList) {
  int n = 0;
  TaskRef t = Script::runLater(500, counter(n));
  for (int i = 0; i < 49; ++i) engine->step();
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t->timer, 10);
  engine->step();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(t->done);
  EXPECT_TRUE(engine->tasks.empty());
}

TEST_F(TimedTaskTest, RepeatingTasksKeepTheirRemainder) {
  int n = 0;
  TaskRef t = Script::runPeriodically(15, counter(n));
  std::vector<int> firings;
  for (int walk = 1; walk <= 30; ++walk) {
    int before = n;
    engine->step();
    if (n != before) firings.push_back(walk);
  }
  EXPECT_EQ(n, 20);
  // Gaps of 2, 1, 2, 1, ... walks.
  const std::vector<int> firstFive = {2, 3, 5, 6, 8};
  EXPECT_EQ(std::vector<int>(firings.begin(), firings.begin() + 5), firstFive);
  EXPECT_FALSE(t->done);

  // Below the step size: once per walk, the timer sinking.
  int m = 0;
  TaskRef fast = Script::runPeriodically(4, counter(m));
  for (int i = 0; i < 3; ++i) engine->step();
  EXPECT_EQ(m, 3);
  EXPECT_EQ(fast->timer, 4 - 30 + 12);
}

TEST_F(TimedTaskTest, ActorTasksEndWithTheirActorAndFreezeWithIt) {
  FakeActor actor;
  int n = 0;
  TaskRef t = Script::runLater(30, counter(n), &actor);
  engine->step();
  actor.alive = false;
  engine->step();
  engine->step();
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(t->done);
  EXPECT_TRUE(engine->tasks.empty());

  // The engine's flag alone does not freeze an actor task; the actor's pause does.
  actor.alive = true;
  engine->paused = true;
  TaskRef a = Script::runLater(20, counter(n), &actor);
  engine->step();
  EXPECT_EQ(a->timer, 10);
  actor.pausedFlag = true;
  engine->step();
  EXPECT_EQ(a->timer, 10);
  actor.pausedFlag = false;
  engine->step();
  EXPECT_EQ(n, 1);
}

TEST_F(TimedTaskTest, SceneTasksFreezeWhileTheEngineIsPaused) {
  int n = 0;
  TaskRef t = Script::runLater(30, counter(n));
  engine->step();
  engine->paused = true;
  for (int i = 0; i < 5; ++i) engine->step();
  EXPECT_EQ(t->timer, 20);
  engine->paused = false;
  engine->step();
  EXPECT_EQ(n, 0);
  engine->step();
  EXPECT_EQ(n, 1);
}

TEST_F(TimedTaskTest, TasksFinishingThemselves) {
  int n = 0;
  TaskRef t = Script::runPeriodically(10, counter(n, [](TimedTask& task) { task.repeats = false; }));
  engine->step();
  EXPECT_TRUE(t->done);
  EXPECT_TRUE(engine->tasks.empty());

  int m = 0;
  TaskRef d = Script::runPeriodically(10, counter(m, [](TimedTask& task) { task.done = true; }));
  engine->step();
  engine->step();
  EXPECT_EQ(m, 1);
  EXPECT_TRUE(engine->tasks.empty());
}

TEST_F(TimedTaskTest, TaskMadeByATaskRunsInTheSameWalk) {
  int inner = 0, outer = 0;
  Script::runLater(10, counter(outer, [&](TimedTask&) { Script::runLater(10, counter(inner)); }));
  int other = 0;
  Script::runPeriodically(100, counter(other));
  engine->step();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(engine->tasks.size(), 1u);
}

TEST_F(TimedTaskTest, AFailingTaskIsLoggedAndGoesOn) {
  int after = 0;
  auto failing = Dynamic(runtime::makeFunction([](const Args&) -> Dynamic { throw runtime::InvalidCast(); }));
  TaskRef t = Script::runPeriodically(10, failing);
  Script::runLater(10, counter(after));
  engine->step();
  engine->step();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(logged("Error in timed task: Invalid Cast"), 2);
  EXPECT_FALSE(t->done);
  EXPECT_EQ(t->timer, 10);

  // A one-shot that fails is finished all the same.
  TaskRef once = Script::runLater(0, failing);
  engine->step();
  EXPECT_TRUE(once->done);
}

}  // namespace
}  // namespace behaviortest
