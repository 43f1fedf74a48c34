// One update step: its order, its guarded listener lists, mouse and key polling,
// on-screen tests, timed tasks and the screen shake.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"
#include "box2D/collision/B2AABB.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"

namespace enginetest {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::Engine;
using zorbyne::Input;
using zorbyne::behavior::TimedTask;

// A test here starts with a running engine and one recording extension. Listeners, tasks, actors
// and transitions write to the shared list ev, and the checks on order and on counts read it back.
// engine->update(10) runs exactly one step, while frame() takes elapsed time and cuts it into
// steps of 10.
class UpdateStep : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start(true, {std::make_shared<RecordingExtension>(ev)});
    // Starting the engine may already have recorded events. Clearing them here lets a test compare
    // ev with an exact list of what its own steps did.
    ev.clear();
  }
  // Makes a task that writes its name to ev whenever it fires. The name is captured by value
  // because the parameter is gone by then. An interval of 0 fires at the first step that reaches
  // the task, and a task given an actor depends on that actor being alive.
  zorbyne::TaskRef named(std::string name, std::int32_t interval, bool repeats,
                         zorbyne::behavior::ScriptActor* actor = nullptr) {
    return std::make_shared<TimedTask>(runtime::makeFunction([this, name](const Args&) {
                                         ev.push_back(name);
                                         return Dynamic();
                                       }),
                                       interval, repeats, actor);
  }
};

// The hooked parts of a step each leave an entry in ev, so a single comparison of the whole list
// pins their order. Moving a part of Engine::update, even without changing what it does, fails
// here.
TEST_F(UpdateStep, RunsItsPartsInOrder) {
  auto& e = *engine;
  Input::mousePressed = true;
  Input::mouseDown = true;
  Input::mouseX = 400;  // 100 scene pixels at asset scale 4
  Input::mouseY = 200;
  Input::define("jump", {65});
  // This control is defined and listened to but not pressed, so its listener must stay out of the
  // expected list.
  Input::define("fire", {66});
  Input::simulateKeyPress("jump");
  e.whenMousePressed->add(recorder(ev, "mousePressed"));
  e.whenMouseMoved->add(recorder(ev, "mouseMoved"));
  e.whenMouseDragged->add(recorder(ev, "mouseDragged"));
  e.whenKeyPressedEvents->getOrCreateEvent("jump")->add(recorder(ev, "key jump"));
  e.whenKeyPressedEvents->getOrCreateEvent("fire")->add(recorder(ev, "key fire"));
  e.whenUpdated->add(recorder(ev, "updated"));
  e.addTask(named("task", 0, false));
  makeActor(7, 1);
  auto enter = std::make_shared<RecordingTransition>(ev, "enter");
  e.enter = enter;
  e.shakeScreen(0.1, 1);
  // The shake draws one random number for each axis. Recording the calls shows that it comes last,
  // after the actors and the transition.
  Engine::random = [this] {
    ev.push_back("random");
    return 0.5;
  };

  e.update(10);
  // The press step reports a move but no drag, although mouseDown is already set. The drag appears
  // in the second step, when mousePressed is false again. The numbers after the names are the
  // arguments: the elapsed 10, and for a key its pressed and released flags.
  EXPECT_EQ(ev, (Events{"mousePressed", "mouseMoved", "task", "key jump true false", "ext.preSceneUpdate", "updated 10",
                        "actor 7 10", "enter.update", "random", "random"}));
  EXPECT_EQ(zorbyne::behavior::Script::mpx, 100);
  EXPECT_EQ(zorbyne::behavior::Script::mpy, 50);
  EXPECT_FALSE(e.keyPollOccurred);
  // The activation box: the visible area in physics units.
  ASSERT_NE(e.world, nullptr);
  ASSERT_NE(e.world->getScreenBounds(), nullptr);
  // The view of 427 x 240 scene pixels at ten pixels to the physics unit gives 42.7 x 24.
  EXPECT_EQ(e.world->getScreenBounds()->upperBound.x, 42.7);
  EXPECT_EQ(e.world->getScreenBounds()->upperBound.y, 24.0);

  // Next step: the button is held and the pointer moves: a drag.
  Input::mousePressed = false;
  Input::mouseX = 404;
  ev.clear();
  e.update(10);
  EXPECT_NE(std::find(ev.begin(), ev.end(), "mouseDragged"), ev.end());
  // Engine::random is static and the recording function holds this fixture, so it must be replaced
  // before the fixture is destroyed.
  Engine::random = [] { return 0.5; };
}

TEST_F(UpdateStep, PhysicsStepsBetweenTheUpdateListenersAndTheActors) {
  // A falling body: the scene's listener sees it before the world moved it, the
  // actor's own listener after.
  engine->world->setGravity(box2D::common::math::B2Vec2(0, 10));
  auto* a = makeActor(3, 0, 100, 100);
  ASSERT_NE(a->body, nullptr);
  a->alwaysSimulate = true;
  // Neither check accepts -1, so a listener that was not called at all fails the test too.
  double seenByScene = -1, seenByActor = -1;
  engine->whenUpdated->add(runtime::makeFunction([&](const Args&) {
    seenByScene = a->body->getLinearVelocity().y;
    return Dynamic();
  }));
  a->whenUpdated->add(runtime::makeFunction([&](const Args&) {
    seenByActor = a->body->getLinearVelocity().y;
    return Dynamic();
  }));
  engine->update(10);
  EXPECT_EQ(seenByScene, 0);
  EXPECT_GT(seenByActor, 0);
}

// Without a scene the step stops before its first hook: ev stays empty, so even the extension's
// preSceneUpdate was not called.
TEST_F(UpdateStep, DoesNothingWithoutAScene) {
  engine->scene = nullptr;
  engine->whenUpdated->add(recorder(ev, "updated"));
  engine->update(10);
  EXPECT_TRUE(ev.empty());
}

// An exception from a listener costs only that listener its turn. Both kinds, the runtime's own
// and a plain std::exception, are logged with the prefix "update: " and the walk goes on to the
// third listener.
TEST_F(UpdateStep, ThrowingListenerIsLoggedAndTheNextOneRuns) {
  engine->whenUpdated->add(runtime::makeFunction([](const Args&) -> Dynamic { throw runtime::NullObjectReference(); }));
  engine->whenUpdated->add(
      runtime::makeFunction([](const Args&) -> Dynamic { throw std::runtime_error("plain failure"); }));
  engine->whenUpdated->add(recorder(ev, "second"));
  logged.clear();
  // An elapsed time of 15 holds one whole step, so each listener runs once and exactly two
  // messages are logged.
  frame(15);
  EXPECT_EQ(count("second 10"), 1u);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].rfind("update: Null Object Reference", 0), 0u) << logged[0];
  EXPECT_EQ(logged[1], "update: plain failure (Run in Debug mode to see the exception stack.)\nplain failure");
}

TEST_F(UpdateStep, ListenersAddedOrRemovedDuringTheWalk) {
  auto list = engine->whenUpdated;
  runtime::FunctionRef late = recorder(ev, "late");
  // The function needs a reference to itself, which exists only after the assignment below. It
  // therefore captures self by reference; a copy taken while it is being made would be empty.
  runtime::FunctionRef self;
  self = runtime::makeFunction([&](const Args&) {
    ev.push_back("self");
    list->remove(self);  // removes itself: the next one still runs
    list->add(late);     // appended: runs in the same walk
    return Dynamic();
  });
  list->add(self);
  list->add(recorder(ev, "other"));
  engine->update(10);
  Events got;
  for (auto& s : ev)
    if (s == "self" || s.rfind("other", 0) == 0 || s.rfind("late", 0) == 0) got.push_back(s);
  EXPECT_EQ(got, (Events{"self", "other 10", "late 10"}));
}

// The listener gets two flags, pressed and released. Here both happen before the same step, so one
// call carries true for both and the short press is not lost.
TEST_F(UpdateStep, KeyPoll) {
  auto& map = *engine->whenKeyPressedEvents;
  map.getOrCreateEvent("a")->add(runtime::makeFunction([&](const Args& a) {
    ev.push_back("a " + runtime::toText(a.at(0)) + " " + runtime::toText(a.at(1)));
    // Adds an entry to the map while the poll is going through it, which the poll must survive.
    map.getOrCreateEvent("late")->add(recorder(ev, "late"));
    return Dynamic();
  }));
  Input::define("a", {65});
  Input::define("late", {66});
  Input::simulateKeyPress("a");
  Input::simulateKeyRelease("a");
  engine->update(10);
  EXPECT_EQ(count("a true true"), 1u);
  Input::update();
  Input::simulateKeyPress("late");
  ev.clear();
  engine->update(10);  // a name added during the poll is polled from the next step on
  EXPECT_EQ(count("late true false"), 1u);
}

// Actors at x = 500 lie outside the 427 wide view. Such an actor gets no update, and with
// killLeaveScreen it is recycled and leaves allActors. A HUD actor counts as on screen wherever it
// is placed.
TEST_F(UpdateStep, ActorsOnAndOffScreen) {
  auto* onScreen = makeActor(1, 1);
  auto* offScreen = makeActor(2, 1, 500);
  auto* offKill = makeActor(3, 1, 500);
  offKill->killLeaveScreen = true;
  auto* hud = makeActor(4, 1, 500);
  hud->isHUD = true;
  auto* inactiveBody = makeActor(5, 0);
  ASSERT_NE(inactiveBody->body, nullptr);
  inactiveBody->physicsMode = zorbyne::models::Actor::NORMAL_PHYSICS;
  inactiveBody->body->setActive(false);
  inactiveBody->killLeaveScreen = true;
  ASSERT_FALSE(inactiveBody->body->isActive());
  // A body that is switched off makes its actor count as off screen, although its position is
  // inside the view. With killLeaveScreen set it would be recycled if the actor walk came before
  // the physics step.
  EXPECT_FALSE(Engine::isOnScreen(*inactiveBody));
  // On the far edge: the low edge is inclusive, the high one is not.
  makeActor(7, 1, -16);
  makeActor(8, 1, 427);
  engine->update(10);
  Events got;
  for (auto& s : ev)
    if (s.rfind("actor", 0) == 0) got.push_back(s);
  // The physics step wakes bodies inside the activation box again, so the body
  // that was switched off is active and on screen by the actor walk.
  EXPECT_EQ(got, (Events{"actor 1 10", "actor 4 10", "actor 5 10", "actor 7 10"}));
  EXPECT_TRUE(offKill->recycled);
  EXPECT_FALSE(inactiveBody->recycled);
  EXPECT_FALSE(offScreen->recycled);
  EXPECT_EQ(engine->content->allActors.count(3), 0u);
  EXPECT_TRUE(hud->isOnScreenCache);
  EXPECT_TRUE(onScreen->isOnScreenCache);
  EXPECT_FALSE(offScreen->isOnScreenCache);
}

// The walk covers the actors live when it begins, each while it is still live.
TEST_F(UpdateStep, ActorsAddedRemovedAndFiledAgainDuringTheWalk) {
  auto* first = makeActor(2, 1);
  auto* third = makeActor(6, 1);
  makeActor(4, 1);
  auto& table = engine->content->allActors;
  // Limits the edits of the table to the first step, so that the second step shows the settled
  // result.
  bool once = true;
  first->whenUpdated->add(runtime::makeFunction([&](const Args&) {
    if (!once) return Dynamic();
    once = false;
    makeActor(1, 1);             // a lower id, made during the walk
    makeActor(9, 1);             // a higher one
    table.erase(table.find(4));  // leaves before its turn
    table.erase(table.find(6));  // leaves and comes back before its turn
    table[6] = third;
    return Dynamic();
  }));
  // Runs one step and returns only the actor entries, in the order of the walk.
  auto actorsOfStep = [&] {
    ev.clear();
    engine->update(10);
    Events got;
    for (auto& e : ev)
      if (e.rfind("actor", 0) == 0) got.push_back(e);
    return got;
  };
  // Actor 4 is gone when its turn comes and is skipped. Actor 6 is filed again by then and still
  // runs, while 1 and 9 were not live when the walk began and wait for the next step.
  EXPECT_EQ(actorsOfStep(), (Events{"actor 2 10", "actor 6 10"}));
  // The new actors now run too, in ascending order of id and not in the order they were made.
  EXPECT_EQ(actorsOfStep(), (Events{"actor 1 10", "actor 2 10", "actor 6 10", "actor 9 10"}));
}

// Collisions are switched off in two stages. The step in which the actor dies clears
// handlesCollisions and puts it on disableCollisionList, and the next step works that list off and
// empties it.
TEST_F(UpdateStep, ActorKilledByItsUpdateStopsHandlingCollisions) {
  auto* a = makeActor(1, 1);
  a->whenUpdated->add(runtime::makeFunction([a](const Args&) {
    a->dead = true;
    return Dynamic();
  }));
  engine->update(10);
  EXPECT_FALSE(a->handlesCollisions);
  EXPECT_EQ(engine->disableCollisionList->size(), 1u);
  engine->update(10);
  EXPECT_TRUE(engine->disableCollisionList->empty());
}

// The leave transition takes precedence in both update and draw, so the enter transition must
// record nothing.
TEST_F(UpdateStep, OnlyTheLeaveTransitionAdvancesWhenBothRun) {
  engine->leave = std::make_shared<RecordingTransition>(ev, "leave");
  engine->enter = std::make_shared<RecordingTransition>(ev, "enter");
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
  engine->addTask(std::make_shared<TimedTask>(runtime::makeFunction([this](const Args&) {
                                                ev.push_back("first");
                                                engine->addTask(named("added", 0, false));
                                                return Dynamic();
                                              }),
                                              0, false));
  engine->update(10);
  Events got;
  for (auto& s : ev)
    if (s == "first" || s == "added") got.push_back(s);
  EXPECT_EQ(got, (Events{"first", "added"}));
  EXPECT_TRUE(engine->tasks->empty());
}

TEST_F(UpdateStep, RepeatingTaskFiresEveryTenSteps) {
  auto t = named("tick", 100, true);
  engine->addTask(t);
  // An interval of 100 at 10 per step fires at steps 10, 20 and 30. The task stays in the list
  // because it repeats.
  for (int i = 0; i < 30; ++i) engine->update(10);
  EXPECT_EQ(count("tick"), 3u);
  EXPECT_EQ(engine->tasks->size(), 1u);
}

TEST_F(UpdateStep, PausedEngineHoldsTasksWithoutActor) {
  auto t = named("later", 50, false);
  engine->addTask(t);
  engine->update(10);
  engine->update(10);  // 30 left
  engine->pause();
  for (int i = 0; i < 10; ++i) engine->update(10);
  EXPECT_EQ(t->timer, 30);
  engine->unpause();
  // The timer resumes from the 30 it held: two steps bring it to 10, and the third brings it to 0
  // and fires it.
  engine->update(10);
  engine->update(10);
  EXPECT_EQ(count("later"), 0u);
  engine->update(10);
  EXPECT_EQ(count("later"), 1u);
}

// With interval 0 the task is due at once, so only the dead actor can keep it from firing.
TEST_F(UpdateStep, TaskOfADeadActorIsDroppedWithoutACall) {
  auto* a = makeActor(1, 1);
  a->dead = true;
  engine->addTask(named("never", 0, false, a));
  engine->update(10);
  EXPECT_EQ(count("never"), 0u);
  EXPECT_TRUE(engine->tasks->empty());
}

// The list may hold the same task twice. One removal takes out one entry, so the second entry
// needs a second call.
TEST_F(UpdateStep, RemovingTasks) {
  auto t = named("t", 100, false);
  engine->removeTask(t);  // not in the list: nothing happens
  engine->addTask(t);
  engine->addTask(t);
  engine->removeTask(t);
  EXPECT_EQ(engine->tasks->size(), 1u);
  engine->removeTask(t);
  EXPECT_TRUE(engine->tasks->empty());
}

// Removing the running task costs the one behind it a turn: "next" stays in the list but is passed
// over, and fires at the following step. Listener lists differ here, since a listener that removes
// itself does not cost the next one its turn.
TEST_F(UpdateStep, RepeatingTaskCancellingItselfSkipsTheNextForThatStep) {
  zorbyne::TaskRef self;
  self = std::make_shared<TimedTask>(runtime::makeFunction([&](const Args&) {
                                       ev.push_back("self");
                                       engine->removeTask(self);
                                       return Dynamic();
                                     }),
                                     0, true);
  engine->addTask(self);
  engine->addTask(named("next", 0, true));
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
  // The shake lasts 500, so 49 steps leave 10 on the timer and still move master. The fiftieth
  // uses up the rest and puts master back at 0.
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

// A shake of 5 is over within its first step of 10 and never moves master. Pausing does not hold a
// shake: its timer still falls from 200 to 190.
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
  ASSERT_NE(engine->world, nullptr);
  EXPECT_FALSE(engine->world->m_allowSleep);  // scenes start without sleeping
  engine->enableGlobalSleeping();
  EXPECT_TRUE(engine->world->m_allowSleep);
  engine->disableGlobalSleeping();
  EXPECT_FALSE(engine->world->m_allowSleep);
}

// An elapsed time of 35 makes three steps of 10, and the remaining 5 run no hook.
TEST_F(UpdateStep, ExtensionHookRunsOncePerStep) {
  frame(35);
  EXPECT_EQ(count("ext.preSceneUpdate"), 3u);
}

}  // namespace enginetest
