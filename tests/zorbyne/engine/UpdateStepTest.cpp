// One update step: its order, its guarded listener lists, mouse and key polling,
// on-screen tests, timed tasks and the screen shake.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"

namespace enginetest {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::Engine;
using zorbyne::EngineTimedTask;

class UpdateStep : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start(true, {std::make_shared<RecordingExtension>(sv->ev)});
    sv->ev.clear();
  }
  zorbyne::TaskRef task(std::string name, std::int32_t interval, bool repeats,
                        zorbyne::EngineActor* actor = nullptr) {
    return std::make_shared<EngineTimedTask>(
        [this, name](EngineTimedTask&) { sv->ev.push_back(name); }, interval, repeats, actor);
  }
};

TEST_F(UpdateStep, RunsItsPartsInOrder) {
  auto& e = *engine;
  sv->mPressed = true;
  sv->mDown = true;
  sv->mX = 400;  // 100 scene pixels at asset scale 4
  sv->mY = 200;
  sv->pressedKey = "jump";
  e.whenMousePressed->add(recorder(sv->ev, "mousePressed"));
  e.whenMouseMoved->add(recorder(sv->ev, "mouseMoved"));
  e.whenMouseDragged->add(recorder(sv->ev, "mouseDragged"));
  e.whenKeyPressedEvents->getOrCreateEvent("jump")->add(recorder(sv->ev, "key jump"));
  e.whenKeyPressedEvents->getOrCreateEvent("fire")->add(recorder(sv->ev, "key fire"));
  e.whenUpdated->add(recorder(sv->ev, "updated"));
  e.addTask(task("task", 0, false));
  (*e.regions)[1] = std::make_shared<FakeRegion>(sv->ev);
  e.addActor(std::make_shared<FakeActor>(sv->ev, 7));
  e.animatedTiles->push_back(std::make_shared<FakeTile>(sv->ev));
  auto enter = std::make_shared<FakeTransition>(sv->ev, "enter");
  e.enter = enter;
  (*e.layers)[0] = std::make_shared<FakeLayer>(sv->ev);
  e.shakeScreen(0.1, 1);
  Engine::random = [this] {
    sv->ev.push_back("random");
    return 0.5;
  };

  e.update(10);
  EXPECT_EQ(sv->ev, (Events{"tweens 10", "mousePressed", "mouseMoved", "task", "key jump true false",
                            "ext.preSceneUpdate", "updated 10", "physics.step 0.01 3 3",
                            "physics.clearForces", "region true", "animations", "actor 7", "tile",
                            "enter.update", "layer 0 0", "random", "random"}));
  EXPECT_EQ(sv->mpx, 100);
  EXPECT_EQ(sv->mpy, 50);
  EXPECT_TRUE(e.tileUpdated);
  EXPECT_FALSE(e.keyPollOccurred);
  // The activation box: the visible area in physics units.
  EXPECT_EQ(sv->lastWorld->boundsUpperX, 42.7);
  EXPECT_EQ(sv->lastWorld->boundsUpperY, 24.0);

  // Next step: the button is held and the pointer moves: a drag.
  sv->mPressed = false;
  sv->mX = 404;
  sv->ev.clear();
  e.update(10);
  EXPECT_NE(std::find(sv->ev.begin(), sv->ev.end(), "mouseDragged"), sv->ev.end());
  Engine::random = [] { return 0.5; };
}

TEST_F(UpdateStep, DoesNothingWithoutAScene) {
  engine->scene = nullptr;
  engine->whenUpdated->add(recorder(sv->ev, "updated"));
  engine->update(10);
  EXPECT_TRUE(sv->ev.empty());
}

TEST_F(UpdateStep, ThrowingListenerIsLoggedAndTheNextOneRuns) {
  engine->whenUpdated->add(runtime::makeFunction([](const Args&) -> Dynamic {
    throw runtime::NullObjectReference();
  }));
  engine->whenUpdated->add(runtime::makeFunction([](const Args&) -> Dynamic {
    throw std::runtime_error("plain failure");
  }));
  engine->whenUpdated->add(recorder(sv->ev, "second"));
  logged.clear();
  frame(15);
  EXPECT_EQ(count("second 10"), 1u);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].rfind("update: Null Object Reference", 0), 0u) << logged[0];
  EXPECT_EQ(logged[1], "update: plain failure (Run in Debug mode to see the exception stack.)\nplain failure");
}

TEST_F(UpdateStep, ListenersAddedOrRemovedDuringTheWalk) {
  auto list = engine->whenUpdated;
  runtime::FunctionRef late = recorder(sv->ev, "late");
  runtime::FunctionRef self;
  self = runtime::makeFunction([&](const Args&) {
    sv->ev.push_back("self");
    list->remove(self);  // removes itself: the next one still runs
    list->add(late);     // appended: runs in the same walk
    return Dynamic();
  });
  list->add(self);
  list->add(recorder(sv->ev, "other"));
  engine->update(10);
  Events got;
  for (auto& s : sv->ev)
    if (s == "self" || s.rfind("other", 0) == 0 || s.rfind("late", 0) == 0) got.push_back(s);
  EXPECT_EQ(got, (Events{"self", "other 10", "late 10"}));
}

TEST_F(UpdateStep, KeyPoll) {
  auto& map = *engine->whenKeyPressedEvents;
  map.getOrCreateEvent("a")->add(runtime::makeFunction([&](const Args& a) {
    sv->ev.push_back("a " + runtime::toText(a.at(0)) + " " + runtime::toText(a.at(1)));
    map.getOrCreateEvent("late")->add(recorder(sv->ev, "late"));
    return Dynamic();
  }));
  sv->pressedKey = "a";
  sv->releasedKey = "a";
  engine->update(10);
  EXPECT_EQ(count("a true true"), 1u);
  sv->pressedKey = "late";
  sv->releasedKey = "";
  sv->ev.clear();
  engine->update(10);  // a name added during the poll is polled from the next step on
  EXPECT_EQ(count("late true false"), 1u);
}

TEST_F(UpdateStep, ActorsOnAndOffScreen) {
  auto onScreen = std::make_shared<FakeActor>(sv->ev, 1, 1);
  auto offScreen = std::make_shared<FakeActor>(sv->ev, 2, 1);
  offScreen->colX = 500;
  auto offKill = std::make_shared<FakeActor>(sv->ev, 3, 1);
  offKill->colX = 500;
  offKill->killLeaveScreen = true;
  auto hud = std::make_shared<FakeActor>(sv->ev, 4, 1);
  hud->colX = 500;
  hud->isHUD = true;
  auto inactiveBody = std::make_shared<FakeActor>(sv->ev, 5, 0);
  inactiveBody->body = true;
  inactiveBody->active = false;
  inactiveBody->killLeaveScreen = true;
  auto noBody = std::make_shared<FakeActor>(sv->ev, 6, 0);
  // On the far edge: the low edge is inclusive, the high one is not.
  auto edgeLow = std::make_shared<FakeActor>(sv->ev, 7, 1);
  edgeLow->colX = -16;
  auto edgeHigh = std::make_shared<FakeActor>(sv->ev, 8, 1);
  edgeHigh->colX = 427;
  for (auto& a : {onScreen, offScreen, offKill, hud, inactiveBody, noBody, edgeLow, edgeHigh})
    engine->addActor(a);
  engine->update(10);
  Events got;
  for (auto& s : sv->ev)
    if (s.rfind("actor", 0) == 0) got.push_back(s);
  EXPECT_EQ(got, (Events{"actor 1", "actor.recycled 3", "actor 4", "actor.recycled 5", "actor 7"}));
  EXPECT_TRUE(hud->isOnScreenCache);
  EXPECT_FALSE(offScreen->isOnScreenCache);
  EXPECT_FALSE(noBody->isOnScreenCache);
}

class DyingActor : public FakeActor {
 public:
  using FakeActor::FakeActor;
  void innerUpdate(double e, bool h) override {
    FakeActor::innerUpdate(e, h);
    dead = true;
  }
};

TEST_F(UpdateStep, ActorKilledByItsUpdateStopsHandlingCollisions) {
  auto a = std::make_shared<DyingActor>(sv->ev, 1, 1);
  engine->addActor(a);
  engine->update(10);
  EXPECT_FALSE(a->handlesCollisions);
  EXPECT_EQ(engine->disableCollisionList->size(), 1u);
  engine->update(10);
  EXPECT_TRUE(engine->disableCollisionList->empty());
}

TEST_F(UpdateStep, OnlyTheLeaveTransitionAdvancesWhenBothRun) {
  engine->leave = std::make_shared<FakeTransition>(sv->ev, "leave");
  engine->enter = std::make_shared<FakeTransition>(sv->ev, "enter");
  engine->update(10);
  engine->draw();
  EXPECT_EQ(count("leave.update"), 1u);
  EXPECT_EQ(count("leave.draw"), 1u);
  EXPECT_EQ(count("enter.update") + count("enter.draw"), 0u);
  engine->leave = nullptr;
  engine->enter = nullptr;
}

// ---- timed tasks ----

TEST_F(UpdateStep, TaskScheduledDuringTheWalkRunsInTheSameStep) {
  engine->addTask(std::make_shared<EngineTimedTask>(
      [this](EngineTimedTask&) {
        sv->ev.push_back("first");
        engine->addTask(task("added", 0, false));
      },
      0, false));
  engine->update(10);
  Events got;
  for (auto& s : sv->ev)
    if (s == "first" || s == "added") got.push_back(s);
  EXPECT_EQ(got, (Events{"first", "added"}));
  EXPECT_TRUE(engine->tasks->empty());
}

TEST_F(UpdateStep, RepeatingTaskFiresEveryTenSteps) {
  auto t = task("tick", 100, true);
  engine->addTask(t);
  for (int i = 0; i < 30; ++i) engine->update(10);
  EXPECT_EQ(count("tick"), 3u);
  EXPECT_EQ(engine->tasks->size(), 1u);
}

TEST_F(UpdateStep, PausedEngineHoldsTasksWithoutActor) {
  auto t = task("later", 50, false);
  engine->addTask(t);
  engine->update(10);
  engine->update(10);  // 30 left
  engine->pause();
  for (int i = 0; i < 10; ++i) engine->update(10);
  EXPECT_EQ(t->timer, 30);
  engine->unpause();
  engine->update(10);
  engine->update(10);
  EXPECT_EQ(count("later"), 0u);
  engine->update(10);
  EXPECT_EQ(count("later"), 1u);
}

TEST_F(UpdateStep, TaskOfADeadActorIsDroppedWithoutACall) {
  FakeActor a(sv->ev, 1);
  a.dead = true;
  engine->addTask(task("never", 0, false, &a));
  engine->update(10);
  EXPECT_EQ(count("never"), 0u);
  EXPECT_TRUE(engine->tasks->empty());
}

TEST_F(UpdateStep, RemovingTasks) {
  auto t = task("t", 100, false);
  engine->removeTask(t);  // not in the list: nothing happens
  engine->addTask(t);
  engine->addTask(t);
  engine->removeTask(t);
  EXPECT_EQ(engine->tasks->size(), 1u);
  engine->removeTask(t);
  EXPECT_TRUE(engine->tasks->empty());
}

TEST_F(UpdateStep, RepeatingTaskCancellingItselfSkipsTheNextForThatStep) {
  zorbyne::TaskRef self;
  self = std::make_shared<EngineTimedTask>(
      [&](EngineTimedTask&) {
        sv->ev.push_back("self");
        engine->removeTask(self);
      },
      0, true);
  engine->addTask(self);
  engine->addTask(task("next", 0, true));
  engine->update(10);
  EXPECT_EQ(count("self"), 1u);
  EXPECT_EQ(count("next"), 0u);
  engine->update(10);
  EXPECT_EQ(count("next"), 1u);
}

// ---- screen shake ----

TEST_F(UpdateStep, ShakeMovesMasterThenStops) {
  Engine::random = [] { return 0.75; };
  engine->shakeScreen(0.05, 0.5);
  EXPECT_EQ(engine->shakeTimer, 500);
  EXPECT_EQ(engine->master->x, 0);  // nothing moves before the next step
  // (2 * 0.05 * 427 * 0.75 - 0.05 * 427) * 4 and the same with 240.
  const double ex = (2 * 0.05 * 427 * 0.75 - 0.05 * 427) * 4;
  const double ey = (2 * 0.05 * 240 * 0.75 - 0.05 * 240) * 4;
  for (int i = 0; i < 49; ++i) {
    engine->update(10);
    ASSERT_EQ(engine->master->x, ex) << i;
    ASSERT_EQ(engine->master->y, ey) << i;
  }
  engine->update(10);
  EXPECT_FALSE(engine->isShaking);
  EXPECT_EQ(engine->master->x, 0);
  EXPECT_EQ(engine->master->y, 0);
  Engine::random = [] { return 0.5; };
}

TEST_F(UpdateStep, ShakeShorterThanAStepAndWhilePaused) {
  engine->shakeScreen(0.5, 0.005);
  engine->update(10);
  EXPECT_FALSE(engine->isShaking);
  EXPECT_EQ(engine->master->x, 0);

  engine->pause();
  engine->shakeScreen(0.5, 1);
  engine->shakeScreen(0.1, 0.2);  // replaces the running shake
  EXPECT_EQ(engine->shakeTimer, 200);
  engine->update(10);
  EXPECT_EQ(engine->shakeTimer, 190);
}

TEST_F(UpdateStep, GlobalSleepingSwitchesTheWorld) {
  engine->disableGlobalSleeping();
  EXPECT_FALSE(sv->lastWorld->m_allowSleep);
  engine->enableGlobalSleeping();
  EXPECT_TRUE(sv->lastWorld->m_allowSleep);
}

TEST_F(UpdateStep, ExtensionHookRunsOncePerStep) {
  frame(35);
  EXPECT_EQ(count("ext.preSceneUpdate"), 3u);
}

}  // namespace enginetest
